// The trade port's berths: the delivery time by level and reduction, an order paid into the receiver
// starting the delivery with its reward and analytics, the payout of a delivered reward, and a skip of
// the wait.
#include "economy/tradeport/TradePort.h"
#include "economy/tradeport/ShipControlButton.h"
#include "economy/tradeport/TradePortShipBuyButton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "economy/production/ProductionTestSupport.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/resources/Resource.h"
#include "engine/scene/Find.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "session/camera/GameplayCamera.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"
#include "storage/save/TradePortRecords.h"

namespace wf::economy {
namespace {

using settings::ResourceSet;
using settings::ResourceType;

// Each case runs with 10 initial minutes, 5 more per level and a cap of 30. The cap comes before
// the reduction: level 5 with reduction 2 gives 35 minutes, capped to 30, halved to 15, so 900
// seconds; halving first would give 17.5 minutes, under the cap, and 1050 seconds.
TEST(TradePortDeliveryInterval, FollowsTheLevelUpToTheMaximumAndTheReduction) {
    const struct {
        int level;
        float reduction;
        float seconds;
    } cases[] = {
        {0, 0.0f, 600.0f},                      // 10 minutes
        {2, 0.0f, 1200.0f},                     // 10 + 2 x 5
        {5, 0.0f, 1800.0f},                     // 35 capped at 30
        {9, 0.0f, 1800.0f}, {0, 2.0f, 300.0f},  // halved
        {5, 2.0f, 900.0f},  {0, 0.5f, 600.0f},  // below 1: no effect
        {0, 1.0f, 600.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TradePortOrderContainer::DeliveryInterval(c.level, 10, 5, 30, c.reduction), c.seconds)
            << "level " << c.level << ", reduction " << c.reduction;
}

// A paying receiver whose trigger hooks the test reaches without physics.
class TestOrderReceiver final : public MultipurposeResourceReceiver {
public:
    using MultipurposeResourceReceiver::OnBeginInteraction;
};

// Answers inside the call that shows the screen, so a test steers the player's choice through
// takeSkip and needs no frames for a screen to close. The reward screen answers that the reward
// was taken.
class RecordingScreens final : public ITradePortScreens {
public:
    bool takeSkip = true;
    int waitingShown = 0;
    void ShowShipWaiting(storage::TradePortShipContainer&, std::function<void(bool)> done) override {
        ++waitingShown;
        done(takeSkip);
    }
    void ShowShipReward(storage::TradePortShipContainer&, std::function<void(bool)> done) override {
        done(true);
    }
    void ShowTradePortInfo(std::function<void()> closed) override { closed(); }
};

// One berth ordering 5 wood (the only type of the only volume group) and rewarding 3 gold first; 10
// minutes a delivery plus 5 per completed order, at most 30; no cooldown before the next order.
class TradePortTest : public testing::ProductionTest {
protected:
    // The settings are written before the berth is enabled, because enabling it draws the first
    // order from them. The berth's object stays inactive until its id and receiver are set, as
    // OnEnable needs both to find its record and show the order.
    void SetUp() override {
        ProductionTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and complete for whoever loads the settings afterwards.
        std::ofstream(_resources.Path() / "GameSettings.json") << R"({"_tradePortSettings": {
            "_shipUpgradeSettings": {"_capacityLevels": [{"_value": 5}], "_rewardLevels": [{"_value": 3}]},
            "_tradePortOrderResourceCount": 1,
            "_shipSettings": [{"_id": "sloop", "_price": {"_type": "Wood", "_count": 4}},
                              {"_id": "brig", "_price": {"_type": "Wood", "_count": 6}}],
            "_volumeResourceGroups": [{"_volume": 1, "_resourceTypes": ["Wood"]}],
            "_firstRewardItem": "Gold", "_rewardItems": [{"_resourceType": "Money", "_resourceWeight": 1}],
            "_portOrderCooldownAfterReward": 0,
            "_initialDeliveryTime": 10, "_increaseDeliveryTime": 5, "_maxDeliveryTime": 30}})";
        auto* factory = GameObject::Create("Pickups")->AddComponent<ResourceFactory>();
        factory->SetTemplates({testing::MakePickupTemplate(ResourceType::Gold),
                               testing::MakePickupTemplate(ResourceType::Wood)});
        // Twenty wood covers the order of 5 and, in the ship offer's test, both ships: 20 - 4 - 6
        // leaves 10.
        hero = MakeHero(20);
        ResourceStorage* orderStorage = MakeStorage("Ship_1_Order", "trade_port_order");
        receiver = orderStorage->GetGameObject().AddComponent<TestOrderReceiver>();
        receiver->SetResourceStorage(orderStorage);
        orderStorage->GetGameObject().SetActive(true);

