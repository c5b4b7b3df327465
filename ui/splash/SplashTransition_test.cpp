/*
 * Drives the splash and its background through simulated frames and checks what they show at
 * chosen moments. One fixture instantiates a whole splash from a JSON template with an in-memory
 * localization service; the other builds a bare background under a canvas to count its rebuilds
 * and read its mesh and material. Time moves when a test steps it, so checks are placed on either
 * side of the moment a fade or delay ends. Tests that report stages first show the splash, because
 * a hidden one ignores them.
 */
#include "ui/splash/SplashTransition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "content/game/AddressableHelper.h"
#include "engine/core/Culture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"

namespace wf::ui {
namespace {

// Short enough that a 0.2 s block fade spans about four frames, which lets tests look at a fade
// that is half done.
constexpr float kStep = 0.05f;

// A splash as a HUD would hold it: the background, the progress block (bar and percentage), the loading
// icon, the error block and the tip text, with two looks and three tips.
constexpr const char* kSplashTemplate = R"({
  "name": "Splash",
  "root": {
    "id": "splash", "name": "Splash",
    "components": [
      { "type": "RectTransform" },
      { "type": "Canvas" },
      { "type": "CanvasGroup", "id": "root" },
      { "type": "SplashTransition", "fields": {
          "_rootCanvasGroup": { "$ref": "root" },
          "_background": { "$ref": "background" },
          "_fadeDuration": 0.5,
          "_progressCanvasGroup": { "$ref": "progress" },
          "_progressBar": { "$ref": "bar" },
          "_progressPercent": { "$ref": "percent" },
          "_loadingIcon": { "$ref": "icon" },
          "_errorCanvasGroup": { "$ref": "error" },
          "_error": { "$ref": "errorText" },
          "_localizedError": { "$ref": "errorText" },
          "_randomText": { "$ref": "tip" },
          "_localizedRandomText": { "$ref": "tip" },
          "_randomTextKeys": ["tip_a", "tip_b", "tip_c"],
          "_normalView": { "_pattern": "PatternNormal", "_patternResolution": [128, 128],
                           "_patternColor": { "r": 1, "g": 1, "b": 1, "a": 0.2 },
                           "_backgroundColor": { "r": 0.1, "g": 0.3, "b": 0.6, "a": 1 }, "_speed": 1 },
          "_raidView": { "_pattern": "PatternRaid", "_patternResolution": [64, 32],
                         "_patternColor": { "r": 1, "g": 0, "b": 0, "a": 0.3 },
                         "_backgroundColor": { "r": 0.2, "g": 0, "b": 0, "a": 1 }, "_speed": 2.5 } } }
    ],
    "children": [
      { "id": "background", "name": "Background", "components": [
          { "type": "RectTransform", "fields": { "m_AnchorMin": [0.5, 0.5], "m_AnchorMax": [0.5, 0.5],
                                                  "m_SizeDelta": [256, 512] } },
          { "type": "SplashTransitionBackground" } ] },
      { "id": "progress", "name": "Progress", "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup" } ],
        "children": [
          { "id": "bar", "name": "Bar", "components": [ { "type": "RectTransform" },
              { "type": "Image", "fields": { "m_Type": 3, "m_FillMethod": 0 } } ] },
          { "id": "percent", "name": "Percent", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] },
      { "id": "icon", "name": "LoadingIcon", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
      { "id": "error", "name": "Error", "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup" } ],
        "children": [
          { "id": "errorText", "name": "ErrorText", "components": [ { "type": "RectTransform" }, { "type": "Text" },
              { "type": "LocalizedTextModule" } ] } ] },
      { "id": "tip", "name": "Tip", "components": [ { "type": "RectTransform" },
          { "type": "Text", "fields": { "m_Color": { "r": 1, "g": 1, "b": 1, "a": 0 } } },
          { "type": "LocalizedTextModule" } ] }
    ]
  }
})";

