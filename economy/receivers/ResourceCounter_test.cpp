/*
 * Tests the indicators and counters against a registered save, first on objects built in code and
 * then on ones read from documents. Most checks change the save and read the label text, so they
 * cover the whole path from the save's event through the counter to the Text component. Bounces
 * are checked by stepping frames and reading the object's scale. The header tests must also run
 * the deferred events by hand, since the controller starts to follow the save there.
 */
#include "economy/receivers/ResourceCounter.h"

#include <gtest/gtest.h>

#include "app/save/NimboGameSaveData.h"
#include "economy/EconomyWiring.h"
#include "economy/receivers/ResourceIndicator.h"
#include "economy/storages/StorageTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/text/Text.h"
#include "scene/deferred/DeferredComponent.h"
#include "scene/ids/EntityId.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {
namespace {

using enum settings::ResourceType;

// Clears the deferred component state on both sides of a test, so that nothing queued by one test
// runs in the next.
class ResourceCounterTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        scene::DeferredComponent::ResetForTests();
    }
    void TearDown() override {
        // Deferred state goes first, while the save set up by the base class is still there.
        scene::DeferredComponent::ResetForTests();
        RegisteredSaveTest::TearDown();
    }

    // An indicator of kind T on an inactive object with a label; activate it once set up.
    template <class T>
    static T* Make(const std::string& name, ResourceIndicatorType key = ResourceIndicatorType::Simple) {
        GameObject* object = GameObject::Create(name);
        // Kept inactive so that the type and the label are in place before OnEnable can run.
        object->SetActive(false);
        auto* indicator = object->AddComponent<T>();
        indicator->SetType(key);
        indicator->SetCounterLabel(
            GameObject::Create("Label", &object->GetTransform())->AddComponent<Text>());
        return indicator;
    }
    static std::string Label(const ResourceIndicator& indicator) {
        return indicator.CounterLabel()->GetText();
    }
    static float Scale(const ResourceIndicator& indicator) { return indicator.GetTransform().LocalScale().x; }

    // Makes an entity with the given id, which is the key a counter uses to look up its storage in
    // the save. No storage component is needed for that.
    scene::EntityId* StorageId(const std::string& id) {
        auto* entityId = GameObject::Create("Id " + id)->AddComponent<scene::EntityId>();
        entityId->SetBaseId(id);
        return entityId;
    }
};

// Counts the hook runs.
class HookedIndicator final : public ResourceIndicator {
public:
    // Compared with the number of SetCount calls, which shows that the hook runs for an unchanged
    // count too.
    int changes = 0;

protected:
    void CountWasChanged() override { ++changes; }
};

TEST_F(ResourceCounterTest, ANewCountBouncesOnceWhileTheSameCountOnlyRewritesTheText) {
    auto* indicator = Make<HookedIndicator>("Indicator");
    indicator->GetGameObject().SetActive(true);
    indicator->Init(Wood, 5);
    EXPECT_EQ(Label(*indicator), "5");
    EXPECT_EQ(indicator->changes, 0) << "Init neither bounces nor runs the hook";
    EXPECT_FALSE(indicator->IsBouncing());

    indicator->SetCount(5);
    EXPECT_FALSE(indicator->IsBouncing()) << "the shown value does not bounce";
    EXPECT_EQ(indicator->changes, 1);

    // The scale jumps to 1.3 in the call itself, before any frame has passed, and then shrinks
    // back to 1.
    indicator->SetCount(1500);
    EXPECT_EQ(Label(*indicator), "1.5K");
    EXPECT_FLOAT_EQ(Scale(*indicator), 1.3f);
    // Six frames are 0.1 s, so a frame here is 1/60 s. The bounce is still going after 6 frames
    // and over after 13, about 0.22 s.
    Frames(6);  // 0.1 s into the bounce
    const float midway = Scale(*indicator);
    EXPECT_LT(midway, 1.3f);
    EXPECT_GT(midway, 1.0f);
    // A second change while bouncing rewrites the text without starting over.
    indicator->SetCount(7);
    EXPECT_EQ(Label(*indicator), "7");
    // The scale must equal the one read before the call: had the bounce started over, it would be
    // back at 1.3.
    EXPECT_FLOAT_EQ(Scale(*indicator), midway);
    // Three SetCount calls so far, with 5, 1500 and 7; Init is not among them.
    EXPECT_EQ(indicator->changes, 3);
    Frames(7);
    EXPECT_FLOAT_EQ(Scale(*indicator), 1.0f);
    EXPECT_FALSE(indicator->IsBouncing());

    // Disabling mid-bounce stops it at full size.
    indicator->SetCount(8);
    indicator->GetGameObject().SetActive(false);
    EXPECT_FLOAT_EQ(Scale(*indicator), 1.0f);
    EXPECT_FALSE(indicator->IsBouncing());
}

