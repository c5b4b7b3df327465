/*
 * Covers a host's whole life: filling the builder, building, running the layers, and ending in
 * success, failure or cancellation. Most tests have their actions, modules and splash append to
 * one list of strings, so the order of execution can be compared as a whole, while LogCapture
 * shows what was written meanwhile. Actions that finish at once complete the run inside RunAsync;
 * those that suspend need frames or a completion source to move on. The attached host is
 * process-wide, so it is reset around each test and between cases that run several hosts.
 */
#include "app/host/AppHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/core/CommonBootstrapLogger.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/CommonAppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/host/TaskExtensions.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::app::hosttest {

// Contributes one run action in the default layer. The action captures this, so the module has to
// live until the run is over; the host holds its modules for that reason. The list belongs to the
// test and is only referenced.
class RecordingModule : public IAppHostModule {
public:
    RecordingModule(std::string tag, std::vector<std::string>& order) : _tag(std::move(tag)), _order(order) {}
    void AttachToAppHostBuilder(IAppHostBuilder& builder) override {
        AddRunAction(
            builder, [this](IAppHost&) { _order.push_back("module " + _tag); }, "RecordingModule.Run");
    }

private:
    std::string _tag;
    std::vector<std::string>& _order;
};

// Returns tasks that are already complete, so showing and hiding the splash adds its entries
// without making the run wait for a frame.
class RecordingSplash : public IAppSplash {
public:
    explicit RecordingSplash(std::vector<std::string>& order) : _order(order) {}
    Task<void> ShowAsync(CancellationToken) override {
        _order.push_back("show splash");
        return CompletedTask();
    }
    Task<void> HideAsync(CancellationToken) override {
        _order.push_back("hide splash");
        return CompletedTask();
    }

private:
    std::vector<std::string>& _order;
};

// The name is taken by value because the coroutine goes on after its caller has returned; the list
// is a reference and must still exist when the frames have passed.
Task<void> RecordAfterFrames(std::vector<std::string>& order, std::string name, int frames) {
    co_await YieldFrames(frames);
    order.push_back(name);
}

// Yields first, so the exception surfaces while the run is already waiting on the task and not
// during the call that created it.
Task<void> ThrowAfterAFrame() {
    co_await Yield();
    throw std::runtime_error("boom");
}

class AppHostTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AppHost::ResetForTests();
    }
    void TearDown() override {
        AppHost::ResetForTests();
        EngineTest::TearDown();
    }
    SyncHostCallable Record(std::string name) {
        return [this, name](IAppHost&) { order.push_back(name); };
    }
    // Makes layers from plain numbers, including those without a named enumerator such as 77 or 3.
    static AppHostLayer L(int value) { return static_cast<AppHostLayer>(value); }

    std::vector<std::string> order;
};

TEST_F(AppHostTest, LayersRunFromHighestToLowestWithConfigureActionsFirst) {
    LogCapture capture;
    auto builder = AppHost::CreateDefault();
    // The layers are added unsorted, and each run action before its configure action, so the
    // expected order cannot come from insertion order by accident.
    for (int layer : {10, 1000, 50, 20, 0, 5}) {
        auto name = std::to_string(layer);
        AddRunAction(*builder, L(layer), Record("run " + name), "run " + name);
        AddConfigureAction(*builder, L(layer), Record("configure " + name), "configure " + name);
    }
    // Within one layer and one kind, actions keep the order in which they were added, so this one
    // follows "configure 10".
    AddConfigureAction(*builder, Record("configure 10 again"), "second");  // CommonServices by default
    // Layer 77 has no configure action at all; the host skips that half of the layer and still
    // runs this one between 1000 and 50.
    AddRunAction(*builder, L(77), Record("run 77 only"), "lonely");

    auto host = builder->Build();
    // No action here suspends, so the task is already complete when RunAsync returns and no frame
    // is needed.
    Task<void> run = host->RunAsync({});
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(order,
              (std::vector<std::string>{"configure 1000", "run 1000", "run 77 only", "configure 50", "run 50",
                                        "configure 20", "run 20", "configure 10", "configure 10 again",
                                        "run 10", "configure 5", "run 5", "configure 0", "run 0"}));
    // With neither a start-up logger nor a splash nothing is written anywhere.
    EXPECT_TRUE(capture.Records().empty());
}

