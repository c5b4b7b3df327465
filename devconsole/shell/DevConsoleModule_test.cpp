/*
 * Runs the module inside a real host and checks when the log is captured, whether a console
 * appears, and which configuration and triggers it ends up with. Most of the tests add a module to
 * the fixture's builder, let RunHost build and run the host, and then look at the container, the
 * current log cache, the log or the configuration. ProbeConsole reports from inside the console's
 * initialisation through a global snapshot. The fixture resets the snapshot and the static host,
 * cache and input state, so one test's start-up does not leak into the next.
 */
#include "devconsole/shell/DevConsoleModule.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/ServiceContainer.h"
#include "devconsole/shell/ShellDevConsole.h"
#include "devconsole/shell/fps/FpsMeterOverlay.h"
#include "devconsole/shell/log/LogConsolePage.h"
#include "devconsole/shell/triggers/HotKeyTrigger.h"
#include "devconsole/shell/triggers/OverlayButtonTrigger.h"
#include "devconsole/shell/triggers/ThreeFingersTapTrigger.h"
#include "devconsole/shell/view/ConsoleView.h"
#include "devconsole/windows/AppDevConsole.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::devconsole {
namespace {

using namespace DevConsoleModuleExtension;

// What the cache held when the console's own set-up ran.
struct InitSnapshot {
    // Stays false when no console was initialised, which tells that case from one where the cache
    // was missing.
    bool ran = false;
    bool cacheCurrent = false;
    bool startUpMessageCaptured = false;
};
// Global because the container constructs the console, leaving the test no instance to hand a
// result object to beforehand.
InitSnapshot g_snapshot;

constexpr const char* kStartUpMessage = "storage is loading the save";

// Looks at the cache from OnInitialize because the module still holds its reference then; once
// RunConsole returns, that reference is gone and the cache can no longer be inspected.
class ProbeConsole : public DevConsole {
public:
    void OnInitialize(IDevConsoleDesigner&) override {
        g_snapshot.ran = true;
        std::shared_ptr<LogRecordsCache> cache = LogRecordsCache::Current();
        g_snapshot.cacheCurrent = cache != nullptr;
        if (!cache) return;
        LogRecord record;
        // Takes records out until the queue is empty, since other start-up lines may come before
        // the one looked for.
        while (cache->TryDequeue(record)) {
            if (record.Message == kStartUpMessage) g_snapshot.startUpMessageCaptured = true;
        }
    }
};

class DevConsoleModuleTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::AppHost::ResetForTests();
        LogRecordsCache::ResetForTests();
        InputSystem::Reset();
        g_snapshot = {};
        _builder = app::AppHost::CreateDefault();
        // A service of the Environment layer logging while it starts, as the storage service does.
        app::AddConfigureAction(
            *_builder, app::AppHostLayer::Environment, [](app::IAppHost&) { Debug::Log(kStartUpMessage); },
            "Test.LogsAtStartUp");
    }
    void TearDown() override {
        // The host goes first, while the engine that its services were built on is still up.
        _host.reset();
        app::AppHost::ResetForTests();
        LogRecordsCache::ResetForTests();
        EngineTest::TearDown();
    }

    // The host is built here and not in SetUp, so that each test can add its modules and actions
    // to the builder beforehand.
    void RunHost() {
        _host = _builder->Build();
        Task<void> run = _host->RunAsync({});
        // The frames give the host's run time to finish; the assertion below fails if it is still
        // pending or ended in an error.
        Frames(2);
        ASSERT_TRUE(run.IsCompletedSuccessfully());
    }

    // Null when no console is registered, which the tests of a false predicate rely on.
    std::shared_ptr<IDevConsole> Console() { return app::GetService<IDevConsole>(_host->ServiceContainer()); }

    std::shared_ptr<app::CommonAppHostBuilder> _builder;
    std::shared_ptr<app::IAppHost> _host;
};