TEST_F(ResourceCounterTest, AFactoryIndicatorPrintsTheAmountOnlyForMoreThanOneUnlessAlwaysShown) {
    struct Case {
        int count;
        bool always;
        std::string text;
    };
    auto* indicator = Make<FactoryResourceIndicator>("Factory");
    // The text appears when the count is above 1 or the flag is set: 1 gives nothing, 1 with the
    // flag gives "x1", and 2500 is shortened after the prefix to "x2.5K".
    for (const Case& c : {Case{1, false, ""}, Case{3, false, "x3"}, Case{0, false, ""}, Case{1, true, "x1"},
                          Case{2500, false, "x2.5K"}}) {
        indicator->SetAlwaysShowCount(c.always);
        indicator->Init(Stone, c.count);
        EXPECT_EQ(Label(*indicator), c.text) << c.count << (c.always ? " always" : "");
    }
}

TEST_F(ResourceCounterTest, AComparableCounterShowsTheStorageAgainstItsCapacityAndFollowsBoth) {
    // Capacity and amounts are saved before the counter exists, so "25/100" can come from nothing
    // but the read in Initialize.
    SaveOf<storage::SaveStorageMembers>().SetResourcesLimit("Storehouse-1", 100);
    SaveOf<storage::SaveStorageMembers>().AddResource("Storehouse-1", Wood, 25, "test");
    SaveOf<storage::SaveStorageMembers>().AddResource("Storehouse-1", Stone, 4, "test");
    auto* counter = Make<ResourceCounter>("Counter", ResourceIndicatorType::Comparable);
    counter->SetResourceType(Wood);
    // The counter has no entity id yet, so enabling it binds nothing and the Initialize call on
    // the next line does the work.
    counter->GetGameObject().SetActive(true);
    counter->Initialize(StorageId("Storehouse-1"));
    EXPECT_EQ(Label(*counter), "25/100");
    // Lets the first bounce run out, or the check that a new capacity causes none would see the
    // old one still going.
    Frames(15);  // the bounce of the first count is over

    SaveOf<storage::SaveStorageMembers>().SetResourcesLimit("Storehouse-1", 150);
    EXPECT_EQ(Label(*counter), "25/150");
    EXPECT_FALSE(counter->IsBouncing()) << "a new capacity is no new count";
    EXPECT_FLOAT_EQ(Scale(*counter), 1.0f);

    // Stone goes from 4 to 7 in the same storage. The event reaches the counter and is dropped
    // there because its type is Wood.
    SaveOf<storage::SaveStorageMembers>().AddResource("Storehouse-1", Stone, 3, "test");
    EXPECT_EQ(Label(*counter), "25/150") << "another type is not followed";
    SaveOf<storage::SaveStorageMembers>().AddResource("Storehouse-1", Wood, 5, "test");
    EXPECT_EQ(Label(*counter), "30/150");
    EXPECT_TRUE(counter->IsBouncing());

    // Disabled, it follows nothing; enabled again, it reads the storage afresh.
    counter->GetGameObject().SetActive(false);
    EXPECT_FALSE(counter->IsInitialized());
    // Brings the save to 40 of 200 while the label keeps "30/150", which shows that the
    // subscriptions to both amount and capacity are gone.
    SaveOf<storage::SaveStorageMembers>().AddResource("Storehouse-1", Wood, 10, "test");
    SaveOf<storage::SaveStorageMembers>().SetResourcesLimit("Storehouse-1", 200);
    EXPECT_EQ(Label(*counter), "30/150");
    // No Initialize call is needed this time: the counter kept its entity id, so OnEnable binds it
    // by itself.
    counter->GetGameObject().SetActive(true);
    EXPECT_TRUE(counter->IsInitialized());
    EXPECT_EQ(Label(*counter), "40/200");
}

