#include "missions/tutorial/StartWrenScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "app/host/StartupCover.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Find.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/events/EventSystem.h"
#include "platform/corvkit/CorvKit.h"
#include "session/camera/GameplayCamera.h"
#include "session/input/Joystick.h"
#include "session/manager/GameManager.h"
#include "session/manager/SessionTestSupport.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/UIShadow.h"
#include "ui/screens/BuiltInScreenManager.h"
#include "ui/screens/ScreenTestFixture.h"

namespace wf::missions {
namespace {

using Side = ui::ChatMessage::Orientation;
using settings::AINPCType;

// A posted bubble as the player sees it.
struct Bubble {
    std::string text;
    Side side;
    bool portrait;
    friend bool operator==(const Bubble&, const Bubble&) = default;
};

std::ostream& operator<<(std::ostream& out, const Bubble& bubble) {
    return out << '"' << bubble.text << "\" " << (bubble.side == Side::Right ? "right" : "left")
               << (bubble.portrait ? " with portrait" : "");
}

// The story screen from the game's own screens bundle, over a HUD with its transit shadow and the
// gameplay camera. Localization is not running, so bubbles show their keys. Frames are 0.02 s of real
// time; the game is paused unless a test says otherwise, so only real time moves the story.
class StartWrenScreenTest : public ui::screentesting::ScreenFixture {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        app::NimboGameSettings<>::ResetForTests();
        platform::CorvKit::ResetForTests();
        RenderTexture::ResetTemporaryPool();
        ServeBundledScreens();

        GameObject* hud = GameObject::Create("Hud");
        hud->SetActive(false);
        shadowGroup = hud->AddComponent<CanvasGroup>();
        shadowGroup->SetAlpha(1);
        auto* shadow = hud->AddComponent<ui::UIShadow>();
        shadow->SetShadowImage(hud->AddComponent<Image>());
        shadow->SetCanvasGroup(shadowGroup);
        hud->AddComponent<ui::HudManager>()->Setup(nullptr, nullptr, nullptr, nullptr, nullptr, shadow);
        hud->SetActive(true);

        GameObject* cameraObject = GameObject::Create("GameplayCamera");
        gameCamera = cameraObject->AddComponent<Camera>();
        cameraObject->AddComponent<session::GameplayCamera>();
        Time::SetTimeScale(0);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        SceneManager::SetSceneSource(nullptr);
        platform::CorvKit::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        ui::HudManager::ResetForTests();
        _save.Uninstall();
        RenderTexture::ResetTemporaryPool();
        ScreenFixture::TearDown();
    }

