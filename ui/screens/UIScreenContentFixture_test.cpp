// The screen content tests' fixture (UIScreenContentFixture.h), compiled once; the tests are in
// UIScreenContent_test.cpp and UIScreenContentFallback_test.cpp.

#include "ui/screens/UIScreenContentFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/ServiceContainer.h"
#include "content/service/AddressableService.h"
#include "content/service/AddressableServiceScreenManager.h"
#include "engine/content/ContentCatalog.h"
#include "engine/content/ContentSystem.h"
#include "engine/scene/Scene.h"
#include "engine/system/Files.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::ui::screentesting {

UIScreenContentTest::UIScreenContentTest() = default;
UIScreenContentTest::~UIScreenContentTest() = default;

void UIScreenContentTest::SetUp() {
    // The base fixture is set up first and torn down last, so the screen statics and the resource
    // root change only while the loopback fixture is in place.
    LoopbackContentTest::SetUp();
    ResetScreenStatics();
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
}

void UIScreenContentTest::TearDown() {
    // The service is a static instance that would outlive the test, so it is dropped before the
    // base fixture goes.
    content::AddressableService::ResetForTests();
    ResetScreenStatics();
    Resources::Reset();
    LoopbackContentTest::TearDown();
}

void UIScreenContentTest::AddRemoteScreenBundle(const std::string& bundle,
                                                const std::vector<std::string>& screens) {
    nlohmann::json scenes = nlohmann::json::array();
    for (const auto& name : screens) scenes.push_back(ScreenScene(name));
    // The bundle is a JSON object whose "scenes" array holds one scene per name, in the order
    // given. The tests call this before StartContent.
    Files::CreateDirectories(Folder(true) / ContentCatalog::kBundlesFolder);
    Files::WriteAtomic(Folder(true) / BundlePath(bundle), nlohmann::json{{"scenes", scenes}}.dump());
}

std::int64_t UIScreenContentTest::MissingBytes(const std::string& key) {
    auto size = ContentSystem::GetDownloadSizeAsync(key);
    // The query is not waited for: one that is still pending counts as unknown, just like a failed
    // one, and gives -1. A result of 0 means nothing is left to download.
    const bool known = size.IsDone() && size.Status() == ContentStatus::Succeeded;
    const std::int64_t bytes = known ? size.Result() : -1;
    // Released after the result has been copied out, and on the failure path too, so that asking
    // for a size does not disturb the live-handle counts the tests compare.
    ContentSystem::Release(size);
    return bytes;
}

void UIScreenContentTest::RunHost() {
    auto builder = app::AppHost::CreateDefault();
    content::AddressableServiceModuleExtensions::AddAddressableService(
        *builder, [](content::AddressableServiceConfig&) {});
    app::Run(*builder);
    // The ASSERT macros return from the enclosing function, so this one has to be void. Nothing
    // below runs until the service exists and reports ready.
    ASSERT_TRUE(RunUntil([] {
        auto service = content::AddressableService::Instance();
        return service && service->IsReady();
    }));
    screenServices.RegisterIn(app::AppHost::ServiceContainer());
    auto manager = app::GetRequiredService<app::IUIScreenManager>(app::AppHost::ServiceContainer());
    // Makes sure the tests really go through the content service's manager and not some other
    // implementation of the interface.
    ASSERT_NE(dynamic_cast<content::AddressableServiceScreenManager*>(manager.get()), nullptr);
    UIScreenLayout::SetScreenManager(manager);
}

bool UIScreenContentTest::SceneLoaded(const std::string& name) {
    return SceneManager::GetSceneByName(name) != nullptr;
}

}  // namespace wf::ui::screentesting
