/*
 * Drives the search buttons in a small scene built in code: sites with counters, handlers, trigger
 * spheres and collector bodies, fed by JSON settings and the save. One test goes the whole way
 * from a moving body through the physics to the button; the others report the hero to the handler
 * directly, or create a button without any handler. The helpers build each object inactive and
 * switch it on last, so that its OnEnable finds everything in place. Save writes alone do not
 * reach the quest handler, so the quest test follows them with a report or an event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/EconomyWiring.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ResourceReceiverCounter.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "missions/IslandMissionLink.h"
#include "missions/Mission.h"
#include "missions/quests/QuestsTestSupport.h"
#include "missions/quests/SearchButton.h"
#include "missions/quests/SearchButtonHandlers.h"
#include "scene/ids/EntityId.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::missions {
namespace {

using settings::ResourceType;

// The search hints of both kinds of site; the floor kind has no show distance. "first" is the mission
// that unlocks the search buttons, and the side quests start after it.
class SearchButtonsTest : public testing::QuestsTest {
protected:
    // Each product stands for one case of the rules: "hut" needs two types that are not ignored,
    // "vault" needs the ignored gold alone, and "mill" needs a blueprint, which the quest "q_mill"
    // gives.
    nlohmann::json Settings() const override {
        nlohmann::json settings = QuestsTest::Settings();
        settings["_resourceHintSettings"] = ser::ParseJsonText<nlohmann::json>(R"({
            "_searchResourceIgnoreList": ["Gold"],
            "_searchButtonSettings": [
                {"_type": "Building", "_isShowSearchResourcesButtonEnabled": true,
                 "_requiredMissionToShowSearchResourcesButton": "first", "_searchButtonShowDistance": 4},
                {"_type": "Floor", "_isShowSearchResourcesButtonEnabled": true,
                 "_requiredMissionToShowSearchResourcesButton": "first"}]})");
        settings["_productsSettings"] = ser::ParseJsonText<nlohmann::json>(R"({
            "_priceDescriptorsOverrides": [
                {"_id": "hut", "_price": [{"_type": "Wood", "_count": 5}, {"_type": "Stone", "_count": 2}]},
                {"_id": "vault", "_price": [{"_type": "Gold", "_count": 5}]},
                {"_id": "mill", "_price": [{"_type": "Wood", "_count": 3}], "_blueprintRequired": true}]})");
        settings["_questSettings"]["_questStartAfterMission"] = "first";
        settings["_questSettings"]["_quests"].push_back(ser::ParseJsonText<nlohmann::json>(
            R"({"_id": "q_mill", "_type": "CollectResources", "_resourceType": "Wood", "_resourceCount": 1,
                "_questTask": "helper_mill", "_blueprint": "mill"})"));
        // Puts the quest into a sequence as well, so the quest handler also has to pass that
        // sequence's own start condition.
        settings["_questSettings"]["_questSequences"][0]["_quests"].push_back("q_mill");
        return settings;
    }

    // The factories come before any test body, because a site makes its counters as soon as it
    // opens and needs the templates by then.
    void SetUp() override {
        QuestsTest::SetUp();
        economy::WireReceiverViewHooks();
        MakeButtonFactory();
        MakeCounterFactory();
    }
    // Completes the mission that unlocks the search buttons and the side quests.
    static void Unlock() { SaveOf<storage::SaveMissionMembers>().SetMissionCompleted("first"); }

    storage::SaveStorageMembers& Storages() { return SaveOf<storage::SaveStorageMembers>(); }
    // Writes to the storage the resource handler subscribes to. The handler reacts within the
    // call, so the tests can check the button on the next line without letting a frame pass.
    void Bag(ResourceType type, int count) {
        Storages().AddResource("PlayerStorage", type, count, "test", true);
    }

    // Both button templates under a canvas rectangle.
    void MakeButtonFactory() {
        GameObject* host = GameObject::Create("SearchButtons");
        host->AddComponent<RectTransform>();
        auto* factory = host->AddComponent<SearchButtonsFactory>();
        std::vector<Ref<SearchButton>> templates;
        // Generic, because the two templates are of different button classes. The type of the
        // button depends on the lambda's parameter, hence the "template" keyword before
        // AddComponent.
        auto add = [&](auto* button, SearchButtonType type) {
            button->SetType(type);
            button->Setup(button->GetGameObject().template AddComponent<CanvasGroup>(), nullptr);
            templates.emplace_back(button);
        };
        GameObject* resource = GameObject::Create("Resource", &host->GetTransform());
        // Switched off before the button is added, so the template itself does not come alive in
        // the scene.
        resource->SetActive(false);
        add(resource->AddComponent<SearchResourceButton>(), SearchButtonType::Resource);
        GameObject* quest = GameObject::Create("Quest", &host->GetTransform());
        quest->SetActive(false);
        add(quest->AddComponent<SearchQuestButton>(), SearchButtonType::Quest);
        factory->SetTemplates(std::move(templates));
    }

    // One template of the Simple type is enough for the counters of the sites built here.
    static void MakeCounterFactory() {
        GameObject* host = GameObject::Create("Counters");
        auto* factory = host->AddComponent<economy::ResourceReceiverCounterFactory>();
        GameObject* object = GameObject::Create("Simple", &host->GetTransform());
        object->SetActive(false);
        auto* counter = object->AddComponent<economy::ResourceReceiverCounter>();
        counter->SetType(economy::ResourceIndicatorType::Simple);
        factory->SetTemplates({Ref<economy::ResourceReceiverCounter>(counter)});
    }

    // A site with its canvas, its counters made when it opens.
    static economy::LimitedResourceReceiver* MakeSite(const std::string& productId) {
        GameObject* object = GameObject::Create("Site " + productId);
        // Kept inactive until the product id, the storage and the canvas are set, since opening
        // the site builds the counters from them.
        object->SetActive(false);
        auto* entityId = object->AddComponent<scene::EntityId>();
        // Derived from the product, so "hut" gives "hut-site"; two living sites of the same
        // product would share the base id.
        entityId->SetBaseId(productId + "-site");
        auto* storage = object->AddComponent<economy::ResourceStorage>();
        storage->SetEntityId(entityId);
        auto* site = object->AddComponent<economy::LimitedResourceReceiver>();
        site->SetProductId(productId);
        site->SetResourceStorage(storage);
        site->SetCanvas(GameObject::Create("Canvas", &object->GetTransform())->AddComponent<Canvas>());
        object->SetActive(true);
        return site;
    }

    // Works for both handlers, whose Setup differs after the site: the resource handler takes a
    // type and maybe an offset, the quest handler maybe an offset. Setup runs before the object is
    // switched on, because OnEnable connects to the site's event and, for the quest handler, looks
    // up the quest.
    template <class Handler, class... Args>
    static Handler* MakeHandler(economy::LimitedResourceReceiverBase* site, Args... args) {
        GameObject* object = GameObject::Create("Handler");
        object->SetActive(false);
        auto* handler = object->AddComponent<Handler>();
        handler->Setup(site, args...);
        object->SetActive(true);
        return handler;
    }

    // A trigger sphere of the kind at the origin telling the handler.
    static SearchButtonsTrigger* MakeTrigger(SearchResourceButtonType type,
                                             SearchButtonHandlerBase* handler) {
        GameObject* object = GameObject::Create("SearchTrigger");
        object->SetActive(false);
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
        auto* trigger = object->AddComponent<SearchButtonsTrigger>();
        // Has to come before the object is switched on: the trigger sets the radius of the sphere
        // in OnEnable.
        trigger->Setup(sphere, type, {handler});
        object->SetActive(true);
        return trigger;
    }

    // A collector body with the id, far from the sites.
    static GameObject* MakeCollector(const std::string& id) {
        GameObject* object = GameObject::Create("Collector " + id);
        object->SetActive(false);
        // At 50 units the body of radius 0.5 is well outside a sphere of radius 4, so it enters
        // when a test moves it and not when it is made.
        object->GetTransform().SetPosition(Vector3(50, 0, 0));
        object->AddComponent<SphereCollider>()->SetRadius(0.5f);
        // Kinematic, so that gravity and contacts do not move it away from where the test puts it.
        object->AddComponent<Rigidbody>()->SetIsKinematic(true);
        object->AddComponent<economy::ResourceCollector>()->SetId(id);
        object->SetActive(true);
        return object;
    }
    // Setting the position does not tell the trigger by itself; the frames after it let the
    // physics notice the overlap and report it.
    static void MoveTo(GameObject& body, Vector3 at) {
        body.GetTransform().SetPosition(at);
        Frames(3);
    }
};

TEST_F(SearchButtonsTest, OnlyTheHeroInsideAConfiguredSphereBringsTheResourceButton) {
    Unlock();
    // The type goes to the handler and the trigger alike. The radius is what the trigger should
    // read from the settings, which is 0 for the floor because its entry gives no distance.
    struct Case {
        const char* name;
        SearchResourceButtonType type;
        const char* collectorId;
        float radius;
        bool shown;
    };
    for (const Case c :
         {Case{"the hero near a building", SearchResourceButtonType::Building, "Player", 4, true},
          Case{"a worker", SearchResourceButtonType::Building, "Worker", 4, false},
          Case{"a floor without a distance", SearchResourceButtonType::Floor, "Player", 0, false}}) {
        SCOPED_TRACE(c.name);
        economy::LimitedResourceReceiver* site = MakeSite("hut");
        auto* handler = MakeHandler<SearchResourceButtonHandler>(site, c.type, Vector3(0, 2, 0));
        SearchButtonsTrigger* trigger = MakeTrigger(c.type, handler);
        auto* sphere = trigger->GetComponent<SphereCollider>();
        EXPECT_FLOAT_EQ(sphere->Radius(), c.radius);
        GameObject* body = MakeCollector(c.collectorId);
        // Half a unit from the centre with a radius of 0.5, the body reaches the centre exactly.
        // That is well inside the building's 4 units, and it would touch even a sphere of radius
        // 0, so the floor case also shows that the sphere is switched off.
        MoveTo(*body, Vector3(0.5f, 0, 0));
        ASSERT_EQ(handler->Button() != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(handler->Button()->Type(), SearchButtonType::Resource);
            EXPECT_EQ(handler->Button()->Receiver(), site);
            // The site has a canvas, so the button follows that and not the site's own transform.
            EXPECT_EQ(handler->Button()->Anchor(), &site->GetCanvas()->GetTransform());
            EXPECT_EQ(handler->Button()->AdditionalOffset(), Vector3(0, 2, 0));
            // 30 units is more than 4 + 0.5, so the two spheres no longer touch.
            MoveTo(*body, Vector3(30, 0, 0));
            EXPECT_EQ(handler->Button(), nullptr) << "leaving the sphere takes the button away";
        }
        // The cases share one scene and the origin. A trigger or a body left behind would take
        // part in the next case.
        for (GameObject* object :
             {&site->GetGameObject(), &handler->GetGameObject(), &trigger->GetGameObject(), body})
            Object::Destroy(object);
        // Lets the destruction take effect before the next case builds its objects.
        Frames(1);
    }
}

TEST_F(SearchButtonsTest, TheResourceButtonGoesOnceTheBagHoldsWhatTheSiteLacksAndComesBackWhenItEmpties) {
    Unlock();
    economy::LimitedResourceReceiver* site = MakeSite("hut");
    // One counter for each type of the price, wood and stone. The steps below rely on both being
    // there.
    ASSERT_EQ(site->Counters().size(), 2u);
    auto* handler = MakeHandler<SearchResourceButtonHandler>(site, SearchResourceButtonType::Building);
    handler->SetIsPlayerInView(true);
    // Kept to check that later evaluations leave the same button standing and do not swap it for a
    // new one.
    SearchButton* first = handler->Button();
    ASSERT_NE(first, nullptr) << "the bag holds nothing of the price";

    // Wood is now covered, as 5 < 5 is false, but stone still has 0 < 2.
    Bag(ResourceType::Wood, 5);
    EXPECT_EQ(handler->Button(), first) << "still short of stone";
    Bag(ResourceType::Cocoa, 9);  // no type of the price: not even re-evaluated
    EXPECT_EQ(handler->Button(), first);
    // With 2 < 2 false as well, nothing is short and the handler lets the button go at once.
    Bag(ResourceType::Stone, 2);
    EXPECT_EQ(handler->Button(), nullptr) << "the bag holds enough of every needed type";
    // The handler's reference is already empty, but the button object needs some frames to finish
    // hiding.
    Frames(20);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf()) << "hidden, then back to its factory";

    // Stone is short again, 0 < 2. The hero is still marked as near, so the change in the bag
    // brings a button back without a new report.
    Storages().RemoveResource("PlayerStorage", ResourceType::Stone, 2, "test");
    EXPECT_NE(handler->Button(), nullptr) << "the bag emptied into something else";

    // Disabling releases the button and clears the in-view flag. Enabling again does not evaluate,
    // so the button stays away although the bag is still short.
    handler->GetGameObject().SetActive(false);
    EXPECT_EQ(handler->Button(), nullptr);
    handler->GetGameObject().SetActive(true);
    EXPECT_EQ(handler->Button(), nullptr) << "disabling forgets that the hero was near";
}

TEST_F(SearchButtonsTest, NoResourceButtonWhenTheKindIsOffOrEveryTypeIsIgnoredOrABlueprintIsMissing) {
    struct Case {
        const char* name;
        const char* product;
        bool firstMissionDone;
    };
    // The order matters: the first case needs the mission still open, and Unlock is not taken back
    // between the cases. Each case is stopped by a different condition of Wanted.
    for (const Case c : {Case{"the unlocking mission not done", "hut", false},
                         Case{"every type of the price ignored", "vault", true},
                         Case{"the blueprint not used yet", "mill", true}}) {
        SCOPED_TRACE(c.name);
        if (c.firstMissionDone) Unlock();
        economy::LimitedResourceReceiver* site = MakeSite(c.product);
        auto* handler = MakeHandler<SearchResourceButtonHandler>(site, SearchResourceButtonType::Building);
        // With the hero near and the bag empty, the reason named by the case is the one thing
        // holding the button back.
        handler->SetIsPlayerInView(true);
        EXPECT_EQ(handler->Button(), nullptr);
        Object::Destroy(&handler->GetGameObject());
        Object::Destroy(&site->GetGameObject());
        Frames(1);
    }
}

TEST_F(SearchButtonsTest, TheQuestButtonStandsOnlyOverTheCurrentMissionsSiteWhileItsBlueprintIsMissing) {
    economy::LimitedResourceReceiver* mill = MakeSite("mill");
    economy::LimitedResourceReceiver* hut = MakeSite("hut");
    // Pairs each mission with its site. The mission's id is given as the name of the link's
    // object, and the link points to the site through its list of interactable objects.
    for (auto [id, site] : {std::pair{"build_mill", mill}, std::pair{"build_hut", hut}}) {
        auto* link = GameObject::Create(id)->AddComponent<IslandMissionLink>();
        link->InteractableObjects().emplace_back(&site->GetGameObject());
        _set->MissionLinks().emplace_back(link);
    }
    auto& missions = SaveOf<storage::SaveMissionMembers>();
    missions.SetCurrentMission("build_mill");
    // The quest is looked up while the handler enables, so it can be checked before anything is
    // evaluated.
    auto* handler = MakeHandler<SearchQuestButtonHandler>(mill);
    ASSERT_TRUE(handler->Quest().has_value());
    EXPECT_EQ(handler->Quest()->Id(), "q_mill");
    auto* none = MakeHandler<SearchQuestButtonHandler>(hut);
    EXPECT_FALSE(none->Quest().has_value()) << "no quest gives the hut's blueprint";

    EXPECT_EQ(handler->Button(), nullptr) << "the hero is not near";
    // Near the right site of the current mission, and locked by its blueprint, yet "first" is not
    // completed, so the gate for side quests holds the button back.
    handler->SetIsPlayerInView(true);
    EXPECT_EQ(handler->Button(), nullptr) << "the side quests do not start before their mission";
    Unlock();
    // Unlock changes the save but raises no event the handler listens to. Repeating the report
    // makes it evaluate again.
    handler->SetIsPlayerInView(true);
    // The hut's handler found no quest, so its first check already says no, whatever the hero
    // does.
    none->SetIsPlayerInView(true);
    ASSERT_NE(handler->Button(), nullptr);
    EXPECT_EQ(handler->Button()->Type(), SearchButtonType::Quest);
    EXPECT_EQ(none->Button(), nullptr);

    // Every completed mission asks again: pointing elsewhere, the button goes.
    missions.SetCurrentMission("build_hut");
    // The handler ignores which mission was completed, so an empty one made on the spot will do.
    // The current mission is changed first, because the evaluation reads it from the save during
    // the event.
    _manager->MissionCompleted.Invoke(*GameObject::Create("Done")->AddComponent<Mission>());
    EXPECT_EQ(handler->Button(), nullptr);
    missions.SetCurrentMission("build_mill");
    _manager->MissionCompleted.Invoke(*GameObject::Create("Done")->AddComponent<Mission>());
    // The hero was not reported again; the in-view flag has held since the earlier report.
    ASSERT_NE(handler->Button(), nullptr);

    // The blueprint delivered: the site is no longer locked by it.
    SaveOf<storage::SaveProductMembers>().PurchaseBlueprintProduct("mill");
    // Comes after the save is written: the evaluation asks whether the site is still locked, and
    // raised earlier the event would find it locked and keep the button.
    mill->BlueprintUsed.Invoke();
    EXPECT_EQ(handler->Button(), nullptr);
}

TEST_F(SearchButtonsTest, TheButtonPopsInOnRealTime) {
    Unlock();
    economy::LimitedResourceReceiver* site = MakeSite("hut");
    auto* handler = MakeHandler<SearchResourceButtonHandler>(site, SearchResourceButtonType::Building);
    handler->SetIsPlayerInView(true);
    SearchButton* button = handler->Button();
    ASSERT_NE(button, nullptr);
    // Checked before any frame has passed, while the button is still in its wait and has no size.
    EXPECT_EQ(button->Moved().LocalScale(), Vector3::zero);
    // The wait and the pop take 0.15 + 0.15 = 0.3 s together, so 30 frames are enough if each
    // lasts at least 0.01 s.
    Frames(30);
    EXPECT_EQ(button->Moved().LocalScale(), Vector3::one) << "0.15 s wait, then 0.15 s pop";
    EXPECT_FLOAT_EQ(button->GetComponent<CanvasGroup>()->Alpha(), 1.0f);
}

// Records what a tap on a button opens.
class RecordingSearch final : public ISearchScreens, public settings::INotEnoughFlow {
public:
    std::vector<std::string> calls;
    // The answer handed back when the quest info closes; it stays false in the test below.
    bool search = false;

    void ShowReceiverState(economy::LimitedResourceReceiverBase& receiver) override {
        calls.push_back("state " + receiver.ProductId());
    }
    // Answers at once, inside the call, so the test need not wait for a screen to close.
    void ShowQuestInfo(const std::string& titleKey, const std::string& descriptionKey,
                       const std::optional<settings::QuestMissionDescriptor>& quest,
                       std::function<void(bool)> done) override {
        calls.push_back("quest info " + titleKey + " " + descriptionKey + " " +
                        (quest ? quest->Id() : "none"));
        done(search);
    }
    // Notes the count, the type and the site that asked. The callback is left unnamed and is not
    // called.
    void Something(ResourceType type, int count, const std::string& source, HintCallback) override {
        calls.push_back("not enough " + std::to_string(count) + " " + ser::NameOrNumber(type) + " for " +
                        source);
    }
};

// Two types short open the site's state screen; one type short asks the not-enough flow for what the bag
// does not already hold; the quest button opens the quest info screen about the blueprint's quest, and a
// quest button over a site no quest unlocks offers no quest.
TEST_F(SearchButtonsTest, ATapOpensTheStateScreenTheNotEnoughFlowOrTheQuestInfo) {
    auto search = std::make_shared<RecordingSearch>();
    SearchButtonsFactory::Instance()->SetScreens(search);
    // Takes a bare pointer, so the test has to take the flow back before the recorder goes away.
    settings::NotEnough::SetFlow(search.get());
    economy::LimitedResourceReceiver* hut = MakeSite("hut");
    economy::LimitedResourceReceiver* mill = MakeSite("mill");
    // Creates the button without a handler, so none of the rules about distance, missions or
    // blueprints apply and the tap alone is tested. The assertion leaves just this lambda, not the
    // whole test.
    auto tap = [&](SearchButtonType type, economy::LimitedResourceReceiver* site) {
        SearchButton* button = SearchButton::Create(type, &site->GetTransform(), site, Vector3::zero);
        ASSERT_NE(button, nullptr);
        button->ShowSearchScreen();
        button->HideAndDestroy();
    };
    // The bag and the site are empty, so 5 wood and 2 stone are both short.
    tap(SearchButtonType::Resource, hut);
    Bag(ResourceType::Stone, 2);
    // The site's own storage now has its 2 stone, which leaves wood as the one short type. With 1
    // wood in the bag the flow is asked for 5 - 1 = 4.
    Storages().AddResource(hut->Id(), ResourceType::Stone, 2, "test");
    Bag(ResourceType::Wood, 1);
    tap(SearchButtonType::Resource, hut);
    tap(SearchButtonType::Quest, mill);
    tap(SearchButtonType::Quest, hut);
    settings::NotEnough::SetFlow(nullptr);
    // Compares the whole list, so a missing, extra or misplaced call fails as well as a wrong
    // text. The last two entries differ just in the quest, "q_mill" for the mill and "none" for
    // the hut.
    EXPECT_EQ(search->calls,
              (std::vector<std::string>{
                  "state hut", "not enough 4 Wood for " + hut->Id(),
                  "quest info quest_info_screen_caption_2 quest_info_screen_description_2 q_mill",
                  "quest info quest_info_screen_caption_2 quest_info_screen_description_2 none"}));
}

}  // namespace
}  // namespace wf::missions
