// Screens whose scenes are content: shown and closed through the game's content service and through the
// framework's fallback manager over the engine's content system. The screen scenes are remote content,
// served over a loopback HTTP server: each is downloaded, verified and loaded before it opens.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/host/AppHostBuilderExtensions.h"
#include "content/service/AddressableService.h"
#include "content/service/AddressableServiceScreenManager.h"
#include "content/utilities/LoopbackContentFixture.h"
#include "engine/content/ContentCatalog.h"
#include "engine/content/ContentSystem.h"
#include "engine/scene/Find.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "ui/screens/AddressableScreenManager.h"
#include "ui/screens/ScreenTestFixture.h"

namespace wf::ui::screentesting {
namespace {

class UIScreenContentTest : public content::testing::LoopbackContentTest {
protected:
    void SetUp() override {
        LoopbackContentTest::SetUp();
        ResetScreenStatics();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        RegisterTestScreenComponents();
    }

    void TearDown() override {
        content::AddressableService::ResetForTests();
        ResetScreenStatics();
        Resources::Reset();
        LoopbackContentTest::TearDown();
    }

    // A remote bundle holding the screen scenes.
    void AddRemoteScreenBundle(const std::string& bundle, const std::vector<std::string>& screens) {
        nlohmann::json scenes = nlohmann::json::array();
        for (const auto& name : screens) scenes.push_back(ScreenScene(name));
        Files::CreateDirectories(Folder(true) / ContentCatalog::kBundlesFolder);
        Files::WriteAtomic(Folder(true) / BundlePath(bundle), nlohmann::json{{"scenes", scenes}}.dump());
    }

    // Bytes the content system still has to download for the key; -1 when it cannot tell.
    static std::int64_t MissingBytes(const std::string& key) {
        auto size = ContentSystem::GetDownloadSizeAsync(key);
        const bool known = size.IsDone() && size.Status() == ContentStatus::Succeeded;
        const std::int64_t bytes = known ? size.Result() : -1;
        ContentSystem::Release(size);
        return bytes;
    }

    // Runs a host with the content module and the screen services; the layout loads through the
    // manager the content module registered.
    void RunHost() {
        auto builder = app::AppHost::CreateDefault();
        content::AddressableServiceModuleExtensions::AddAddressableService(
            *builder, [](content::AddressableServiceConfig&) {});
        app::Run(*builder);
        ASSERT_TRUE(RunUntil([] {
            auto service = content::AddressableService::Instance();
            return service && service->IsReady();
        }));
        screenServices.RegisterIn(app::AppHost::ServiceContainer());
        auto manager = app::GetRequiredService<IUIScreenManager>(app::AppHost::ServiceContainer());
        ASSERT_NE(dynamic_cast<content::AddressableServiceScreenManager*>(manager.get()), nullptr);
        UIScreenLayout::SetScreenManager(manager);
    }

    static bool SceneLoaded(const std::string& name) { return SceneManager::GetSceneByName(name) != nullptr; }

    ScreenServices screenServices;
};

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

TEST_F(UIScreenContentTest, AScreenThatIsNotContentIsReportedAndNeverOpens) {
    AddBundle(true, "far", {"Unrelated"});
    StartContent();
    RunHost();
    LogCapture log;
    bool shown = false;
    TestScreen::Show(TestParameters{1}, {}, false, {}, [&](TestScreen&) { shown = true; });
    Frames(30);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(log.Contains("Failed to load the screen scene 'TestScreen'"));
}

// The framework's own fallback manager, straight over the engine's content system.
TEST_F(UIScreenContentTest, TheFallbackManagerLoadsAndUnloadsThroughTheContentSystem) {
    AddRemoteScreenBundle("screens", {"OtherScreen", "TestScreen"});
    StartContent();
    ASSERT_EQ(MissingBytes("TestScreen"), FileSize("screens"));
    auto host = app::AppHost::CreateDefault()->Build();
    app::AppHost::AttachAppHost(host);
    screenServices.RegisterIn(host->ServiceContainer());
    UIScreenLayout::SetScreenManager(std::make_shared<AddressableScreenManager>());

    std::vector<int> results;
    const auto before = ContentSystem::Diagnostics();
    TestScreen::Show(TestParameters{4}, [&](int result) { results.push_back(result); });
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
    auto load = manager->LoadAsync("NoSuchScreen", [&](std::shared_ptr<IUIScreenHandle>) { called = true; });
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_FALSE(called);
    bool unloaded = false;
    manager->Unload(std::make_shared<AddressableScreenManager::Handle>(ContentHandle<SceneInstance>()),
                    [&] { unloaded = true; });
    EXPECT_TRUE(unloaded) << "a handle that is no longer valid calls back at once";
}

}  // namespace
}  // namespace wf::ui::screentesting
