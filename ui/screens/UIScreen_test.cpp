// Showing a screen: the scene named after the class, the canvas, the shown callback with its sound and
// haptic, where the screen is found, and the transit shadow. Closing is in UIScreenClose_test.cpp, the
// stack of open screens in UIScreenStack_test.cpp; the fixture is UIScreenTestSupport.h.

#include "ui/screens/UIScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/Find.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "services/audio/SoundManager.h"
#include "services/haptics/testing/RecordingHapticService.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/UICamera.h"
#include "ui/hud/UIShadow.h"
#include "ui/input/BackButtonController.h"
#include "ui/screens/UIScreenTestSupport.h"

namespace wf::ui::screentesting {
namespace {

TEST_F(UIScreenTest, ShowLoadsTheSceneNamedAfterTheClassAndOpensTheScreenWithTheParameters) {
    bool transit = false;
    // With the third argument false no transit shadow is asked for, so the fourth one, the transit
    // callback, has to run before Show returns. The flag is a local captured by reference and is
    // read right after the call.
    TestScreen::Show(TestParameters{7}, {}, false, [&] { transit = true; });
    EXPECT_TRUE(transit) << "without the shadow the load starts inside the call";
    EXPECT_EQ(ScreenScenes(), 0u) << "the scene loads on a later frame";
    TestScreen* screen = nullptr;
    // The lambda also stores the found object in the outer pointer, which the checks below use.
    // Finding the object is not enough to stop: loadedCount must be non-zero too, or loadedWith
    // could be read before the load has run.
    ASSERT_TRUE(RunUntil([&] { return (screen = FindObjectOfType<TestScreen>()) && screen->loadedCount; }));
    EXPECT_EQ(requested, std::vector<std::string>{"TestScreen"});
    EXPECT_EQ(screen->loadedWith, 7);
    EXPECT_EQ(screen->loadedCount, 1);
    EXPECT_TRUE(screen->Interactable());
    EXPECT_TRUE(screen->RootCanvasGroup()->Interactable());
    EXPECT_EQ(screen->Order(), 1);
    EXPECT_FLOAT_EQ(screen->PlaneDistance(), 900);
    EXPECT_EQ(screen->Canvas()->GetRenderMode(), RenderMode::ScreenSpaceCamera);
    // One screen was opened, so the stack holds exactly that one and its back button entry sits at
    // index 0.
    EXPECT_EQ(UIScreenLayout::Screens(), std::vector<IUIScreen*>{screen});
    EXPECT_EQ(backButton->IndexOf(screen), 0);
    EXPECT_TRUE(screen->ScreenHandle());
}

TEST_F(UIScreenTest, TheCanvasDrawsThroughTheUICamera) {
    // The camera object has to exist before Open, because the canvas is expected to be bound to it
    // by the time the screen has loaded.
    GameObject* cameraObject = GameObject::Create("UICamera");
    auto* uiCamera = cameraObject->AddComponent<UICamera>();
    uiCamera->ResetToOwnCamera();
    TestScreen* screen = Open(1);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(uiCamera->Camera(), nullptr);
    EXPECT_EQ(screen->Canvas()->WorldCamera(), uiCamera->Camera());
}

TEST_F(UIScreenTest, TheShownCallbackRunsAfterInteractableAndBeforeTheOpeningSoundAndHaptic) {
    struct Case {
        const char* name;
        bool soundManager;
        bool muted;
        std::size_t sounds;
    };
    const Case cases[] = {
        {"with a sound manager", true, false, 1},
        {"muted", true, true, 0},
        {"without a sound manager", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the scenes left by the previous case are unloaded first.
        // Otherwise FindObjectOfType and the counters could meet its leftovers. The persistent
        // scene is kept.
        for (Scene* scene : SceneManager::LoadedScenes())
            if (scene != SceneManager::DontDestroyOnLoadScene()) SceneManager::UnloadSceneAsync(scene);
        // Unloading is asynchronous, so a frame passes before the next case builds its objects.
        Frames(1);
        // The recorder accumulates, and the check below compares the whole list with a single
        // entry. Without the clear, the second case would see two impacts.
        haptics->feedbacks.clear();
        services::SoundManager* sound = nullptr;
        if (c.soundManager) sound = GameObject::Create("Sound")->AddComponent<services::SoundManager>();
        scenes["TestScreen"] = ScreenScene("TestScreen", "TestScreen", {{"_muteOpenSfx", c.muted}});
        // Counts the one-shots on the manager's source and gives 0 without a manager, so the same
        // expectation serves the three cases.
        auto sounds = [&] { return sound ? sound->DuckBgmSource()->OneShots().size() : 0u; };

        std::vector<std::string> journal;
        LogCapture log;
        // The order is pinned from inside the callback: the screen is already interactable, while
        // the sound count is still 0 and no haptic is recorded. Swapping the steps in Show would
        // fail here and not in the checks after the wait.
        TestScreen::Show(TestParameters{1}, {}, false, {}, [&](TestScreen& shown) {
            journal.push_back("shown");
            EXPECT_TRUE(shown.Interactable());
            EXPECT_EQ(sounds(), 0u);
            EXPECT_TRUE(haptics->feedbacks.empty());
        });
        ASSERT_TRUE(RunUntil([&] { return !journal.empty(); }));
        EXPECT_EQ(journal, std::vector<std::string>{"shown"});
        EXPECT_EQ(sounds(), c.sounds);
        // The guard keeps back() away from an empty list and the null manager from being
        // dereferenced: the last two cases expect 0 sounds.
        if (c.sounds) {
            EXPECT_EQ(sound->DuckBgmSource()->OneShots().back().clip->Name(), "ScreenOpening");
        }
        EXPECT_EQ(haptics->feedbacks,
                  std::vector<services::HapticFeedbackType>{services::HapticFeedbackType::RigidImpact})
            << "the haptic plays also when the sound does not";
        EXPECT_TRUE(log.Messages(LogType::Error).empty());
        Frames(3);
        EXPECT_EQ(journal.size(), 1u) << "shown callbacks run once";
    }
}

TEST_F(UIScreenTest, TheScreenIsFoundOnTheFirstRootObjectCarryingItNotOnChildren) {
    nlohmann::json scene = ScreenScene("TestScreen", "TestScreen", nlohmann::json::object(), 2);
    // A screen component on a child object of the first root must not be taken.
    scene["objects"][0]["children"] = {{{"name", "Nested"}, {"components", {{{"type", "TestScreen"}}}}}};
    scenes["TestScreen"] = scene;
    TestScreen* screen = Open(5);
    ASSERT_NE(screen, nullptr);
    // The nested child carries the same component type, so the object's name is what tells the
    // right screen from the wrong one.
    EXPECT_EQ(screen->GetGameObject().Name(), "TestScreenRoot");
}

TEST_F(UIScreenTest, WithoutAScreenManagerShowFails) {
    // Clears the manager that the fixture installed. The exception must come out of Show itself,
    // not from a later frame.
    UIScreenLayout::SetScreenManager(nullptr);
    EXPECT_THROW(TestScreen::Show(TestParameters{1}), app::InvalidOperationException);
}

// The HUD's transit shadow covers the load: the load starts once the shadow is in and has held, and the
// shadow fades out once the screen has loaded. Real time drives it, so a paused game changes nothing.
TEST_F(UIScreenTest, ShowWithTheTransitShadowLoadsOnceTheShadowHasCoveredTheScreen) {
    GameObject* hud = GameObject::Create("Hud");
    hud->SetActive(false);  // the shadow wakes with its image set
    auto* image = hud->AddComponent<Image>();
    auto* shadow = hud->AddComponent<UIShadow>();
    shadow->SetShadowImage(image);
    auto* manager = hud->AddComponent<HudManager>();
    // The shadow is the one part of the HUD this test needs; the other parts are passed as null.
    manager->Setup(nullptr, nullptr, nullptr, nullptr, nullptr, shadow);
    hud->SetActive(true);
    // Scaled time stands still from here on, so a shadow driven by it would never reach full cover
    // and the checks below would fail.
    Time::SetTimeScale(0);

    bool transit = false;
    TestScreen::Show(TestParameters{9}, {}, true, [&] { transit = true; });
    Frames(13, 0.05f);  // 0.65 s
    EXPECT_FALSE(transit);
    EXPECT_TRUE(requested.empty()) << "nothing loads before the shadow has held";
    EXPECT_NEAR(shadow->FadeValue(), 1.0f, 1e-4f);
    // Two more frames bring the total to 15 * 0.05 = 0.75 s. Together with the check at 0.65 s
    // this brackets the moment the load may start.
    Frames(2, 0.05f);  // 0.75 s
    EXPECT_TRUE(transit);
    ASSERT_TRUE(RunUntil(
        [] { return FindObjectOfType<TestScreen>() && FindObjectOfType<TestScreen>()->loadedCount; }));
    EXPECT_EQ(FindObjectOfType<TestScreen>()->loadedWith, 9);
    EXPECT_EQ(requested, std::vector<std::string>{"TestScreen"});
    // The image must still be drawn when the screen has loaded, as the fade out only begins then.
    EXPECT_TRUE(image->IsEnabled());
    Frames(12, 0.05f);  // 0.6 s: the fade out (0.55 s) is over
    EXPECT_NEAR(shadow->FadeValue(), 0.0f, 1e-4f);
    EXPECT_FALSE(image->IsEnabled());
}

TEST_F(UIScreenTest, WithoutAHudManagerShowWithTheShadowFailsAndLoadsNothing) {
    // A try block is used in place of EXPECT_THROW because the message is checked as well as the
    // type. Another exception type would escape and fail the test.
    try {
        TestScreen::Show(TestParameters{1}, {}, true);
        ADD_FAILURE() << "no HUD manager: Show must fail";
    } catch (const app::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "Failed to create singleton instance of wf::ui::HudManager.");
    }
    // A load begun by mistake would show up on a later frame, so a few are run before the request
    // list is checked.
    Frames(3);
    EXPECT_TRUE(requested.empty());
}

}  // namespace
}  // namespace wf::ui::screentesting
