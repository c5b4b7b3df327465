/*
 * Opens the revive screen through its opener, as a caller would, and checks the answer that comes
 * back: true for a revival taken, false for one declined. The fixture keeps that answer and the
 * moment the screen appeared, so a test opens the screen, acts on it, then waits and judges both
 * the value and the seconds it took. RunUntil passes the frames while waits are measured in real
 * time, so the time checks use bounds rather than exact values. Two tests lay their own settings
 * over the sample data before opening, since the screen's buttons and countdown follow them.
 */
#include "screens/revive/RevivePlayerScreen.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/core/RemoteConfigUtils.h"
#include "engine/core/Time.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/text/Text.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "store/screen/StoreScreen.h"
#include "ui/buttons/ButtonTestSupport.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

using session::BattleAreaType;

// The sample content's revive screen, opened through the way the hero's death handling uses.
class RevivePlayerScreenTest : public ui::screentesting::ScreenFixture {
protected:
    // The settings instance is destroyed and built anew for each test, so JSON that one test
    // applied through ApplyRemoteConfig does not reach the next.
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        ServeBundledScreens();
    }
    // Undoes SetUp backwards: settings first, then the save, and the base fixture last.
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }

    // Clears the last answer first, so a second opening in the same test cannot pass on the result
    // of the first. The screen turns up some frames after Show, and `opened` is taken once it is
    // found, so waits do not include the loading. Gives null when the screen never appeared, which
    // is why callers assert on it.
    RevivePlayerScreen* Open(BattleAreaType area) {
        answer.reset();
        RevivePlayerScreenOpener().Show(area, [this](bool taken) { answer = taken; });
        RevivePlayerScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<RevivePlayerScreen>()) != nullptr; });
        opened = Time::RealtimeSinceStartup();
        return screen;
    }
    // Frames until the answer came; the real seconds since the screen opened then.
    double WaitAnswer() {
        // The limit of 1200 ends the wait for a screen that never answers; callers then fail on
        // has_value() instead of hanging.
        RunUntil([&] { return answer.has_value(); }, 1200);
        return Time::RealtimeSinceStartup() - opened;
    }
    storage::GameSaveData& Save() { return *_save.Save(); }

    // Empty until the opener's callback runs, which lets a test tell "not decided yet" from a
    // declined revival.
    std::optional<bool> answer;
    double opened = 0;

private:
    // Installed on the path of _data. Members are destroyed in reverse order, so _data goes before
    // _save; TearDown therefore uninstalls the save while the directory object still exists.
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

TEST_F(RevivePlayerScreenTest, TheCountdownRunningOutAndTheCloseButtonBothDeclineTheRevival) {
    RevivePlayerScreen* screen = Open(BattleAreaType::Dungeon);
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->CountdownTime(), 5.0f);
    const double waited = WaitAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    // Five seconds of countdown, then the closing animation (the last delay and the shade's fade).
    EXPECT_GT(waited, 5.0);
    EXPECT_LT(waited, 6.0);

    screen = Open(BattleAreaType::Dungeon);
    ASSERT_NE(screen, nullptr);
    ui::NimboButton* close = screen->CloseButton();
    ASSERT_NE(close, nullptr);
    // Both buttons show: the close button answers once the last of them has faded in, 0.2 + 0.5 s later.
    RunUntil([&] { return Time::RealtimeSinceStartup() - opened > 0.6; });
    // 0.6 s lies before the 0.7 s mark and 0.75 s just after it, so the two checks bracket the
    // moment the button comes alive.
    EXPECT_FALSE(close->IsEnabled());
    RunUntil([&] { return Time::RealtimeSinceStartup() - opened > 0.75; });
    EXPECT_TRUE(close->IsEnabled());
    BaseEventData data;
    close->OnSubmit(data);
    // Well under the 5 s countdown, so this answer must come from the button and not from time
    // running out.
    EXPECT_LT(WaitAnswer(), 2.0);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
}

TEST_F(RevivePlayerScreenTest, AWatchedVideoTakesTheRevivalAndAVideoLeftEarlyChangesNothing) {
    // The sample designer data has no video in hero raids; this test's has.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_playerCharacterSettings": {"_reviveAdsButtonEnabled": [true, true, true]}})");
    // The settings lists are indexed by area, and the hero raid is the third entry, so the JSON
    // above needs all three values.
    RevivePlayerScreen* screen = Open(BattleAreaType::HeroRaid);
    ASSERT_NE(screen, nullptr);
    session::travel::TicketRewardedVideoButtonModule* module = screen->TicketModule();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->AdsPlacement(), "ad_rewarded_revive_raid_hero");
    EXPECT_EQ(module->TicketPlacement(), "ReviveRaidHero");

    // The two Invoke calls differ only in the second argument: false leaves the screen open and
    // unanswered, true takes the revival.
    module->TicketAdUseCompleted.Invoke(false, false);
    // The predicate never holds, so this simply lets 60 frames pass, time for a wrongly started
    // close to show.
    RunUntil([] { return false; }, 60);
    EXPECT_FALSE(answer.has_value());
    EXPECT_FALSE(screen->IsClosing());

    module->TicketAdUseCompleted.Invoke(false, true);
    // The countdown's own close, later, is ignored: the first result stands.
    WaitAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
}

