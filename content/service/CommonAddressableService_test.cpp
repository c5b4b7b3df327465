/*
 * Runs the service against small content bundles, embedded and remote, served on the local
 * machine, and checks its answers, its log, the progress sinks and the counters of the content
 * system. Those counters tell an answer the service remembered from one it had to ask the engine
 * for. A typical test adds bundles, starts the content system, fills the configuration, runs the
 * service, then pumps until a task completes before it reads the outcome. A scripted factory
 * stands in for real downloads where a failure must come without an error. The last tests cover
 * the key cache, the exception texts, and the service inside a running host.
 */
#include "content/service/CommonAddressableService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "content/service/AddressableService.h"
#include "content/service/AddressableServiceScreenManager.h"
#include "content/service/AssetNotAvailableException.h"
#include "content/service/DownloadedAssetsCache.h"
#include "content/utilities/AddressableUtils.h"
#include "content/utilities/LoopbackContentFixture.h"
#include "engine/content/ContentTestServer.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"

namespace wf::content {
namespace {

// Keeps message texts in the order they arrive and drops their level, so a test can compare the
// whole list or pick a line by its index.
struct RecordingLogger : app::ILogger {
    std::vector<std::string> lines;
    void Log(app::LogLevel, const std::string& message) override { lines.push_back(message); }
};

// An operation that ends as it is told, without touching the content system.
struct ScriptedOperation : IOperation {
    // The defaults script the awkward case: the run ends as Failed while the error stays null.
    OperationStatus outcome = OperationStatus::Failed;
    std::exception_ptr error;
    OperationStatus status = OperationStatus::None;
    std::optional<std::string> tag;
    std::shared_ptr<IOperationProgress> progress;
    int runs = 0;
    const std::optional<std::string>& Tag() const override { return tag; }
    OperationStatus Status() const override { return status; }
    const std::shared_ptr<IOperationProgress>& Progress() const override { return progress; }
    // An error set in advance stays hidden until a run has ended as Failed, so reading it too
    // early gives null.
    std::exception_ptr Exception() const override {
        return status == OperationStatus::Failed ? error : nullptr;
    }
    // The failure is not thrown: the task completes normally and the outcome shows in Status
    // alone, so a caller that merely awaits it would take a failed run for a success.
    Task<void> RunAsync(CancellationToken) override {
        ++runs;
        status = outcome;
        co_return;
    }
};

struct ScriptedFactory : IOperationsFactory {
    // The same operation is handed out at each request until a test replaces it, so its run count
    // adds up over several downloads and its status is left over from the last run.
    std::shared_ptr<ScriptedOperation> next = std::make_shared<ScriptedOperation>();
    // The four overloads below end here; the key and the tag are dropped, since the outcome is
    // scripted and does not depend on what is asked for.
    std::shared_ptr<IOperation> Make(std::shared_ptr<IOperationProgress> progress) {
        next->progress = std::move(progress);
        return next;
    }
    std::shared_ptr<IOperation> CreateDownloadOperation(const ContentKey&, std::optional<std::string>,
                                                        std::shared_ptr<IOperationProgress> p) override {
        return Make(std::move(p));
    }
    std::shared_ptr<IOperation> CreateDownloadOperation(const std::string&, std::optional<std::string>,
                                                        std::shared_ptr<IOperationProgress> p) override {
        return Make(std::move(p));
    }
    std::shared_ptr<IOperation> CreateDownloadOperation(const std::vector<std::string>&,
                                                        std::optional<std::string>,
                                                        std::shared_ptr<IOperationProgress> p) override {
        return Make(std::move(p));
    }
    std::shared_ptr<IOperation> CreateDownloadOperation(const AssetReference&, std::optional<std::string>,
                                                        std::shared_ptr<IOperationProgress> p) override {
        return Make(std::move(p));
    }
};

// Gives a marker text for a task that did not fail, so a comparison with an expected message fails
// readably and ErrorMessage is not given a null exception.
template <class T>
std::string FailureOf(const Task<T>& task) {
    return task.IsFaulted() ? wf::testing::ErrorMessage(task.Exception()) : std::string("<not faulted>");
}

class AddressableServiceTest : public testing::LoopbackContentTest {
protected:
    void SetUp() override {
        LoopbackContentTest::SetUp();
        // The logger joins the configuration before the test body starts, so lines logged from
        // Configure onwards are recorded.
        logger = std::make_shared<RecordingLogger>();
        config.Loggers.push_back(logger);
    }
    void TearDown() override {
        Resources::Reset();  // a test reads the built-in registry
        LoopbackContentTest::TearDown();
    }