TEST_F(ResourceCounterTest, ABagCounterOfACurrencyFollowsTheCurrencyAndOneWithoutStorageKeepsItsCount) {
    SaveOf<storage::SaveStorageMembers>().SetMoney(120, "test");
    auto* money = Make<ResourceCounter>("Money");
    money->SetResourceType(Money);
    money->GetGameObject().SetActive(true);
    // The bag's id together with the Money type is what makes the counter track a currency; either
    // one alone would not.
    money->Initialize(StorageId(std::string(ResourceStorage::PlayerStorageName)));
    EXPECT_TRUE(money->IsTrackingCurrency());
    EXPECT_EQ(Label(*money), "120");
    SaveOf<storage::SaveStorageMembers>().ChangeMoney(-20, "test");
    EXPECT_EQ(Label(*money), "100");

    // This one gets a type but never an entity id, so its storage id is empty and it subscribes to
    // nothing.
    auto* loose = Make<ResourceCounter>("Loose");
    loose->SetResourceType(Money);
    loose->GetGameObject().SetActive(true);
    loose->Init(Money, 9);
    EXPECT_FALSE(loose->IsTrackingCurrency());
    // The bound counter goes from 100 to 150, while the loose one keeps the 9 that Init gave it.
    SaveOf<storage::SaveStorageMembers>().ChangeMoney(50, "test");
    EXPECT_EQ(Label(*loose), "9");
    EXPECT_EQ(Label(*money), "150");
}

// Builds a whole header in code and keeps its counters at hand, so that a test can change the save
// and look at them directly.
class HeaderCountersTest : public ResourceCounterTest {
protected:
    // A header with tickets, scrolls, gems and money counters, replayed once the deferral ends.
    HeaderResourceCountersController* MakeHeader() {
        GameObject* root = GameObject::Create("Header");
        // The root stays inactive until SetCounters has run, so the controller is not enabled
        // while its references are still null.
        root->SetActive(false);
        auto* header = root->AddComponent<HeaderResourceCountersController>();
        auto counter = [root](settings::ResourceType type) {
            auto* indicator = Make<ResourceIndicator>(ser::NameOrNumber(type));
            indicator->GetTransform().SetParent(&root->GetTransform(), false);
            indicator->SetResourceType(type);
            // Each counter starts out active, so one found hidden later was hidden by the
            // controller.
            indicator->GetGameObject().SetActive(true);
            return indicator;
        };
        tickets = counter(Ticket);
        scrolls = counter(Scroll);
        gems = counter(Gold);
        money = counter(Money);
        header->SetCounters(tickets, scrolls, gems, money);
        root->SetActive(true);
        // Runs the pending DeferredEnable, which calls InitializeCounters. Without it the header
        // would neither read nor follow the save.
        scene::DeferredComponent::InvokeDeferredEvents();
        return header;
    }
    // Looks at the object's own flag, the one the controller sets, so the state of the parent does
    // not matter.
    static bool Shown(const ResourceIndicator* indicator) { return indicator->GetGameObject().ActiveSelf(); }

    // Each MakeHeader call overwrites these four, so after a second header they point to the new
    // counters.
    ResourceIndicator* tickets = nullptr;
    ResourceIndicator* scrolls = nullptr;
    ResourceIndicator* gems = nullptr;
    ResourceIndicator* money = nullptr;
};