// The sample video plays as long as the countdown: the countdown holds while its video is on screen, so
// a video started with the countdown running still earns the revival once watched.
TEST_F(RevivePlayerScreenTest, TheCountdownHoldsWhileTheVideoPlaysSoAWatchedVideoRevives) {
    // Keeps each shown ad as its placement and its completion callback. The test calls that
    // callback itself, so it decides how long the video lasts.
    auto ads = std::make_shared<ui::testing::RecordingAds>();
    ads->available = true;
    services::AdsService::ResetForTests();
    app::CreateService(host->ServiceContainer(), ads)
        .ExclusivelyBindTo<services::IAdsService>()
        .AsSingleton();
    RevivePlayerScreen* screen = Open(BattleAreaType::Dungeon);
    ASSERT_NE(screen, nullptr);
    // At 1 s the buttons have faded in and about 4 s of the countdown are left, so the press lands
    // while it is running.
    RunUntil([&] { return Time::RealtimeSinceStartup() - opened > 1.0; });
    ASSERT_TRUE(PointerInjection::Press("VideoButton"));
    ASSERT_EQ(ads->shown.size(), 1u);
    EXPECT_EQ(ads->shown[0].first, "ad_rewarded_revive");
    // 8 s is well past the 5 s countdown, so a missing answer here means that the countdown was
    // really held.
    RunUntil([&] { return Time::RealtimeSinceStartup() - opened > 8.0; }, 1200);
    EXPECT_FALSE(answer.has_value()) << "the countdown ran out under the video";
    ads->shown[0].second(services::AdsImpressionResult(true));
    WaitAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
    services::AdsService::ResetForTests();
}

// One screen goes through a refused payment, a store closed unbought, a store closed with a
// purchase and a payment that succeeds. The order matters: each step starts from the countdown and
// balance the one before left.
TEST_F(RevivePlayerScreenTest, PayingThePriceTakesTheRevivalOnlyWithEnoughMoneyAndShortOfItOffersTheCoins) {
    auto& storage = storage::testing::Storage(Save());
    // One short of the price of 2500, the closest balance that must still be refused.
    storage.SetMoney(2499, "test");
    RevivePlayerScreen* screen = Open(BattleAreaType::Dungeon);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ResourceSetPrice().Type(), settings::ResourceType::Money);
    EXPECT_EQ(screen->ResourceSetPrice().Count(), 2500);
    screen->Pay();
    RunUntil([] { return false; }, 30);
    EXPECT_FALSE(screen->IsClosing()) << "short of money the screen stays";
    store::StoreScreen* bank = ui::UIScreenLayout::FindScreen<store::StoreScreen>();
    ASSERT_NE(bank, nullptr) << "short of money the bank's coins are offered";
    ASSERT_TRUE(bank->ScreenParameters().SnapTo.has_value());
    EXPECT_EQ(bank->ScreenParameters().SnapTo->Section, store::StoreSectionType::Bank);
    EXPECT_EQ(bank->ScreenParameters().SnapTo->ContainerId, "coins");
    EXPECT_TRUE(screen->IsStoreOpen());

    // A refused payment takes nothing, not even a part of the price.
    EXPECT_EQ(storage.GetResource(RevivePlayerScreen::kPlayerStorage, settings::ResourceType::Money), 2499);
    // The price module shows the price, coloured as not affordable.
    ui::ResourceButtonModule* price = screen->ResourceButton();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->Amount(), 2500);
    EXPECT_EQ(price->Placement(), "Revive");
    Transform* amount = screen->GetTransform().Find("PriceButton/Amount");
    ASSERT_NE(amount, nullptr);
    // The label is abbreviated: 2500 is shown as 2.5 thousand, while Amount() keeps the full
    // number.
    EXPECT_EQ(amount->GetGameObject().GetComponent<wf::Text>()->GetText(), "2.5K");

    // The countdown holds while the store is open and goes on from there when it closes unbought.
    const float paused = screen->TimeLeft();
    RunUntil([] { return false; }, 120);
    EXPECT_FLOAT_EQ(screen->TimeLeft(), paused);
    bank->Close(false);
    RunUntil([&] { return !screen->IsStoreOpen(); });
    RunUntil([] { return false; }, 30);
    EXPECT_LT(screen->TimeLeft(), paused);
    // Lower than the held value shows that the countdown runs again; less than 1 s lower shows
    // that it resumed from there.
    EXPECT_GT(screen->TimeLeft(), paused - 1.0f);
    // The ring drains with the countdown.
    ASSERT_NE(screen->TimerRing(), nullptr);
    EXPECT_LT(screen->TimerRing()->Progress(), 1.0f);
    EXPECT_GT(screen->TimerRing()->Progress(), 0.5f);

    // Closed with a purchase, it starts again from its whole length.
    screen->Pay();
    RunUntil([] { return ui::UIScreenLayout::FindScreen<store::StoreScreen>() != nullptr; });
    ui::UIScreenLayout::FindScreen<store::StoreScreen>()->Close(true);
    RunUntil([&] { return !screen->IsStoreOpen(); });
    // The tolerance allows for the little time that may run off between the restart and this
    // check.
    EXPECT_NEAR(screen->TimeLeft(), screen->CountdownTime(), 0.05f);

    storage.SetMoney(3000, "test");
    screen->Pay();
    // 3000 - 2500 = 500, read straight after Pay: the money leaves within the call, before the
    // closing animation. The balance was raised with the screen open, so Pay judges the current
    // one.
    EXPECT_EQ(storage.GetResource(RevivePlayerScreen::kPlayerStorage, settings::ResourceType::Money), 500);
    WaitAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
}

