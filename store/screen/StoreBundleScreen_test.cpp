#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/serialization/Serialization.h"
#include "settings/StoreSettings.h"
#include "store/screen/StoreBundles.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::store {
namespace {

// A bundle of `lines` resource rewards, as the designer data writes one.
settings::IAPStoreBundleSettings Bundle(int lines) {
    std::string rewards;
    for (int i = 0; i < lines; ++i)
        rewards += std::string(i ? "," : "") +
                   R"({"RewardType": "Resource", "ResourceType": "Wood", "Amount": )" +
                   std::to_string(100 + i) + "}";
    settings::IAPStoreBundleSettings bundle;
    ser::FromJsonText(
        R"({"_bundleType": "WinterPack", "_colorType": "BundleBlue", "_rewards": [)" + rewards + "]}",
        bundle);
    return bundle;
}

// The sample content's bundle screen, opened as the session's offers open it.
class StoreBundleScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ServeBundledScreens();
    }
    StoreBundleScreen* Open(const settings::IAPStoreBundleSettings& bundle) {
        result.reset();
        StoreBundleScreen::Show(
            StoreBundleScreenParameters{&bundle, "mission_manager", services::ActionInitiator::Game},
            [this](PurchaseScreenResult answer) { result = answer; });
        StoreBundleScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<StoreBundleScreen>()) != nullptr; });
        return screen;
    }

    std::optional<PurchaseScreenResult> result;
};

TEST_F(StoreBundleScreenTest, FiveRewardLinesShowTheSpacerAndFourDoNot) {
    for (int lines : {4, 5}) {
        SCOPED_TRACE(lines);
        const settings::IAPStoreBundleSettings bundle = Bundle(lines);
        StoreBundleScreen* screen = Open(bundle);
        ASSERT_NE(screen, nullptr);
        StoreScreenBundle* card = screen->Bundle();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Lines().size(), static_cast<std::size_t>(lines));
        EXPECT_EQ(card->Lines().back()->AmountText(), std::to_string(100 + lines - 1));
        EXPECT_EQ(card->SpacerShown(), lines == 5);
        EXPECT_EQ(card->ProductId(), "winterpack");
        EXPECT_FALSE(card->TimerShown()) << "no showing of this bundle runs";
        ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
        screen->Close();
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    }
}

TEST_F(StoreBundleScreenTest, TheBackButtonAnswersNoneAndAGrantedPurchaseAnswersPurchasedOnce) {
    const settings::IAPStoreBundleSettings bundle = Bundle(2);
    StoreBundleScreen* screen = Open(bundle);
    ASSERT_NE(screen, nullptr);
    backButton->PropagateBackButtonPressed();
    EXPECT_FALSE(screen->IsClosing()) << "the back button waits until the card has appeared";
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable() && !screen->IsClosing(); }));
    RunUntil([] { return false; }, 30);
    backButton->PropagateBackButtonPressed();
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, PurchaseScreenResult::None);

    screen = Open(bundle);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    // What a succeeded purchase does on the card: it grants its lines and tells the screen.
    screen->Bundle()->GiveReward();
    screen->Close(false);
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, PurchaseScreenResult::Purchased) << "the first close wins";
}

}  // namespace
}  // namespace wf::store