TEST_F(HeaderCountersTest, GemsAndScrollsShowForGoodOnceHeldWhileTicketsFollowTheirCount) {
    // Starts money at 0, so that adding 300 later must print exactly "300".
    SaveOf<storage::SaveStorageMembers>().SetMoney(0, "test");
    HeaderResourceCountersController* header = MakeHeader();
    EXPECT_FALSE(Shown(gems)) << "a fresh save has no gems";
    EXPECT_FALSE(Shown(scrolls));
    EXPECT_FALSE(Shown(tickets));
    EXPECT_TRUE(Shown(money)) << "money stays as placed";

    // Goes through the currency event: CurrencyChanged maps Gold to its resource type, the count
    // becomes 1, and UpdateVisibility saves the flag that is checked below.
    SaveOf<app::NimboGameSaveData>().ChangeCurrency(static_cast<int>(storage::Currency::Gold), 1, "test");
    EXPECT_TRUE(Shown(gems));
    EXPECT_EQ(Label(*gems), "1");
    EXPECT_TRUE(SaveOf<storage::SaveCoreMembers>().GemsCounterEnabled());
    SaveOf<app::NimboGameSaveData>().ChangeCurrency(static_cast<int>(storage::Currency::Gold), -1, "test");
    EXPECT_TRUE(Shown(gems)) << "once shown, also at 0";
    EXPECT_EQ(Label(*gems), "0");

    SaveOf<storage::SaveStorageMembers>().SetTickets(2, "test");
    EXPECT_TRUE(Shown(tickets));
    SaveOf<storage::SaveStorageMembers>().SetTickets(0, "test");
    EXPECT_FALSE(Shown(tickets));
    EXPECT_FALSE(Shown(scrolls));
    SaveOf<storage::SaveStorageMembers>().ChangeMoney(300, "test");
    EXPECT_EQ(Label(*money), "300");

    // A restart: a new header over the same save shows the gems at once, at 0.
    Object::Destroy(&header->GetGameObject());
    // Lets a frame pass after the destroy, so that the old header is out of the way before the new
    // one is built.
    Frames(1);
    // The new controller's own visible flag starts as false and the gem count is 0, so the saved
    // flag alone brings the gems counter back. Scrolls were never held, so theirs stays hidden.
    MakeHeader();
    EXPECT_TRUE(Shown(gems));
    EXPECT_FALSE(Shown(scrolls));
    EXPECT_EQ(Label(*money), "300");
}

// A storehouse whose wood counter is a comparable counter of its own storage.
constexpr const char* kStorehouse = R"({
  "name": "Shed",
  "root": {
    "name": "Shed",
    "components": [
      {"type": "EntityId", "id": "entity", "fields": {"_id": "Shed"}},
      {"type": "ResourceStorage", "id": "storage",
       "fields": {"_enityId": {"$ref": "entity"}, "_placementId": "shed"}},
      {"type": "ResourceStorehouse",
       "fields": {"_resourceStorage": {"$ref": "storage"}, "_counters": [{"$ref": "wood"}],
                  "_commonStorageUpgradeType": "PlayerStorageCapacity"}}
    ],
    "children": [
      {"name": "WoodCounter", "active": false,
       "components": [{"type": "ResourceCounter", "id": "wood",
                       "fields": {"_type": "Comparable", "_resourceType": "Wood", "_enityId": {"$ref": "entity"},
                                  "_counter": {"$ref": "label"}}}],
       "children": [{"name": "Label", "components": [{"type": "Text", "id": "label"}]}]}
    ]
  }
})";

// Runs the counters as part of documents, with the economy hooks wired after the base class has
// set up its data.
class CounterDocumentTest : public testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        WireEconomyHooks();
    }
};