// Each test gets a fresh splash made from kSplashTemplate, plus the process-wide state it depends
// on: resources, localization, culture and reachability.
class SplashTransitionTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(testing::DataRoot() / "builtin");
        // The service is one shared instance, so it is reset here and again in TearDown; otherwise
        // the provider and culture of one test would reach the next.
        services::LocalizationService::ResetForTests();
        auto provider = std::make_shared<services::InMemoryLocalizationProvider>();
        provider->SetLocalizedStrings("en-US", {{"tip_a", "Tip A"},
                                                {"tip_b", "Tip B"},
                                                {"tip_c", "Tip C"},
                                                {"no_internet_connection", "No internet"}});
        auto config = std::make_shared<services::LocalizationServiceConfig>();
        config->SetLocalizationProvider(provider);
        config->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
        services::LocalizationService::Instance().SetConfig(config, nullptr);
        // The service is configured and running before the template is instantiated, so the text
        // modules start with their strings available.
        services::LocalizationService::Instance().Run();
        // Failure texts depend on this: when nothing is reachable, every failure reads as a
        // missing connection. Tests start connected, and those about being offline switch it
        // themselves.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);

        GameObject* root = Instantiate(Template::Parse(kSplashTemplate, "Splash"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointers below without checking them.
        ASSERT_TRUE(root);
        splash = root->GetComponent<SplashTransition>();
        ASSERT_TRUE(splash);
        background = splash->Background();
        progress = Find("Progress")->GetComponent<CanvasGroup>();
        bar = Find("Bar")->GetComponent<Image>();
        percent = Find("Percent")->GetComponent<Text>();
        icon = Find("LoadingIcon")->GetComponent<Image>();
        error = Find("Error")->GetComponent<CanvasGroup>();
        errorText = Find("ErrorText")->GetComponent<services::LocalizedTextModule>();
        tip = Find("Tip")->GetComponent<Text>();
        tipText = Find("Tip")->GetComponent<services::LocalizedTextModule>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        services::LocalizationService::ResetForTests();
        Resources::Reset();
        // Tests switch the current culture to check percentages, so it is put back to the
        // invariant one for whatever runs next.
        CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
    }

    // Searches two levels, the root's children and their children, which is as deep as the
    // template goes (Splash, Progress, Bar). A miss records a test failure and returns null, so an
    // object renamed in the template has to be renamed in SetUp too.
    GameObject* Find(std::string_view name) const {
        for (Transform* t : {&splash->GetTransform()}) {
            for (std::size_t i = 0; i < t->ChildCount(); ++i) {
                Transform* child = t->GetChild(i);
                if (child->GetGameObject().Name() == name) return &child->GetGameObject();
                for (std::size_t j = 0; j < child->ChildCount(); ++j)
                    if (child->GetChild(j)->GetGameObject().Name() == name)
                        return &child->GetChild(j)->GetGameObject();
            }
        }
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }

    // Turns seconds into whole frames: 0.25 s is 5 frames, 0.6 s is 12. Rounding rather than
    // truncating matters because 0.05 has no exact float value, and a quotient just under 5 would
    // lose a frame.
    static void Step(float seconds) { Frames(int(std::lround(seconds / kStep)), kStep); }

    // Shows the splash and lets the background finish fading in.
    void ShowFully() {
        // Both delays are zero, so the template's 0.5 s fade starts at once and the 0.6 s step
        // leaves two frames to spare.
        splash->Show(SplashTransition::ViewStyle::Normal, nullptr, 0, 0);
        Step(0.6f);
    }

    // Borrowed pointers to components the scene owns, looked up once in SetUp. tip and tipText sit
    // on the same object: the first is read for its alpha, the second for its key.
    SplashTransition* splash = nullptr;
    SplashTransitionBackground* background = nullptr;
    CanvasGroup* progress = nullptr;
    Image* bar = nullptr;
    Text* percent = nullptr;
    Image* icon = nullptr;
    CanvasGroup* error = nullptr;
    services::LocalizedTextModule* errorText = nullptr;
    Text* tip = nullptr;
    services::LocalizedTextModule* tipText = nullptr;
};