    storage::GameSaveData& Save() { return *_save.Save(); }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    // The open story screens, lowest in the screen order first.
    static std::vector<StartWrenScreen*> OpenScreens() {
        std::vector<StartWrenScreen*> screens = FindObjectsOfType<StartWrenScreen>();
        std::sort(screens.begin(), screens.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
        return screens;
    }
    // Waits until `count` story screens have loaded.
    static std::vector<StartWrenScreen*> WaitLoaded(std::size_t count) {
        RunUntil([&] {
            auto screens = OpenScreens();
            return screens.size() == count &&
                   std::all_of(screens.begin(), screens.end(), [](auto* s) { return s->Interactable(); });
        });
        return OpenScreens();
    }
    static StartWrenScreen* Open(StartWrenScreen::Parameters parameters, bool* closed = nullptr) {
        StartWrenScreen::Show(std::move(parameters), [closed](ui::NoValue) {
            if (closed) *closed = true;
        });
        auto screens = WaitLoaded(1);
        return screens.empty() ? nullptr : screens.front();
    }

    static std::vector<Bubble> Bubbles(const StartWrenScreen& screen) {
        std::vector<Bubble> bubbles;
        for (auto* message :
             screen.Chat()->Content()->GetGameObject().GetComponentsInChildren<ui::ChatMessage>()) {
            GameObject* portrait = message->GetGameObject().FindChild("Portrait");
            bubbles.push_back(
                {message->Text(), message->MessageOrientation(), portrait && portrait->ActiveSelf()});
        }
        return bubbles;
    }
    static Bubble Said(const std::string& key, Side side, bool portrait) { return {key, side, portrait}; }

    // A tap where a finger would land: the middle of the screen's full-screen button.
    static void Tap() { ASSERT_TRUE(PointerInjection::Press("StoryNextButton")); }

    static bool BackdropShown(const StartWrenScreen& screen) {
        const RawImage* image = screen.Background()->OutputImage();
        return image && image->IsEnabled();
    }

    wf::testing::TempDir _data;
    session::testing::TestSave _save;
    CanvasGroup* shadowGroup = nullptr;
    Camera* gameCamera = nullptr;
};

// Which stories a level load asks for, and the save flags, set as soon as each screen starts loading.
TEST_F(StartWrenScreenTest, OnlyTheFirstIslandOpensTheDueStoriesOpeningFirst) {
    Time::SetTimeScale(1);
    struct Case {
        std::string scene;
        bool openingSeen, escaped, escapeSeen;
        std::vector<std::string> firstKeys;  // of the screens opened, lowest first
    } cases[] = {
        {"Level", false, false, false, {"wren_girl_1_key"}},
        {"Level", false, true, false, {"wren_girl_1_key", "after_kraken_boss_story_1_key"}},
        {"Level", true, true, false, {"after_kraken_boss_story_1_key"}},
        {"Level", true, true, true, {}},
        {"Level", true, false, false, {}},
        {"Level_2", false, true, false, {}},
        {"IntroLevel", false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scene << " seen " << c.openingSeen << ", escaped " << c.escaped
                                          << ", escape seen " << c.escapeSeen);
        storage::testing::Home(Save()).SetStartWrenWasShown(c.openingSeen);
        storage::testing::Farms(Save()).SetPrincessWasEscaped(c.escaped);
        storage::testing::Farms(Save()).SetPrincessEscapedStoryWasShown(c.escapeSeen);
        StartWrenScreen::ShowIfRequired(c.scene);
        const bool onLevel = c.scene == "Level";
        EXPECT_EQ(storage::testing::Home(Save()).StartWrenWasShown(), c.openingSeen || onLevel)
            << "set when the load starts";
        EXPECT_EQ(storage::testing::Farms(Save()).PrincessEscapedStoryWasShown(),
                  c.escapeSeen || (onLevel && c.escaped));

        std::vector<StartWrenScreen*> screens = WaitLoaded(c.firstKeys.size());
        ASSERT_EQ(screens.size(), c.firstKeys.size());
        Seconds(StartWrenScreen::kStoryDelay + 0.04f);
        for (std::size_t i = 0; i < screens.size(); ++i) {
            std::vector<Bubble> bubbles = Bubbles(*screens[i]);
            ASSERT_EQ(bubbles.size(), 1u);
            EXPECT_EQ(bubbles[0].text, c.firstKeys[i]);
        }
        for (StartWrenScreen* screen : screens) screen->Close();
        ASSERT_TRUE(RunUntil([] { return OpenScreens().empty(); }));
    }
}

TEST_F(StartWrenScreenTest, TheOpeningStoryRunsOnRealTimeOneTapPerBubbleAndFadesOutOnGameTime) {
    StartWrenScreen::ShowIfRequired("Level");
    std::vector<StartWrenScreen*> screens = WaitLoaded(1);
    ASSERT_EQ(screens.size(), 1u);
    StartWrenScreen& screen = *screens[0];
    EXPECT_FLOAT_EQ(shadowGroup->Alpha(), 0) << "the HUD's transit shadow goes at once";
    EXPECT_FLOAT_EQ(screen.CanvasBack()->Alpha(), 1);
    EXPECT_EQ(screen.Background()->Camera(), gameCamera);

    Seconds(StartWrenScreen::kStoryDelay - 0.04f);
    EXPECT_TRUE(Bubbles(screen).empty());
    EXPECT_FALSE(BackdropShown(screen)) << "the still is taken when the delay is over";
    Seconds(0.06f);
    EXPECT_TRUE(BackdropShown(screen));
    EXPECT_EQ(Bubbles(screen), (std::vector<Bubble>{Said("wren_girl_1_key", Side::Right, true)}));
    Seconds(1);
    EXPECT_EQ(Bubbles(screen).size(), 1u) << "the story waits for a tap";

    Tap();
    Frames(1, kFrame);
    EXPECT_EQ(Bubbles(screen).size(), 2u);
    Tap();
    Tap();  // two taps in one frame are one step
    Frames(2, kFrame);
    Tap();
    Frames(2, kFrame);
    EXPECT_EQ(Bubbles(screen),
              (std::vector<Bubble>{
                  Said("wren_girl_1_key", Side::Right, true), Said("wren_player_1_key", Side::Left, false),
                  Said("wren_girl_2_key", Side::Right, true), Said("wren_girl_3_key", Side::Right, true)}))
        << "the hero has no portrait in the designer data";

    Tap();  // the last bubble read: the pause starts on the next frame
    Seconds(StartWrenScreen::kCloseDelay - 0.04f);
    EXPECT_FALSE(screen.IsClosing());
    Seconds(0.08f);
    EXPECT_TRUE(screen.IsClosing());
    Seconds(5);
    EXPECT_FLOAT_EQ(screen.CanvasBack()->Alpha(), 1) << "the closing waits for game time";

    Time::SetTimeScale(1);
    Seconds(StartWrenScreen::kFadeDelay - 0.04f);
    EXPECT_FLOAT_EQ(screen.CanvasBack()->Alpha(), 1);
    Seconds(0.3f);
    EXPECT_GT(screen.CanvasBack()->Alpha(), 0);
    EXPECT_LT(screen.CanvasBack()->Alpha(), 1);
    EXPECT_FLOAT_EQ(shadowGroup->Alpha(), 0);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(shadowGroup->Alpha(), 1) << "the transit shadow is back as the screen closes";
    EXPECT_TRUE(RunUntil([] { return OpenScreens().empty(); }));
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 0) << "the still went with the screen";
}

TEST_F(StartWrenScreenTest, ATapDuringTheDelayPassesOverTheFirstBubble) {
    StartWrenScreen* screen = Open(StartWrenScreen::OpeningStory());
    ASSERT_NE(screen, nullptr);
    Seconds(0.4f);
    Tap();
    Seconds(0.44f);
    std::vector<Bubble> bubbles = Bubbles(*screen);
    ASSERT_GE(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0].text, "wren_girl_1_key");
    Frames(1, kFrame);
    EXPECT_EQ(Bubbles(*screen).size(), 2u) << "the remembered tap is used on the first bubble";
    Seconds(1);
    EXPECT_EQ(Bubbles(*screen).size(), 2u) << "and only on it";
}