TEST_F(CounterDocumentTest, AStorehouseShowsItsComparableCounterFromItsDocument) {
    MakeGameplayData();
    // This bonus is what the storehouse's capacity comes from, and it appears as the 12 in "2/12".
    _sources->bonus = 12.0f;
    GameObject* shed = Instantiate(Template::Parse(kStorehouse, "Shed"));
    ASSERT_NE(shed, nullptr);
    GameObject& counterObject = shed->GetTransform().Find("WoodCounter")->GetGameObject();
    auto* counter = counterObject.GetComponent<ResourceCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Type(), ResourceIndicatorType::Comparable);
    EXPECT_FALSE(counterObject.ActiveSelf());

    // Storing wood activates the hidden counter. Its entity id came with the document, so OnEnable
    // binds it and reads both numbers without an Initialize call from the test.
    shed->GetComponent<ResourceStorage>()->AddResource(Wood, 2);
    EXPECT_TRUE(counterObject.ActiveSelf()) << "the storehouse shows the counter of a stored type";
    EXPECT_EQ(counter->CounterLabel()->GetText(), "2/12");
    // The second amount arrives at a counter that is already bound: 2 + 3 gives "5/12".
    shed->GetComponent<ResourceStorage>()->AddResource(Wood, 3);
    EXPECT_EQ(counter->CounterLabel()->GetText(), "5/12");
}

// A shed's list of counters made from one template, as its document gives it.
constexpr const char* kCountersList = R"({
  "name": "Shed",
  "root": {
    "name": "Shed",
    "components": [
      {"type": "EntityId", "id": "entity", "fields": {"_id": "Shed"}},
      {"type": "ResourceStorage", "fields": {"_enityId": {"$ref": "entity"}, "_placementId": "shed"}},
      {"type": "ResourceCountersList", "fields": {"_source": {"$ref": "counter"}}}
    ],
    "children": [
      {"name": "CounterTemplate", "active": false,
       "components": [{"type": "ResourceCounter", "id": "counter", "fields": {"_counter": {"$ref": "label"}}}],
       "children": [{"name": "Label", "components": [{"type": "Text", "id": "label"}]}]}
    ]
  }
})";

// The list makes one live counter per resource from its template; each follows its own type of the storage,
// and a shorter list destroys the counters it no longer needs.
TEST_F(CounterDocumentTest, ACountersListMakesOneCounterPerResourceFromItsTemplate) {
    MakeGameplayData();
    GameObject* shed = Instantiate(Template::Parse(kCountersList, "Shed"));
    ASSERT_NE(shed, nullptr);
    auto* list = shed->GetComponent<ResourceCountersList>();
    ASSERT_NE(list, nullptr);
    auto* entity = shed->GetComponent<scene::EntityId>();
    auto* storage = shed->GetComponent<ResourceStorage>();
    // Stored before the list is filled, so the counters have to read 4 and 9 when they are bound.
    storage->AddResource(Wood, 4);
    storage->AddResource(Stone, 9);
    const std::vector<settings::ResourceType> types = {Wood, Stone};
    // The template has neither a type nor an entity id, so the callback sets both. The type comes
    // first, because Initialize reads the amount of the type set at that moment.
    list->Init(2, [&](ResourceCounter& counter, int index, bool isNew) {
        EXPECT_TRUE(isNew);
        counter.SetResourceType(types[index]);
        counter.Initialize(entity);
    });
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Item(0)->CounterLabel()->GetText(), "4");
    EXPECT_EQ(list->Item(1)->CounterLabel()->GetText(), "9");
    // Both counters listen to the same storage, yet Stone going from 9 to 10 may change the second
    // one alone.
    storage->AddResource(Stone, 1);
    EXPECT_EQ(list->Item(1)->CounterLabel()->GetText(), "10");
    EXPECT_EQ(list->Item(0)->CounterLabel()->GetText(), "4");

    // Shrinks the list from two to one; no callback is passed, since the counter that remains is
    // already bound.
    list->Init(1);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Source()->GetGameObject().ActiveSelf(), false) << "the template stays hidden";
}

}  // namespace
}  // namespace wf::economy
