#include "ui/screens/UIScreen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/Find.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "services/audio/SoundManager.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/UICamera.h"
#include "ui/hud/UIShadow.h"
#include "ui/screens/BuiltInScreenManager.h"
#include "ui/screens/ScreenTestFixture.h"

namespace wf::ui::screentesting {
namespace {

class UIScreenTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        UIScreenLayout::SetScreenManager(std::make_shared<BuiltInScreenManager>());
        SceneManager::SetSceneSource([this](const std::string& name) -> std::optional<nlohmann::json> {
            requested.push_back(name);
            auto found = scenes.find(name);
            if (found == scenes.end()) return std::nullopt;
            return found->second;
        });
        scenes["TestScreen"] = ScreenScene("TestScreen");
    }

    // Opens a test screen with the parameter and waits for it to load.
    TestScreen* Open(int parameter, std::function<void(int)> callback = {}) {
        TestScreen::Show(TestParameters{parameter}, std::move(callback));
        TestScreen* screen = nullptr;
        RunUntil([&] {
            for (TestScreen* s : FindObjectsOfType<TestScreen>())
                if (s->loadedCount > 0 && s->loadedWith == parameter) screen = s;
            return screen != nullptr;
        });
        return screen;
    }

    static std::size_t ScreenScenes() {
        std::size_t count = 0;
        for (Scene* scene : SceneManager::LoadedScenes()) count += scene->Name() == "TestScreen";
        return count;
    }

    std::map<std::string, nlohmann::json> scenes;
    std::vector<std::string> requested;
};

TEST_F(UIScreenTest, ShowLoadsTheSceneNamedAfterTheClassAndOpensTheScreenWithTheParameters) {
    bool transit = false;
    TestScreen::Show(TestParameters{7}, {}, false, [&] { transit = true; });
    EXPECT_TRUE(transit) << "without the shadow the load starts inside the call";
    EXPECT_EQ(ScreenScenes(), 0u) << "the scene loads on a later frame";
    TestScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (screen = FindObjectOfType<TestScreen>()) && screen->loadedCount; }));
    EXPECT_EQ(requested, std::vector<std::string>{"TestScreen"});
    EXPECT_EQ(screen->loadedWith, 7);
    EXPECT_EQ(screen->loadedCount, 1);
    EXPECT_TRUE(screen->Interactable());
    EXPECT_TRUE(screen->RootCanvasGroup()->Interactable());
    EXPECT_EQ(screen->Order(), 1);
    EXPECT_FLOAT_EQ(screen->PlaneDistance(), 900);
    EXPECT_EQ(screen->Canvas()->GetRenderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(UIScreenLayout::Screens(), std::vector<IUIScreen*>{screen});
    EXPECT_EQ(backButton->IndexOf(screen), 0);
    EXPECT_TRUE(screen->ScreenHandle());
}