    // Embedded "local" bundle with a scene-free data entry, a remote "far" bundle.
    void StartWithContent() {
        AddBundle(false, "local", {"HeldKey"});
        AddBundle(true, "far", {"FarKey"}, 2000);
        StartContent();
    }

    // Settings in config must be complete before this call. The ASSERT macros here return from
    // this helper, not from the test that calls it, so after a failure the test body still goes
    // on. A content system that cannot initialise does not fault the run.
    void RunService() {
        service.Configure(config);
        auto run = service.RunAsync(config, {});
        ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }));
        ASSERT_FALSE(run.IsFaulted()) << FailureOf(run);
    }

    // Completion includes failure: a true result says the task has ended, so callers still check
    // IsFaulted before they use the result.
    template <class T>
    bool Finish(const Task<T>& task) {
        return RunUntil([&] { return task.IsCompleted(); });
    }

    std::shared_ptr<RecordingLogger> logger;
    AddressableServiceConfig config;
    CommonAddressableService_Runtime service;
};

TEST_F(AddressableServiceTest, ADisabledServiceIsReadyAnswersNoAndRefusesDownloads) {
    config.Enabled = false;
    RunService();
    // The exact list also proves that no initialisation line comes between the two.
    EXPECT_EQ(logger->lines, (std::vector<std::string>{"Service configured.", "Service ready."}));
    EXPECT_TRUE(service.IsReady());
    EXPECT_FALSE(service.IsEnabled());
    EXPECT_FALSE(service.IsDownloaded("HeldKey"));
    // A disabled service answers -1, which cannot be confused with 0, the size when nothing is
    // left to download.
    EXPECT_EQ(service.GetDownloadSize("HeldKey"), -1);
    EXPECT_FALSE(service.IsReachable("HeldKey"));
    EXPECT_FALSE(service.IsGroupReachable("NoSuchGroup"));
    auto download = service.DownloadAsync("HeldKey");
    ASSERT_TRUE(Finish(download));
    EXPECT_EQ(FailureOf(download), kServiceNotEnabled);
    auto tryDownload = service.TryDownloadAsync("HeldKey");
    ASSERT_TRUE(Finish(tryDownload));
    // The Try form faults here as well; its false result is for a download that was attempted and
    // failed.
    EXPECT_EQ(FailureOf(tryDownload), kServiceNotEnabled);
    EXPECT_EQ(ContentSystem::Diagnostics().started, 0u)
        << "a disabled service never touches the content system";
}

TEST_F(AddressableServiceTest, BeforeTheRunEndsGatedOperationsAreRefused) {
    StartWithContent();
    // Configured but not run, so the service is not ready. The synchronous queries and
    // GetDownloadSizeAsync throw at the call, while IsDownloadedAsync and LoadSceneAsync hand back
    // a task that has already faulted.
    service.Configure(config);
    EXPECT_FALSE(service.IsReady());
    EXPECT_THROW(service.IsDownloaded("HeldKey"), app::InvalidOperationException);
    EXPECT_THROW(service.GetDownloadSize("HeldKey"), app::InvalidOperationException);
    EXPECT_THROW(service.GetDownloadSizeAsync("HeldKey"), app::InvalidOperationException);  // at the call
    EXPECT_THROW(service.IsAssetExists("HeldKey"), app::InvalidOperationException);
    auto asyncTest = service.IsDownloadedAsync("HeldKey");
    ASSERT_TRUE(asyncTest.IsCompleted());
    EXPECT_EQ(FailureOf(asyncTest), kServiceNotReady);
    auto load = service.LoadSceneAsync("HeldKey");
    // Read without pumping first: had the load not faulted at once, the marker text would come
    // back and the comparison would fail.
    EXPECT_EQ(FailureOf(load), kServiceNotReady);
}