TEST_F(DevConsoleModuleTest, AFalsePredicateLeavesNoConsoleAndCapturesNothing) {
    LogCapture log;
    // A lambda without parameters cannot be called with a configuration, so the overload taking a
    // predicate is chosen over the one taking a configure action.
    AddDevConsole<ProbeConsole>(*_builder, [] { return false; });
    RunHost();

    EXPECT_EQ(Console(), nullptr);
    EXPECT_FALSE(app::ContainsAbstraction<IDevConsole>(_host->ServiceContainer()));
    EXPECT_FALSE(g_snapshot.ran);
    EXPECT_EQ(LogRecordsCache::Current(), nullptr);
    // The message reached the ordinary log, so the start-up action did run and the missing cache
    // is not just a lack of anything to capture.
    EXPECT_TRUE(log.Contains(kStartUpMessage));
    // Binding the default triggers logs this line, as the test of the defaults expects, so its
    // absence stands for no trigger having been bound.
    EXPECT_FALSE(log.Contains("Touchscreen is not supported.")) << "no trigger may exist";
}

// The start-up message is logged on the Environment layer, after capture begins on Core and before
// the console is initialised on CommonServices. Finding it in the snapshot therefore shows that
// capture spans the layers between.
TEST_F(DevConsoleModuleTest, ATruePredicateCapturesFromCoreUntilTheConsoleIsInitialised) {
    LogCapture log;
    AddDevConsole<ProbeConsole>(*_builder, [] { return true; });
    RunHost();

    // The cast also proves that the container built the class given to AddDevConsole, not a plain
    // DevConsole.
    auto console = std::dynamic_pointer_cast<ProbeConsole>(Console());
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->IsInited());
    EXPECT_EQ(Console(), console) << "the console is a singleton";

    ASSERT_TRUE(g_snapshot.ran);
    EXPECT_TRUE(g_snapshot.cacheCurrent) << "capture must still run while the console initialises";
    EXPECT_TRUE(g_snapshot.startUpMessageCaptured) << "messages of earlier layers must be in the cache";

    // Without a log page nobody takes the capture over: it stops and nothing is kept.
    EXPECT_EQ(LogRecordsCache::Current(), nullptr);
}

// Follows one error from a start-up action through the cache to the page's visible rows, then logs
// another after start-up to show that the page's own reference keeps the cache current.
TEST_F(DevConsoleModuleTest, AnErrorOfTheHostsStartUpIsOnTheLogPageAndCaptureGoesOn) {
    LogCapture log;
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");  // the console's templates
    app::AddConfigureAction(
        *_builder, app::AppHostLayer::Environment,
        [](app::IAppHost&) { Debug::LogError("the save cannot be read"); }, "Test.FailsAtStartUp");
    // The shell's own console (a build without the game's tools has it): the log page and the meter.
    AddDevConsole<ShellDevConsole>(*_builder);
    RunHost();
    auto console = std::dynamic_pointer_cast<ShellDevConsole>(Console());
    ASSERT_NE(console, nullptr);
    ASSERT_NE(console->LogPage(), nullptr);
    // Comparing the whole list also rules out a second page or the same page added twice.
    EXPECT_EQ(console->Pages(), std::vector<IConsolePage*>{console->LogPage()});
    bool meter = false;
    for (IConsoleOverlayWidget* widget : console->View()->Overlay()->Widgets())
        meter = meter || dynamic_cast<FpsMeterOverlay*>(widget) != nullptr;
    EXPECT_TRUE(meter) << "the frame-rate meter is on the overlay";
    Frames(1);  // the pump runs on the view
    LogConsolePage* page = console->LogPage();

    std::vector<std::string> messages;
    // Inactive record views are left out, so the list holds just the messages the page is showing.
    for (LogRecordView* view : page->RecordViews())
        if (view->GetGameObject().ActiveSelf()) messages.push_back(view->Record().Message);
    EXPECT_EQ(messages, std::vector<std::string>{"the save cannot be read"}) << "errors only by default";
    EXPECT_EQ(page->ErrorsCount(), 1);
    // A lower bound, because the host may log plain lines of its own besides the fixture's
    // message.
    EXPECT_GE(page->InfoCount(), 1) << "the start-up's plain lines are counted, not shown";

    // The page holds its own reference: capture goes on after start-up.
    ASSERT_NE(LogRecordsCache::Current(), nullptr);
    Debug::LogError("later");
    Frames(1);
    // One error from start-up and one logged just now; the button's text is compared too, so the
    // new count must also have reached the screen.
    EXPECT_EQ(page->ErrorsCount(), 2);
    EXPECT_EQ(page->ErrorsButton()->BottomText(), "2");
    // Undoes the SetRoot call at the top of this test.
    Resources::Reset();
}