        GameObject* berthObject = Inactive("Berth");
        auto* id = berthObject->AddComponent<scene::EntityId>();
        id->SetBaseId("Ship_1");
        berth = berthObject->AddComponent<TradePortOrderContainer>();
        // No ship is given, so these tests see the delivery by the clock alone, with no sailing in
        // between.
        berth->SetParts(id, receiver, nullptr);
        berthObject->SetActive(true);
    }

    // The pointer is a temporary; the reference stays valid only because the save itself holds the
    // group, so the group must be loaded when this is called.
    storage::SaveTradePortMembers& Port() { return *storage::SaveGroup<storage::SaveTradePortMembers>(); }
    storage::TradePortShipContainer& Record() { return Port().GetTradePortShipContainer("Ship_1"); }

    // The hero pays the whole order into the receiver.
    void PayOrder() {
        receiver->OnBeginInteraction(*hero);
        // The order goes over while frames run: 120 of them are two seconds at 60 a second, and
        // the delivery starts within that time.
        Frames(120);
    }

    ResourceCollector* hero = nullptr;
    TestOrderReceiver* receiver = nullptr;
    TradePortOrderContainer* berth = nullptr;
};

TEST_F(TradePortTest, ANewBerthAsksForTheDrawnOrderAndTimesTheFirstDelivery) {
    EXPECT_EQ(Record().CurrentOrderSet(), (std::vector<ResourceSet>{ResourceSet(ResourceType::Wood, 5)}));
    EXPECT_TRUE(receiver->GetGameObject().ActiveSelf()) << "the unpaid order is shown";
    EXPECT_EQ(receiver->ResourcesRequired(), 5);
    EXPECT_FLOAT_EQ(Record().Interval(), 600.0f);
    EXPECT_FALSE(berth->DeliveryActive());
}

TEST_F(TradePortTest, APaidOrderDrawsTheRewardStartsTheClockAndReportsTheTrade) {
    PayOrder();
    EXPECT_TRUE(berth->DeliveryActive());
    EXPECT_FALSE(receiver->GetGameObject().ActiveSelf());
    EXPECT_EQ(Record().CurrentReward(), (std::map<ResourceType, std::int32_t>{{ResourceType::Gold, 3}}));
    const auto trades = Events("trade_port_trade_complete");
    ASSERT_EQ(trades.size(), 1u);
    // The order travels as JSON text inside the event's JSON, so the dump shows its quotes escaped
    // and the backslashes belong to the searched text.
    EXPECT_NE(trades[0].dump().find(R"(\"Wood\":5)"), std::string::npos) << trades[0].dump();

    // Pass moves the clock the delivery is measured on; the frames after it give the berth's
    // routine a chance to look. 599 of 600 seconds must leave the ship away, and the one second
    // passed below brings it back.
    Pass(599);
    Frames(2);
    EXPECT_TRUE(berth->DeliveryActive()) << "a second before the end the ship is still away";
    // The level has no button factories here, so the test reads the berth's flags instead of
    // looking for button objects.
    berth->OnPlayerInteraction(true);
    EXPECT_TRUE(berth->IsWaitingButtonShown());
    Pass(1);
    Frames(2);
    EXPECT_FALSE(berth->DeliveryActive());
    EXPECT_FALSE(berth->IsWaitingButtonShown());
    EXPECT_TRUE(berth->IsRewardButtonShown());
}

