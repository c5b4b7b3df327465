// Screens whose scenes are content, shown and closed through the game's content service. The screen
// scenes are remote content, served over a loopback HTTP server: each is downloaded, verified and loaded
// before it opens. The framework's fallback manager is in UIScreenContentFallback_test.cpp; the fixture is
// UIScreenContentFixture.h.

#include <gtest/gtest.h>

#include <vector>

#include "content/service/AddressableService.h"
#include "engine/content/ContentSystem.h"
#include "engine/scene/Find.h"
#include "engine/system/Log.h"
#include "ui/screens/UIScreenContentFixture.h"

namespace wf::ui::screentesting {
namespace {

TEST_F(UIScreenContentTest, AScreenIsShownAndClosedThroughTheContentService) {
    AddRemoteScreenBundle("screens", {"TestScreen"});
    StartContent();
    RunHost();
    auto service = content::AddressableService::Instance();
    ASSERT_FALSE(service->IsDownloaded("TestScreen"));
    ASSERT_EQ(MissingBytes("TestScreen"), FileSize("screens")) << "the scene exists only remotely";
    const auto before = ContentSystem::Diagnostics();

    std::vector<int> results;
    bool shown = false;
    TestScreen::Show(
        TestParameters{11}, [&](int result) { results.push_back(result); }, false, {},
        [&](TestScreen&) { shown = true; });
    ASSERT_TRUE(RunUntil([&] { return shown; })) << "the scene was loaded as content and opened";
    TestScreen* screen = FindObjectOfType<TestScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->loadedWith, 11);
    EXPECT_EQ(screen->GetGameObject().GetScene()->Name(), "TestScreen");
    EXPECT_EQ(UIScreenLayout::Screens(), std::vector<IUIScreen*>{screen});
    EXPECT_EQ(screenServices.backButton->Count(), 1);
    EXPECT_EQ(screenServices.haptics->feedbacks.size(), 1u);
    EXPECT_GT(ContentSystem::Diagnostics().requests, before.requests) << "the bundle was fetched over HTTP";
    EXPECT_EQ(MissingBytes("TestScreen"), 0);
    EXPECT_TRUE(service->IsDownloaded("TestScreen"));

    const auto open = ContentSystem::Diagnostics();
    EXPECT_EQ(open.Live(), before.Live() + 1) << "the open screen holds its scene's load, nothing else";

    screen->Finish(8);
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<int>{8});
    EXPECT_FALSE(SceneLoaded("TestScreen")) << "the result arrives after the unload";
    EXPECT_TRUE(UIScreenLayout::Screens().empty());
    EXPECT_EQ(screenServices.backButton->Count(), 0);
    EXPECT_GT(ContentSystem::Diagnostics().released, open.released) << "closing released the scene's load";
    EXPECT_EQ(ContentSystem::Diagnostics().Live(), before.Live()) << "nor is the unload left live";
}

// A catalogue without the screen's scene: the failure is logged once, and the opener's result callback
// runs once with the default result, so that it can turn back on what it turned off.
TEST_F(UIScreenContentTest, AScreenThatIsNotContentIsReportedOnceAndEndsItsOpener) {
    AddBundle(true, "far", {"Unrelated"});
    StartContent();
    RunHost();
    LogCapture log;
    bool shown = false;
    std::vector<int> results;
    TestScreen::Show(
        TestParameters{1}, [&](int result) { results.push_back(result); }, false, {},
        [&](TestScreen&) { shown = true; });
    Frames(30);
    EXPECT_FALSE(shown);
    EXPECT_EQ(results, std::vector<int>{0});
    std::vector<std::string> errors;
    for (const LogRecord& record : log.Records())
        if (record.type == LogType::Error || record.type == LogType::Exception)
            errors.push_back(record.message);
    ASSERT_EQ(errors.size(), 1u) << "logged once";
    EXPECT_EQ(errors[0].rfind("Failed to load the screen scene 'TestScreen': ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("TestScreen", 40), std::string::npos) << "with the content service's reason";
}

}  // namespace
}  // namespace wf::ui::screentesting
