// The trade port's screens on their scenes of the sample content: the cards' states and texts, a ship
// bought and a capacity climbed to its last level, the waiting screen's skip price and its single close
// when the ship comes back, and the reward screen's icons and answer.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "progression/tradeport/TradePortUpgradeScreen.h"
#include "progression/tradeport/TradeShipScreens.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"

namespace wf::progression {
namespace {

using settings::ResourceType;

// Three ships; capacity levels 4, 20 and 40 for 0, 100 and 200 Money; skips at 1.5 Gold a minute, at most
// 40.
constexpr const char* kSettings = R"({
  "_tradePortSettings": {
    "_shipSettings": [{"_id": "sloop", "_price": {"_type": "Money", "_count": 50}},
                      {"_id": "brig", "_price": {"_type": "Money", "_count": 500}},
                      {"_id": "galleon", "_price": {"_type": "Money", "_count": 900}}],
    "_shipUpgradeSettings": {"_capacityLevels": [{"_value": 4, "_price": {"_type": "Money", "_count": 0}},
                                                 {"_value": 20, "_price": {"_type": "Money", "_count": 100}},
                                                 {"_value": 40, "_price": {"_type": "Money", "_count": 200}}]},
    "_timeSkipPrice": {"_resourceType": "Gold", "_resourcePerMinute": 1.5},
    "_maxSkipDeliveryTimePrice": 40
  }
})";

// Gives each test the three-ship settings above and an en-US localization with three known
// strings, so that the expected texts can be written out in full. Tests change the port through
// Port() and then open a screen, since the cards take their state from the save when they are
// initialized.
class TradePortScreensTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        UseSettingsAndScreens(kSettings);
        auto provider = std::make_shared<services::InMemoryLocalizationProvider>();
        // The placeholders are what the views fill: the lock text takes one number, the capacity
        // text the current and the next value.
        provider->SetLocalizedStrings("en-US", {{"ship_key", "Ship"},
                                                {"trade_port_ship_locked_key", "Buy ship {0} first"},
                                                {"trade_ship_capacity_key", "Capacity {0} to {1}"}});
        // The localization service is a shared instance, so it is reset before this fixture's
        // provider and culture go in, and Run comes after SetConfig.
        services::LocalizationService::ResetForTests();
        auto config = std::make_shared<services::LocalizationServiceConfig>();
        config->LanguageSettings().Add(std::make_shared<services::LanguageSettings>("en-US"));
        config->SetLocalizationProvider(provider);
        config->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
        services::LocalizationService::Instance().SetConfig(config, nullptr);
        services::LocalizationService::Instance().Run();
    }

    // Dereferences the save group without a check, so it can be called once the base fixture has
    // set up the save.
    storage::SaveTradePortMembers& Port() { return *storage::SaveGroup<storage::SaveTradePortMembers>(); }

    TradePortUpgradeScreen* OpenPort() {
        TradePortUpgradeScreen* screen = Open<TradePortUpgradeScreen>();
        // The opening tween needs frames to run, and the screen takes no interaction until it has
        // ended.
        Frames(30);
        return screen;
    }

    wf::testing::TempDir _resources;
};

// A port level index of 0 means no ship bought: card 0 equals it and sells, cards 1 and 2 lie
// above it and are locked.
TEST_F(TradePortScreensTest, WithNoShipBoughtTheFirstCardSellsAndTheOthersAreLocked) {
    TradePortUpgradeScreen* screen = OpenPort();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Views().size(), 3u);
    const TradePortShipView& first = *screen->Views()[0];
    const TradePortShipView& second = *screen->Views()[1];
    EXPECT_EQ(first.State(), ShipCardState::Buy);
    EXPECT_EQ(second.State(), ShipCardState::Locked);
    EXPECT_EQ(screen->Views()[2]->State(), ShipCardState::Locked);
    EXPECT_EQ(first.NameText(), "Ship 1");
    EXPECT_EQ(second.NameText(), "Ship 2");
    // The lock text receives the card's zero-based index, which is also the one-based number of
    // the ship before it: card 1 names ship 1.
    EXPECT_EQ(second.UnlockText(), "Buy ship 1 first");
    EXPECT_EQ(first.PriceButton()->Amount(), 50);
    EXPECT_EQ(second.ShipId(), "brig");
}

