/*
 * Builds the world a screen test runs in and holds the one compiled copy of the test screens'
 * framework code. SetUp clears the statics, builds and attaches a host and registers the screen
 * services in it; TearDown takes the engine down and clears the statics again. ScreenScene writes
 * a scene document by hand, while ServeBundledScreens makes the scene manager serve those of the
 * sample content. The test screens expose closing to the tests, and TestScreen also records what
 * reaches it.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "app/core/ServiceSingleton.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/ServiceContainer.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "engine/tween/Tweening.h"
#include "services/audio/AudioLibrary.h"
#include "services/haptics/IHapticService.h"
#include "services/haptics/testing/RecordingHapticService.h"
#include "ui/input/BackButtonController.h"
#include "ui/input/CommonUserInputService.h"
#include "ui/input/UserInputService.h"
#include "ui/screens/BuiltInScreenManager.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::ui {
// These match the extern template declarations in the fixture header; without them the tests would
// not link.
template class UIScreen<screentesting::TestScreen, screentesting::TestParameters, int>;
template class UIScreen<screentesting::OtherScreen>;
}  // namespace wf::ui

namespace wf::ui::screentesting {

TestScreen::~TestScreen() = default;

void TestScreen::Finish(int result) {
    Close(result);
}
void TestScreen::FinishWithoutResult() {
    Close();
}
void TestScreen::StartClosing() {
    ClosingStarted();
}

void TestScreen::OnBackButtonPressed(IBackButtonPressedEventArgs& args) {
    // Counted first, so a press shows up whatever the base class does with it.
    ++backPresses;
    UIScreen::OnBackButtonPressed(args);
}

void TestScreen::OnLoaded(TestParameters parameters) {
    ++loadedCount;
    loadedWith = parameters.value;
    // Thrown after the count and the value are stored and before the base class runs, so a test
    // can still see that the load got here.
    if (failInOnLoaded) throw std::runtime_error("broken screen");
    UIScreen::OnLoaded(parameters);
}

OtherScreen::~OtherScreen() = default;

void OtherScreen::Finish() {
    Close();
}

void ResetScreenStatics() {
    UIScreenLayout::ResetForTests();
    app::ServiceSingleton<services::IHapticService>::ResetForTests();
    UserInputService::ResetForTests();
    app::AppHost::ResetForTests();
    services::AudioLibrary::ResetForTests();
    AudioClips::Clear();
    Tweening::Reset();
}

ScreenServices::ScreenServices()
    : haptics(std::make_shared<RecordingHaptics>()),
      input(std::make_shared<CommonUserInputService>()),
      backButton(std::make_shared<BackButtonController>()) {}

ScreenServices::~ScreenServices() = default;

void ScreenServices::RegisterIn(app::IServiceContainer& container) {
    app::CreateService<RecordingHaptics>(container, haptics).BindTo<services::IHapticService>().AsSingleton();
    input->SetBackButtonController(backButton);
    app::CreateService<CommonUserInputService>(container, input).BindTo<IUserInputService>().AsSingleton();
}

nlohmann::json ScreenScene(const std::string& name, const std::string& screenType,
                           nlohmann::json screenFields, int before) {
    nlohmann::json objects = nlohmann::json::array();
    // With before = 2 and the name Shop the roots are Decor0, Decor1 and ShopRoot, so the screen
    // is not on the first object.
    for (int i = 0; i < before; ++i) objects.push_back({{"name", "Decor" + std::to_string(i)}});
    objects.push_back({{"name", name + "Root"},
                       {"components",
                        {{{"type", "Canvas"}},
                         {{"type", "CanvasGroup"}},
                         {{"type", screenType}, {"fields", std::move(screenFields)}}}}});
    return {{"name", name}, {"objects", objects}};
}

ScreenFixture::ScreenFixture() = default;
ScreenFixture::~ScreenFixture() = default;

void ScreenFixture::SetUp() {
    EngineTest::SetUp();
    // Must come before the host is attached, because it also resets AppHost.
    ResetScreenStatics();
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    host = app::AppHost::CreateDefault()->Build();
    app::AppHost::AttachAppHost(host);
    screenServices.RegisterIn(host->ServiceContainer());
    haptics = screenServices.haptics;
    input = screenServices.input;
    backButton = screenServices.backButton;
}

void ScreenFixture::TearDown() {
    // The engine goes down first, while the statics its objects may use are still in place.
    EngineTest::TearDown();
    ResetScreenStatics();
    Resources::Reset();
}

namespace {

// Every scene of every bundle of the screens' group (a screen's scene may sit in a bundle of its own), read
// on the first call; the sample content does not change while the tests run.
std::shared_ptr<const std::map<std::string, nlohmann::json>> BundledScreenScenes() {
    static const std::shared_ptr<const std::map<std::string, nlohmann::json>> scenes = [] {
        auto read = std::make_shared<std::map<std::string, nlohmann::json>>();
        for (const auto& file :
             std::filesystem::directory_iterator(wf::testing::DataRoot() / "content" / "bundles")) {
            // Every entry of the directory is parsed, so a file that is not valid JSON throws
            // here, whatever its group.
            nlohmann::json bundle = nlohmann::json::parse(wf::testing::ReadFile(file.path()));
            if (bundle.value("group", "") != "Screens") continue;
            for (auto& scene : bundle["scenes"]) {
                // Copied out before the scene is moved; of two scenes with one name the one read
                // last stays.
                std::string name = scene["name"].get<std::string>();
                (*read)[std::move(name)] = std::move(scene);
            }
        }
        return read;
    }();
    return scenes;
}

}  // namespace

void ScreenFixture::ServeBundledScreens() {
    _bundledScenes = BundledScreenScenes();
    // The source shares ownership of the map, so it stays valid after the fixture is gone, and
    // each request gets its own copy of the document.
    SceneManager::SetSceneSource(
        [scenes = _bundledScenes](const std::string& name) -> std::optional<nlohmann::json> {
            auto found = scenes->find(name);
            if (found == scenes->end()) return std::nullopt;
            return found->second;
        });
    UIScreenLayout::SetScreenManager(std::make_shared<BuiltInScreenManager>());
}

}  // namespace wf::ui::screentesting

// These names are what a scene document's type field uses; TestScreen is also ScreenScene's
// default.
WF_COMPONENT(wf::ui::screentesting::TestScreen, "TestScreen");
WF_COMPONENT(wf::ui::screentesting::OtherScreen, "OtherScreen");
