// Closing a screen and the ways a screen fails to open: the result after the unload, the asset release,
// a scene without the screen component, a scene that fails to load and an error while loading.

#include "ui/screens/UIScreen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Find.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/tween/Tweening.h"
#include "ui/input/BackButtonController.h"
#include "ui/screens/UIScreenTestSupport.h"

namespace wf::ui::screentesting {
namespace {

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

// The opener hears the screen end at once, with the default result, and can turn back on what it turned
// off for the screen.
TEST_F(UIScreenTest, ASceneThatFailsToLoadIsLoggedAndEndsTheScreenWithTheDefaultResult) {
    LogCapture log;
    bool shown = false;
    std::vector<int> results;
    TestScreen::Show(
        "NoSuchScreen", TestParameters{1}, [&](int result) { results.push_back(result); }, false, {},
        [&](TestScreen&) { shown = true; });
    Frames(5);
    EXPECT_TRUE(log.Contains("NoSuchScreen"));
    EXPECT_FALSE(shown);
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_TRUE(UIScreenLayout::Screens().empty());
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

}  // namespace
}  // namespace wf::ui::screentesting