// No frame has been stepped since the template was instantiated, so the blocks have to be off
// already, without a fade. The held progress is -1 at this point although the bar and percentage
// show zero.
TEST_F(SplashTransitionTest, ItStartsHiddenWithEveryBlockOff) {
    EXPECT_FALSE(splash->Visible());
    EXPECT_FALSE(background->IsEnabled());
    EXPECT_FALSE(splash->IsProgressVisible());
    EXPECT_FALSE(splash->IsLoadingIndicatorVisible());
    EXPECT_FALSE(splash->IsErrorVisible());
    EXPECT_FALSE(progress->GetGameObject().ActiveSelf());
    EXPECT_FALSE(icon->GetGameObject().ActiveSelf());
    EXPECT_FALSE(error->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(splash->Progress(), -1.0f);
    EXPECT_EQ(percent->GetText(), "0%");
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
}

TEST_F(SplashTransitionTest, ShowRunsOnRealTimeWhileTheGameIsPaused) {
    // With the time scale at 0, anything that waited on game time would stand still. In real time
    // the fade runs from 0.3 s to 0.8 s and the callback is due at 1.0 s; the checks fall 0.05 s
    // before or after those moments, except the one at 0.95 s, which shows that the callback is
    // still waiting.
    Time::SetTimeScale(0);
    int called = 0;
    splash->Show(
        SplashTransition::ViewStyle::Normal, [&] { ++called; }, 0.3f, 0.2f);
    // Visible turns true with the call itself, while the background stays disabled until the
    // pre-delay is over.
    EXPECT_TRUE(splash->Visible());
    Step(0.25f);
    EXPECT_FALSE(background->IsEnabled());
    Step(0.1f);  // 0.35 s: fading in
    EXPECT_TRUE(background->IsEnabled());
    EXPECT_GT(background->Fade(), 0.0f);
    EXPECT_LT(background->Fade(), 1.0f);
    Step(0.4f);  // 0.75 s: the 0.5 s fade is not over yet
    EXPECT_LT(background->Fade(), 1.0f);
    Step(0.1f);  // 0.85 s: shown, waiting the post-delay
    EXPECT_FLOAT_EQ(background->Fade(), 1.0f);
    EXPECT_EQ(called, 0);
    Step(0.1f);  // 0.95 s
    EXPECT_EQ(called, 0);
    Step(0.1f);  // 1.05 s
    EXPECT_EQ(called, 1);
    // A further second shows that the callback ran once and is not repeated.
    Step(1);
    EXPECT_EQ(called, 1);
}

TEST_F(SplashTransitionTest, DownloadingShowsTheBarAndTipsOnlyOnceShownAndLoadingHidesThem) {
    splash->SetStage(content::OperationStage::Downloading);
    // The refused stage must not be stored. If it were, the same Downloading sent after ShowFully
    // would count as unchanged and the bar would stay off.
    EXPECT_EQ(splash->Stage(), content::OperationStage::None);
    EXPECT_FALSE(splash->IsProgressVisible());

    ShowFully();
    splash->SetStage(content::OperationStage::Downloading);
    EXPECT_TRUE(splash->IsProgressVisible());
    EXPECT_TRUE(progress->GetGameObject().ActiveSelf());
    EXPECT_TRUE(splash->IsRandomTextRunning());
    EXPECT_TRUE(tip->GetGameObject().ActiveSelf());
    // Half of the 0.2 s fade. The next step brings the total to 0.25 s, one frame past its end.
    Step(0.1f);
    EXPECT_GT(progress->Alpha(), 0.0f);
    EXPECT_LT(progress->Alpha(), 1.0f);
    Step(0.15f);
    EXPECT_FLOAT_EQ(progress->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(tip->GetAlpha(), 1.0f);

    splash->SetStage(content::OperationStage::Loading);
    // The flags change with the call, but the objects stay active until their fade-out is over,
    // which is why ActiveSelf is checked only after 0.25 s.
    EXPECT_FALSE(splash->IsProgressVisible());
    EXPECT_FALSE(splash->IsRandomTextRunning());
    Step(0.1f);
    EXPECT_GT(progress->Alpha(), 0.0f);
    EXPECT_LT(tip->GetAlpha(), 1.0f);
    Step(0.15f);
    EXPECT_FALSE(progress->GetGameObject().ActiveSelf());
    EXPECT_FALSE(tip->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(tip->GetAlpha(), 0.0f);
}

TEST_F(SplashTransitionTest, TheLoadingIconAndTheBarExcludeEachOther) {
    ShowFully();
    // Without animation the change is complete when the call returns, so this test needs no steps
    // between its calls.
    splash->ShowLoadingIndicator(false);
    EXPECT_TRUE(icon->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(icon->GetAlpha(), 1.0f);
    EXPECT_TRUE(splash->IsRandomTextRunning());
    splash->ShowProgressBar(false);
    EXPECT_FALSE(splash->IsLoadingIndicatorVisible());
    EXPECT_FALSE(icon->GetGameObject().ActiveSelf());
    EXPECT_TRUE(splash->IsProgressVisible());
    // The tips belong to both blocks: going from the icon to the bar hides the icon but leaves the
    // cycle running.
    EXPECT_TRUE(splash->IsRandomTextRunning());
    splash->ShowError("broken", "", false);
    // The error block is independent of the other two, so showing it leaves the bar up.
    EXPECT_TRUE(splash->IsProgressVisible());
    EXPECT_TRUE(splash->IsErrorVisible());
}

TEST_F(SplashTransitionTest, ProgressIsClampedAndShownAsAPercentOfTheCurrentCulture) {
    struct Case {
        const char* culture;
        float value;
        float fill;
        const char* text;
    };
    // The fill keeps the exact clamped value while the text is rounded to a whole percent: 0.456
    // reads 46%, and 0.004 reads 0% with the bar still at 0.004. The German format puts a space
    // before the sign.
    const Case cases[] = {
        {"en-US", 0.456f, 0.456f, "46%"},  {"en-US", -3.0f, 0.0f, "0%"},    {"en-US", 1.7f, 1.0f, "100%"},
        {"de-DE", 0.456f, 0.456f, "46 %"}, {"en-US", 0.004f, 0.004f, "0%"},
    };
    for (const Case& c : cases) {
        CultureInfo::SetCurrentCulture(CultureInfo::GetCulture(c.culture));
        // Puts the held value back to -1, so each case counts as a change whatever the case before
        // it left behind.
        splash->ResetProgress();
        splash->SetProgress(c.value);
        EXPECT_FLOAT_EQ(splash->Progress(), c.fill) << c.value;
        EXPECT_FLOAT_EQ(bar->FillAmount(), c.fill) << c.value;
        EXPECT_EQ(percent->GetText(), c.text) << c.culture << " " << c.value;
    }

    CultureInfo::SetCurrentCulture(CultureInfo::GetCulture("en-US"));
    splash->SetProgress(0.5f);
    // Counted before the text is touched, so the expected +1 is the touch itself. If the repeated
    // 0.5 wrote the percentage again, the text would be overwritten.
    const int changes = percent->LayoutChangeCount();
    percent->SetText("touched");
    splash->SetProgress(0.5f);
    EXPECT_EQ(percent->GetText(), "touched");  // the same value again changes nothing
    EXPECT_EQ(percent->LayoutChangeCount(), changes + 1);
}

TEST_F(SplashTransitionTest, ASecondFailureReplacesTheFirstAtOnceAndFadesIn) {
    ShowFully();
    splash->SetException(std::make_exception_ptr(std::runtime_error("first failure")));
    EXPECT_TRUE(splash->IsErrorVisible());
    EXPECT_TRUE(error->GetGameObject().ActiveSelf());
    // The failure is passed on to the error block and not held, so reading it back gives none even
    // while its text is on screen.
    EXPECT_FALSE(splash->Exception());
    Step(0.25f);
    EXPECT_FLOAT_EQ(error->Alpha(), 1.0f);
    EXPECT_EQ(errorText->GetText(), "first failure");

    splash->SetException(std::make_exception_ptr(std::runtime_error("second failure")));
    // The block does not fade out first: its alpha drops from 1 to 0 within the call, the object
    // stays active and the new text is already in place, then the fade-in starts over.
    EXPECT_FLOAT_EQ(error->Alpha(), 0.0f);
    EXPECT_TRUE(error->GetGameObject().ActiveSelf());
    EXPECT_EQ(errorText->GetText(), "second failure");
    Step(0.1f);
    EXPECT_GT(error->Alpha(), 0.0f);
    EXPECT_LT(error->Alpha(), 1.0f);

    // Offline, every failure reads as the missing connection, localized.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    splash->SetException(std::make_exception_ptr(std::runtime_error("third")));
    // An offline failure sets a key instead of custom text. The English message goes along as the
    // text for when the localization service is inactive.
    EXPECT_FALSE(errorText->HasCustomText());
    EXPECT_EQ(errorText->Key(), "no_internet_connection");
    EXPECT_EQ(errorText->InactiveServiceText(), "Internet connection required.");
    // Custom text could be read right after the call, but the keyed text is read after a frame has
    // passed.
    Frames(1);
    EXPECT_EQ(errorText->GetText(), "No internet");

    splash->SetException(nullptr);
    EXPECT_FALSE(splash->IsErrorVisible());
    Step(0.25f);
    EXPECT_FALSE(error->GetGameObject().ActiveSelf());
}

// Checks the helper that turns a failure into a message and a key, without involving the splash's
// blocks.
TEST_F(SplashTransitionTest, FailureTexts) {
    struct Case {
        NetworkReachability reachability;
        std::exception_ptr exception;
        const char* message;
        const char* key;
    };
    // Reachability outranks the exception: offline, "boom" and no exception at all give the same
    // message and key. Online, the exception's own text is used, or "Undefined error." when there
    // is none.
    const Case cases[] = {
        {NetworkReachability::ReachableViaCarrierDataNetwork,
         std::make_exception_ptr(std::runtime_error("boom")), "boom", ""},
        {NetworkReachability::ReachableViaLocalAreaNetwork, nullptr, "Undefined error.", ""},
        {NetworkReachability::NotReachable, std::make_exception_ptr(std::runtime_error("boom")),
         "Internet connection required.", "no_internet_connection"},
        {NetworkReachability::NotReachable, nullptr, "Internet connection required.",
         "no_internet_connection"},
    };
    for (const Case& c : cases) {
        Application::SetInternetReachability(c.reachability);
        content::LocalizedExceptionMessage text =
            content::AddressableHelper::GetLocalizedExceptionMessage(c.exception);
        EXPECT_EQ(text.Message, c.message);
        // A missing key is compared as an empty string, the same value that makes ShowError
        // display its text as is.
        EXPECT_EQ(text.LocalizationKey.value_or(""), c.key);
    }
}

TEST_F(SplashTransitionTest, ViewStylesApplyTheirLookAndAnUnknownOneWarnsAndFallsBack) {
    LogCapture log;
    // Raid goes first so that its look differs from the fallback below; finding PatternNormal
    // afterwards then proves that the fallback was applied.
    splash->SetViewStyle(SplashTransition::ViewStyle::Raid);
    EXPECT_EQ(background->Pattern()->Name(), "PatternRaid");
    EXPECT_TRUE(background->PatternResolution() == Vector2(64, 32));
    EXPECT_FLOAT_EQ(background->Speed(), 2.5f);
    EXPECT_TRUE(background->BackgroundColor() == Color(0.2f, 0, 0, 1));
    EXPECT_FALSE(log.Contains("not defined"));

    splash->SetViewStyle(SplashTransition::ViewStyle::None);
    // The style's name takes the place of {0} in StyleNotDefinedWarning.
    EXPECT_TRUE(log.Contains("Style 'None' not defined"));
    EXPECT_EQ(background->Pattern()->Name(), "PatternNormal");
    EXPECT_TRUE(background->PatternColor() == Color(1, 1, 1, 0.2f));
    EXPECT_FLOAT_EQ(background->Speed(), 1.0f);
}

TEST_F(SplashTransitionTest, HideStopsTheTipsAtOnceAndFadesTheBackgroundOut) {
    ShowFully();
    splash->SetStage(content::OperationStage::Downloading);
    // Long enough for the bar and the tip to be fully faded in, so Hide starts from a settled
    // state.
    Step(1);
    ASSERT_TRUE(splash->IsRandomTextRunning());
    int hidden = 0;
    splash->Hide([&] { ++hidden; });
    // These three change within the call, before any frame runs; the objects and the background
    // follow over the next frames.
    EXPECT_FALSE(splash->Visible());
    EXPECT_FALSE(splash->IsRandomTextRunning());
    EXPECT_FALSE(splash->IsProgressVisible());
    // At 0.25 s the 0.2 s block fades are over, while the background is about halfway through its
    // 0.5 s fade and has to stay enabled.
    Step(0.25f);
    EXPECT_FALSE(tip->GetGameObject().ActiveSelf());
    EXPECT_FALSE(progress->GetGameObject().ActiveSelf());
    EXPECT_GT(background->Fade(), 0.0f);
    EXPECT_LT(background->Fade(), 1.0f);
    EXPECT_TRUE(background->IsEnabled());
    EXPECT_EQ(hidden, 0);
    // 0.55 s in total, just past the background's fade. The post-delay is zero, so disabling it
    // and running the callback follow directly.
    Step(0.3f);
    EXPECT_FLOAT_EQ(background->Fade(), 0.0f);
    EXPECT_FALSE(background->IsEnabled());
    EXPECT_EQ(hidden, 1);

    // Shown again, the next download shows its bar.
    ShowFully();
    // The stage was already Downloading before Hide, and an unchanged stage is ignored, so the bar
    // can come back only if the stored stage was cleared in between.
    splash->SetStage(content::OperationStage::Downloading);
    EXPECT_TRUE(splash->IsProgressVisible());
}

TEST_F(SplashTransitionTest, TipsCycleInOrderWaitingOnGameTime) {
    // Fixes the random starting tip so that runs repeat. The test still reads which tip came first
    // instead of assuming one.
    Random::InitState(7);
    ShowFully();
    splash->ShowLoadingIndicator();
    const std::vector<std::string> keys = {"tip_a", "tip_b", "tip_c"};
    // An unknown or empty key gives 3, the end of the list, which the ASSERT_LT below rejects.
    auto indexOf = [&](const std::string& key) {
        return int(std::find(keys.begin(), keys.end(), key) - keys.begin());
    };
    const int first = indexOf(tipText->Key());
    ASSERT_LT(first, 3);

    // With the game paused the tip fades in (real time) and then stays.
    Time::SetTimeScale(0);
    // More than the 3 s a tip stays, so a wait on real time would already have moved on to another
    // key.
    Step(5);
    EXPECT_FLOAT_EQ(tip->GetAlpha(), 1.0f);
    EXPECT_EQ(indexOf(tipText->Key()), first);

    Time::SetTimeScale(1);
    // 3 s shown, 0.2 s fading out, 0.2 s pause: the next key, wrapping after the last.
    Step(3.1f);
    EXPECT_EQ(indexOf(tipText->Key()), first);
    Step(0.45f);
    // Counted from the resume, the key changes at about 3.4 s, between the checks at 3.1 s and
    // 3.55 s. The later checks come at 7.35 s and 10.95 s, one tip further each time. Starting
    // from tip_c (2), the order would be 0, 1, 2.
    EXPECT_EQ(indexOf(tipText->Key()), (first + 1) % 3);
    Step(3.8f);
    EXPECT_EQ(indexOf(tipText->Key()), (first + 2) % 3);
    Step(3.6f);
    EXPECT_EQ(indexOf(tipText->Key()), first);
}

// A background on its own, with no splash or localization, for checks on the mesh, the material
// and the rebuild counters.
class SplashBackgroundTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        GetRectTransform(*canvas);
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("Background");
        go->GetTransform().SetParent(&canvas->GetTransform());
        RectTransform& rect = GetRectTransform(*go);
        // With both anchors on one point the size delta is the size itself, and the centred pivot
        // puts the corners at -128 to 128 and -256 to 256.
        rect.SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
        rect.SetSizeDelta(Vector2(256, 512));
        rect.SetPivot(Vector2(0.5f, 0.5f));
        background = go->AddComponent<SplashTransitionBackground>();
        // Lets the first rebuild happen here, so the tests count from a graphic that is already
        // built.
        Frames(1);
    }

    SplashTransitionBackground* background = nullptr;
};

TEST_F(SplashBackgroundTest, TheQuadRepeatsThePatternAndCarriesTheColourAsBytes) {
    background->SetColor(Color(0.5f, 1.0f, 0.0f, 0.25f));
    background->SetPatternResolution(Vector2(128, 64));
    Frames(1);
    const Mesh& mesh = background->GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 4);
    const std::vector<Vector2> uv = mesh.UV();
    ASSERT_EQ(uv.size(), 4u);
    ASSERT_EQ(mesh.Colors32().size(), 4u);
    const Vector3 corners[] = {{-128, -256, 0}, {-128, 256, 0}, {128, 256, 0}, {128, -256, 0}};
    // 256 / 128 gives 2 repeats across and 512 / 64 gives 8 up, in the order OnPopulateMesh adds
    // the corners.
    const Vector2 uvs[] = {{0, 0}, {0, 8}, {2, 8}, {2, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(mesh.Vertices()[i] == corners[i]) << i;
        EXPECT_TRUE(uv[i] == uvs[i]) << i;
        // Channels are rounded to bytes: 0.5 is 127.5 and becomes 128, 0.25 is 63.75 and becomes
        // 64.
        EXPECT_EQ(mesh.Colors32()[i], Color32(128, 255, 0, 64)) << i;
    }
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));

    // A new size rebuilds the quad.
    background->GetRectTransform().SetSizeDelta(Vector2(128, 128));
    Frames(1);
    EXPECT_TRUE(background->GetMesh().Vertices()[2] == Vector3(64, 64, 0));
    // Vertex 2 is the top right corner. The resolution is still 128 by 64, so the new size gives
    // 128 / 128 = 1 and 128 / 64 = 2.
    EXPECT_TRUE(background->GetMesh().UV()[2] == Vector2(1, 2));
}

