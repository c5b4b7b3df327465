/*
 * Checks the user-input service at several levels: the touches controller that switches input
 * actions off and back on, the back button from a simulated press to a handler, the configure and
 * run steps against a container, and the loading of the back action's bindings. The tests share
 * process-wide state in InputSystem, NimboToolsAssets and Resources, so the fixture resets it
 * around each of them. Controllers come from the default run or from a config that carries the
 * test's own. A simulated press is followed by one frame before its effect is read.
 */
#include "ui/input/UserInputService.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/host/IAppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "engine/input/InputSystem.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "ui/input/CommonUserInputService.h"
#include "ui/input/InputSystemBackButtonController.h"
#include "ui/input/InputSystemTouchesController.h"
#include "ui/input/NimboToolsAssets.h"
#include "ui/input/UserInputServiceExtensions.h"

namespace wf::ui {
namespace {

using FakeHost = app::testing::ContainerOnlyHost;

class CountingHandler : public IBackButtonHandler {
public:
    void OnBackButtonPressed(IBackButtonPressedEventArgs& args) override {
        ++presses;
        BackButtonPressedEventArgsExtensions::Suppress(args);
    }
    int presses = 0;
};

// Resets on the way in as well as out, since the shared state outlives the fixture object. With
// the asset instance dropped in SetUp, the next Instance() call reads from the root set there and
// not from whatever an earlier test had loaded.
class UserInputServiceTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InputSystem::Reset();
        NimboToolsAssets::ResetForTests();
        Resources::SetRoot(testing::DataRoot() / "builtin");
    }
    void TearDown() override {
        NimboToolsAssets::ResetForTests();
        InputSystem::Reset();
        Resources::Reset();
        EngineTest::TearDown();
    }
    FakeHost host;
};

// Follows the remembered set: the first off stores Move and Fire, the second adds Map, and on
// enables those three. Chat is enabled after the last off, so no stored set holds it and it merely
// stays as it is. Idle was never enabled, so a restore that enabled all existing actions would
// fail here.
TEST_F(UserInputServiceTest, OffOffOnRestoresTheUnionAndLeavesActionsEnabledMeanwhileAlone) {
    InputAction move("Move"), fire("Fire"), map("Map"), chat("Chat"), idle("Idle");
    move.Enable();
    fire.Enable();
    InputSystemTouchesController touches;

    touches.SetIsEnabled(false);
    EXPECT_FALSE(touches.IsEnabled());
    EXPECT_TRUE(InputSystem::ListEnabledActions().empty());
    map.Enable();  // the game enables an action while input is off
    // A repeated off is not ignored: it sweeps up what was enabled since the first. The new sweep
    // has to be merged with the stored one, because replacing it would lose Move and Fire.
    touches.SetIsEnabled(false);
    EXPECT_FALSE(map.enabled());
    chat.Enable();  // enabled after the last switch-off: not remembered

    touches.SetIsEnabled(true);
    EXPECT_TRUE(move.enabled());
    EXPECT_TRUE(fire.enabled());
    EXPECT_TRUE(map.enabled());
    EXPECT_TRUE(chat.enabled()) << "an action enabled while input is off stays enabled";
    EXPECT_FALSE(idle.enabled());
    // The stored set is dropped by the restore, so a further on has nothing to enable again.
    EXPECT_FALSE(touches.InputActions().has_value());

    // On while on does nothing: an action the game switched off stays off.
    fire.Disable();
    touches.SetIsEnabled(true);
    EXPECT_FALSE(fire.enabled());
    EXPECT_TRUE(move.enabled());
}

TEST_F(UserInputServiceTest, AnActionDestroyedWhileInputIsOffIsSkippedOnTheWayBack) {
    InputAction stays("Stays");
    auto goes = std::make_unique<InputAction>("Goes");
    stays.Enable();
    goes->Enable();
    InputSystemTouchesController touches;
    touches.SetIsEnabled(false);
    // Goes was in the set stored by the off above. The restore must notice that the action no
    // longer exists, or it would enable it through a dead pointer.
    goes.reset();
    touches.SetIsEnabled(true);
    // Comparing the whole list, not just Stays, also catches a leftover entry for the destroyed
    // action.
    EXPECT_EQ(InputSystem::ListEnabledActions(), std::vector<InputAction*>{&stays});
}