// The placements are static functions of the area alone, so no fixture is needed. Areas are held
// as ints so that 7, outside the known ones, can be cast and shown to give the same names as 0.
TEST(RevivePlacements, FollowTheBattleAreaAndAnyOtherAreaIsADungeon) {
    struct Case {
        int area;
        const char* ads;
        const char* ticket;
    };
    for (const Case& c :
         {Case{0, "ad_rewarded_revive", "Revive"}, Case{1, "ad_rewarded_revive_raid", "ReviveRaid"},
          Case{2, "ad_rewarded_revive_raid_hero", "ReviveRaidHero"},
          Case{7, "ad_rewarded_revive", "Revive"}}) {
        EXPECT_STREQ(RevivePlayerScreen::AdsPlacement(static_cast<BattleAreaType>(c.area)), c.ads) << c.area;
        EXPECT_STREQ(RevivePlayerScreen::TicketPlacement(static_cast<BattleAreaType>(c.area)), c.ticket)
            << c.area;
    }
}

// An area the designer's lists do not reach gets every default: both buttons, 2500 Money and 5 s.
TEST_F(RevivePlayerScreenTest, AnAreaBeyondTheSettingsListsGetsTheDefaults) {
    RevivePlayerScreen* screen = Open(static_cast<BattleAreaType>(7));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->AdsButtonAvailable());
    EXPECT_TRUE(screen->ResourceButtonAvailable());
    EXPECT_EQ(screen->ResourceSetPrice().Type(), settings::ResourceType::Money);
    EXPECT_EQ(screen->ResourceSetPrice().Count(), 2500);
    EXPECT_FLOAT_EQ(screen->CountdownTime(), 5.0f);
    ASSERT_NE(screen->TicketModule(), nullptr);
    EXPECT_EQ(screen->TicketModule()->TicketPlacement(), "Revive");
    // Closing without a result counts as declining, just like the countdown.
    screen->Close();
    WaitAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
}

// The lists hold a single entry, which is enough for the dungeon at index 0.
TEST_F(RevivePlayerScreenTest, DisabledButtonsLeaveTheCloseButtonAndTheCountdown) {
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_playerCharacterSettings": {"_reviveAdsButtonEnabled": [false], "_reviveResourceButtonEnabled": [false],
            "_reviveTimer": [2]}})");
    RevivePlayerScreen* screen = Open(BattleAreaType::Dungeon);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->AdsButtonAvailable());
    EXPECT_FALSE(screen->ResourceButtonAvailable());
    // With no buttons to fade in, the extra 0.2 s falls away; 0.55 s would be too early with both
    // buttons shown.
    RunUntil([&] { return Time::RealtimeSinceStartup() - opened > 0.55; });
    EXPECT_TRUE(screen->CloseButton()->IsEnabled()) << "interaction starts 0.5 s after opening";
    const double waited = WaitAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    // The bounds of 2 and 3 s show that the configured timer of 2 replaced the default of 5.
    EXPECT_GT(waited, 2.0);
    EXPECT_LT(waited, 3.0);
}

}  // namespace
}  // namespace wf::screens
