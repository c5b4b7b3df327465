// The resource exchanger on its scene of the sample content: what the opening reports and selects, an
// exchange at the slider's end, and the not-enough alert shown at most once per cooldown.
#include "progression/exchange/ResourceExchangerScreen.h"

#include <gtest/gtest.h>

#include "screens/itemops/ItemOpsTestSupport.h"

namespace wf::progression {
namespace {

using settings::ResourceType;

// One token buys 4 wood; the exchanger opens on wood.
constexpr const char* kSettings = R"({
  "_resourceExchangerSettings": {
    "_resourceExchangerEnabled": true, "_universalResource": "Token", "_selectedResourceByDefault": "Wood",
    "exchangeRates": [{"resource": "Wood", "rate": {"x": 1, "y": 4}},
                      {"resource": "Stone", "rate": {"x": 1, "y": 2}}]
  }
})";

class ResourceExchangerScreenTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        UseSettingsAndScreens(kSettings);
        SetLimit(1000);
        SetHeld(ResourceType::Wood, 0);
    }
    ResourceExchangerScreen* OpenScreen() {
        ResourceExchangerScreen* screen = Open<ResourceExchangerScreen>();
        Frames(60);
        if (screen) screen->SetAlertsService(&alerts);
        return screen;
    }
    screens::testing::RecordingAlerts alerts;
};

TEST_F(ResourceExchangerScreenTest, TheOpeningReportsItselfAndTheSliderEndExchangesEveryToken) {
    SetHeld(ResourceType::Token, 3);
    ResourceExchangerScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Events("exchanger_screen_open").size(), 1u);
    EXPECT_EQ(screen->SelectedResource(), ResourceType::Wood);

    // The player drags the slider to its end.
    screen->SetSliderValue(1.0f);
    screen->SliderValueChanged(1.0f);
    EXPECT_EQ(screen->ReceiveValue(), 12);
    ASSERT_NE(screen->ExchangeButton(), nullptr);
    Movements();
    screen->ExchangeButton()->OnClick();
    EXPECT_EQ(Held(ResourceType::Token), 0);
    EXPECT_EQ(Held(ResourceType::Wood), 12);
    bool placed = false;
    for (const Movement& movement : Movements())
        placed |= movement.type == ResourceType::Wood && movement.placement == "resource_exchenger_screen";
    EXPECT_TRUE(placed) << "the wood comes with the exchanger's placement";
}

TEST_F(ResourceExchangerScreenTest, TheNotEnoughAlertShowsAtMostOncePerTwoSeconds) {
    ResourceExchangerScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->ShowNotEnoughAlert();
    screen->ShowNotEnoughAlert();
    EXPECT_EQ(alerts.keys, (std::vector<std::string>{"not_enough_ktulhu_coins_key"}));
    Frames(100);
    screen->ShowNotEnoughAlert();
    EXPECT_EQ(alerts.keys.size(), 1u) << "still within two seconds";
    Frames(30);
    screen->ShowNotEnoughAlert();
    EXPECT_EQ(alerts.keys.size(), 2u);
}

}  // namespace
}  // namespace wf::progression