// Takes the default service through its full path: bind, run with an empty config, resolve, then
// press. The two casts confirm that the empty config led to the default controllers.
TEST_F(UserInputServiceTest, SwitchingTheServiceOffSilencesTheBackButtonUntilItIsOnAgain) {
    ASSERT_TRUE(UserInputService::TryConfigureDefaultService(host));
    UserInputService::TryRunDefaultService(host, UserInputServiceConfig{});
    auto service = app::GetRequiredService<IUserInputService>(host.container);
    ASSERT_TRUE(dynamic_cast<InputSystemTouchesController*>(service->TouchesController()));
    ASSERT_TRUE(dynamic_cast<InputSystemBackButtonController*>(service->BackButtonController()));
    InputAction& back = NimboToolsAssets::Instance().BackButtonAction();
    EXPECT_EQ(back.Name(), "Back");
    EXPECT_TRUE(back.enabled());

    CountingHandler handler;
    UserInputServiceExtensions::AddBackButtonHandler(service, &handler);
    InputSystem::PressKey(Key::Escape);
    Frames(1);
    EXPECT_EQ(handler.presses, 1);

    service->SetIsEnabled(false);
    EXPECT_FALSE(back.enabled());
    EXPECT_FALSE(service->BackButtonController()->IsEnabled());
    EXPECT_FALSE(service->TouchesController()->IsEnabled());
    // Both bindings of the action are tried while input is off; if either were still live, the
    // count would rise to 2.
    InputSystem::PressKey(Key::Escape);
    InputSystem::PressControl("<Gamepad>/back");
    Frames(1);
    EXPECT_EQ(handler.presses, 1);

    // The handler is not added again here, so the next press can only be counted if its
    // registration survived the off and on.
    service->SetIsEnabled(true);
    InputSystem::PressControl("<Gamepad>/back");
    Frames(1);
    EXPECT_EQ(handler.presses, 2) << "the same stack gets presses again";

    UserInputServiceExtensions::RemoveBackButtonHandler(service, &handler);
    InputSystem::PressKey(Key::Escape);
    Frames(1);
    EXPECT_EQ(handler.presses, 2);
}

// A service that is not a CommonUserInputService, so the run step has nothing to run. Its null
// controllers take the extensions through their second check, the one after the null service.
class OwnUserInputService : public IUserInputService {
public:
    bool IsEnabled() const override { return enabled; }
    void SetIsEnabled(bool value) override { enabled = value; }
    ITouchesController* TouchesController() const override { return nullptr; }
    IBackButtonController* BackButtonController() const override { return nullptr; }
    bool enabled = true;
};

TEST_F(UserInputServiceTest, AHostsOwnServiceIsKeptAndNotRun) {
    auto own = std::make_shared<OwnUserInputService>();
    app::CreateService<OwnUserInputService>(host.container, own)
        .ExclusivelyBindTo<IUserInputService>()
        .AsSingleton();
    // The container already holds a service, so nothing may be bound over it; the pointer
    // comparison below shows that the very same object is still resolved.
    EXPECT_FALSE(UserInputService::TryConfigureDefaultService(host));
    UserInputService::TryRunDefaultService(host, UserInputServiceConfig{});
    EXPECT_EQ(app::GetRequiredService<IUserInputService>(host.container), own);
    EXPECT_TRUE(InputSystem::ListActions().empty()) << "no default controller was made";

    // Without a back-button controller the extensions do nothing, as they do for a missing service.
    CountingHandler handler;
    UserInputServiceExtensions::AddBackButtonHandler(own, &handler);
    UserInputServiceExtensions::AddBackButtonHandler(std::shared_ptr<IUserInputService>(), &handler);
    UserInputServiceExtensions::RemoveBackButtonHandler(std::shared_ptr<IUserInputService>(), &handler);
}