// The ship's price is taken, the port counts one ship, the purchase is reported and the screen closes;
// reopened, the second card sells.
TEST_F(TradePortScreensTest, BuyingAShipChargesItCountsItAndClosesTheScreen) {
    SetHeld(ResourceType::Money, 60);
    TradePortUpgradeScreen* screen = OpenPort();
    ASSERT_NE(screen, nullptr);
    Movements();
    screen->Views()[0]->PriceButton()->OnClick();
    EXPECT_EQ(Held(ResourceType::Money), 10);
    // The port's level index is the number of ships bought, so the first purchase moves it from 0
    // to 1.
    EXPECT_EQ(Port().PortProduction().LevelIndex(), 1);
    ASSERT_FALSE(Movements().empty());
    EXPECT_EQ(Movements()[0], (Movement{ResourceType::Money, -50, "trade_port"}));
    ASSERT_EQ(Events("trade_port_ship_purchased").size(), 1u);
    EXPECT_NE(Events("trade_port_ship_purchased")[0].find("sloop"), std::string::npos);
    // The purchase starts the closing tween, and the screen is gone once that has run.
    EXPECT_TRUE(RunUntilClosed<TradePortUpgradeScreen>());

    // A new screen reads the count of 1 from the save: index 0 is below it and upgrades, index 1
    // equals it and sells.
    screen = OpenPort();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Views()[0]->State(), ShipCardState::Upgrade);
    EXPECT_EQ(screen->Views()[1]->State(), ShipCardState::Buy);
}

// Level by level to the last one: the bar lights 2, 3, then all 5 segments, the description turns to MAX
// and the disabled button replaces the price; the screen stays open.
TEST_F(TradePortScreensTest, CapacityClimbsToTheLastLevelAndThenShowsMax) {
    // One ship counted as bought puts the first card in its upgrade state without going through a
    // purchase; the ship's capacity is still at level index 0.
    Port().PortProduction().SetLevelIndex(1);
    SetHeld(ResourceType::Money, 1000);
    TradePortUpgradeScreen* screen = OpenPort();
    ASSERT_NE(screen, nullptr);
    TradePortUpgradeView* row = screen->Views()[0]->CapacityRow();
    ASSERT_NE(row, nullptr);
    // Level index 0 of 3 fills a third of the bar: 5 x 1/3 = 1.67, rounded to 2. The next level
    // gives 5 x 2/3 = 3.33, rounded to 3.
    EXPECT_EQ(row->LitSegments(), 2);
    EXPECT_EQ(row->DescriptionText(), "Capacity <color=#f84a58>4</color> to <color=#1bc200>20</color>");
    // The button asks the price of the level to be reached, here the second entry's 100; the first
    // entry's 0 belongs to the starting level.
    EXPECT_EQ(row->PriceButton()->Amount(), 100);

    row->PriceButton()->OnClick();
    Frames(2);
    EXPECT_EQ(Port().GetTradePortShipContainer("sloop").Capacity().LevelIndex(), 1);
    EXPECT_EQ(row->LitSegments(), 3);
    row->PriceButton()->OnClick();
    Frames(2);
    EXPECT_EQ(Port().GetTradePortShipContainer("sloop").Capacity().LevelIndex(), 2);
    EXPECT_EQ(row->LitSegments(), 5);
    EXPECT_EQ(row->DescriptionText(), kTradePortMaxText);
    EXPECT_TRUE(row->ShowsDisabledButton());
    // 1000 less 100 for the second level and 200 for the third.
    EXPECT_EQ(Held(ResourceType::Money), 700);
    const std::vector<std::string> upgrades = Events("trade_port_ship_upgrade");
    ASSERT_EQ(upgrades.size(), 2u);
    // The event is sent after the level is raised, so the second one carries level index 2.
    EXPECT_NE(upgrades[1].find("Capacity"), std::string::npos) << upgrades[1];
    EXPECT_NE(upgrades[1].find("2"), std::string::npos) << upgrades[1];
    EXPECT_NE(ui::UIScreenLayout::FindScreen<TradePortUpgradeScreen>(), nullptr);
}