TEST_F(AppHostTest, AsynchronousActionHoldsUpEveryLaterActionAndLayer) {
    auto builder = AppHost::CreateDefault();
    TaskCompletionSource<void> download;
    AddConfigureAction(
        *builder, AppHostLayer::Environment,
        [&](IAppHost&, CancellationToken) {
            order.push_back("download started");
            return download.Task();
        },
        "download");
    AddRunAction(
        *builder, AppHostLayer::Environment,
        [&](IAppHost&, CancellationToken) { return RecordAfterFrames(order, "after three frames", 3); },
        "frames");
    AddRunAction(*builder, AppHostLayer::Application, Record("application"), "application");

    auto host = builder->Build();
    Task<void> run = host->RunAsync({});
    // Frames alone change nothing: the run is waiting for the download task, and the three-frame
    // action has not been started yet.
    Frames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"download started"}));
    // The three frames are counted from here. After two the list still has one entry; the third
    // adds "after three frames", and the synchronous application action follows in the same frame.
    download.SetResult();
    EXPECT_EQ(order.size(), 1u);
    Frames(2);
    EXPECT_EQ(order.size(), 1u);
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"download started", "after three frames", "application"}));
    EXPECT_TRUE(run.IsCompletedSuccessfully());
}

// An action can fail by throwing directly, by returning a task that has already failed, or by
// throwing after a suspension. The three must look the same from outside: same entries, same log
// output, logger stopped.
TEST_F(AppHostTest, FailingActionStopsTheRunWhereItIs) {
    struct Case {
        const char* name;
        std::function<void(IAppHostBuilder&)> addFailing;
    };
    const Case cases[] = {
        {"throws",
         [](IAppHostBuilder& b) {
             AddRunAction(
                 b, AppHostLayer::Environment, [](IAppHost&) { throw std::runtime_error("boom"); }, "fail");
         }},
        {"faulted task",
         [](IAppHostBuilder& b) {
             AddRunAction(
                 b, AppHostLayer::Environment,
                 [](IAppHost&, CancellationToken) {
                     return FromException(std::make_exception_ptr(std::runtime_error("boom")));
                 },
                 "fail");
         }},
        {"throws later",
         [](IAppHostBuilder& b) {
             AddRunAction(
                 b, AppHostLayer::Environment,
                 [](IAppHost&, CancellationToken) { return ThrowAfterAFrame(); }, "fail");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its host attached, and attaching a different one would be
        // refused.
        AppHost::ResetForTests();
        order.clear();
        LogCapture capture;
        auto logger = std::make_shared<CommonBootstrapLogger>();
        auto builder = AppHost::CreateDefault();
        builder->SetBootstrapLogger(logger);
        builder->SetApplicationSplash(std::make_shared<RecordingSplash>(order));
        AddConfigureAction(*builder, AppHostLayer::Environment, Record("before"), "before");
        c.addFailing(*builder);
        AddRunAction(*builder, AppHostLayer::Environment, Record("same layer"), "same layer");
        AddRunAction(*builder, AppHostLayer::CommonServices, Record("lower layer"), "lower layer");
        bool launched = false;
        // The launch action is called although the run fails. The frames that follow leave time
        // for the late exception and for the posted launch call.
        auto host = wf::app::Run(*builder, [&](IAppHost&) { launched = true; });
        Frames(3);

        // "before" is there because configure actions precede the run actions of their layer.
        // Neither the later action of the same layer nor the lower layer was reached.
        EXPECT_EQ(order, (std::vector<std::string>{"show splash", "before"}));  // the splash stays up
        EXPECT_TRUE(launched);
        EXPECT_FALSE(logger->IsRunning());
        auto errors = capture.Messages(LogType::Error);
        // The failure shows up in two log types: one Error whose text has the failing step
        // directly before the exception, and one Exception with the exception text alone.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("]: == Execute action fail [Layer: Environment]\n\nruntime_error: boom\n"),
                  std::string::npos)
            << errors[0];
        EXPECT_EQ(capture.Messages(LogType::Exception), (std::vector<std::string>{"runtime_error: boom"}));
    }
}

// The host looks at the token after an action has finished and does not interrupt one that is
// waiting, so the test cancels while "pending" is still open.
TEST_F(AppHostTest, CancelledRunEndsCancelledAfterTheRunningActionAndWritesNothing) {
    LogCapture capture;
    CancellationTokenSource source;
    TaskCompletionSource<void> pending;
    auto builder = AppHost::CreateDefault();
    AddRunAction(
        *builder, [&](IAppHost&, CancellationToken) { return pending.Task(); }, "pending");
    AddRunAction(*builder, Record("next"), "next");
    auto host = builder->Build();
    Task<void> run = host->RunAsync(source.Token());
    // This second task watches the run. It ends successfully even though the run is cancelled, and
    // it logs nothing, because cancellation is not reported as an error.
    Task<void> logged = ApplyTaskExceptionLogger(run);
    source.Cancel();
    EXPECT_FALSE(run.IsCompleted());  // noticed only once the running action completes
    // Completing the action lets the run continue within this call, reach its token check and end
    // before "next" starts.
    pending.SetResult();
    EXPECT_TRUE(run.IsCanceled());
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_TRUE(logged.IsCompletedSuccessfully());
    EXPECT_TRUE(capture.Records().empty());
}

// The three actions share the default layer, so their order shows when each was added. "module 1"
// comes before "caller" only because AddModule attaches the module immediately; attaching during
// Build would put it later.
TEST_F(AppHostTest, ModulesAttachWhenAddedAndTheSameObjectCannotBeAddedTwice) {
    auto builder = AppHost::CreateDefault();
    auto first = std::make_shared<RecordingModule>("1", order);
    builder->AddModule(first);
    AddRunAction(*builder, Record("caller"), "caller");
    builder->AddModule(std::make_shared<RecordingModule>("2", order));  // same class, another object
    // A null module is ignored: no exception and no action.
    builder->AddModule(nullptr);
    try {
        // Duplicates are recognised by object, not by class: the second RecordingModule above was
        // accepted, while this repeated pointer throws.
        builder->AddModule(first);
        FAIL() << "the module was added twice";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Module 'wf::app::hosttest::RecordingModule' already exists.");
    }
    builder->Build()->RunAsync({});
    EXPECT_EQ(order, (std::vector<std::string>{"module 1", "caller", "module 2"}));
}

TEST_F(AppHostTest, HostIsAttachedWhenItsRunStartsAndServesItselfFromItsContainer) {
    auto builder = AppHost::CreateDefault();
    TaskCompletionSource<void> hold;
    IAppHost* seenByAction = nullptr;
    // The open task keeps the run in progress, so the attached host can be examined before the run
    // ends.
    AddRunAction(
        *builder,
        [&](IAppHost& host, CancellationToken) {
            seenByAction = &host;
            return hold.Task();
        },
        "hold");
    auto host = builder->Build();
    // Building does not attach the host. Until a run starts there is no instance, and asking for
    // the container throws.
    EXPECT_EQ(AppHost::Instance(), nullptr);
    try {
        AppHost::ServiceContainer();
        FAIL() << "a container without a host";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), kNoHostAttachedMessage);
    }

    Task<void> run = host->RunAsync({});
    EXPECT_EQ(AppHost::Instance(), host.get());
    EXPECT_EQ(seenByAction, host.get());
    // Host and builder share one container, and the host can be resolved from it as a service.
    EXPECT_EQ(&AppHost::ServiceContainer(), &builder->ServiceContainer());
    EXPECT_EQ(GetRequiredService<IAppHost>(AppHost::ServiceContainer()).get(), host.get());
    EXPECT_NO_THROW(AppHost::AttachAppHost(host));  // the attached host again: nothing

    auto second = AppHost::CreateDefault()->Build();
    // The refusal is thrown inside the coroutine, so it arrives as a faulted task and RunAsync
    // itself does not throw. The first host stays attached.
    Task<void> secondRun = second->RunAsync({});
    ASSERT_TRUE(secondRun.IsFaulted());
    try {
        secondRun.Result();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Another application host is already attached.");
    }
    EXPECT_EQ(AppHost::Instance(), host.get());
    hold.SetResult();
    EXPECT_TRUE(run.IsCompletedSuccessfully());
}