TEST_F(TradePortTest, ThePayoutCreditsTheHeroShowsKeptPickupsRaisesTheDeliveryLevelAndOrdersAgain) {
    PayOrder();
    Pass(600);
    Frames(2);
    int completed = 0;
    Port().TradePortOrderCompleted.Subscribe([&] { ++completed; });
    // Away from the origin, so that pick-ups spawned there could not pass for pick-ups dropped at
    // the hero.
    hero->GetTransform().SetPosition(Vector3(4, 0, 2));
    berth->OnPlayerInteraction(true, hero);
    berth->OnRewardButtonClicked();

    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(berth->IsRewardButtonShown());
    EXPECT_FALSE(Record().HasReward());
    EXPECT_EQ(Record().Delivery().LevelIndex(), 1);
    // Level 1 gives 10 + 5 x 1 = 15 minutes, which is 900 seconds.
    EXPECT_FLOAT_EQ(Record().Interval(), 900.0f) << "the next delivery is 5 minutes longer";
    EXPECT_TRUE(Record().HasOrder()) << "without a cooldown the next order is drawn at once";
    EXPECT_TRUE(receiver->GetGameObject().ActiveSelf());

    // The reward leaves the save at the payout, so it is in the bag at once: pick-ups that land out of
    // reach, or a game that ends before they are taken, lose nothing.
    EXPECT_EQ(hero->GetResourceStorage()->GetResource(ResourceType::Gold), 3);
    // Held by Ref and not by raw pointer, since a Ref turns empty when its object is destroyed and
    // the check after the long wait relies on that.
    std::vector<Ref<Resource>> drops;
    for (Resource* pickup : FindObjectsOfType<Resource>())
        if (pickup->GetGameObject().ActiveInHierarchy() && pickup->Placement() == "trade_port")
            drops.emplace_back(pickup);
    ASSERT_FALSE(drops.empty());
    // The 3 gold may come down as several pick-ups, so the amounts are summed.
    int amount = 0;
    for (const Ref<Resource>& drop : drops) {
        amount += drop->Amount();
        EXPECT_TRUE(drop->AlreadyCredited()) << "taking a pick-up must not pay the reward twice";
        EXPECT_NEAR(Vector3::Distance(drop->GetTransform().Position(), Vector3(4, 0, 2)), 0.0f, 1.0f)
            << "the pick-ups come down at the hero";
    }
    EXPECT_EQ(amount, 3);
    // Twelve seconds at 60 frames a second, past the 10 after which a usual pick-up hides.
    Frames(60 * 12);
    for (const Ref<Resource>& drop : drops) {
        ASSERT_TRUE(drop) << "a reward pick-up was destroyed";
        EXPECT_TRUE(drop->GetGameObject().ActiveInHierarchy()) << "a reward pick-up hid after the usual 10 s";
    }
    // The hero has stood within a unit of the pick-ups all this time, so a second credit would
    // show here as more than 3.
    EXPECT_EQ(hero->GetResourceStorage()->GetResource(ResourceType::Gold), 3);
}

TEST_F(TradePortTest, WithoutAHeroThePayoutKeepsTheRewardOnTheShip) {
    PayOrder();
    Pass(600);
    Frames(2);
    LogCapture log;
    // No collector has been passed to the berth, so it has nobody to pay. The press must leave
    // both the reward and the delivery level as they were, or the trade would count as completed
    // without a payout.
    berth->OnRewardButtonClicked();
    EXPECT_TRUE(Record().HasReward()) << "nobody to pay: nothing may leave the save";
    EXPECT_EQ(Record().Delivery().LevelIndex(), 0);
    EXPECT_TRUE(log.Contains("has no hero to pay its reward to"));
    berth->OnPlayerInteraction(true, hero);
    berth->OnRewardButtonClicked();
    EXPECT_FALSE(Record().HasReward());
    EXPECT_EQ(hero->GetResourceStorage()->GetResource(ResourceType::Gold), 3);
}