TEST_F(SplashBackgroundTest, SettersRebuildOnlyOnARealChange) {
    struct Case {
        const char* what;
        std::function<void(SplashTransitionBackground&)> change;
        int meshRebuilds;
        int materialRebuilds;
    };
    // The cases share one background and depend on their order: the fade of 2 changes nothing
    // because 7 was clamped to 1 before it, and -2 matches the initial 0. An alpha of 0.999999
    // differs from 1 by about 1e-6, squared 1e-12, which is within the tolerance.
    const Case cases[] = {
        {"same resolution", [](auto& b) { b.SetPatternResolution(Vector2(128, 128.000001f)); }, 0, 0},
        {"same colour", [](auto& b) { b.SetPatternColor(Color(1, 1, 1, 0.999999f)); }, 0, 0},
        {"same background", [](auto& b) { b.SetBackgroundColor(Color::black); }, 0, 0},
        {"same speed", [](auto& b) { b.SetSpeed(1); }, 0, 0},
        {"same fade", [](auto& b) { b.SetFade(-2); }, 0, 0},
        {"no pattern again", [](auto& b) { b.SetPattern(nullptr); }, 0, 0},
        {"new colour", [](auto& b) { b.SetPatternColor(Color(1, 0, 0, 1)); }, 0, 1},
        {"new background", [](auto& b) { b.SetBackgroundColor(Color(0, 0, 1, 1)); }, 0, 1},
        {"new speed", [](auto& b) { b.SetSpeed(3); }, 0, 1},
        {"new fade", [](auto& b) { b.SetFade(0.4f); }, 0, 1},
        {"fade past 1", [](auto& b) { b.SetFade(7); }, 0, 1},
        {"fade past 1 again", [](auto& b) { b.SetFade(2); }, 0, 0},
        {"new resolution", [](auto& b) { b.SetPatternResolution(Vector2(32, 32)); }, 1, 1},
        {"new pattern", [](auto& b) { b.SetPattern(Texture2D::Named("Dots")); }, 1, 1},
    };
    for (const Case& c : cases) {
        // The counters keep running across cases, so each case compares differences and not
        // totals.
        const int meshes = background->MeshRebuildCount();
        const int materials = background->MaterialRebuildCount();
        c.change(*background);
        // Setters just mark the graphic dirty; the rebuild being counted happens during this
        // frame.
        Frames(1);
        EXPECT_EQ(background->MeshRebuildCount() - meshes, c.meshRebuilds) << c.what;
        EXPECT_EQ(background->MaterialRebuildCount() - materials, c.materialRebuilds) << c.what;
    }

    Material* material = background->InternalMaterial();
    ASSERT_TRUE(material);
    // The fade and colours must go into a separate copy, since writing them to the shared default
    // material would affect other graphics that use it.
    EXPECT_NE(material, Graphic::DefaultGraphicMaterial().get());
    EXPECT_FLOAT_EQ(material->GetFloat("_Factor"), 1.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Speed"), 3.0f);
    EXPECT_TRUE(material->GetColor("_PatternColor") == Color(1, 0, 0, 1));
    EXPECT_TRUE(material->GetColor("_BackgroundColor") == Color(0, 0, 1, 1));
    EXPECT_EQ(background->mainTexture(), Texture2D::Named("Dots"));
}

TEST_F(SplashBackgroundTest, WithoutAPatternItDrawsWhiteAndItsFadeTweenDiesWithIt) {
    EXPECT_EQ(background->mainTexture(), Texture2D::whiteTexture());
    background->DOFade(1, 1).SetUpdate(true);
    // 0.6 s of a 1 s tween, so it is still running when the object is destroyed.
    Frames(6, 0.1f);
    EXPECT_GT(background->Fade(), 0.0f);
    // Made while the background exists. After the destruction the id is all that is used, and the
    // pointer is not followed again.
    const TweenId id(background);
    EXPECT_TRUE(Tweening::IsTweening(id));
    Object::Destroy(background->gameObject());
    // Gives the destruction a frame to reach OnDestroy, which kills the tween by this id.
    Frames(1);
    EXPECT_FALSE(Tweening::IsTweening(id));
}

}  // namespace
}  // namespace wf::ui
