/*
 * Builds a small HUD from a JSON scene document for each test and drives GameHudManager through it
 * frame by frame, reading the results from the scene: active buttons, splash state, group alpha,
 * counter text. The fixture resets the tween, resource and HUD registration state that lives
 * outside the scene, then hands the tests the manager and its splash. Where timing matters, a test
 * starts an action, advances in fixed steps and looks before and after the moment it should end.
 * Those step lengths depend on the fade set in the document and on the manager's splash
 * post-delay.
 */
#include "session/hud/GameHudManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/game/AddressableHelper.h"
#include "engine/async/Cancellation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/text/Text.h"
#include "ui/hud/CurrencyControl.h"
#include "ui/values/UIIntTextValue.h"

namespace wf::session {
namespace {

using ViewStyle = ui::SplashTransition::ViewStyle;

constexpr float kStep = 0.05f;

// The id doubles as the name, so a "$ref" in the document and a Child() lookup in a test use the
// same string.
nlohmann::json Object(const std::string& id, nlohmann::json components,
                      nlohmann::json children = nlohmann::json::array()) {
    return {
        {"id", id}, {"name", id}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// A game HUD with the transition splash (fading in and out over 0.5 s), the game group, the settings and
// pause buttons and one currency counter (Money).
nlohmann::json HudDocument(const std::string& rootComponent) {
    // A "$ref" names an object and the field's type picks the component on it, which lets the
    // splash refer to the CanvasGroup on its own object. The 0.5 s fade is what the Step() lengths
    // in the splash tests are worked out from.
    nlohmann::json splash = Object(
        "Splash", {{{"type", "RectTransform"}},
                   {{"type", "Canvas"}},
                   {{"type", "CanvasGroup"}},
                   {{"type", "SplashTransition"},
                    {"fields", {{"_rootCanvasGroup", {{"$ref", "Splash"}}}, {"_fadeDuration", 0.5}}}}});
    auto button = [](const std::string& id) {
        return Object(id, {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "NimboButton"}}});
    };
    nlohmann::json counter =
        Object("Money",
               {{{"type", "RectTransform"}},
                {{"type", "CurrencyControl"},
                 {"fields", {{"_icon", {{"$ref", "MoneyIcon"}}}, {"_value", {{"$ref", "MoneyValue"}}}}}}},
               {Object("MoneyIcon", {{{"type", "Image"}}}),
                Object("MoneyValue",
                       {{{"type", "Text"}},
                        {{"type", "UIIntTextValue"}, {"fields", {{"_text", {{"$ref", "MoneyValue"}}}}}}})});
    // The brace depth matters: a list of string-keyed pairs becomes a JSON object, and one more
    // pair of braces around it makes an array. Both fields are therefore arrays with one object in
    // them, while the single references below have one level less.
    nlohmann::json fields = {{"_currencyDefinitions", {{{"_name", "Money"}, {"_icon", "Icons/Money"}}}},
                             {"_currencyControls", {{{"$ref", "Money"}}}}};
    // These fields belong to GameHudManager, so a plain HudManager root is built without them and
    // keeps just the currency data.
    if (rootComponent == "GameHudManager") {
        fields["_loadingSplash"] = {{"$ref", "Splash"}};
        fields["_gameGroup"] = {{"$ref", "GameGroup"}};
        fields["_settingButton"] = {{"$ref", "Settings"}};
        fields["_pauseButton"] = {{"$ref", "Pause"}};
    }
    return Object("Hud", {{{"type", "Canvas"}}, {{"type", rootComponent}, {"fields", fields}}},
                  {splash, Object("GameGroup", {{{"type", "RectTransform"}}, {{"type", "CanvasGroup"}}}),
                   button("Settings"), button("Pause"), counter});
}

class GameHudManagerTest : public wf::testing::EngineTest {
protected:
    // The old registration is cleared before Build, because the new HUD registers itself and
    // clearing afterwards would remove it. A failed ASSERT here keeps the test body from running,
    // so tests use hud and splash without null checks.
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        content::AddressableHelper::SetGameHud(nullptr);
        hud = Build("GameHudManager")->GetComponent<GameHudManager>();
        ASSERT_NE(hud, nullptr);
        splash = hud->LoadingSplashTransition();
        ASSERT_NE(splash, nullptr);
    }
    void TearDown() override {
        content::AddressableHelper::SetGameHud(nullptr);
        Tweening::Reset();
        Resources::Reset();
        EngineTest::TearDown();
    }

    static GameObject* Build(const std::string& rootComponent) {
        nlohmann::json document = HudDocument(rootComponent);
        return Instantiate(Template("Hud", document));
    }
    GameObject* Child(const char* name) const { return hud->GetGameObject().FindChild(name); }
    // Adding 0.5 rounds to the nearest frame count, since a float quotient can land just under a
    // whole number and lose a frame: 0.85 s gives 17 frames, 0.9 s gives 18.
    static void Step(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f), kStep); }

    GameHudManager* hud = nullptr;
    ui::SplashTransition* splash = nullptr;
};

