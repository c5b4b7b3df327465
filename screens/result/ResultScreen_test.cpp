/*
 * Opens the real result screen over a test save and settles its outcomes by calling the click and
 * video handlers directly. The fixture serves the bundled screens, Open shows one and waits until
 * the layout holds it, and the answer lands in output when the screen has closed. Tests then
 * compare that answer with the money in the save. The last test needs no screen, since it checks a
 * static sum.
 */
#include "screens/result/ResultScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Exceptions.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/testing/TestSupport.h"
#include "services/ads/AdsTypes.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

// The sample content's result screen over a test save.
class ResultScreenTest : public ui::screentesting::ScreenFixture {
protected:
    // The base fixture comes up first and the settings are rebuilt over the installed save;
    // TearDown undoes the same steps. Dropping the settings instance on both sides keeps one
    // test's singleton from reaching the next.
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        ServeBundledScreens();
    }
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }

    ResultScreen* Open(int reward) {
        ResultScreenInput input;
        input.Reward = reward;
        return Open(input);
    }
    ResultScreen* Open(ResultScreenInput input) {
        // An answer left from an earlier screen would satisfy the next wait at once, so it is
        // cleared before each Show.
        output.reset();
        // The review request and the interstitial are switched off whatever the caller passed,
        // which leaves nothing between the close and the answer.
        input.AllowToShowRateApp = false;
        input.ShowInterstitial = false;
        ResultScreen::Show(input, [this](ResultScreenOutput result) { output = result; });
        ResultScreen* screen = nullptr;
        // The screen does not have to exist when Show returns, so the frames run until the layout
        // finds it. The result stays null if that never happens, hence the null check in the
        // tests.
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<ResultScreen>()) != nullptr; });
        return screen;
    }
    static int Money() { return app::NimboGameSaveData::Instance()->GetCurrency(0); }

    // Empty until the screen has answered, so has_value also tells that the close has finished.
    std::optional<ResultScreenOutput> output;

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

// The reward of 10 with the default multiplier of 3 gives 30. Completing the video twice must
// still leave a single "result_x3" credit, which the list of placements shows more directly than
// the balance does.
TEST_F(ResultScreenTest, AWatchedVideoCreditsTheMultipliedRewardOnceAndAnswersIt) {
    std::vector<std::string> placements;
    std::shared_ptr<app::NimboGameSaveData> save = app::NimboGameSaveData::Instance();
    const SubscriptionId credits = save->CurrencyChanged.Subscribe(
        [&](int index, std::int32_t, std::int32_t, const std::string& placement) {
            if (index == 0) placements.push_back(placement);
        });
    ResultScreen* screen = Open(10);
    ASSERT_NE(screen, nullptr);
    const int before = Money();
    EXPECT_TRUE(screen->IsRewardControlShown());
    screen->OnAdImpressionCompleted(services::AdsImpressionResult(false));
    EXPECT_FALSE(screen->IsClosing()) << "a video left early changes nothing";
    screen->OnAdImpressionCompleted(services::AdsImpressionResult(true));
    screen->OnAdImpressionCompleted(services::AdsImpressionResult(true));
    ASSERT_TRUE(RunUntil([&] { return output.has_value(); }));
    EXPECT_EQ(output->Reward, 30);
    EXPECT_EQ(Money(), before + 30);
    EXPECT_EQ(placements, std::vector<std::string>{"result_x3"}) << "credited once, as the tripled reward";
    // The handler captures the local list by reference, so it has to go before the test returns.
    save->CurrencyChanged.Unsubscribe(credits);
}

TEST_F(ResultScreenTest, WithoutARewardTheNextButtonShowsAtOnceAndCreditsNothing) {
    ResultScreen* screen = Open(0);
    ASSERT_NE(screen, nullptr);
    const int before = Money();
    EXPECT_TRUE(screen->IsNextButtonShown());
    EXPECT_FALSE(screen->IsRewardControlShown());
    screen->OnCloseButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return output.has_value(); }));
    EXPECT_EQ(output->Reward, 0);
    EXPECT_FALSE(output->IsGiftUnlocked);
    EXPECT_EQ(Money(), before);
}