TEST_F(UIScreenTest, TheCanvasDrawsThroughTheUICamera) {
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
        for (Scene* scene : SceneManager::LoadedScenes())
            if (scene != SceneManager::DontDestroyOnLoadScene()) SceneManager::UnloadSceneAsync(scene);
        Frames(1);
        haptics->feedbacks.clear();
        services::SoundManager* sound = nullptr;
        if (c.soundManager) sound = GameObject::Create("Sound")->AddComponent<services::SoundManager>();
        scenes["TestScreen"] = ScreenScene("TestScreen", "TestScreen", {{"_muteOpenSfx", c.muted}});
        auto sounds = [&] { return sound ? sound->DuckBgmSource()->OneShots().size() : 0u; };

        std::vector<std::string> journal;
        LogCapture log;
        TestScreen::Show(TestParameters{1}, {}, false, {}, [&](TestScreen& shown) {
            journal.push_back("shown");
            EXPECT_TRUE(shown.Interactable());
            EXPECT_EQ(sounds(), 0u);
            EXPECT_TRUE(haptics->feedbacks.empty());
        });
        ASSERT_TRUE(RunUntil([&] { return !journal.empty(); }));
        EXPECT_EQ(journal, std::vector<std::string>{"shown"});
        EXPECT_EQ(sounds(), c.sounds);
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

TEST_F(UIScreenTest, CloseRaisesClosingAtOnceAndDeliversTheResultOnlyAfterTheUnload) {
    std::vector<int> results;
    TestScreen* screen = Open(3, [&](int result) {
        results.push_back(result);
        EXPECT_EQ(ScreenScenes(), 0u) << "the scene is gone before the result arrives";
    });
    ASSERT_NE(screen, nullptr);
    int closing = 0;
    screen->ScreenClosing.Subscribe([&](TestScreen&) { ++closing; });
    // A long animation of the screen, killed (not completed) when the screen goes.
    float animated = 0;
    Tween animation = Tweening::To([&] { return animated; }, [&](float v) { animated = v; }, 1.0f, 100.0f)
                          .SetTarget(screen)
                          .SetUpdate(true);
    const int releasesBefore = Resources::UnloadUnusedAssetsRequests();

    screen->StartClosing();  // a close animation begins
    EXPECT_EQ(closing, 1);
    EXPECT_FALSE(screen->Interactable());
    screen->Finish(42);
    EXPECT_EQ(closing, 1) << "ScreenClosing is raised once";
    EXPECT_TRUE(results.empty());
    try {
        screen->Finish(43);
        ADD_FAILURE() << "a second Close must fail";
    } catch (const app::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Screen 'Tests.Screens.TestScreen' is already closed.");
    }
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<int>{42});
    EXPECT_TRUE(UIScreenLayout::Screens().empty());
    EXPECT_EQ(backButton->Count(), 0);
    EXPECT_EQ(Resources::UnloadUnusedAssetsRequests(), releasesBefore + 1);
    EXPECT_FALSE(animation.IsActive());
    EXPECT_LT(animated, 0.5f);
    Frames(5);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(UIScreenTest, AScreenThatKeepsItsAssetsAndACloseWithoutResultGiveTheDefault) {
    std::vector<int> results;
    TestScreen* screen = Open(3, [&](int result) { results.push_back(result); });
    ASSERT_NE(screen, nullptr);
    screen->SetUnloadUnusedAssetsAfterClose(false);
    const int releasesBefore = Resources::UnloadUnusedAssetsRequests();
    screen->FinishWithoutResult();
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_EQ(Resources::UnloadUnusedAssetsRequests(), releasesBefore);
}

TEST_F(UIScreenTest, ASceneWithoutTheScreenComponentIsReportedAndNothingIsCalled) {
    scenes["TestScreen"] = ScreenScene("TestScreen", "OtherScreen");
    LogCapture log;
    bool shown = false, closed = false;
    TestScreen::Show(
        TestParameters{1}, [&](int) { closed = true; }, false, {}, [&](TestScreen&) { shown = true; });
    Frames(3);
    EXPECT_TRUE(log.Contains("Missing component derived from UIScreen on scene 'TestScreen'."));
    EXPECT_FALSE(shown);
    EXPECT_FALSE(closed);
    EXPECT_EQ(ScreenScenes(), 1u) << "the scene stays loaded";
    EXPECT_STREQ(MissingComponentException(MissingScreenComponentMessage("Shop")).what(),
                 "Missing component derived from UIScreen on scene 'Shop'.");
}

TEST_F(UIScreenTest, ASceneThatFailsToLoadIsLoggedAndTheScreenNeverOpens) {
    LogCapture log;
    bool shown = false, closed = false;
    TestScreen::Show(
        "NoSuchScreen", TestParameters{1}, [&](int) { closed = true; }, false, {},
        [&](TestScreen&) { shown = true; });
    Frames(5);
    EXPECT_TRUE(log.Contains("NoSuchScreen"));
    EXPECT_FALSE(shown);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(UIScreenLayout::Screens().empty());
}

TEST_F(UIScreenTest, TheScreenIsFoundOnTheFirstRootObjectCarryingItNotOnChildren) {
    nlohmann::json scene = ScreenScene("TestScreen", "TestScreen", nlohmann::json::object(), 2);
    // A screen component on a child object of the first root must not be taken.
    scene["objects"][0]["children"] = {{{"name", "Nested"}, {"components", {{{"type", "TestScreen"}}}}}};
    scenes["TestScreen"] = scene;
    TestScreen* screen = Open(5);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetGameObject().Name(), "TestScreenRoot");
}