TEST_F(TradePortTest, TheBerthsButtonsFloatWhileShownAndTheRewardButtonPaysOut) {
    GameObject* canvas = GameObject::Create("Buttons");
    // Each kind's template: the floating part with the pressable part inside; the waiting one carries the
    // delivery's timer.
    auto makeTemplate = [canvas](auto* factory, const char* name, auto tag) {
        using TButton = typename decltype(tag)::type;
        GameObject* object = GameObject::Create(std::string(name) + "World", &canvas->GetTransform());
        // Switched off before the parts go on, so the template itself neither starts up nor shows
        // up among the active buttons that shown() lists.
        object->SetActive(false);
        GameObject* press = GameObject::Create(name, &object->GetTransform());
        auto* button = object->AddComponent<TButton>();
        button->SetParts(object->AddComponent<CanvasGroup>(), press->AddComponent<Button>());
        factory->SetTemplate(button);
        return button;
    };
    auto* waitingTemplate = makeTemplate(canvas->AddComponent<ShipWaitingButtonFactory>(),
                                         "ShipWaitingButton", std::type_identity<ShipWaitingButton>{});
    // The timer sits on the template's own object, so a button made from it brings its own.
    waitingTemplate->SetTimer(waitingTemplate->GetGameObject().AddComponent<TradeShipTimer>());
    makeTemplate(canvas->AddComponent<ShipRewardButtonFactory>(), "ShipRewardButton",
                 std::type_identity<ShipRewardButton>{});
    auto shown = [] {
        std::vector<std::string> names;
        for (ShipControlButton* button : FindObjectsOfType<ShipControlButton>())
            if (button->GetGameObject().ActiveInHierarchy()) names.push_back(button->GetGameObject().Name());
        return names;
    };

    PayOrder();
    berth->OnPlayerInteraction(true, hero);
    EXPECT_EQ(shown(), std::vector<std::string>{"ShipWaitingButtonWorld"});
    auto* waiting = dynamic_cast<ShipWaitingButton*>(berth->WaitingButton());
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->Container(), berth);
    EXPECT_EQ(waiting->Timer()->Container(), berth->Container()) << "the timer counts this berth's ship";
    // Pops in: invisible for 0.15 s, whole at 0.3 s.
    Frames(6);
    EXPECT_EQ(waiting->Group()->Alpha(), 0.0f);
    // 6 frames are 0.1 s, still in the invisible part; 14 more make 20, about 0.33 s, past the end
    // of the pop at 0.3 s.
    Frames(14);
    EXPECT_FLOAT_EQ(waiting->Group()->Alpha(), 1.0f);
    waiting->SetButtonActive(false);
    EXPECT_FALSE(waiting->InnerButton()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(waiting->GetGameObject().ActiveSelf()) << "only the pressable part goes";
    waiting->SetButtonActive(true);
    berth->OnPlayerInteraction(true, hero);
    EXPECT_EQ(shown().size(), 1u) << "a button is made only when absent";
    berth->OnPlayerInteraction(false);
    // The berth lets go of the button at once, while the object itself still fades for some
    // frames.
    EXPECT_EQ(berth->WaitingButton(), nullptr);
    Frames(12);
    EXPECT_TRUE(shown().empty()) << "hidden over 0.15 s, then back in its pool";
    berth->OnPlayerInteraction(true, hero);
    Pass(600);
    Frames(20);
    ASSERT_EQ(shown(), std::vector<std::string>{"ShipRewardButtonWorld"});
    ShipControlButton* reward = berth->RewardButton();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Container(), berth);
    // Pressing through onClick covers the whole path from the inner button to the payout.
    reward->InnerButton()->onClick.Invoke();
    EXPECT_FALSE(Record().HasReward());
    EXPECT_EQ(hero->GetResourceStorage()->GetResource(ResourceType::Gold), 3);
    Frames(12);
    EXPECT_TRUE(shown().empty());
}

TEST_F(TradePortTest, TheShipOfferSellsTheNextShipAndHidesOnceEveryShipIsBought) {
    GameObject* object = Inactive("BuyShip");
    auto* price = object->AddComponent<ui::ResourceButtonModule>();
    auto* offer = object->AddComponent<TradePortShipBuyButton>();
    offer->SetPriceButton(price);
    object->SetActive(true);
    EXPECT_EQ(price->ResourceType(), ResourceType::Wood);
    EXPECT_EQ(price->Amount(), 4);

    price->OnClick();
    EXPECT_EQ(Port().PortProduction().LevelIndex(), 1);
    EXPECT_EQ(hero->GetResourceStorage()->GetResource(ResourceType::Wood), 16);
    ASSERT_EQ(Events("trade_port_ship_purchased").size(), 1u);
    EXPECT_FALSE(object->ActiveSelf()) << "a new ship closes the offer";
    // Switching the object on again runs OnEnable, which reads the raised level and binds the
    // second price.
    object->SetActive(true);
    EXPECT_EQ(price->Amount(), 6) << "the second ship's price";
    price->OnClick();
    EXPECT_EQ(Port().PortProduction().LevelIndex(), 2);
    EXPECT_EQ(hero->GetResourceStorage()->GetResource(ResourceType::Wood), 10);
    // Level 2 equals the length of the list of two ships, so the offer switches its own object off
    // while being enabled.
    object->SetActive(true);
    EXPECT_FALSE(object->ActiveSelf()) << "every ship is bought";
}