TEST_F(GameHudManagerTest, InstanceIsTheHudManagerOnlyWhenItIsTheGameOne) {
    EXPECT_EQ(GameHudManager::Instance(), hud);
    // From here on hud points to a destroyed object and must not be used; the rest of the test
    // goes through the static accessors.
    Object::Destroy(&hud->GetGameObject());
    Frames(1);
    Build("HudManager");
    EXPECT_EQ(GameHudManager::Instance(), nullptr);
    EXPECT_NE(&ui::HudManager::Instance(), nullptr);
}

TEST_F(GameHudManagerTest, SettingsAndPauseButtonsFollowVisibilityAndMode) {
    // Created visible in Settings mode.
    EXPECT_TRUE(Child("Settings")->ActiveSelf());
    EXPECT_FALSE(Child("Pause")->ActiveSelf());
    struct Case {
        bool visible;
        SettingsScreenMode mode;
        bool settingsShown, pauseShown;
    };
    // Each case changes one of the two settings from the state before it, starting from visible in
    // Settings mode, and the last one returns there. Both settings are thus seen changing in both
    // directions.
    for (const Case& c : {Case{true, SettingsScreenMode::Pause, false, true},
                          Case{false, SettingsScreenMode::Pause, false, false},
                          Case{false, SettingsScreenMode::Settings, false, false},
                          Case{true, SettingsScreenMode::Settings, true, false}}) {
        hud->SetSettingsButtonMode(c.mode);
        hud->SetIsSettingsButtonVisible(c.visible);
        EXPECT_EQ(Child("Settings")->ActiveSelf(), c.settingsShown) << c.visible << static_cast<int>(c.mode);
        EXPECT_EQ(Child("Pause")->ActiveSelf(), c.pauseShown) << c.visible << static_cast<int>(c.mode);
    }
}

TEST_F(GameHudManagerTest, SplashTasksEndWhenTheSplashHasCoveredAndUncoveredTheScreen) {
    Task<void> show = hud->ShowTransitionSplashAsync(ViewStyle::Raid, 0.3f);
    // The splash counts as visible from the request on, even during the pre-delay.
    EXPECT_TRUE(hud->TransitionSplashVisible());
    // 0.3 s pre-delay, 0.5 s fade, 0.2 s post-delay.
    Step(0.9f);
    EXPECT_FALSE(show.IsCompleted());
    Step(0.2f);
    EXPECT_TRUE(show.IsCompletedSuccessfully());

    Task<void> hide = hud->HideTransitionSplashAsync();
    // Visibility ends with the request to hide, while the task still waits for the 0.5 s fade:
    // pending after 0.4 s, complete by 0.6 s.
    EXPECT_FALSE(hud->TransitionSplashVisible());
    Step(0.4f);
    EXPECT_FALSE(hide.IsCompleted());
    Step(0.2f);
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
}

TEST_F(GameHudManagerTest, ACancelledSplashTaskEndsCancelledWhileTheSplashGoesOn) {
    CancellationTokenSource source;
    Task<void> show = hud->ShowTransitionSplashAsync(ViewStyle::Normal, 0, source.Token());
    Step(0.2f);
    source.Cancel();
    // The token is looked at once per frame, so the task needs one more frame to end after
    // Cancel().
    Frames(1);
    EXPECT_TRUE(show.IsCanceled());
    Step(1.0f);
    EXPECT_TRUE(splash->Visible());
}

TEST_F(GameHudManagerTest, TheCallbackFormRunsOnceAlsoWithoutASplash) {
    int shown = 0;
    hud->ShowTransitionSplash(
        ViewStyle::Normal, [&] { ++shown; }, 0);
    Step(1.0f);
    EXPECT_EQ(shown, 1);

    Object::Destroy(&splash->GetGameObject());
    Frames(1);
    int hidden = 0;
    hud->HideTransitionSplash([&] { ++hidden; }, 0);
    // No frame runs between the call and this check: without a splash the callback has to run
    // inside the call itself.
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(hud->HideTransitionSplashAsync().IsCompletedSuccessfully());
    EXPECT_EQ(hud->LoadingSplash(), nullptr);
}