// A cloud save taken while the opening story waits out its delay restarts the level with that save: the
// story opened for the replaced save closes unseen, and its backdrop takes no still of a camera that went
// with the old level.
TEST_F(StartWrenScreenTest, AStoryOpenedForASaveThatWasReplacedMeanwhileClosesUnseen) {
    bool closed = false;
    StartWrenScreen* screen = Open(StartWrenScreen::OpeningStory(), &closed);
    ASSERT_NE(screen, nullptr);
    Seconds(StartWrenScreen::kStoryDelay / 2);
    _save.Reload();
    LogCapture log;
    Seconds(StartWrenScreen::kStoryDelay);
    EXPECT_TRUE(screen->IsClosing());
    EXPECT_TRUE(Bubbles(*screen).empty());
    EXPECT_FALSE(BackdropShown(*screen)) << "no still is taken";
    Time::SetTimeScale(1);  // the closing fades on game time
    EXPECT_TRUE(RunUntil([] { return OpenScreens().empty(); }));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

// A cover of the start-up that stays until the test destroys it.
class StillSplash : public app::StartupCover {};

// On the first start the story loads under the start-up splash: its delay is counted from the moment the
// splash is gone, so the player sees the still for the whole delay and a tap in it is remembered.
TEST_F(StartWrenScreenTest, TheDelayBeginsOnceTheStartUpSplashIsGone) {
    GameObject* splash = GameObject::Create("Splash");
    splash->AddComponent<StillSplash>();
    StartWrenScreen* screen = Open(StartWrenScreen::OpeningStory());
    ASSERT_NE(screen, nullptr);
    Seconds(2);
    EXPECT_TRUE(Bubbles(*screen).empty()) << "no bubble under the splash";
    Object::Destroy(splash);
    Seconds(StartWrenScreen::kStoryDelay - 0.2f);
    EXPECT_TRUE(Bubbles(*screen).empty());
    Tap();
    Seconds(0.3f);
    const std::vector<Bubble> bubbles = Bubbles(*screen);
    ASSERT_EQ(bubbles.size(), 2u) << "the tap during the delay passes over the first bubble";
    EXPECT_EQ(bubbles[0].text, "wren_girl_1_key");
    Seconds(1);
    EXPECT_EQ(Bubbles(*screen).size(), 2u) << "and only it";
}

// Impatient taps, one a frame, as fast as a finger goes: none is lost while the next bubble comes up.
TEST_F(StartWrenScreenTest, EachTapOfABurstAdvancesOneBubble) {
    struct Case {
        int taps;
        std::size_t bubbles;  // posted once the burst is over
        bool closing;
    } cases[] = {{2, 3, false}, {3, 4, false}, {8, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.taps << " taps");
        StartWrenScreen* screen = Open(StartWrenScreen::OpeningStory());
        ASSERT_NE(screen, nullptr);
        Seconds(StartWrenScreen::kStoryDelay + 0.04f);
        ASSERT_EQ(Bubbles(*screen).size(), 1u);
        for (int i = 0; i < c.taps; ++i) {
            Tap();
            Frames(1, kFrame);
        }
        Seconds(StartWrenScreen::kCloseDelay + 0.1f);
        EXPECT_EQ(Bubbles(*screen).size(), c.bubbles);
        EXPECT_EQ(screen->IsClosing(), c.closing);
        if (!screen->IsClosing()) screen->Close();
        Time::SetTimeScale(1);
        ASSERT_TRUE(RunUntil([] { return OpenScreens().empty(); }));
        Time::SetTimeScale(0);
    }
}

// The keyboard and the gamepad feed the HUD joystick, which the hero follows: the story switches it off
// from its load to its close, so a key held as it opens stops steering, and a second story over the
// first keeps it off until the last one closes.
TEST_F(StartWrenScreenTest, KeyboardAndGamepadDoNotSteerTheHeroWhileAStoryIsUp) {
    using wf::testing::UiTest;
    Time::SetTimeScale(1);
    InputSystem::Reset();
    GameObject::Create("GameManager")->AddComponent<session::GameManager>()->CreateInputActions();
    Canvas* hud = UiTest::MakeCanvas("JoystickCanvas");
    RectTransform& area = UiTest::MakeRect("Touch", hud->gameObject(), {0, 0}, {1, 0.5f}, {0, 0});
    RectTransform& base =
        UiTest::MakeRect("Stick", &area.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    RectTransform& knob =
        UiTest::MakeRect("Knob", &base.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80});
    area.GetGameObject().SetActive(false);
    auto* joystick = area.GetGameObject().AddComponent<session::Joystick>();
    joystick->SetRects(&area, &base, &knob);
    area.GetGameObject().SetActive(true);
    Vector2 direction;
    std::vector<Vector2> steered;  // the non-zero directions reported
    EventConnection reports = joystick->DirectionUpdated.Connect([&](Vector2 d) {
        direction = d;
        if (d.x != 0 || d.y != 0) steered.push_back(d);
    });
    auto steer = [] {
        InputSystem::PressDown("<Keyboard>/upArrow");
        Frames(1, kFrame);
        InputSystem::Release("<Keyboard>/upArrow");
        InputSystem::MoveStick("<Gamepad>/leftStick", {1, 0});
        Frames(1, kFrame);
        InputSystem::MoveStick("<Gamepad>/leftStick", {});
        Frames(1, kFrame);
    };

    InputSystem::PressDown("<Keyboard>/leftArrow");  // held as the story comes up
    Frames(1, kFrame);
    ASSERT_EQ(direction, Vector2(-1, 0));
    bool firstClosed = false, secondClosed = false;
    StartWrenScreen::Show(StartWrenScreen::Parameters{0, {{"a", AINPCType::Princess, Side::Right}}},
                          [&](ui::NoValue) { firstClosed = true; });
    StartWrenScreen::Show(StartWrenScreen::Parameters{0, {{"b", AINPCType::Princess, Side::Right}}},
                          [&](ui::NoValue) { secondClosed = true; });
    std::vector<StartWrenScreen*> screens = WaitLoaded(2);
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(direction, Vector2()) << "the held key no longer steers: the hero stops";
    InputSystem::Release("<Keyboard>/leftArrow");
    steered.clear();
    steer();
    EXPECT_TRUE(steered.empty()) << "steered under the story";

    screens[1]->Close();
    ASSERT_TRUE(RunUntil([&] { return secondClosed; }));
    steer();
    EXPECT_TRUE(steered.empty()) << "the first story is still up";

    screens[0]->Close();
    ASSERT_TRUE(RunUntil([&] { return firstClosed; }));
    EXPECT_TRUE(joystick->IsEnabled());
    steer();
    EXPECT_EQ(steered, (std::vector<Vector2>{{0, 1}, {1, 0}})) << "the arrow key, then the stick";

    // Nothing held as a story opens: the joystick stays on, only its keys and stick stop steering.
    bool thirdClosed = false;
    StartWrenScreen::Show(StartWrenScreen::Parameters{0, {{"c", AINPCType::Princess, Side::Right}}},
                          [&](ui::NoValue) { thirdClosed = true; });
    screens = WaitLoaded(1);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(joystick->IsEnabled());
    steered.clear();
    steer();
    EXPECT_TRUE(steered.empty()) << "steered under the third story";
    screens[0]->Close();
    ASSERT_TRUE(RunUntil([&] { return thirdClosed; }));
    steer();
    EXPECT_EQ(steered.size(), 2u);
    InputSystem::Reset();
}

// The keyboard's enter and the gamepad's south button submit: each advances the story by one bubble, as a
// tap does; a key of no use to the story advances nothing.
TEST_F(StartWrenScreenTest, TheSubmitKeyAndTheGamepadsSouthButtonAdvanceTheStoryAsATapDoes) {
    InputSystem::Reset();
    GameObject::Create("GameManager")->AddComponent<session::GameManager>()->CreateInputActions();
    StartWrenScreen* screen = Open(StartWrenScreen::OpeningStory());
    ASSERT_NE(screen, nullptr);
    Seconds(StartWrenScreen::kStoryDelay + 0.04f);
    ASSERT_EQ(Bubbles(*screen).size(), 1u);
    for (const char* control : {"<Keyboard>/space", "<Keyboard>/enter", "<Gamepad>/buttonSouth"}) {
        InputSystem::PressControl(control);
        Frames(2, kFrame);
    }
    EXPECT_EQ(Bubbles(*screen).size(), 3u);
    Tap();
    Frames(2, kFrame);
    EXPECT_EQ(Bubbles(*screen).size(), 4u);
    InputSystem::Reset();
}

TEST_F(StartWrenScreenTest, AnEmptyListShowsTheStillAndClosesAfterThePauseAndTheFade) {
    Time::SetTimeScale(1);
    bool closed = false;
    StartWrenScreen* screen = Open({0.5f, {}}, &closed);
    ASSERT_NE(screen, nullptr);
    Seconds(0.54f);
    EXPECT_TRUE(BackdropShown(*screen));
    EXPECT_TRUE(Bubbles(*screen).empty());
    Seconds(StartWrenScreen::kCloseDelay);
    EXPECT_TRUE(screen->IsClosing());
    Seconds(StartWrenScreen::kFadeDelay + StartWrenScreen::kFadeDuration - 0.04f);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(RunUntil([&] { return closed; }));
}

TEST_F(StartWrenScreenTest, TheTapLabelSitsFiftyUnitsHigherWhileABannerIsShown) {
    Time::SetTimeScale(1);
    constexpr float kAuthoredY = 140;  // the label's place in the screens bundle
    struct Case {
        bool premium;
        float shift;
    } cases[] = {{false, 50}, {true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.premium ? "premium player: no banner" : "banner shown");
        platform::CorvKit::SetPremium(c.premium);
        StartWrenScreen* screen = Open({0, {}});
        ASSERT_NE(screen, nullptr);
        EXPECT_FLOAT_EQ(screen->TapToNextText()->GetRectTransform().AnchoredPosition().y,
                        kAuthoredY + c.shift);
        screen->Close();
        ASSERT_TRUE(RunUntil([] { return OpenScreens().empty(); }));
    }
}

TEST_F(StartWrenScreenTest, DestroyingTheScreenStopsTheClosingSequence) {
    Time::SetTimeScale(1);
    StartWrenScreen* screen = Open({0, {}});
    ASSERT_NE(screen, nullptr);
    screen->Close();
    screen->Close();  // a second close does not start a second sequence
    const void* id = screen;
    Seconds(0.3f);
    Object::Destroy(&screen->GetGameObject());
    Frames(1, kFrame);
    EXPECT_FALSE(Tweening::IsTweening(TweenId(id)));
    LogCapture log;
    Seconds(2);
    EXPECT_FLOAT_EQ(shadowGroup->Alpha(), 0) << "the sequence's end never ran";
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    EXPECT_TRUE(log.Messages(LogType::Exception).empty());
}

// The screen covers what is under it: a tap anywhere lands on its button, not on a HUD button below.
TEST_F(StartWrenScreenTest, TapsGoToTheStoryNotToTheHudBelow) {
    GameObject* hudCanvas = GameObject::Create("LevelCanvas");
    auto* canvas = hudCanvas->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    hudCanvas->AddComponent<GraphicRaycaster>();
    GameObject* under = GameObject::Create("UnderButton", &hudCanvas->GetTransform());
    under->AddComponent<Image>();
    auto* button = under->AddComponent<ui::NimboButton>();
    int underClicks = 0;
    button->AddOnClick([&] { ++underClicks; });

    StartWrenScreen* screen = Open(StartWrenScreen::OpeningStory());
    ASSERT_NE(screen, nullptr);
    EXPECT_GT(screen->Order(), canvas->SortingOrder());
    Seconds(0.84f);
    ASSERT_TRUE(PointerInjection::Press("UnderButton"));
    Frames(1, kFrame);
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(Bubbles(*screen).size(), 2u) << "the tap meant for the HUD advanced the story";
}

}  // namespace
}  // namespace wf::missions