TEST_F(ResultScreenTest, TheCloseButtonTakesInputOnlyAfterItsDelay) {
    ResultScreen* screen = Open(5);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsCloseButtonShown());
    EXPECT_FALSE(screen->IsCloseButtonInteractable());
    // Sixty frames are about one second, well short of the three of CloseButtonDelay; the wait
    // after it gets a larger limit to cover the rest.
    for (int i = 0; i < 60; ++i) Engine::Tick();
    EXPECT_FALSE(screen->IsCloseButtonInteractable()) << "about a second in";
    EXPECT_TRUE(RunUntil([&] { return screen->IsCloseButtonInteractable(); }, 400));
    screen->OnCloseButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return output.has_value(); }));
    EXPECT_EQ(output->Reward, 5);
}

// The bar fills past the full gift: without a video asked for it opens by itself; with one, closing
// declines it and the reward offer follows.
TEST_F(ResultScreenTest, AFilledGiftBarUnlocksTheGiftUnlessAVideoIsAskedAndDeclined) {
    // Both cases fill the bar from 0.8 by 0.3 to 1.1, past the full 1.
    struct Case {
        bool forVideo;
        bool unlocked;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.forVideo ? "for a video" : "at once");
        ResultScreenInput input;
        input.Reward = 10;
        input.ShowGiftProgress = true;
        input.GiftProgress = 0.8f;
        input.GiftProgressDiff = 0.3f;
        input.GiftForRewardedVideo = c.forVideo;
        ResultScreen* screen = Open(input);
        ASSERT_NE(screen, nullptr);
        // Until the bar has filled and the gift is settled the reward is not offered.
        EXPECT_FALSE(screen->IsRewardControlShown());
        if (c.forVideo) {
            ASSERT_TRUE(RunUntil([&] { return screen->IsGiftOfferShown(); }));
            EXPECT_FALSE(screen->IsRewardControlShown());
            screen->OnCloseButtonClicked();
            EXPECT_FALSE(screen->IsGiftOfferShown());
            EXPECT_FALSE(screen->IsClosing()) << "closing declines the gift first";
        }
        ASSERT_TRUE(RunUntil([&] { return screen->IsRewardControlShown(); }));
        // The unlock is already recorded while the screen is open; the answer after closing must
        // repeat it.
        EXPECT_EQ(screen->Output().IsGiftUnlocked, c.unlocked);
        ASSERT_TRUE(RunUntil([&] { return screen->IsCloseButtonInteractable(); }, 400));
        screen->OnCloseButtonClicked();
        ASSERT_TRUE(RunUntil([&] { return output.has_value(); }));
        EXPECT_EQ(output->IsGiftUnlocked, c.unlocked);
        EXPECT_EQ(output->Reward, 10);
        // The old screen must be gone before the next case, or Open would find it instead of the
        // new one.
        ASSERT_TRUE(RunUntil([] { return ui::UIScreenLayout::FindScreen<ResultScreen>() == nullptr; }));
    }
}

TEST_F(ResultScreenTest, AnUnknownGiftViewIsNotImplemented) {
    ResultScreen* screen = Open(0);
    ASSERT_NE(screen, nullptr);
    try {
        // The cast makes a value outside the enum, and the error text has to carry its number.
        screen->GetGiftController(static_cast<ui::GiftViewType>(7));
        FAIL() << "no error";
    } catch (const app::NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "Gift type '7' is not implemented.");
    }
}

// Empty loot gives 0. Money entries add up, 25 + 5 = 30, and the 4 wood stay out of the sum.
TEST(ArenaResultReward, IsTheMoneyOfTheLoot) {
    caves::LootScreenParameters loot;
    EXPECT_EQ(ArenaResultLootScreen::CompletionReward(loot), 0);
    loot.Resources = {{settings::ResourceType::Wood, 4},
                      {settings::ResourceType::Money, 25},
                      {settings::ResourceType::Money, 5}};
    EXPECT_EQ(ArenaResultLootScreen::CompletionReward(loot), 30);
}

}  // namespace
}  // namespace wf::screens
