/*
 * Drives the shell, login, fail and welcome-back screens through their public calls and checks
 * when they open, take input and go away. Most tests share a fixture that installs a temporary
 * save, rebuilds the game settings and serves the bundled screens. They show a screen, wait for it
 * with Find, act on it and then run frames until the layout no longer finds it. The earnings test
 * needs no screens, so it runs without the fixture on a trigger filled from JSON.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "economy/resources/PickupTestSupport.h"
#include "economy/resources/Resource.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/testing/TestSupport.h"
#include "screens/cloudsave/LoadingLoginScreen.h"
#include "screens/shell/FailScreen.h"
#include "screens/shell/NoInternetConnectionScreen.h"
#include "screens/shell/PausedGameScreen.h"
#include "screens/shell/StartScreen.h"
#include "screens/welcomeback/WelcomeBackScreen.h"
#include "screens/welcomeback/WelcomeBackTrigger.h"
#include "services/ads/AdsTypes.h"
#include "session/location/Location.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

using settings::ResourceType;

// The sample content's shell screens over a test save.
class ShellScreensTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        // The settings are dropped only after the test save is installed, so the Instance call on
        // the next line cannot return one left over from an earlier test.
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        ServeBundledScreens();
    }
    void TearDown() override {
        // The time scale is global, so a test that stops halfway through a pause would otherwise
        // leave it at 0 for the tests after it.
        Time::SetTimeScale(1);
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }
    // Runs frames until the layout finds a screen of type T, because Show may not have it ready at
    // once. The result is null if the wait runs out, so callers assert on it before use.
    template <class T>
    T* Find() {
        T* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<T>()) != nullptr; });
        return screen;
    }

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

// The title screen announces a level above 0 in its caption; its close waits 0.6 s with the caption and
// 0.5 s without before the screen goes.
TEST_F(ShellScreensTest, TheStartScreenAnnouncesItsLevelAndClosesAfterItsAnimation) {
    struct Case {
        int level;
        bool caption;
        double wait;
    };
    // Level 0 is the boundary: the caption needs a level above 0, so this case also takes the
    // shorter wait.
    for (const Case& c : {Case{7, true, 0.6}, Case{0, false, 0.5}}) {
        SCOPED_TRACE(c.level);
        StartScreen::Show(StartScreen::Input{c.level});
        StartScreen* screen = Find<StartScreen>();
        ASSERT_NE(screen, nullptr);
        // The condition is never true, so this simply uses up its limit of 40 and gives the
        // opening animation time to play.
        RunUntil([] { return false; }, 40);
        EXPECT_EQ(screen->CaptionShown(), c.caption);
        if (c.caption) {
            EXPECT_EQ(screen->LevelText(), "Level 7");
        }
        const double start = Time::TimeSinceStart();
        screen->Close();
        ASSERT_TRUE(RunUntil([] { return !ui::UIScreenLayout::FindScreen<StartScreen>(); }));
        // The end is noticed only between frames, so the measured time may differ from the wait by
        // up to 0.07 s.
        EXPECT_NEAR(Time::TimeSinceStart() - start, c.wait, 0.07);
    }
}

// The loading login closes on its play button and once a sign-in attempt has ended, whatever its outcome.
TEST_F(ShellScreensTest, TheLoadingLoginClosesOnPlayAndOnceTheSignInIsOver) {
    // Each pass opens a new screen and ends it one way: first the play button, then the end of the
    // sign-in overlay.
    for (bool byPlay : {true, false}) {
        SCOPED_TRACE(byPlay);
        LoadingLoginScreen::Show(LoadingLoginParameters{});
        LoadingLoginScreen* screen = Find<LoadingLoginScreen>();
        ASSERT_NE(screen, nullptr);
        RunUntil([] { return false; }, 5);
        ASSERT_NE(screen->LoginButton(), nullptr);
        if (byPlay) {
            auto* play = screen->GetGameObject().GetComponentInChildren<ui::NimboButton>(true);
            ASSERT_NE(play, nullptr);
            play->onClick.Invoke();
        } else {
            // Raises the login button's event directly, so no real sign-in takes place.
            screen->LoginButton()->OverlayClosed.Invoke();
        }
        EXPECT_TRUE(RunUntil([] { return !ui::UIScreenLayout::FindScreen<LoadingLoginScreen>(); }));
    }
}

TEST_F(ShellScreensTest, TheNoInternetPanelTakesInputOnceItHasGrownAndATapClosesIt) {
    int closedResults = 0;
    // Counts only results of true; a close that reports false leaves the counter as it is.
    EventConnection closed = NoInternetConnectionScreen::OnCloseResult().Connect(
        [&](IGameplayScreen&, bool value) { closedResults += value ? 1 : 0; });
    ShowNoInternetConnectionScreen();
    NoInternetConnectionScreen* screen = Find<NoInternetConnectionScreen>();
    ASSERT_NE(screen, nullptr);
    // Checked before any further frames run, while the panel is still growing.
    EXPECT_FALSE(screen->IsPanelInteractable());
    EXPECT_TRUE(RunUntil([&] { return screen->IsPanelInteractable(); }, 60));
    // Two closes in a row: the second must not report another result, which the count of 1 below
    // proves.
    screen->CloseWithoutResult();
    screen->Close();
    EXPECT_TRUE(
        RunUntil([&] { return ui::UIScreenLayout::FindScreen<NoInternetConnectionScreen>() == nullptr; }));
    EXPECT_EQ(closedResults, 1) << "once per screen";
}

// Walks the three ways out: restart without a skip offer, a skip video left early, and a skip
// video watched to its end. An empty expected result means that the screen has to stay open.
TEST_F(ShellScreensTest, TheFailScreenRestartsOrSkipsOnlyAfterAWatchedVideo) {
    struct Case {
        bool showSkip;
        bool watched;
        std::optional<FailResultCode> result;
    };
    for (const Case& c : {Case{false, false, FailResultCode::Restart}, Case{true, false, std::nullopt},
                          Case{true, true, FailResultCode::Skip}}) {
        std::optional<FailScreenOutput> output;
        FailScreen::Show(FailScreenInput{c.showSkip, false},
                         [&](FailScreenOutput result) { output = result; });
        FailScreen* screen = Find<FailScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->IsSkipShown(), c.showSkip);
        // With the skip shown, the end of the video is reported straight to the screen, so no ad
        // is played.
        if (c.showSkip)
            screen->OnAdImpressionCompleted(services::AdsImpressionResult(c.watched));
        else
            screen->OnRestartButtonClicked();
        // For the video left early this wait is expected to run out, which is why its return value
        // is not asserted here.
        RunUntil([&] { return output.has_value(); }, 90);
        if (!c.result) {
            EXPECT_FALSE(output.has_value()) << "a skip video left early keeps the screen";
            // Restart must still work after the abandoned video. It also closes the screen, so the
            // next case does not find this one.
            screen->OnRestartButtonClicked();
            ASSERT_TRUE(RunUntil([&] { return output.has_value(); }));
            EXPECT_EQ(output->ResultCode, FailResultCode::Restart);
        } else {
            ASSERT_TRUE(output.has_value());
            EXPECT_EQ(output->ResultCode, *c.result);
        }
        RunUntil([&] { return ui::UIScreenLayout::FindScreen<FailScreen>() == nullptr; });
    }
    EXPECT_FLOAT_EQ(FailScreen::CloseShadeTime(true), 0.7f);
    EXPECT_FLOAT_EQ(FailScreen::CloseShadeTime(false), 0.6f);
}

TEST_F(ShellScreensTest, ThePauseStopsTimeWhileActiveAndTwoDeactivationsLeaveItRunning) {
    GameObject* object = GameObject::Create("pause");
    // Inactive before the component is added, so the pause begins with Enable(true) and not with
    // AddComponent.
    object->SetActive(false);
    PausedGameScreen* pause = object->AddComponent<PausedGameScreen>();
    pause->Enable(true);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_EQ(Time::TimeScale(), 0);
    pause->Enable(false);
    // The repeated call must leave the time scale at 1 and the paused flag cleared.
    pause->Enable(false);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(Time::TimeScale(), 1);
}

// Earnings are the hours away times the hourly rate, with the fraction dropped, and both ends of
// the window count as inside. 9000 s is 2.5 h, giving 12 * 2.5 = 30 money and 0.4 * 2.5 = 1 wood.
// 86400 s is 24 h, giving 288 money and 9.6, so 9, wood. One second outside either end earns
// nothing.
TEST(WelcomeBackEarnings, AreEarnedPerHourOnlyWithinTheAbsenceWindow) {
    GameObject* object = GameObject::Create("welcome");
    WelcomeBackTrigger* trigger = object->AddComponent<WelcomeBackTrigger>();
    ser::FromJsonText(R"({"_minAwaySeconds": 3600, "_maxAwaySeconds": 86400,
        "_rewards": [{"_type": "Money", "_perHour": 12}, {"_type": "Wood", "_perHour": 0.4}]})",
                      *trigger);
    struct Case {
        double seconds;
        int money, wood;
    };
    for (const Case& c :
         {Case{3599, 0, 0}, Case{3600, 12, 0}, Case{9000, 30, 1}, Case{86400, 288, 9}, Case{86401, 0, 0}}) {
        // Starting from 0 lets a resource that is left out of the result pass as nothing earned,
        // the same as an entry with value 0.
        int money = 0, wood = 0;
        for (const WelcomeBackData& entry : trigger->Earned(c.seconds)) {
            if (entry._type == ResourceType::Money) money = entry._value;
            if (entry._type == ResourceType::Wood) wood = entry._value;
        }
        EXPECT_EQ(money, c.money) << c.seconds;
        EXPECT_EQ(wood, c.wood) << c.seconds;
    }
    Object::Destroy(object);
}

TEST_F(ShellScreensTest, AVideoLeftEarlyKeepsTheWelcomeBackOpenAndClosingFromOutsideEndsIt) {
    WelcomeBackScreen::Show(WelcomeBackParameters{{{ResourceType::Money, 5}, {ResourceType::Wood, 2}}});
    WelcomeBackScreen* screen = Find<WelcomeBackScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->RowCount(), 2u);
    // False stands for a video that was not watched to its end; the screen must neither pay out
    // nor start closing.
    screen->OnDoubleAdImpressionCompleted(services::AdsImpressionResult(false));
    EXPECT_FALSE(screen->IsClosing());
    screen->CloseWithoutResult();
    EXPECT_TRUE(screen->IsClosing());
    EXPECT_TRUE(RunUntil([&] { return ui::UIScreenLayout::FindScreen<WelcomeBackScreen>() == nullptr; }));
}

// What the welcome back drops at the hero: the earnings on the close button, twice them after a watched
// video, nothing when the back button dismisses it.
TEST_F(ShellScreensTest, TheWelcomeBackDropsTheEarningsTwiceAfterAVideoAndNothingOnTheBackButton) {
    // The drops need a location and a factory with a template for each resource type used below,
    // so this level stays in place for all three cases.
    GameObject* level = GameObject::Create("Level");
    level->AddComponent<session::Location>();
    level->AddComponent<economy::ResourceFactory>()->SetTemplates(
        {Ref<economy::Resource>(economy::testing::MakePickupTemplate(ResourceType::Money)),
         Ref<economy::Resource>(economy::testing::MakePickupTemplate(ResourceType::Wood))});
    enum class Way { CloseButton, WatchedVideo, BackButton };
    struct Case {
        const char* name;
        Way way;
        int money, wood;
    };
    for (const Case& c :
         {Case{"close button", Way::CloseButton, 5, 2}, Case{"watched video", Way::WatchedVideo, 10, 4},
          Case{"back button", Way::BackButton, 0, 0}}) {
        SCOPED_TRACE(c.name);
        WelcomeBackScreen::Show(WelcomeBackParameters{{{ResourceType::Money, 5}, {ResourceType::Wood, 2}}});
        WelcomeBackScreen* screen = Find<WelcomeBackScreen>();
        ASSERT_NE(screen, nullptr);
        // Input is sent only once the panel accepts it, since a press during the opening animation
        // is not what this test is about.
        ASSERT_TRUE(RunUntil([&] { return screen->IsPanelInteractable(); }));
        if (c.way == Way::CloseButton) screen->OnCloseButtonClicked();
        if (c.way == Way::WatchedVideo)
            screen->OnDoubleAdImpressionCompleted(services::AdsImpressionResult(true));
        // The press goes through the shared back button rather than a method of the screen, so its
        // routing to the screen is tested too.
        if (c.way == Way::BackButton) backButton->PropagateBackButtonPressed();
        EXPECT_TRUE(screen->IsClosing());
        ASSERT_TRUE(RunUntil([&] { return ui::UIScreenLayout::FindScreen<WelcomeBackScreen>() == nullptr; }));
        std::map<ResourceType, int> dropped;
        // Only pickups placed by the welcome back are counted. They are destroyed as they are
        // counted, so the next case does not add them again.
        for (economy::Resource* pickup : FindObjectsOfType<economy::Resource>())
            if (pickup->Placement() == WelcomeBackScreen::kPlacement) {
                dropped[pickup->Type()] += pickup->Amount();
                Object::Destroy(&pickup->GetGameObject());
            }
        // Indexing the map gives 0 for a type that never dropped, which is what the back button
        // case expects.
        EXPECT_EQ(dropped[ResourceType::Money], c.money);
        EXPECT_EQ(dropped[ResourceType::Wood], c.wood);
        Frames(1);
    }
    Object::Destroy(level);
}

}  // namespace
}  // namespace wf::screens
