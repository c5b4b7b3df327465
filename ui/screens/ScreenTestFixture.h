#pragma once
// Test support for screens: a stepped engine with an attached host that registers a recording haptic
// service and a user-input service with a plain back-button controller, the UI and screen components
// registered, a test screen class and the documents of its scenes. It is compiled once
// (ScreenTestFixtureTestSupport.cc), together with the test screens' framework code, rather than in
// every screen test. The services' own headers are included: the tests reach them through the fixture.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/testing/EngineFixture.h"
#include "services/haptics/testing/RecordingHapticService.h"
#include "ui/input/BackButtonController.h"
#include "ui/input/CommonUserInputService.h"
#include "ui/screens/UIScreen.h"

namespace wf::app {
class IAppHost;
class IServiceContainer;
}  // namespace wf::app

namespace wf::ui::screentesting {

using RecordingHaptics = services::testing::RecordingHapticService;

struct TestParameters {
    int value = 0;
};

// A screen that takes a number and gives a number back; Finish closes it from the test.
class TestScreen : public UIScreen<TestScreen, TestParameters, int> {
public:
    static constexpr std::string_view kTypeName = "Tests.Screens.TestScreen";

    ~TestScreen() override;

    int loadedWith = -1;
    int loadedCount = 0;
    bool failInOnLoaded = false;
    // Back-button answers: how many presses reached the screen.
    int backPresses = 0;

    void Finish(int result);
    void FinishWithoutResult();
    void StartClosing();
    void OnBackButtonPressed(IBackButtonPressedEventArgs& args) override;

protected:
    void OnLoaded(TestParameters parameters) override;
};

// A second screen class, to see that screens are found by their own class.
class OtherScreen : public UIScreen<OtherScreen> {
public:
    static constexpr std::string_view kTypeName = "Tests.Screens.OtherScreen";
    ~OtherScreen() override;
    void Finish();
};

}  // namespace wf::ui::screentesting

// The screen classes' framework code (Show, Close, the load callbacks, the vtables) is instantiated
// once, in ScreenTestFixtureTestSupport.cc; a debug build then calls it from the tests instead of
// compiling it in each of them.
namespace wf::ui {
extern template class UIScreen<screentesting::TestScreen, screentesting::TestParameters, int>;
extern template class UIScreen<screentesting::OtherScreen>;
}  // namespace wf::ui

namespace wf::ui::screentesting {

// Forgets what the framework's statics hold (layout, service caches, the audio library, tweens).
void ResetScreenStatics();

// The services a screen reaches: the recording haptics and an input service with a plain back-button
// controller.
struct ScreenServices {
    ScreenServices();
    ~ScreenServices();

    std::shared_ptr<RecordingHaptics> haptics;
    std::shared_ptr<CommonUserInputService> input;
    std::shared_ptr<BackButtonController> backButton;

    void RegisterIn(app::IServiceContainer& container);
};

// A screen scene: one root object with a canvas, a canvas group and the screen component, after
// `before` other root objects without it.
nlohmann::json ScreenScene(const std::string& name, const std::string& screenType = "TestScreen",
                           nlohmann::json screenFields = nlohmann::json::object(), int before = 0);

class ScreenFixture : public wf::testing::EngineTest {
protected:
    ScreenFixture();
    ~ScreenFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Steps frames until the condition holds; false when it did not within the budget.
    template <class Condition>
    static bool RunUntil(Condition condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Engine::Tick();
        }
        return condition();
    }

    // Screens load their scenes from the sample content's screen bundles, through the built-in manager.
    // The bundles are read once per test process: parsing them is most of a screen test's time.
    void ServeBundledScreens();

    std::shared_ptr<app::IAppHost> host;
    ScreenServices screenServices;
    std::shared_ptr<RecordingHaptics> haptics;
    std::shared_ptr<CommonUserInputService> input;
    std::shared_ptr<BackButtonController> backButton;

private:
    std::shared_ptr<const std::map<std::string, nlohmann::json>> _bundledScenes;
};

}  // namespace wf::ui::screentesting