TEST_F(AppHostTest, StartupLoggerRecordsEveryStepAndStopsWhenTheRunCompletes) {
    struct Case {
        bool autostop;
    };
    for (Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.autostop);
        AppHost::ResetForTests();
        order.clear();
        LogCapture capture;
        auto logger = std::make_shared<CommonBootstrapLogger>(BootstrapReportingMode::Summary, c.autostop);
        auto builder = AppHost::CreateDefault();
        builder->SetBootstrapLogger(logger);
        // Handing the logger to the builder starts it, which is how the module and action lines
        // below get recorded before Build.
        EXPECT_TRUE(logger->IsRunning());
        builder->SetApplicationSplash(std::make_shared<RecordingSplash>(order));
        builder->AddModule(std::make_shared<RecordingModule>("m", order));
        AddConfigureAction(*builder, AppHostLayer::Core, Record("console"), "DevConsole.Configure");
        AddRunAction(*builder, L(3), Record("three"), "Three.Run");
        builder->Build()->RunAsync({});
        // Core is above CommonServices, where the module's action lands by default, and
        // CommonServices is 10, which is above 3.
        EXPECT_EQ(order,
                  (std::vector<std::string>{"show splash", "console", "module m", "three", "hide splash"}));

        // The "Add" lines follow the order of the builder calls, the "Execute" lines the order of
        // the layers. Each entry is matched from "]: " onwards, whatever precedes it.
        const std::vector<std::string> lines{
            "]: Add module wf::app::hosttest::RecordingModule\n",
            "]: Add run action RecordingModule.Run\n",
            "]: Add configure action DevConsole.Configure\n",
            "]: Add run action Three.Run\n",
            "]: = AppHost Running Started\n",
            "]: == Show splash\n",
            "]: == Execute action DevConsole.Configure [Layer: Core]\n",
            "]: == Execute action RecordingModule.Run [Layer: CommonServices]\n",
            "]: == Execute action Three.Run [Layer: 3]\n",
            "]: == Hide splash\n",
            "]: = AppHost Running Complete\n",
        };
        // An autostopping logger has already written its summary as the first captured message;
        // the other is still running, so the text is read from it directly.
        std::string summary = c.autostop ? capture.Messages().at(0) : logger->SummaryText();
        std::size_t at = 0;
        for (const auto& line : lines) {
            std::size_t found = summary.find(line, at);
            ASSERT_NE(found, std::string::npos) << line << " in\n" << summary;
            // Searching on from the end of the last match proves the order of the lines, while
            // other text may stand between them.
            at = found + line.size();
        }
        EXPECT_EQ(logger->IsRunning(), !c.autostop);
        // The closing "Done" line belongs to stopping, so it is missing while the logger still
        // runs.
        EXPECT_EQ(summary.find("]: Done\n", at) != std::string::npos, c.autostop);
    }
}