TEST_F(DevConsoleModuleTest, ThePredicateIsAskedOnceAndItsAnswerKept) {
    int asked = 0;
    bool answer = true;
    // The null configuration is replaced by a default one in the module's constructor. The lambda
    // captures by reference, so the test can count the calls and change the answer later.
    auto module = DevConsoleModule::Create<ProbeConsole>(nullptr, [&] {
        ++asked;
        return answer;
    });
    _builder->AddModule(module);
    EXPECT_EQ(asked, 0) << "adding the module must not ask";
    LogCapture log;
    RunHost();
    // A second call to the predicate would now return false, so the true from IsEnabled below has
    // to be the kept answer. During the run both configure steps needed it, yet the count is 1.
    answer = false;

    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(module->IsEnabled());
    EXPECT_TRUE(module->IsBinded());
    EXPECT_NE(Console(), nullptr);
}

TEST_F(DevConsoleModuleTest, AnEmptyTriggerListGetsTheThreeDefaultsInOrder) {
    // The test keeps its own pointer to the configuration because Init appends the default
    // triggers to that same object, where they can be read afterwards.
    auto config = std::make_shared<DevConsoleConfig>();
    LogCapture log;
    AddDevConsole<AppDevConsole>(*_builder, config);
    RunHost();

    // Stops the test on a wrong size, as the lines below index the first three entries.
    ASSERT_EQ(config->ConsoleTriggers.size(), 3u);
    auto hotKey = std::dynamic_pointer_cast<HotKeyTrigger>(config->ConsoleTriggers[0]);
    ASSERT_NE(hotKey, nullptr);
    EXPECT_EQ(hotKey->KeyCode(), Key::D);
    EXPECT_EQ(hotKey->Modifiers(), KeyModifiers::Ctrl);
    EXPECT_NE(std::dynamic_pointer_cast<ThreeFingersTapTrigger>(config->ConsoleTriggers[1]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<OverlayButtonTrigger>(config->ConsoleTriggers[2]), nullptr);
    EXPECT_TRUE(log.Contains("Touchscreen is not supported."));

    // The hot key's handler was bound and lives on a persistent object of its own.
    HotKeyInputHandler* handler = hotKey->InputHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->HasControl());
    EXPECT_EQ(handler->GetGameObject().GetScene(), SceneManager::DontDestroyOnLoadScene());
    EXPECT_EQ(handler->GetGameObject().Name(), "HotKeyInputHandler");
}

TEST_F(DevConsoleModuleTest, TriggersTheGameConfiguredAreBoundAsGiven) {
    // Records how often it was bound and to which console, and does nothing else, so the run does
    // not depend on input devices.
    struct CountingTrigger : IDevConsoleTrigger {
        int binds = 0;
        IDevConsole* console = nullptr;
        void BindToDevConsole(IDevConsoleDesigner&, IDevConsole& c) override {
            ++binds;
            console = &c;
        }
    };
    auto trigger = std::make_shared<CountingTrigger>();
    DevConsoleConfig* seen = nullptr;
    AddDevConsole<ProbeConsole>(
        *_builder,
        [&](DevConsoleConfig& config) {
            seen = &config;
            config.ConsoleTriggers.push_back(trigger);
        },
        [] { return true; });
    // Checked before RunHost, so the pointer can only have been set during the AddDevConsole call.
    EXPECT_NE(seen, nullptr) << "the configure action runs while the module is added";
    LogCapture log;
    RunHost();

    EXPECT_EQ(trigger->binds, 1);
    // Init passes the console itself to the trigger, so the address must equal that of the service
    // in the container.
    EXPECT_EQ(trigger->console, Console().get());
    EXPECT_FALSE(log.Contains("Touchscreen is not supported.")) << "no defaults beside a configured trigger";
}