TEST_F(AddressableServiceTest, AFailedInitialisationIsLoggedAndRefusesDownloadsWithItsCause) {
    ContentSettings settings;
    // A folder that does not exist makes the initialisation fail, and the service has to become
    // ready all the same.
    settings.embeddedFolder = Folder(false) / "missing";
    ContentSystem::Configure(settings);
    // Switched on so that the line count below means something: with updates off, a missing
    // catalogue line would prove nothing.
    config.PerformCatalogUpdates = true;
    RunService();
    EXPECT_TRUE(service.IsReady());
    EXPECT_FALSE(service.IsEnabled());
    ASSERT_EQ(logger->lines.size(), 4u);  // configured, initialising, the failure, ready: no catalogue check
    EXPECT_NE(logger->lines[2].find("failed to initialize"), std::string::npos);
    EXPECT_NE(logger->lines[2].find('\n'), std::string::npos);
    auto download = service.DownloadAsync("HeldKey");
    ASSERT_TRUE(Finish(download));
    // This has to be an ASSERT, because rethrowing a null exception pointer is undefined
    // behaviour. An exception of another type passes the catch below and is reported by the test
    // framework as a failure.
    ASSERT_TRUE(download.IsFaulted());
    try {
        std::rethrow_exception(download.Exception());
    } catch (const AddressableNotInitializedException& e) {
        EXPECT_STREQ(e.what(), kAddressableNotInitialized);
        EXPECT_TRUE(e.InnerException() != nullptr);
    }
}

TEST_F(AddressableServiceTest, QueriesAnswerFromTheEngineAndRememberDownloadedKeys) {
    StartWithContent();
    RunService();
    EXPECT_TRUE(service.IsEnabled());
    EXPECT_TRUE(service.IsAssetExists("FarKey"));
    EXPECT_FALSE(service.IsAssetExists("Nope"));
    EXPECT_FALSE(service.IsDownloaded("FarKey"));
    EXPECT_EQ(service.GetDownloadSize("FarKey"), FileSize("far"));

    // The counter of started operations is read around two equal queries: the first must raise it,
    // the second must leave it as it was.
    const auto startedBefore = ContentSystem::Diagnostics().started;
    EXPECT_TRUE(service.IsDownloaded("HeldKey"));
    const auto startedAfterFirst = ContentSystem::Diagnostics().started;
    EXPECT_GT(startedAfterFirst, startedBefore);
    EXPECT_TRUE(service.IsDownloaded("HeldKey"));
    EXPECT_EQ(ContentSystem::Diagnostics().started, startedAfterFirst)
        << "the second answer comes from the cache";

    // With the network gone, the embedded key stays reachable and the remote one does not. The
    // same service then answers yes for the remote key once the network is back, so a negative
    // reachability answer is not remembered.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_TRUE(service.IsReachable("HeldKey"));
    EXPECT_FALSE(service.IsReachable("FarKey"));
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(service.IsReachable("FarKey"));
}

TEST_F(AddressableServiceTest, ASuccessfulDownloadIsCachedAndDrivesTheSink) {
    StartWithContent();
    RunService();
    auto sink = std::make_shared<OperationProgress>();
    auto download = service.DownloadAsync("FarKey", DownloadOptions{"far", sink, nullptr, std::nullopt});
    ASSERT_TRUE(Finish(download));
    ASSERT_FALSE(download.IsFaulted()) << FailureOf(download);
    EXPECT_EQ(sink->Stage(), OperationStage::Downloading);
    EXPECT_EQ(sink->Status(), OperationStatus::Succeeded);
    // Read after the download has ended, so an unchanged counter shows that the download itself
    // stored the key and the query had no need of the engine.
    const auto started = ContentSystem::Diagnostics().started;
    EXPECT_TRUE(service.IsDownloaded("FarKey"));
    EXPECT_EQ(ContentSystem::Diagnostics().started, started);
}