TEST_F(UIScreenTest, TwoCopiesOfOneScreenAreBothOpenTheNewerOnTopAndFindGivesTheOlder) {
    TestScreen::Show(TestParameters{1});
    TestScreen::Show(TestParameters{2});
    std::vector<TestScreen*> open;
    ASSERT_TRUE(RunUntil([&] {
        open = FindObjectsOfType<TestScreen>();
        return open.size() == 2 && open[0]->loadedCount && open[1]->loadedCount;
    }));
    TestScreen* first = open[0]->loadedWith == 1 ? open[0] : open[1];
    TestScreen* second = first == open[0] ? open[1] : open[0];
    EXPECT_EQ(first->loadedWith, 1);
    EXPECT_EQ(second->loadedWith, 2) << "each load opens its own scene";
    EXPECT_EQ(ScreenScenes(), 2u);
    EXPECT_EQ(second->Order(), first->Order() + 1);
    EXPECT_LT(second->PlaneDistance(), first->PlaneDistance());
    EXPECT_EQ(UIScreenLayout::FindScreen<TestScreen>(), first);
    backButton->PropagateBackButtonPressed();
    EXPECT_EQ(second->backPresses, 1);
    EXPECT_EQ(first->backPresses, 0);
}

TEST_F(UIScreenTest, ReloadAndShowClosesTheOpenCopyFirstAndReopensFromItsScene) {
    scenes["Variant"] = ScreenScene("Variant");
    std::vector<std::string> journal;
    TestScreen::Show("Variant", TestParameters{1},
                     [&](int result) { journal.push_back("old closed " + std::to_string(result)); });
    ASSERT_TRUE(RunUntil([] { return FindObjectOfType<TestScreen>() != nullptr; }));
    Frames(1);
    requested.clear();

    TestScreen::ReloadAndShow(
        TestParameters{2}, [&](int) { journal.push_back("new closed"); }, false, {},
        [&](TestScreen& screen) { journal.push_back("new shown " + std::to_string(screen.loadedWith)); });
    ASSERT_TRUE(RunUntil([&] { return journal.size() == 2; }));
    EXPECT_EQ(journal, (std::vector<std::string>{"old closed 0", "new shown 2"}));
    EXPECT_EQ(requested, std::vector<std::string>{"Variant"}) << "the new copy comes from the old scene";
    EXPECT_EQ(FindObjectsOfType<TestScreen>().size(), 1u);

    // Without an open copy it is Show with the class name.
    FindObjectOfType<TestScreen>()->Finish(0);
    ASSERT_TRUE(RunUntil([] { return FindObjectOfType<TestScreen>() == nullptr; }));
    requested.clear();
    TestScreen::ReloadAndShow(TestParameters{3});
    ASSERT_TRUE(RunUntil([] { return FindObjectOfType<TestScreen>() != nullptr; }));
    EXPECT_EQ(requested, std::vector<std::string>{"TestScreen"});
}

TEST_F(UIScreenTest, AScreenDisabledAndEnabledAgainLeavesAndReentersTheStack) {
    TestScreen* first = Open(1);
    TestScreen* second = Open(2);
    ASSERT_TRUE(first && second);
    first->GetGameObject().SetActive(false);
    EXPECT_EQ(UIScreenLayout::Screens(), std::vector<IUIScreen*>{second});
    EXPECT_EQ(backButton->IndexOf(first), -1);
    first->GetGameObject().SetActive(true);
    EXPECT_EQ(first->Order(), 3) << "a new order on each enable";
    EXPECT_FLOAT_EQ(first->PlaneDistance(), 880);
    EXPECT_EQ(backButton->IndexOf(first), 1) << "now the newest handler";
}

TEST_F(UIScreenTest, ExcludedAndLockedScreensKeepTheirDesignerValues) {
    scenes["Excluded"] = ScreenScene("Excluded", "TestScreen", {{"_excludeFromLayout", true}});
    scenes["Excluded"]["objects"][0]["components"][0]["fields"] = {{"m_SortingOrder", 7},
                                                                   {"m_PlaneDistance", 42}};
    scenes["Locked"] = ScreenScene("Locked", "TestScreen", {{"_lockSortingOrder", true}});
    scenes["Locked"]["objects"][0]["components"][0]["fields"] = {{"m_SortingOrder", 50}};

    TestScreen::Show("Excluded", TestParameters{1});
    ASSERT_TRUE(RunUntil([] { return FindObjectOfType<TestScreen>() != nullptr; }));
    TestScreen* excluded = FindObjectOfType<TestScreen>();
    EXPECT_EQ(excluded->Order(), 7);
    EXPECT_FLOAT_EQ(excluded->PlaneDistance(), 42);
    EXPECT_TRUE(UIScreenLayout::Screens().empty());
    EXPECT_EQ(backButton->Count(), 0) << "never asked by the back button";

    TestScreen::Show("Locked", TestParameters{2});
    TestScreen* next = Open(3);
    ASSERT_NE(next, nullptr);
    TestScreen* locked = UIScreenLayout::FindScreen<TestScreen>();
    ASSERT_NE(locked, next);
    EXPECT_EQ(locked->Order(), 50);
    EXPECT_EQ(next->Order(), 51);
    EXPECT_FLOAT_EQ(next->PlaneDistance(), 400);
}