TEST_F(AppHostTest, SettingTheLoggerAgainStopsTheStoredOneAsCanceled) {
    LogCapture capture;
    auto logger = std::make_shared<CommonBootstrapLogger>();
    auto builder = AppHost::CreateDefault();
    builder->SetBootstrapLogger(logger);
    // The stored logger is stopped before the new one is started, even when both are the same
    // object. It therefore reports one cancellation and is running again afterwards.
    builder->SetBootstrapLogger(logger);
    EXPECT_TRUE(logger->IsRunning());
    auto errors = capture.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\n\nOperationCanceledException: Logger canceled.\n"), std::string::npos)
        << errors[0];

    auto replacement = std::make_shared<CommonBootstrapLogger>();
    builder->SetBootstrapLogger(replacement);
    EXPECT_FALSE(logger->IsRunning());
    EXPECT_TRUE(replacement->IsRunning());
    // Null stops the stored logger and leaves the builder without one.
    builder->SetBootstrapLogger(nullptr);
    EXPECT_FALSE(replacement->IsRunning());
    EXPECT_EQ(builder->BootstrapLogger(), nullptr);
}

TEST_F(AppHostTest, RunReturnsAtOnceAndCallsTheLaunchActionOnTheMainThreadContext) {
    auto builder = AppHost::CreateDefault();
    AddRunAction(*builder, Record("only"), "only");
    IAppHost* launchedWith = nullptr;
    // The action has finished by the time Run returns, since nothing suspends; the launch action
    // has to wait for the next frame.
    auto host = wf::app::Run(*builder, [&](IAppHost& h) { launchedWith = &h; });
    EXPECT_EQ(order, (std::vector<std::string>{"only"}));
    EXPECT_EQ(launchedWith, nullptr);  // posted, not called inside Run
    Frames(1);
    EXPECT_EQ(launchedWith, host.get());
}

