#pragma once
// Test support for screens: a stepped engine with an attached host that registers a recording haptic
// service and a user-input service with a plain back-button controller, the UI and screen components
// registered, a test screen class and the documents of its scenes.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/ServiceSingleton.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/ServiceContainer.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UiComponents.h"
#include "services/audio/AudioLibrary.h"
#include "services/haptics/IHapticService.h"
#include "services/haptics/testing/RecordingHapticService.h"
#include "ui/input/BackButtonController.h"
#include "ui/input/CommonUserInputService.h"
#include "ui/input/UserInputService.h"
#include "ui/screens/BuiltInScreenManager.h"
#include "ui/screens/RegisterScreenComponents.h"
#include "ui/screens/UIScreen.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::ui::screentesting {

using RecordingHaptics = services::testing::RecordingHapticService;

struct TestParameters {
    int value = 0;
};

// A screen that takes a number and gives a number back; Finish closes it from the test.
class TestScreen : public UIScreen<TestScreen, TestParameters, int> {
public:
    static constexpr std::string_view kTypeName = "Tests.Screens.TestScreen";

    int loadedWith = -1;
    int loadedCount = 0;
    bool failInOnLoaded = false;
    // Back-button answers: how many presses reached the screen.
    int backPresses = 0;

    void Finish(int result) { Close(result); }
    void FinishWithoutResult() { Close(); }
    void StartClosing() { ClosingStarted(); }
    void OnBackButtonPressed(IBackButtonPressedEventArgs& args) override {
        ++backPresses;
        UIScreen::OnBackButtonPressed(args);
    }

protected:
    void OnLoaded(TestParameters parameters) override {
        ++loadedCount;
        loadedWith = parameters.value;
        if (failInOnLoaded) throw std::runtime_error("broken screen");
        UIScreen::OnLoaded(parameters);
    }
};

// A second screen class, to see that screens are found by their own class.
class OtherScreen : public UIScreen<OtherScreen> {
public:
    static constexpr std::string_view kTypeName = "Tests.Screens.OtherScreen";
    void Finish() { Close(); }
};

// Forgets what the framework's statics hold (layout, service caches, the audio library, tweens).
inline void ResetScreenStatics() {
    UIScreenLayout::ResetForTests();
    app::ServiceSingleton<services::IHapticService>::ResetForTests();
    UserInputService::ResetForTests();
    app::AppHost::ResetForTests();
    services::AudioLibrary::ResetForTests();
    AudioClips::Clear();
    Tweening::Reset();
}

// The UI, screen and test screen component types for scene documents.
inline void RegisterTestScreenComponents() {
    RegisterUiComponents();
    RegisterScreenComponents();
    ComponentRegistry::Register<TestScreen>("TestScreen");
    ComponentRegistry::Register<OtherScreen>("OtherScreen");
}

// The services a screen reaches: the recording haptics and an input service with a plain back-button
// controller.
struct ScreenServices {
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::shared_ptr<CommonUserInputService> input = std::make_shared<CommonUserInputService>();
    std::shared_ptr<BackButtonController> backButton = std::make_shared<BackButtonController>();

    void RegisterIn(app::IServiceContainer& container) {
        app::CreateService<RecordingHaptics>(container, haptics)
            .BindTo<services::IHapticService>()
            .AsSingleton();
        input->SetBackButtonController(backButton);
        app::CreateService<CommonUserInputService>(container, input)
            .BindTo<IUserInputService>()
            .AsSingleton();
    }
};

// A screen scene: one root object with a canvas, a canvas group and the screen component, after
// `before` other root objects without it.
inline nlohmann::json ScreenScene(const std::string& name, const std::string& screenType = "TestScreen",
                                  nlohmann::json screenFields = nlohmann::json::object(), int before = 0) {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < before; ++i) objects.push_back({{"name", "Decor" + std::to_string(i)}});
    objects.push_back({{"name", name + "Root"},
                       {"components",
                        {{{"type", "Canvas"}},
                         {{"type", "CanvasGroup"}},
                         {{"type", screenType}, {"fields", std::move(screenFields)}}}}});
    return {{"name", name}, {"objects", objects}};
}

class ScreenFixture : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetScreenStatics();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        RegisterTestScreenComponents();
        host = app::AppHost::CreateDefault()->Build();
        app::AppHost::AttachAppHost(host);
        screenServices.RegisterIn(host->ServiceContainer());
        haptics = screenServices.haptics;
        input = screenServices.input;
        backButton = screenServices.backButton;
    }

    void TearDown() override {
        EngineTest::TearDown();
        ResetScreenStatics();
        Resources::Reset();
    }

    // Steps frames until the condition holds; false when it did not within the budget.
    template <class Condition>
    static bool RunUntil(Condition condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Engine::Tick();
        }
        return condition();
    }

    // Screens load their scenes from the sample content's screens bundle, through the built-in manager.
    void ServeBundledScreens() {
        std::ifstream file(wf::testing::DataRoot() / "content" / "bundles" / "screens.json");
        const nlohmann::json bundle = nlohmann::json::parse(file);
        for (const auto& scene : bundle["scenes"]) _bundledScenes[scene["name"].get<std::string>()] = scene;
        SceneManager::SetSceneSource([this](const std::string& name) -> std::optional<nlohmann::json> {
            auto found = _bundledScenes.find(name);
            if (found == _bundledScenes.end()) return std::nullopt;
            return found->second;
        });
        UIScreenLayout::SetScreenManager(std::make_shared<BuiltInScreenManager>());
    }

    std::shared_ptr<app::IAppHost> host;
    ScreenServices screenServices;
    std::shared_ptr<RecordingHaptics> haptics;
    std::shared_ptr<CommonUserInputService> input;
    std::shared_ptr<BackButtonController> backButton;

private:
    std::map<std::string, nlohmann::json> _bundledScenes;
};

}  // namespace wf::ui::screentesting