TEST_F(AddressableServiceTest, ADownloadThatFailedWithoutAnErrorStillFails) {
    StartWithContent();
    // The factory's first operation ends as Failed with a null error, so the service has to supply
    // a failure of its own.
    auto factory = std::make_shared<ScriptedFactory>();
    config.OperationsFactory = factory;
    RunService();
    auto download = service.DownloadAsync("FarKey");
    ASSERT_TRUE(Finish(download));
    EXPECT_TRUE(download.IsFaulted()) << "an unsuccessful download must not complete as success";
    // Neither the call nor the configuration gives a policy, and the operation is run once,
    // without a retry.
    EXPECT_EQ(factory->next->runs, 1);
    auto tried = service.TryDownloadAsync("FarKey");
    ASSERT_TRUE(Finish(tried));
    EXPECT_FALSE(tried.Result());
    // A failed download must not enter the key cache, or later loads would skip the download they
    // need.
    EXPECT_FALSE(service.IsDownloaded("FarKey"));

    // A fresh operation is needed because the first one has already ended. This one carries an
    // error, which must reach the caller with its own text.
    factory->next = std::make_shared<ScriptedOperation>();
    factory->next->error = std::make_exception_ptr(std::runtime_error("network gone"));
    auto withError = service.DownloadAsync("FarKey");
    ASSERT_TRUE(Finish(withError));
    EXPECT_EQ(FailureOf(withError), "network gone");
}

TEST_F(AddressableServiceTest, LoadsThatMayNotDownloadNameTheMissingKey) {
    StartWithContent();
    RunService();
    auto sink = std::make_shared<OperationProgress>();
    SceneLoadOptions options;
    options.allowDownloading = false;
    options.progress = sink;
    auto load = service.LoadSceneAsync("FarKey", options);
    ASSERT_TRUE(Finish(load));
    EXPECT_EQ(FailureOf(load), "Scene not downloaded.\nKey: FarKey");
    // The refusal comes before any stage begins, so a sink shared with other work keeps the status
    // it had.
    EXPECT_EQ(sink->Status(), OperationStatus::None) << "the sink is untouched";

    LoadOptions assetOptions;
    assetOptions.allowDownloading = false;
    auto asset = service.LoadAssetAsync("FarKey", assetOptions);
    ASSERT_TRUE(Finish(asset));
    EXPECT_EQ(FailureOf(asset), "Asset not downloaded.\nKey: FarKey");
}

TEST_F(AddressableServiceTest, ALoadDownloadsFirstThenLoadsOnTheSameSink) {
    StartWithContent();
    RunService();
    auto sink = std::make_shared<OperationProgress>();
    LoadOptions options;
    options.progress = sink;
    auto load = service.LoadAssetAsync("FarKey", options);
    ASSERT_TRUE(Finish(load));
    ASSERT_FALSE(load.IsFaulted()) << FailureOf(load);
    ContentHandle<ContentAssetPtr> handle = load.Result();
    EXPECT_EQ(handle.Status(), ContentStatus::Succeeded);
    // Download and load report to one sink in turn. The stage shows the load came last, while the
    // total size below was written by the download and must survive the change of stage.
    EXPECT_EQ(sink->Stage(), OperationStage::Loading);
    EXPECT_EQ(sink->Status(), OperationStatus::Succeeded);
    EXPECT_EQ(sink->TotalSize(), FileSize("far")) << "the download's sizes are kept by the load";
    service.ReleaseOperationHandle(handle);
    EXPECT_FALSE(handle.IsValid());
    service.ReleaseOperationHandle(handle);  // not valid any more: nothing happens
    // A count of 0 shows that the service stopped the second release itself instead of passing a
    // dead handle to the engine.
    EXPECT_EQ(ContentSystem::Diagnostics().invalidReleases, 0u);
}

TEST_F(AddressableServiceTest, AnEngineLoadThatEndsFailedIsReportedAsFailedOnTheSink) {
    AddBundle(false, "local", {"HeldKey"});
    StartContent();
    // The bundle changes after the catalogue was written: the engine's load fails its handle.
    AddBundle(false, "local", {"HeldKey", "Other"});
    RunService();
    auto sink = std::make_shared<OperationProgress>();
    LoadOptions options;
    options.progress = sink;
    auto load = service.LoadAssetAsync("HeldKey", options);
    ASSERT_TRUE(Finish(load));
    // The task succeeds although the load failed: the failure lives in the handle and on the sink,
    // so callers must look at the handle's status and still release it.
    ASSERT_FALSE(load.IsFaulted());
    ContentHandle<ContentAssetPtr> handle = load.Result();
    EXPECT_EQ(handle.Status(), ContentStatus::Failed);
    EXPECT_EQ(sink->Stage(), OperationStage::Loading);
    EXPECT_EQ(sink->Status(), OperationStatus::Failed);
    EXPECT_TRUE(sink->Exception() != nullptr);
    EXPECT_THROW(service.ReleaseOperationHandle(handle), std::exception);
    EXPECT_FALSE(handle.IsValid()) << "released before its failure is raised";
}