TEST_F(TradePortTest, ASkipOnTheWaitingScreenBringsTheShipBackOnTheNextFrame) {
    auto screens = std::make_shared<RecordingScreens>();
    berth->SetScreens(screens);
    PayOrder();
    // Only 10 of the 600 seconds are gone, so a return within this test can come from the skip
    // alone.
    Pass(10);
    Frames(2);
    ASSERT_TRUE(berth->DeliveryActive());

    screens->takeSkip = false;
    berth->OnTimerButtonClicked();
    Frames(2);
    EXPECT_TRUE(berth->DeliveryActive()) << "a refused offer changes nothing";

    screens->takeSkip = true;
    berth->OnTimerButtonClicked();
    Frames(1);
    EXPECT_FALSE(berth->DeliveryActive());
    EXPECT_EQ(screens->waitingShown, 2);
}

TEST_F(TradePortTest, ABerthLoadedDuringTheDeliveryWaitsOutTheRest) {
    PayOrder();
    Pass(300);
    // Off and on again stands in for a reload: the berth has to pick up the rest from the record.
    // A wait started afresh would still have 300 seconds to go at the end of the test.
    berth->GetGameObject().SetActive(false);
    berth->GetGameObject().SetActive(true);
    Frames(2);
    EXPECT_TRUE(berth->DeliveryActive());
    EXPECT_FALSE(receiver->GetGameObject().ActiveSelf());
    Pass(300);
    Frames(2);
    EXPECT_FALSE(berth->DeliveryActive());
    EXPECT_TRUE(Record().HasReward());
}

TEST_F(TradePortTest, ThePortShowsTheBerthsOfItsLevelAndOpensANewOneOnAnUpgrade) {
    std::vector<Ref<TradePortOrderContainer>> berths;
    for (int i = 0; i < 3; ++i) {
        GameObject* object = Inactive("Berth " + std::to_string(i));
        auto* id = object->AddComponent<scene::EntityId>();
        id->SetBaseId("Port_Ship_" + std::to_string(i));
        auto* extra = object->AddComponent<TradePortOrderContainer>();
        extra->SetParts(id, nullptr, nullptr);
        berths.emplace_back(extra);
    }
    Port().PortProduction().SetLevelIndex(2);
    GameObject* quay = Inactive("Quay");
    auto* port = quay->AddComponent<TradePort>();
    port->SetContainers(berths);
    quay->SetActive(true);
    EXPECT_TRUE(berths[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(berths[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(berths[2]->GetGameObject().ActiveSelf());
    // Three berths have the indices 0 to 2, so 3 is past the end and gives null.
    EXPECT_EQ(port->GetContainer(3), nullptr);
    EXPECT_FALSE(Port().TradePortInfoWasShown());

    // Level 3 puts the berth at index 2 in use.
    Port().PortProduction().SetLevelIndex(3);
    Frames(2);
    EXPECT_TRUE(berths[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(berths[2]->GetGameObject().ActiveSelf()) << "without a camera the new berth opens at once";
    EXPECT_FALSE(Port().TradePortInfoWasShown()) << "no info screen was shown to set it";
}

TEST_F(TradePortTest, ANewBerthOpensOnTheCamerasArrivalEvenWhenTheQuayWasSwitchedOffMeanwhile) {
    // With a camera in the level the new berth waits for its flight, unlike in the test above.
    auto* camera = GameObject::Create("Camera")->AddComponent<session::GameplayCamera>();
    GameObject* object = Inactive("New berth");
    auto* id = object->AddComponent<scene::EntityId>();
    id->SetBaseId("Port_Ship_9");
    auto* added = object->AddComponent<TradePortOrderContainer>();
    added->SetParts(id, nullptr, nullptr);
    GameObject* quay = Inactive("Quay");
    auto* port = quay->AddComponent<TradePort>();
    port->SetContainers({Ref<TradePortOrderContainer>(added)});
    quay->SetActive(true);
    ASSERT_FALSE(object->ActiveSelf());

    Port().PortProduction().SetLevelIndex(1);
    // Ten frames get the new berth's routine under way before the quay goes off.
    Frames(10);
    quay->SetActive(false);  // the routine waiting for the camera stops
    // Five seconds let the camera arrive; opening must not hang on the quay's routine, which has
    // stopped by then.
    Frames(60 * 5);
    EXPECT_NE(camera, nullptr);
    EXPECT_TRUE(object->ActiveSelf()) << "the camera's arrival still opened the berth";
}

}  // namespace
}  // namespace wf::economy
