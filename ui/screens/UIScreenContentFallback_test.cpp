// Screens whose scenes are remote content, loaded and unloaded by the framework's fallback manager over
// the engine's content system; the fixture is UIScreenContentFixture.h.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "engine/content/ContentSystem.h"
#include "engine/scene/Find.h"
#include "engine/system/Log.h"
#include "ui/screens/AddressableScreenManager.h"
#include "ui/screens/UIScreenContentFixture.h"

namespace wf::ui::screentesting {
namespace {

// The framework's own fallback manager, straight over the engine's content system.
TEST_F(UIScreenContentTest, TheFallbackManagerLoadsAndUnloadsThroughTheContentSystem) {
    // Both scenes share one bundle, and the size check below expects the whole bundle file for a
    // single scene key: content is fetched by bundle, not by scene.
    AddRemoteScreenBundle("screens", {"OtherScreen", "TestScreen"});
    StartContent();
    ASSERT_EQ(MissingBytes("TestScreen"), FileSize("screens"));
    auto host = app::AppHost::CreateDefault()->Build();
    app::AppHost::AttachAppHost(host);
    // This host gets no content module, so the test registers the screen services and sets the
    // manager by hand, where RunHost would take the manager from the container.
    screenServices.RegisterIn(host->ServiceContainer());
    UIScreenLayout::SetScreenManager(std::make_shared<AddressableScreenManager>());

    std::vector<int> results;
    // Taken before Show, so that the comparison after closing counts just the handles this one
    // screen took.
    const auto before = ContentSystem::Diagnostics();
    TestScreen::Show(TestParameters{4}, [&](int result) { results.push_back(result); });
    // Finding the object is not enough: the loop also waits for loadedCount, since loadedWith is
    // read straight afterwards.
    ASSERT_TRUE(RunUntil(
        [] { return FindObjectOfType<TestScreen>() && FindObjectOfType<TestScreen>()->loadedCount; }));
    TestScreen* screen = FindObjectOfType<TestScreen>();
    EXPECT_EQ(screen->loadedWith, 4);
    EXPECT_EQ(MissingBytes("TestScreen"), 0) << "the remote bundle was downloaded and verified";
    screen->Finish(6);
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<int>{6});
    EXPECT_FALSE(SceneLoaded("TestScreen"));
    EXPECT_EQ(ContentSystem::Diagnostics().Live(), before.Live()) << "the load and the unload are released";

    LogCapture log;
    auto manager = std::make_shared<AddressableScreenManager>();
    bool called = false;
    // An unknown scene key ends the task as faulted without running the callback, so a caller has
    // to look at the task to learn of the failure.
    auto load =
        manager->LoadAsync("NoSuchScreen", [&](std::shared_ptr<app::IUIScreenHandle>) { called = true; });
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_FALSE(called);
    bool unloaded = false;
    // The handle wraps a default-constructed ContentHandle. No frame runs between this call and
    // the check, so the callback has to come from inside Unload.
    manager->Unload(std::make_shared<AddressableScreenManager::Handle>(ContentHandle<SceneInstance>()),
                    [&] { unloaded = true; });
    EXPECT_TRUE(unloaded) << "a handle that is no longer valid calls back at once";
}

}  // namespace
}  // namespace wf::ui::screentesting