// The configuration's remote content address is what the content system initialises with.
TEST_F(AddressableServiceTest, TheConfiguredRemoteContentIsWhereTheContentSystemLooks) {
    AddBundle(false, "local", {"HeldKey"});
    AddBundle(true, "far", {"FarKey"});
    // StartContent is not called here, so the service's own run does the initialising and can
    // still hand over the remote address.
    ConfigureContent(false);
    config.RemoteContentUrl = ServerUrl();
    RunService();
    EXPECT_EQ(ContentSystem::Settings().remoteUrl, ServerUrl());
    EXPECT_TRUE(service.IsAssetExists("FarKey"));
    EXPECT_TRUE(service.IsAssetExists("HeldKey"));

    // Initialised before the service: the catalogues in use stay, and the log says so.
    AddressableServiceConfig late;
    auto lateLogger = std::make_shared<RecordingLogger>();
    late.Loggers.push_back(lateLogger);
    late.RemoteContentUrl = "http://127.0.0.1:9";
    CommonAddressableService_Runtime second;
    second.Configure(late);
    auto run = second.RunAsync(late, {});
    ASSERT_TRUE(Finish(run));
    EXPECT_EQ(ContentSystem::Settings().remoteUrl, ServerUrl());
    EXPECT_TRUE(std::any_of(lateLogger->lines.begin(), lateLogger->lines.end(), [](const std::string& line) {
        return line.find("'http://127.0.0.1:9' is not used") != std::string::npos;
    }));
}