// Logs each call and not each change, so a repeated value shows up as a second entry.
class RecordingTouches : public ITouchesController {
public:
    bool IsEnabled() const override { return enabled; }
    void SetIsEnabled(bool value) override {
        log.push_back(value);
        enabled = value;
    }
    bool enabled = true;
    std::vector<bool> log;
};

TEST_F(UserInputServiceTest, ConfiguredControllersAreUsedAndBeforeRunOnlyTheFlagIsStored) {
    CommonUserInputService service;
    CountingHandler handler;
    UserInputServiceExtensions::AddBackButtonHandler(&service, &handler);
    service.SetIsEnabled(false);
    EXPECT_FALSE(service.IsEnabled());
    EXPECT_EQ(service.TouchesController(), nullptr);
    // Puts the stored flag back on, so the service is run in the enabled state.
    service.SetIsEnabled(true);

    UserInputServiceConfig config;
    auto touches = std::make_shared<RecordingTouches>();
    auto back = std::make_shared<BackButtonController>();
    config.SetTouchesController(touches);
    config.SetBackButtonController(back);
    service.Run(config);
    EXPECT_EQ(service.TouchesController(), touches.get());
    EXPECT_EQ(service.BackButtonController(), back.get());
    EXPECT_EQ(back->Count(), 0) << "the handler added before the run went nowhere";

    service.SetIsEnabled(false);
    service.SetIsEnabled(false);
    // Two entries also mean that the run added none of its own: the log holds exactly the two
    // calls above.
    EXPECT_EQ(touches->log, (std::vector<bool>{false, false})) << "no check whether the value changed";
    EXPECT_FALSE(back->IsEnabled());
    UserInputServiceExtensions::AddBackButtonHandler(&service, &handler);
    EXPECT_EQ(back->Count(), 1) << "registrations go on while input is off";
}

// First reads the bindings from the built-in asset, then walks a table of contents, each loaded
// from a root of its own. Unusable content gives the full defaults, while a list with one bad
// entry keeps its good ones: [3, "<Gamepad>/back"] yields just "<Gamepad>/back", still with an
// error logged.
TEST_F(UserInputServiceTest, TheBackActionsBindingsComeFromTheAssetOrFallBackWithAnError) {
    using Bindings = std::vector<std::string>;
    EXPECT_EQ(NimboToolsAssets::Instance().BackButtonAction().Bindings(),
              (Bindings{"<Keyboard>/escape", "<Gamepad>/back"}));

    struct Case {
        const char* name;
        const char* content;  // nullptr: no resource
        Bindings expected;
        bool logsError;
    };
    const Bindings defaults = NimboToolsAssets::DefaultBackButtonBindings();
    const Case cases[] = {
        {"designer bindings",
         R"({"BackButtonAction": {"Bindings": ["<Keyboard>/backspace"]}})",
         {"<Keyboard>/backspace"},
         false},
        {"missing", nullptr, defaults, true},
        {"not JSON", "{oops", defaults, true},
        {"no bindings list", R"({"BackButtonAction": {}})", defaults, true},
        {"a binding that is no text is dropped",
         R"({"BackButtonAction": {"Bindings": [3, "<Gamepad>/back"]}})",
         {"<Gamepad>/back"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so a file written for one cannot be found by the next;
        // for the missing case it stays empty.
        testing::TempDir dir;
        if (c.content) testing::WriteFile(dir / "NimboToolsAssets.json", c.content);
        Resources::SetRoot(dir.Path());
        // The instance loaded earlier must go, or Instance() would return it with its old bindings
        // and the new root would not be read.
        NimboToolsAssets::ResetForTests();
        // Has to exist before the Instance() call below, since loading the asset is what logs the
        // error.
        LogCapture log;
        EXPECT_EQ(NimboToolsAssets::Instance().BackButtonAction().Bindings(), c.expected);
        EXPECT_EQ(log.Contains("NimboToolsAssets"), c.logsError);
    }
}

}  // namespace
}  // namespace wf::ui
