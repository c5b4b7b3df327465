// The home shop's places over the sample settings: what a place shows on a new save, when it is not
// bought, once it is bought and when nothing is left; the buy button only for a product whose object has
// come and that has a price; the sale's hand-over and countdown, and skipping it.
#include "home/rooms/HomeShop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "equipment/SampleSettingsTestSupport.h"
#include "settings/GameSettings.h"
#include "settings/HomeSettings.h"
#include "storage/save/HomeRecords.h"
#include "storage/save/SaveHomeMembers.h"
#include "ui/buttons/CurrencyButtonModule.h"
#include "ui/buttons/NimboButton.h"

namespace wf::home {
namespace {

using Type = HomeShopPurchaseButtonType;

// A receiver whose paid state the test sets.
class PaidReceiver final : public economy::LimitedResourceReceiverBase {
public:
    // Setting this raises no event; a test that pays for a place also invokes Full itself.
    bool full = false;
    // Counts the calls, so a test can tell one report of the purchase from none or several.
    int marked = 0;
    const std::vector<settings::ResourceSet>& ResourceSets() override { return EmptyResourceSetList(); }
    bool IsBlueprintRequired() override { return false; }
    bool IsFull() override { return full; }
    void MarkPurchased() override { ++marked; }
};

// Sets up what the places need around them: a button factory and a hero, on top of the sample
// settings and save. Places, products and entries of the hero are made by the helpers, so each
// test decides their order.
class HomeShopTest : public equipment::testing::SampleSettingsSaveTest {
protected:
    void SetUp() override {
        SampleSettingsSaveTest::SetUp();
        GameObject* factoryObject = Make("buttons");
        // Kept inactive until the templates are set, so the factory does not wake without them.
        factoryObject->SetActive(false);
        auto* factory = factoryObject->AddComponent<HomeShopPurchaseButtonFactory>();
        std::vector<Ref<HomeShopPurchaseButton>> templates;
        // Place has no template here, so only product and skip buttons can be created.
        for (Type type : {Type::Product, Type::SkipTimer}) {
            GameObject* object = GameObject::Create(ser::NameOrNumber(type), &factoryObject->GetTransform());
            object->SetActive(false);
            auto* group = object->AddComponent<CanvasGroup>();
            // Stays null for SkipTimer; the button skips its money handlers and set-up when it has
            // no such module.
            ui::CurrencyButtonModule* pay = nullptr;
            if (type == Type::Product) {
                object->AddComponent<ui::NimboButton>();
                pay = object->AddComponent<ui::CurrencyButtonModule>();
            }
            auto* button = object->AddComponent<HomeShopPurchaseButton>();
            button->SetType(type);
            // The modules go in while the object is inactive, because the button subscribes to
            // them in Awake.
            button->SetModules(group, pay);
            templates.emplace_back(button);
        }
        factory->SetTemplates(templates);
        factoryObject->SetActive(true);
        hero = Make("hero")->AddComponent<session::PlayerCharacter>();
    }

    void TearDown() override {
        // Goes backwards, so places and products made by a test are destroyed before the hero and
        // the factory from SetUp, and all of them before the base class tears down.
        for (auto it = _objects.rbegin(); it != _objects.rend(); ++it)
            if (*it) Object::DestroyImmediate(*it);
        SampleSettingsSaveTest::TearDown();
    }

    GameObject* Make(const std::string& name, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        // Only root objects are recorded. A child is destroyed with its parent, so listing it too
        // would destroy it twice.
        if (!parent) _objects.push_back(object);
        return object;
    }

    // The receiver is null for a place that counts as bought from the start.
    struct Place {
        HomeShopPlace* place;
        GameObject* newItem;
        PaidReceiver* receiver;
    };

    // A place of the id (a designers' place id of the sample settings), bought unless a receiver is asked.
    Place MakePlace(const std::string& id, bool withReceiver = false) {
        GameObject* object = Make(id);
        // The place binds itself to the save when it is first enabled, so the id, parts and
        // receiver must all be set before SetActive(true) below.
        object->SetActive(false);
        auto* entity = object->AddComponent<scene::EntityId>();
        entity->SetBaseId(id);
        GameObject* timerObject = Make("timer", &object->GetTransform());
        auto* timer = timerObject->AddComponent<HomeShopTimer>();
        timer->SetTimerText(timerObject->AddComponent<Text>());
        GameObject* newItem = Make("new", &object->GetTransform());
        GameObject* outOfStock = Make("out of stock", &object->GetTransform());
        // Starts hidden, so finding it active later proves that the place switched it on.
        outOfStock->SetActive(false);
        auto* label = Make("price", &object->GetTransform())->AddComponent<economy::ResourceIndicator>();
        PaidReceiver* receiver = nullptr;
        if (withReceiver) receiver = Make("receiver", &object->GetTransform())->AddComponent<PaidReceiver>();
        auto* place = object->AddComponent<HomeShopPlace>();
        place->SetParts(entity, timer, newItem, outOfStock, label);
        place->SetReceiver(receiver);
        object->SetActive(true);
        return {place, newItem, receiver};
    }