TEST_F(AppHostTest, ActionsNeedACallableAndShowTheirDisplayName) {
    // Both constructors have to reject a null callable when the action is created, before it can
    // reach a builder.
    for (auto make : std::vector<std::function<void()>>{
             [] { AppHostAction(nullptr, AppHostLayer::Default, "x"); },
             [] { AppHostActionAsync(nullptr, AppHostLayer::Default, "x"); }}) {
        try {
            make();
            FAIL() << "an action without a callable";
        } catch (const ArgumentNullException& e) {
            EXPECT_STREQ(e.what(), "Value cannot be null. (Parameter 'action')");
        }
    }
    AppHostAction action([](IAppHost&) {}, AppHostLayer::Core, "Storage.Configure");
    EXPECT_EQ(action.ToString(), "Storage.Configure");
    EXPECT_EQ(action.Layer(), AppHostLayer::Core);
    EXPECT_EQ(AppHostLayerName(AppHostLayer::Default), "CommonServices");
}

TEST(AppHostLayersCollectionTest, EnumeratesDistinctLayersHighestFirst) {
    AppHostLayersCollection layers;
    // 10 and 50 are added twice but listed once, and the negative value sorts below 0.
    for (int value : {10, 1000, 50, 10, -3, 20, 0, 50}) layers.Add(static_cast<AppHostLayer>(value));
    std::vector<int> seen;
    for (AppHostLayer layer : layers) seen.push_back(static_cast<int>(layer));
    EXPECT_EQ(seen, (std::vector<int>{1000, 50, 20, 10, 0, -3}));
    // Adding after an enumeration still keeps the order: 1000, 50, 30, 20 and so on, which puts 30
    // at index 2.
    layers.Add(static_cast<AppHostLayer>(30));
    EXPECT_EQ(static_cast<int>(layers.Layers()[2]), 30);

    AppHostActionsCollection actions;
    // A layer without actions gives null, not an empty list; the host relies on this to skip it.
    EXPECT_EQ(actions.GetActions(AppHostLayer::Core), nullptr);
}

TEST(AppCancellationTokenSourceTest, GlobalTokenIsOneTokenThatIsNotCancelled) {
    auto token = AppCancellationTokenSource::GlobalToken();
    // The token can be cancelled in principle but has not been, and asking again yields an equal
    // one.
    EXPECT_TRUE(token.CanBeCanceled());
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_EQ(token, AppCancellationTokenSource::GlobalToken());
}

}  // namespace wf::app::hosttest