// The load stage reports its own progress to the sink, whatever the key form, and ends at 1.
TEST_F(AddressableServiceTest, EveryLoadFormEndsItsLoadStageAtOne) {
    AddBundle(false, "local", {"HeldKey"});
    // The scene file has to be in the folder before StartContent, since a bundle changed after
    // that no longer agrees with the catalogue.
    Files::WriteAtomic(Folder(false) / ContentCatalog::kBundlesFolder / "scenes.json",
                       nlohmann::json({{"scenes", {wf::testing::SceneDoc("HeldScene", {"Ground"})}}}).dump());
    StartContent();
    RunService();
    struct Case {
        const char* form;
        std::function<Task<void>(ProgressPtr)> load;
    };
    // These lambdas are coroutines, and their captures live in the closure, not in the coroutine
    // frame. The array must therefore outlive each load it starts. The sink is taken by value, so
    // the frame holds its own reference.
    const Case cases[] = {
        {"asset by text",
         [&](ProgressPtr sink) -> Task<void> {
             LoadOptions options;
             options.progress = sink;
             Task<ContentHandle<ContentAssetPtr>> load = service.LoadAssetAsync("HeldKey", options);
             ContentHandle<ContentAssetPtr> handle = co_await load;
             service.ReleaseOperationHandle(handle);
         }},
        {"asset by reference",
         [&](ProgressPtr sink) -> Task<void> {
             LoadOptions options;
             options.progress = sink;
             AssetReference reference("HeldKey");
             Task<ContentAssetPtr> load = service.LoadAssetAsync(reference, options);
             ContentAssetPtr asset = co_await load;
             // An ASSERT would not compile here: it expands to a plain return, which a coroutine
             // may not contain.
             EXPECT_TRUE(asset);
             reference.ReleaseAsset();
         }},
        {"scene by text",
         [&](ProgressPtr sink) -> Task<void> {
             SceneLoadOptions options;
             options.progress = sink;
             Task<SceneHandle> load = service.LoadSceneAsync("HeldScene", options);
             SceneHandle handle = co_await load;
             Task<SceneHandle> unload = service.UnloadSceneAsync(handle);
             co_await unload;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        auto sink = std::make_shared<OperationProgress>();
        sink->SetProgress(0.5f);  // left by an earlier stage: the load's start must reset it
        Task<void> load = c.load(sink);
        ASSERT_TRUE(Finish(load));
        ASSERT_FALSE(load.IsFaulted()) << FailureOf(load);
        EXPECT_EQ(sink->Stage(), OperationStage::Loading);
        EXPECT_EQ(sink->Status(), OperationStatus::Succeeded);
        EXPECT_EQ(sink->Progress(), 1.0f);
    }
}

// A cached bundle damaged on disk (found at its next load) must not keep counting as downloaded: the
// next request downloads it again, and so for every key that shares the bundle.
TEST_F(AddressableServiceTest, ABundleThatFailsItsCheckIsDownloadedAgainAtTheNextRequest) {
    AddBundle(true, "far", {"FarKey", "FarNeighbour"}, 2000);
    StartContent();
    // Downloaded through the utilities, not the service, so the service's own key cache is still
    // empty when it is first asked below.
    auto first = AddressableUtils::DownloadAsync(std::string("FarKey"));
    ASSERT_TRUE(Finish(first));
    ASSERT_FALSE(first.IsFaulted()) << FailureOf(first);

    // The next start of the game: the cached copy is the right size but its bytes are damaged.
    ContentSystem::Reset();
    std::filesystem::path cached;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(Folder(false).parent_path() / "cache"))
        if (entry.path().extension() == ".bundle") cached = entry.path();
    ASSERT_FALSE(cached.empty());
    // The same number of bytes as the real bundle, so a check by size passes and the damage shows
    // at the load.
    Files::WriteAtomic(cached, std::string(static_cast<std::size_t>(FileSize("far")), '#'));
    StartContent();
    RunService();
    ASSERT_TRUE(service.IsDownloaded("FarKey")) << "only the size is checked before a load";
    // Both positive answers are now remembered by the service, so the failed load has to remove
    // both keys from its cache, not just the one that was loaded.
    ASSERT_TRUE(service.IsDownloaded("FarNeighbour"));

    auto broken = service.LoadAssetAsync("FarKey");
    ASSERT_TRUE(Finish(broken));
    ASSERT_FALSE(broken.IsFaulted()) << FailureOf(broken);
    EXPECT_EQ(broken.Result().Status(), ContentStatus::Failed);
    EXPECT_THROW(service.ReleaseOperationHandle(broken.Result()), ContentIntegrityException);
    EXPECT_FALSE(service.IsDownloaded("FarKey"));
    EXPECT_FALSE(service.IsDownloaded("FarNeighbour")) << "its bundle is gone too";

    const auto requests = ContentSystem::Diagnostics().requests;
    auto again = service.LoadAssetAsync("FarNeighbour");
    ASSERT_TRUE(Finish(again));
    ASSERT_FALSE(again.IsFaulted()) << FailureOf(again);
    EXPECT_EQ(again.Result().Status(), ContentStatus::Succeeded);
    EXPECT_GT(ContentSystem::Diagnostics().requests, requests) << "downloaded again";
    service.ReleaseOperationHandle(again.Result());

    // A reference that met the damage lets go of its failed load, so its next load can succeed.
    ContentSystem::Reset();
    Files::WriteAtomic(cached, std::string(static_cast<std::size_t>(FileSize("far")), '#'));
    // The service is not run again: the same instance goes on working over the restarted content
    // system.
    StartContent();
    AssetReference reference("FarKey");
    auto referenceLoad = service.LoadAssetAsync(reference);
    ASSERT_TRUE(Finish(referenceLoad));
    // This form yields the asset and not a handle, so a failed load shows as an empty result.
    EXPECT_FALSE(referenceLoad.Result());
    EXPECT_FALSE(reference.OperationHandle().IsValid());
    EXPECT_FALSE(service.IsDownloaded(reference));
    auto referenceAgain = service.LoadAssetAsync(reference);
    ASSERT_TRUE(Finish(referenceAgain));
    EXPECT_TRUE(referenceAgain.Result());
    reference.ReleaseAsset();
}

TEST_F(AddressableServiceTest, GroupAndLabelFormsNeedTheRegistryButReachabilityAnswersFirstWhenDisabled) {
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    config.Enabled = false;
    RunService();
    ASSERT_TRUE(service.Registry()) << "the sample registry is a built-in resource";
    // Only the absence of an exception matters here, even for a group name that is unknown.
    EXPECT_NO_THROW(service.IsGroupDownloaded("NoSuchGroup"));
    EXPECT_FALSE(service.IsLabelDownloaded("NoSuchLabel"));
}

TEST(DownloadedAssetsCacheTest, EvictsByFirstInsertionAndComparesListsByIdentity) {
    DownloadedAssetsCache cache(32);
    // Fills the cache with k0 to k31. Adding k0 again changes nothing, so k32 pushes out k0 from
    // the front and leaves k1 to k32, still 32 keys.
    for (int i = 0; i < 32; ++i) cache.Add(CachedKey("k" + std::to_string(i)));
    cache.Add(CachedKey("k0"));  // held already: keeps its old place
    cache.Add(CachedKey("k32"));
    EXPECT_FALSE(cache.Contains(CachedKey("k0")));
    EXPECT_TRUE(cache.Contains(CachedKey("k1")));
    EXPECT_TRUE(cache.Contains(CachedKey("k32")));
    EXPECT_EQ(cache.Count(), 32);

    const CachedKey list = DownloadedAssetsCache::NewListKey();
    cache.Add(list);
    EXPECT_TRUE(cache.Contains(list));
    // Each new list key takes the next number, so it cannot equal the one stored above.
    EXPECT_FALSE(cache.Contains(DownloadedAssetsCache::NewListKey()));
    AssetReference reference("guid");
    cache.Add(CachedKey(reference));
    EXPECT_TRUE(cache.Contains(CachedKey(reference)));
    EXPECT_FALSE(cache.Contains(CachedKey(AssetReference("guid")))) << "another reference to the same key";
}

TEST(AssetNotAvailableExceptionTest, MessagesNameTheKeyOrTheKeys) {
    EXPECT_STREQ(
        AssetNotAvailableException("Scene not downloaded.", std::optional<std::string>("Level")).what(),
        "Scene not downloaded.\nKey: Level");
    // With no message the default text is used, and a missing key leaves the part after the label
    // empty.
    EXPECT_STREQ(AssetNotAvailableException(std::nullopt, std::optional<std::string>()).what(),
                 "Asset not available.\nKey: ");
    EXPECT_STREQ(AssetNotAvailableException("m", std::vector<std::string>{"a", "b"}).what(), "m\nKeys: a, b");
}

// The module in a running host: the screen manager loads screens through the registered service.
class AddressableServiceModuleTest : public testing::LoopbackContentTest {
protected:
    // The service instance and the host go first, while the content system they use is still
    // there.
    void TearDown() override {
        AddressableService::ResetForTests();
        app::AppHost::ResetForTests();
        LoopbackContentTest::TearDown();
    }
};

TEST_F(AddressableServiceModuleTest, TheScreenManagerReportsAScreenThatFailsToLoad) {
    AddBundle(false, "local", {"HeldKey"});
    StartContent();
    bool configured = false;
    auto builder = app::AppHost::CreateDefault();
    AddressableServiceModuleExtensions::AddAddressableService(
        *builder, [&](AddressableServiceConfig&) { configured = true; });
    app::Run(*builder);
    ASSERT_TRUE(RunUntil([] {
        // The instance may still be null while the host starts, so it is tested before its
        // readiness.
        auto service = AddressableService::Instance();
        return service && service->IsReady();
    }));
    EXPECT_TRUE(configured);
    auto manager = app::GetRequiredService<app::IUIScreenManager>(app::AppHost::ServiceContainer());
    // The raw pointer stays valid as long as the manager above is held.
    auto* screens = dynamic_cast<AddressableServiceScreenManager*>(manager.get());
    ASSERT_NE(screens, nullptr);

    bool called = false;
    LogCapture log;
    auto load =
        screens->LoadAsync("NoSuchScreen", [&](std::shared_ptr<app::IUIScreenHandle>) { called = true; });
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
    EXPECT_TRUE(load.IsFaulted()) << "the caller hears of the failure";
    EXPECT_FALSE(called);

    bool unloaded = false;
    screens->Unload(std::make_shared<AddressableServiceScreenManager::Handle>(SceneHandle()),
                    [&] { unloaded = true; });
    // Nothing is pumped between the call and this check, so the callback must have run inside
    // Unload.
    EXPECT_TRUE(unloaded) << "a handle that is no longer valid calls back at once";
}

}  // namespace
}  // namespace wf::content