TEST_F(UIScreenTest, MissingDesignerPartsAreLoggedNotFatal) {
    scenes["Bare"] = {{"name", "Bare"},
                      {"objects", {{{"name", "BareRoot"}, {"components", {{{"type", "TestScreen"}}}}}}}};
    LogCapture log;
    TestScreen::Show("Bare", TestParameters{1});
    ASSERT_TRUE(RunUntil(
        [] { return FindObjectOfType<TestScreen>() && FindObjectOfType<TestScreen>()->loadedCount; }));
    TestScreen* screen = FindObjectOfType<TestScreen>();
    EXPECT_TRUE(log.Contains("BareRoot doesn't have root CanvasGroup! Please, fix!"));
    EXPECT_TRUE(screen->Interactable()) << "the flag is still stored";
    screen->ForceRebuildLayoutImmediate();
    EXPECT_TRUE(log.Contains("Failed to find canvas of screen 'TestScreen' in scene 'Bare'."));
}

TEST_F(UIScreenTest, ForceRebuildLayoutImmediateRebuildsTheCanvasAtOnce) {
    TestScreen* screen = Open(1);
    ASSERT_NE(screen, nullptr);
    const int before = LayoutRebuilder::RebuildCount();
    screen->ForceRebuildLayoutImmediate();
    EXPECT_GT(LayoutRebuilder::RebuildCount(), before);
}

TEST_F(UIScreenTest, AnErrorInOnLoadedLeavesTheScreenOpenAndClosable) {
    scenes["TestScreen"] = ScreenScene("TestScreen");
    LogCapture log;
    bool closed = false;
    // The flag is set by the enable step's observer before the load completes.
    SceneManager::SceneLoaded().Subscribe([](Scene& scene, LoadSceneMode) {
        for (const auto& root : scene.Roots())
            if (auto* screen = root->GetComponent<TestScreen>()) screen->failInOnLoaded = true;
    });
    TestScreen::Show(TestParameters{1}, [&](int) { closed = true; });
    ASSERT_TRUE(RunUntil(
        [] { return FindObjectOfType<TestScreen>() && FindObjectOfType<TestScreen>()->loadedCount; }));
    EXPECT_TRUE(log.Contains("broken screen"));
    TestScreen* screen = FindObjectOfType<TestScreen>();
    EXPECT_FALSE(screen->Interactable());
    screen->Finish(1);
    ASSERT_TRUE(RunUntil([&] { return closed; })) << "the handle and the result callback were attached";
}

TEST_F(UIScreenTest, WithoutAScreenManagerShowFails) {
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
    manager->Setup(nullptr, nullptr, nullptr, nullptr, nullptr, shadow);
    hud->SetActive(true);
    Time::SetTimeScale(0);

    bool transit = false;
    TestScreen::Show(TestParameters{9}, {}, true, [&] { transit = true; });
    Frames(13, 0.05f);  // 0.65 s
    EXPECT_FALSE(transit);
    EXPECT_TRUE(requested.empty()) << "nothing loads before the shadow has held";
    EXPECT_NEAR(shadow->FadeValue(), 1.0f, 1e-4f);
    Frames(2, 0.05f);  // 0.75 s
    EXPECT_TRUE(transit);
    ASSERT_TRUE(RunUntil(
        [] { return FindObjectOfType<TestScreen>() && FindObjectOfType<TestScreen>()->loadedCount; }));
    EXPECT_EQ(FindObjectOfType<TestScreen>()->loadedWith, 9);
    EXPECT_EQ(requested, std::vector<std::string>{"TestScreen"});
    EXPECT_TRUE(image->IsEnabled());
    Frames(12, 0.05f);  // 0.6 s: the fade out (0.55 s) is over
    EXPECT_NEAR(shadow->FadeValue(), 0.0f, 1e-4f);
    EXPECT_FALSE(image->IsEnabled());
}

TEST_F(UIScreenTest, WithoutAHudManagerShowWithTheShadowFailsAndLoadsNothing) {
    try {
        TestScreen::Show(TestParameters{1}, {}, true);
        ADD_FAILURE() << "no HUD manager: Show must fail";
    } catch (const app::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "Failed to create singleton instance of wf::ui::HudManager.");
    }
    Frames(3);
    EXPECT_TRUE(requested.empty());
}

}  // namespace
}  // namespace wf::ui::screentesting