    // The product's object arriving, as the factory hands it over once its template is there.
    HomeProduct* Arrive(HomeShopPlace& place) {
        // Needs a place that already has a product id. Calling OnProductCreated by hand lets a
        // test choose when the download ends, or leave it pending.
        auto* product = Make(place.ProductId())->AddComponent<HomeFloor>();
        place.OnProductCreated(*product);
        return product;
    }

    void Enter(HomeShopPlace& place) {
        // The hero is listed first because the place takes a non-empty Targets to mean that the
        // hero is inside. Nothing removes duplicates: a second Enter lists the hero twice.
        place.Targets.push_back(hero);
        place.OnBeginInteraction(*hero);
    }

    storage::SaveHomeMembers& Home() { return SaveOf<storage::SaveHomeMembers>(); }

    session::PlayerCharacter* hero = nullptr;
    std::vector<GameObject*> _objects;
};

TEST_F(HomeShopTest, ANewSaveShowsAPricedProductAtOnceOnEveryBoughtPlaceAndNothingOnAnUnboughtOne) {
    Place big = MakePlace("shop_place_big");
    Place small = MakePlace("shop_place_small");
    Place unbought = MakePlace("shop_place_unbought", true);
    const auto* settings = settings::GameSettings::Instance();
    for (const Place& p : {big, small}) {
        SCOPED_TRACE(p.place->Id());
        ASSERT_FALSE(p.place->ProductId().empty());
        // The product on show and the saved one must agree, since the save is what brings it back
        // after a restart.
        EXPECT_EQ(Home().GetHomeShopPlaceContainer(p.place->Id()).Product(), p.place->ProductId());
        EXPECT_TRUE(p.place->PriceLabel()->GetGameObject().ActiveSelf());
        EXPECT_EQ(p.place->PriceLabel()->Count(), settings->GetHomePartPrice(p.place->ProductId()));
        EXPECT_FALSE(p.place->Timer()->IsActive());
        EXPECT_FALSE(p.place->OutOfStock()->ActiveSelf());
    }
    EXPECT_NE(big.place->ProductId(), small.place->ProductId()) << "two places never offer the same part";

    // An unbought place shows nothing at all, not even the out-of-stock sign: not yet paid for is
    // a different state from nothing left to sell.
    EXPECT_TRUE(unbought.place->ProductId().empty());
    EXPECT_FALSE(unbought.place->PriceLabel()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(unbought.place->Timer()->IsActive());
    EXPECT_FALSE(unbought.place->OutOfStock()->ActiveSelf());
    // Set before the event, so that the place already finds the receiver full while it handles
    // Full. No frames are run afterwards: the report, the hidden receiver and the product are all
    // expected within the call.
    unbought.receiver->full = true;
    unbought.receiver->Full.Invoke();
    EXPECT_EQ(unbought.receiver->marked, 1);
    EXPECT_FALSE(unbought.receiver->GetGameObject().ActiveSelf());
    EXPECT_FALSE(unbought.place->ProductId().empty()) << "a paid place shows its product at once";
}

TEST_F(HomeShopTest, WithEveryProductBoughtThePlaceIsOutOfStockWithoutACountdown) {
    // The purchases must come before MakePlace, because the place chooses its product as soon as
    // it is enabled.
    for (const auto& part : settings::GameSettings::Instance()->HomePartContentDescriptors())
        Home().PurchaseHomeProduct(part.Id());
    Place place = MakePlace("shop_place_big");
    EXPECT_TRUE(place.place->ProductId().empty());
    EXPECT_TRUE(place.place->OutOfStock()->ActiveSelf());
    EXPECT_FALSE(place.place->Timer()->IsActive());
    // With nothing left to wait for, the new-item object stays hidden along with the countdown.
    EXPECT_FALSE(place.newItem->ActiveSelf());
}

// The hero pays the place in and stands there while its first product's object is still downloading: a
// button then would take the money for nothing (the purchase hands over only an object on show).
TEST_F(HomeShopTest, TheBuyButtonShowsOnlyOnceTheProductsObjectHasCome) {
    Place place = MakePlace("shop_place_small", true);
    // The hero enters before the place is paid for, so no later entry can bring up the button; the
    // object's arrival has to do it.
    Enter(*place.place);
    place.receiver->full = true;
    place.receiver->Full.Invoke();
    ASSERT_FALSE(place.place->ProductId().empty());
    // The product is chosen and the hero is inside, so the missing object is all that holds the
    // button back.
    EXPECT_EQ(place.place->Button(Type::Product), nullptr);
    Arrive(*place.place);
    HomeShopPurchaseButton* button = place.place->Button(Type::Product);
    ASSERT_NE(button, nullptr) << "the hero still stands there";
    EXPECT_EQ(button->CurrencyModule()->Cost(),
              *settings::GameSettings::Instance()->GetHomePartPrice(place.place->ProductId()));
    // The placement is "Home_{0}" filled with the type's name, here Product.
    EXPECT_EQ(button->CurrencyModule()->Placement(), "Home_Product");
    Enter(*place.place);
    EXPECT_EQ(place.place->Button(Type::Product), button) << "a second entry makes no second button";
    // Targets still lists the hero, so it is the handler that removes the button. Button must be
    // null at once, although a hide tween lasts 0.15 s.
    place.place->OnEndInteraction(*hero);
    EXPECT_EQ(place.place->Button(Type::Product), nullptr);
}

// A product without an economy descriptor would be priced 0, which the money button gives away.
TEST_F(HomeShopTest, AProductWithoutAnEconomyDescriptorIsRefusedAndSaysWhy) {
    // Empties the price list but not the catalogue, so a product is still chosen and just has no
    // price. It has to happen before the place is made.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_homeSettings": {"_homePartEconomyDescriptors": []}})");
    // Starts before MakePlace, since the message is logged while the place is being enabled.
    LogCapture log;
    Place place = MakePlace("shop_place_small");
    const std::string id = place.place->ProductId();
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(log.Contains("the product " + id + " has no economy descriptor"))
        << ::testing::PrintToString(log.Messages());
    EXPECT_FALSE(place.place->PriceLabel()->GetGameObject().ActiveSelf());
    // With the object there and the hero inside, the missing price is the only reason left for
    // having no button.
    Arrive(*place.place);
    Enter(*place.place);
    EXPECT_EQ(place.place->Button(Type::Product), nullptr);
    // Calls the purchase directly, past the button: the purchase itself must refuse too, with
    // nothing recorded and no hand-over begun.
    place.place->OnProductPurchase();
    EXPECT_FALSE(Home().WasHomeProductPurchased(id));
    EXPECT_FALSE(place.place->IsHandingOver());
}

TEST_F(HomeShopTest, BuyingRecordsThePurchaseHandsOverAfterTenTransfersAndStartsTheCountdown) {
    Place place = MakePlace("shop_place_small");
    const std::string id = place.place->ProductId();
    HomeProduct* product = Arrive(*place.place);
    Enter(*place.place);
    LogCapture log;
    place.place->OnProductPurchase();
    // The save changes within the call, before any money flies: the product is recorded as bought
    // and the container is emptied, while the object stays on show until the hand-over ends.
    EXPECT_TRUE(Home().WasHomeProductPurchased(id));
    EXPECT_TRUE(Home().IsNewPurchasedHomeProduct(id));
    EXPECT_FALSE(Home().GetHomeShopPlaceContainer(place.place->Id()).HasProduct());
    EXPECT_TRUE(place.place->IsHandingOver());
    // Ten waits of 0.1 s make 1.0 s, and 54 frames at 60 a second cover 0.9 s of it.
    Frames(54);  // 0.9 s: the tenth wait has not ended
    EXPECT_TRUE(place.place->IsHandingOver());
    EXPECT_EQ(place.place->Product(), product);
    // Now 66 frames, or 1.1 s, have passed, which is beyond the tenth wait.
    Frames(12);
    EXPECT_FALSE(place.place->IsHandingOver());
    EXPECT_EQ(place.place->Product(), nullptr) << "the object went into the pick-up";
    EXPECT_TRUE(place.place->ProductId().empty());
    EXPECT_TRUE(place.place->Timer()->IsActive());
    EXPECT_TRUE(place.newItem->ActiveSelf());
    EXPECT_FALSE(place.place->PriceLabel()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(place.place->OutOfStock()->ActiveSelf());
    // The countdown writes its text as frames run, so it needs one before the text can be read.
    Frames(1);
    // Only the first five characters are compared, so whatever follows them is free to differ.
    EXPECT_EQ(place.place->Timer()->TimerText()->GetText().substr(0, 5), "03:59");
    EXPECT_NE(place.place->Button(Type::SkipTimer), nullptr) << "the hero stands at the emptied place";
    EXPECT_EQ(place.place->Button(Type::Product), nullptr);

    // Skipped (a watched ad or a ticket): one frame later the next product shows.
    place.place->OnSkipTimer();
    // Skipping only makes the container's time run out; the running countdown notices this and
    // calls back a frame later, hence the frames before the next checks.
    EXPECT_TRUE(Home().GetHomeShopPlaceContainer(place.place->Id()).IsTimeToUpdatePresentation());
    Frames(3);
    EXPECT_FALSE(place.place->Timer()->IsActive());
    EXPECT_FALSE(place.newItem->ActiveSelf());
    EXPECT_FALSE(place.place->ProductId().empty());
    // The product just bought is recorded in the save, so it must not be offered again.
    EXPECT_NE(place.place->ProductId(), id);
    EXPECT_EQ(place.place->Button(Type::SkipTimer), nullptr);
}

}  // namespace
}  // namespace wf::home