// Every form of AddDevConsole: whether it keeps the configuration given and whether the predicate decides.
TEST_F(DevConsoleModuleTest, EveryFormAddsOneModuleWithItsConfigurationAndPredicate) {
    // Each entry takes the configuration and the predicate whether or not its form uses them,
    // which lets one loop drive all the forms; the two flags say which arguments should have an
    // effect.
    struct Case {
        const char* name;
        std::function<void(app::IAppHostBuilder&, std::shared_ptr<DevConsoleConfig>, DevConsolePredicate)>
            add;
        bool usesGivenConfig;
        bool usesPredicate;
    };
    const DevConsoleConfigure configure = [](DevConsoleConfig& c) { c.Canvas.SortingOrder = 42; };
    const std::vector<Case> cases = {
        {"none", [](auto& b, auto, auto) { AddDevConsole<ProbeConsole>(b); }, false, false},
        {"configure", [&](auto& b, auto, auto) { AddDevConsole<ProbeConsole>(b, configure); }, false, false},
        {"configure+predicate", [&](auto& b, auto, auto p) { AddDevConsole<ProbeConsole>(b, configure, p); },
         false, true},
        {"predicate", [](auto& b, auto, auto p) { AddDevConsole<ProbeConsole>(b, p); }, false, true},
        {"config", [](auto& b, auto c, auto) { AddDevConsole<ProbeConsole>(b, c); }, true, false},
        {"config+predicate", [](auto& b, auto c, auto p) { AddDevConsole<ProbeConsole>(b, c, p); }, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts with a fresh engine and host, so a console left by the form before
        // cannot be mistaken for this one's.
        Engine::Reset();
        Engine::Init();
        app::AppHost::ResetForTests();
        auto builder = app::AppHost::CreateDefault();
        auto given = std::make_shared<DevConsoleConfig>();
        // The predicate says false, so a form that honours it must yield no console and a form
        // that does not take it must yield one.
        c.add(*builder, given, [] { return false; });
        LogCapture log;
        auto host = builder->Build();
        Task<void> run = host->RunAsync({});
        Frames(2);
        ASSERT_TRUE(run.IsCompletedSuccessfully());

        bool exists = app::GetService<IDevConsole>(host->ServiceContainer()) != nullptr;
        EXPECT_EQ(exists, !c.usesPredicate);
        // A console that was initialised appended the default triggers to its configuration.
        EXPECT_EQ(given->ConsoleTriggers.size(), c.usesGivenConfig && !c.usesPredicate ? 3u : 0u);
    }
}

TEST_F(DevConsoleModuleTest, TheConfigureFormRunsTheActionOnANewConfiguration) {
    // Keeps the module it is given instead of running it, so the configuration can be read right
    // after AddDevConsole with no host involved.
    struct CapturingBuilder : app::IAppHostBuilder {
        std::shared_ptr<app::IAppHostModule> added;
        app::IAppHostBuilder& SetApplicationSplash(std::shared_ptr<app::IAppSplash>) override {
            return *this;
        }
        app::IAppHostBuilder& SetBootstrapLogger(std::shared_ptr<app::IBootstrapLogger>) override {
            return *this;
        }
        app::IAppHostBuilder& AddConfigureAction(std::shared_ptr<app::IAppHostAction>) override {
            return *this;
        }
        app::IAppHostBuilder& AddRunAction(std::shared_ptr<app::IAppHostAction>) override { return *this; }
        app::IAppHostBuilder& AddModule(std::shared_ptr<app::IAppHostModule> m) override {
            added = std::move(m);
            return *this;
        }
        std::shared_ptr<app::IAppHost> Build() override { return nullptr; }
    } builder;
    AddDevConsole<ProbeConsole>(builder, [](DevConsoleConfig& c) {
        // The defaults are checked inside the action because that is the moment before anything
        // has changed them.
        EXPECT_EQ(c.Canvas.SortingOrder, 10);
        EXPECT_TRUE(c.ConsoleTriggers.empty());
        EXPECT_TRUE(c.ShowFpsMonitor);
        EXPECT_TRUE(c.ShowConsoleButton);
        c.Canvas.SortingOrder = 42;
    });
    auto module = std::dynamic_pointer_cast<DevConsoleModule>(builder.added);
    ASSERT_NE(module, nullptr);
    // The value set in the action shows that the module holds the very configuration the action
    // was given, not another default one.
    EXPECT_EQ(module->Config()->Canvas.SortingOrder, 42);
}

}  // namespace
}  // namespace wf::devconsole