// The skip asks 15 Gold for the 10 minutes (and a few seconds) left at 1.5 a minute; when the ship comes back
// while the screen is open, it closes once, with nothing taken.
TEST_F(TradePortScreensTest, TheWaitingScreenPricesTheSkipAndClosesOnceWhenTheShipIsBack) {
    storage::TradePortShipContainer& ship = Port().GetTradePortShipContainer("sloop");
    // 605 seconds are 10 minutes and 5 seconds. At 1.5 a minute that is about 15.1, asked as 15
    // and well below the cap of 40. The spare seconds keep the timer above 10:00 while the frames
    // below run.
    ship.SetInterval(605);
    ship.UpdateLastIterationTime(0);
    int answers = 0;
    // Starts as true, so that the final check passes only if the callback really delivered false.
    bool taken = true;
    TradePortScreens screens;
    screens.ShowShipWaiting(ship, [&](bool offerTaken) {
        ++answers;
        taken = offerTaken;
    });
    ShipWaitingScreen* screen = nullptr;
    // ShowShipWaiting hands back no screen here, so the test polls for it; the condition stores
    // the pointer it finds.
    RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<ShipWaitingScreen>()) != nullptr; });
    ASSERT_NE(screen, nullptr);
    Frames(2);
    EXPECT_EQ(screen->PriceButton()->Amount(), 15);
    EXPECT_EQ(screen->PriceButton()->ResourceType(), ResourceType::Gold);
    // The last digit is left out because it depends on how much time the frames took: anything
    // from 10:00 to 10:09 matches.
    EXPECT_EQ(screen->Timer()->TimerText().substr(0, 4), "10:0");
    // The elapsed time now equals the interval, so nothing is left to wait for and the screen
    // closes without a click.
    ship.UpdateLastIterationTime(605);
    EXPECT_TRUE(RunUntilClosed<ShipWaitingScreen>());
    // The extra frames would let a second answer arrive and raise the count above 1.
    Frames(5);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(taken);
}

// Minutes and seconds below an hour, hours from one on; an overdue delivery clears the text.
TEST_F(TradePortScreensTest, TheShipTimerShowsTheTimeLeftAndClearsOnceItIsOver) {
    // The timer is tested on a bare object without a screen, so its text and container are set by
    // hand and Refresh is called directly.
    GameObject* object = GameObject::Create("timer");
    auto* timer = object->AddComponent<TradeShipTimer>();
    timer->SetText(object->AddComponent<Text>());
    storage::TradePortShipContainer& ship = Port().GetTradePortShipContainer("sloop");
    timer->SetContainer(&ship);
    struct Case {
        float interval, elapsed;
        const char* shown;
    };
    // Fractions of a second are cut, not rounded: 3599.5 shows 59:59 and 3600.5 shows one full
    // hour. The last case has 600 - 630 = -30 seconds left and gives an empty text.
    for (const Case& c : {Case{3599.5f, 0, "59:59"}, Case{3600.5f, 0, "01:00:00"}, Case{600, 630, ""}}) {
        ship.SetInterval(c.interval);
        ship.UpdateLastIterationTime(c.elapsed);
        timer->Refresh();
        EXPECT_EQ(timer->TimerText(), c.shown) << c.interval << " s, " << c.elapsed << " elapsed";
    }
    // No screen owns this object, so the test removes it itself.
    Object::DestroyImmediate(object);
}

TEST_F(TradePortScreensTest, TheRewardScreenListsTheRewardAndAnswersWhetherItWasTaken) {
    storage::TradePortShipContainer& ship = Port().GetTradePortShipContainer("sloop");
    // The two counts lie on either side of the notation's first suffix: 999 is written in full,
    // 1500 is shortened to 1K.
    ship.SetCurrentReward({{ResourceType::Money, 1500}, {ResourceType::Gold, 999}});
    for (const bool take : {false, true}) {
        // An optional tells a callback that never ran from one that answered false.
        std::optional<bool> answer;
        TradePortScreens screens;
        screens.ShowShipReward(ship, [&](bool rewardTaken) { answer = rewardTaken; });
        ShipRewardScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<ShipRewardScreen>()) != nullptr; });
        ASSERT_NE(screen, nullptr);
        Frames(30);
        ASSERT_EQ(screen->Icons().size(), 2u);
        // Keyed by resource, so the check does not depend on the order of the icons; a missing
        // resource would read as an empty text and fail.
        std::map<ResourceType, std::string> shown;
        for (const auto& icon : screen->Icons()) shown[icon->Type()] = icon->CountText();
        EXPECT_EQ(shown[ResourceType::Money], "x1K");
        EXPECT_EQ(shown[ResourceType::Gold], "x999");
        // Closing without a result has to reach the callback as false, just as an explicit result
        // of true reaches it as true.
        if (take)
            screen->Close(ShipRewardResult{true});
        else
            screen->Close();
        EXPECT_TRUE(RunUntilClosed<ShipRewardScreen>());
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, take);
    }
}

}  // namespace
}  // namespace wf::progression