TEST_F(GameHudManagerTest, ContentLoadsReachTheHudWhileItLives) {
    std::shared_ptr<content::IGameHudSplashes> registered = content::AddressableHelper::GameHud();
    ASSERT_NE(registered, nullptr);
    content::ProgressPtr progress = registered->LoadingSplash();
    ASSERT_NE(progress, nullptr);

    Task<void> show = registered->ShowTransitionSplashAsync(ViewStyle::Normal, std::nullopt);
    EXPECT_TRUE(registered->IsTransitionSplashVisible());
    progress->SetStage(content::OperationStage::Downloading);
    progress->SetProgress(0.25f);
    EXPECT_FLOAT_EQ(splash->Progress(), 0.25f);
    EXPECT_TRUE(splash->IsProgressVisible());
    Step(1.0f);
    EXPECT_TRUE(show.IsCompletedSuccessfully());

    // Once the HUD is gone, content loads find no HUD, and a link still held talks to nothing.
    Object::Destroy(&hud->GetGameObject());
    Frames(1);
    EXPECT_EQ(content::AddressableHelper::GameHud(), nullptr);
    EXPECT_FALSE(registered->IsTransitionSplashVisible());
    EXPECT_EQ(registered->LoadingSplash(), nullptr);
    // The progress object outlives the HUD through its shared pointer, so this call has to do
    // nothing instead of reaching the destroyed splash.
    progress->SetProgress(0.5f);
    EXPECT_TRUE(registered->HideTransitionSplashAsync(std::nullopt).IsCompletedSuccessfully());
}

TEST_F(GameHudManagerTest, GameGroupFadesOverTimeOrSetsAtOnceAndTheLastRequestWins) {
    auto* group = Child("GameGroup")->GetComponent<CanvasGroup>();
    // A bool argument selects the on/off overload and 0.3f the alpha one; an int or double literal
    // would be ambiguous between them.
    hud->ShowGameGroup(false, 0);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);

    hud->ShowGameGroup(true, 1.0f);
    Step(0.5f);
    EXPECT_GT(group->Alpha(), 0.2f);
    EXPECT_LT(group->Alpha(), 0.8f);
    // Setting at once stops the fade still running.
    hud->ShowGameGroup(0.3f, 0);
    // The earlier fade had 0.5 s left, so waiting 1 s would bring alpha to 1 if it were still
    // running.
    Step(1.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.3f);

    hud->ShowGameGroup(true, 0.5f);
    Step(0.6f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(GameHudManagerTest, SetCurrencyMovesTheCounterAndIgnoresCurrenciesWithoutOne) {
    auto* value = Child("Money")->GetComponent<ui::CurrencyControl>()->Value();
    hud->SetCurrency(storage::Currency::Money, 250, 0);
    Frames(1);
    EXPECT_EQ(value->Text()->GetText(), "250");
    hud->SetCurrency(storage::Currency::Gold, 7, 0);
    Frames(1);
    EXPECT_EQ(value->Text()->GetText(), "250");
}

TEST_F(GameHudManagerTest, CurrencyIconsFlyToTheCounterWhichCountsUpAtTheFirstArrival) {
    auto* control = Child("Money")->GetComponent<ui::CurrencyControl>();
    hud->SetCurrency(storage::Currency::Money, 100, 0);
    Frames(1);
    int asked = 0;
    hud->SetCurrencyWithFx(
        storage::Currency::Money, 10, [&asked] { return ++asked, 110; }, Vector3(0, 0, 0), 0);
    // The first icon lands between 0.85 s and 1.35 s. Until then the counter keeps 100 and the
    // getter isn't called, so the value is read at arrival, not at launch. With a count-up
    // duration of 0 the text then jumps straight to 110.
    Step(0.85f);
    EXPECT_EQ(control->Value()->Text()->GetText(), "100");
    EXPECT_EQ(asked, 0);
    Step(0.5f);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(control->Value()->Text()->GetText(), "110");
    // A currency without a counter flies nothing.
    hud->SetCurrencyWithFx(
        storage::Currency::Gold, 10, [&asked] { return ++asked, 1; }, Vector3(0, 0, 0), 0);
    // Longer than the 1.35 s within which the Money icons arrived, so a wrongly started flight
    // would have called the getter by now.
    Step(1.5f);
    EXPECT_EQ(asked, 1);
}

// The level progress bar follows each island's choice, also when it joins the manager after the island
// was loaded.
TEST_F(GameHudManagerTest, TheProgressBarShowsUnlessTheIslandHidesIt) {
    struct RecordingBar final : IHudProgressBar {
        std::vector<bool> shown;
        void SetShown(bool value) override { shown.push_back(value); }
        void ReinitGameSave() override {}
    } bar, late;
    hud->SetProgressBar(&bar);
    EXPECT_TRUE(bar.shown.empty()) << "nothing to change before an island was loaded";
    hud->NewIslandWasLoaded(true, false);
    hud->NewIslandWasLoaded(false, false);
    EXPECT_EQ(bar.shown, (std::vector<bool>{false, true}));
    hud->NewIslandWasLoaded(true, false);
    // Joining replaces the first bar, and the hidden state of the last island is passed on at
    // once.
    hud->SetProgressBar(&late);
    EXPECT_EQ(late.shown, (std::vector<bool>{false})) << "a bar joining an island that hides it";
    // The manager keeps a plain pointer, so the bar has to leave before this local goes out of
    // scope. Removal works just for the bar currently joined; removing the replaced first one
    // would change nothing.
    hud->RemoveProgressBar(&late);
    EXPECT_EQ(hud->ProgressBar(), nullptr);
}

}  // namespace
}  // namespace wf::session
