/*
 * Checks the service against a loopback connection, with game functions that count their calls
 * and, by default, finish at once. Time passes by ticking the engine, so waits of many minutes can
 * be measured from RealtimeSinceStartup. The fixture supplies the configuration, the result the
 * next sync returns and an optional pending sync held open by the test. The tests then look at the
 * call counts, the log lines and the service's state, from single checks up to a start through the
 * application host.
 */
#include "online/cloudsave/CloudSaveService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "engine/core/Time.h"
#include "online/cloudsave/CloudSaveClients.h"
#include "online/testing/CloudSaveTestSupport.h"

namespace wf::online {
namespace {

using testing::ErrorMessage;
using testing::Finish;

class CloudSaveServiceTest : public testing::CloudSaveLoopbackTest {
protected:
    void SetUp() override {
        CloudSaveLoopbackTest::SetUp();
        // A new service for each test instead of Instance(), so permissions and switches do not
        // carry over; shared because its coroutines need shared_from_this.
        service = std::make_shared<CloudSaveService>();
    }

    CloudSaveServiceConfig Config() {
        CloudSaveServiceConfig config;
        config.Loggers = {logger};
        config.PurgeAfterSave = false;
        config.SyncGameSaveFunc = [this](std::shared_ptr<ICloudSaveClient>,
                                         CancellationToken) -> Task<SyncGameSaveResult> {
            // Counted on entry, so a sync that is still waiting is included.
            ++syncs;
            // With pendingSync set, the sync stays open until the test supplies a result;
            // otherwise it completes at once with syncResult.
            if (pendingSync) return pendingSync->Task();
            return FromResult(syncResult);
        };
        config.UploadGameSaveFunc = [this](std::shared_ptr<ICloudSaveClient>,
                                           CancellationToken) -> Task<void> {
            ++uploads;
            // The start of each upload, from which the period tests compute their intervals.
            uploadTimes.push_back(Time::RealtimeSinceStartup());
            return CompletedTask();
        };
        return config;
    }

    // Waits for the task and gives its error text; an empty string means that it did not fault.
    std::string Failure(const Task<SyncGameSaveResult>& task) {
        EXPECT_TRUE(Finish(task));
        return task.IsFaulted() ? ErrorMessage(task.Exception()) : std::string{};
    }
    std::string Failure(const Task<void>& task) {
        EXPECT_TRUE(Finish(task));
        return task.IsFaulted() ? ErrorMessage(task.Exception()) : std::string{};
    }

    std::shared_ptr<CloudSaveService> service;
    SyncGameSaveResult syncResult = SyncGameSaveResult::KeepLocalSave;
    std::optional<TaskCompletionSource<SyncGameSaveResult>> pendingSync;
    int syncs = 0;
    int uploads = 0;
    std::vector<double> uploadTimes;
};

// Each check fails the operation with its own text and changes nothing.
TEST_F(CloudSaveServiceTest, ChecksFailWithTheirText) {
    // The coroutine operations report a failed check through their task, while the setters and the
    // delete and purge methods below throw before any task exists.
    EXPECT_EQ(Failure(service->SyncGameSaveAsync()), "Service is not ready.");
    EXPECT_EQ(Failure(service->UploadGameSaveAsync()), "Service is not ready.");
    EXPECT_THROW(service->SetEnabled(false), app::InvalidOperationException);
    EXPECT_THROW((void)service->DeleteAllCloudSavesAsync(), app::InvalidOperationException);
    EXPECT_THROW((void)service->PurgeCloudSavesAsync(), app::InvalidOperationException);

    // No account yet.
    auto offline = StartPure(StartupConnectionMode::None);
    // Run succeeds without a connection: being ready and being connected are separate conditions.
    service->Run(offline, Config());
    EXPECT_TRUE(service->IsReady());
    EXPECT_EQ(Failure(service->SyncGameSaveAsync()), "Service not connected.");
    service->SetEnabled(false);
    // Still offline, yet the text changes, because the enabled check comes before the connection
    // check.
    EXPECT_EQ(Failure(service->SyncGameSaveAsync()), "Service is disabled.");
    // None of the refused calls got as far as the game's function.
    EXPECT_EQ(syncs, 0);
}

TEST_F(CloudSaveServiceTest, UploadsNeedAFirstSyncAndOneOperationRunsAtATime) {
    auto game = StartPure();
    service->Run(game, Config());
    EXPECT_EQ(Failure(service->UploadGameSaveAsync()), "First sync required.");
    pendingSync.emplace();
    // The coroutine runs up to the open sync before it returns, so InProgress is already true on
    // the next line.
    auto sync = service->SyncGameSaveAsync();
    EXPECT_TRUE(service->InProgress());
    // The refused call must leave the first one's busy flag in place, as the CanSync check after
    // it confirms.
    EXPECT_EQ(Failure(service->SyncGameSaveAsync()), "Service is busy with another operation.");
    EXPECT_FALSE(service->CanSync());
    pendingSync->SetResult(SyncGameSaveResult::KeepLocalSave);
    // Emptied so that a later sync would use syncResult again instead of the finished source.
    pendingSync.reset();
    ASSERT_TRUE(Finish(sync));
    EXPECT_EQ(sync.Result(), SyncGameSaveResult::KeepLocalSave);
    EXPECT_TRUE(service->CanUpload());
    EXPECT_EQ(Failure(service->UploadGameSaveAsync()), "");
    // Exactly one: KeepLocalSave grants the permission but does not itself cause an upload after
    // the sync.
    EXPECT_EQ(uploads, 1);
    EXPECT_TRUE(
        logger->Has(app::LogLevel::Information, "Game save sync completed with result 'KeepLocalSave'."));
    EXPECT_TRUE(logger->Has(app::LogLevel::Information, "Game save successfully uploaded."));
}

TEST_F(CloudSaveServiceTest, SyncResultsDecideUploads) {
    // uploadsInSync counts the uploads made by the sync itself; canUpload is the permission left
    // afterwards.
    struct Case {
        SyncGameSaveResult result;
        bool autouploadAfterSync;
        int uploadsInSync;
        bool canUpload;
    };
    // ApplyLocalSave appears twice to show that the switch stops the upload after the sync but not
    // the permission.
    const std::vector<Case> cases{
        {SyncGameSaveResult::InvalidData, true, 0, false},
        {SyncGameSaveResult::NoData, true, 1, true},
        {SyncGameSaveResult::ApplyLocalSave, true, 1, true},
        {SyncGameSaveResult::ApplyLocalSave, false, 0, true},
        {SyncGameSaveResult::ApplyCloudSave, true, 0, true},
        {SyncGameSaveResult::KeepLocalSave, true, 0, true},
    };
    auto game = StartPure();
    service->Run(game, Config());
    std::vector<SyncGameSaveResult> reported;
    service->SubscribeSyncGameSaveCompleted([&](SyncGameSaveResult result) { reported.push_back(result); });
    for (const auto& test : cases) {
        SCOPED_TRACE(SyncGameSaveResultName(test.result));
        // Uploads allowed before: InvalidData still forbids them.
        syncResult = SyncGameSaveResult::KeepLocalSave;
        service->SetAutouploadAfterSync(false);
        ASSERT_TRUE(Finish(service->SyncGameSaveAsync()));
        // The preparing sync has logged too; clearing the lines and the counter leaves only what
        // the case itself does.
        logger->lines.clear();
        uploads = 0;
        syncResult = test.result;
        service->SetAutouploadAfterSync(test.autouploadAfterSync);
        auto sync = service->SyncGameSaveAsync();
        ASSERT_TRUE(Finish(sync));
        EXPECT_EQ(sync.Result(), test.result);
        EXPECT_EQ(uploads, test.uploadsInSync);
        EXPECT_EQ(logger->Count("Start game save sync."), 1);
        // The upload inside a sync calls the game's function directly, so the line
        // UploadGameSaveAsync writes at its start must not appear.
        EXPECT_EQ(logger->Count("Start uploading game save."), 0);
        EXPECT_EQ(logger->Count("Game save successfully uploaded after sync."), test.uploadsInSync);
        EXPECT_EQ(service->CanUpload(), test.canUpload);
        if (!test.canUpload) {
            EXPECT_EQ(Failure(service->UploadGameSaveAsync()), "First sync required.");
        }
        // Completion handlers run before the sync's task finishes, so the result is already
        // recorded here.
        EXPECT_EQ(reported.back(), test.result);
    }
}

// A failing sync is retried after 1 s, doubling to 600 s.
TEST_F(CloudSaveServiceTest, AutosyncRetriesWithADoublingDelay) {
    auto game = StartPure();
    syncResult = SyncGameSaveResult::Failed;
    service->Run(game, Config());
    // The client is connected, so switching on starts the first sync without waiting for a
    // connection event.
    service->SetAutosyncEnabled(true);
    // Waits for the second 600 s line to show that the delay stays at its limit and does not go on
    // growing.
    ASSERT_TRUE(TickUntil([&] { return logger->Count("Retry autoasync in 600 s.") == 2; }, 120));
    std::vector<std::string> retries;
    for (const auto& [level, line] : logger->lines)
        if (line.rfind("Retry autoasync in ", 0) == 0) retries.push_back(line);
    // Ten doubling delays from 1 s to 512 s, then twice the limit, because 1024 s is above 600 s.
    const std::vector<std::string> expected{
        "Retry autoasync in 1 s.",   "Retry autoasync in 2 s.",   "Retry autoasync in 4 s.",
        "Retry autoasync in 8 s.",   "Retry autoasync in 16 s.",  "Retry autoasync in 32 s.",
        "Retry autoasync in 64 s.",  "Retry autoasync in 128 s.", "Retry autoasync in 256 s.",
        "Retry autoasync in 512 s.", "Retry autoasync in 600 s.", "Retry autoasync in 600 s."};
    EXPECT_EQ(retries, expected);
    // One failed sync stands before each of the twelve retry lines.
    EXPECT_EQ(syncs, 12);
    // A successful sync ends the cycle.
    syncResult = SyncGameSaveResult::KeepLocalSave;
    ASSERT_TRUE(TickUntil([&] { return syncs == 13; }, 120));
    // A cycle started again by the end of the sync would sync at once, well within these ticks.
    for (int i = 0; i < 120; ++i) Engine::Tick();
    EXPECT_EQ(syncs, 13);
}

// The first periodic upload comes a full period after the cycle starts.
TEST_F(CloudSaveServiceTest, PeriodicUploadComesOnePeriodAfterTheCycleStarts) {
    auto game = StartPure();
    CloudSaveServiceConfig config = Config();
    config.AutouploadEnabled = true;
    config.AutouploadAfterSync = false;
    // Below the minimum on purpose: the warning must appear and 3 minutes must be used.
    config.AutouploadPeriod = TimeSpan::FromMinutes(2);
    service->Run(game, config);
    EXPECT_TRUE(
        logger->Has(app::LogLevel::Warning, "Autoupload period is too short. Using 3 minutes instead."));
    EXPECT_EQ(service->AutouploadPeriod().TotalMinutes(), 3);
    // Grants the upload permission, and the state update at its end starts the periodic cycle.
    ASSERT_TRUE(Finish(service->SyncGameSaveAsync()));
    const double start = Time::RealtimeSinceStartup();
    ASSERT_TRUE(TickUntil([&] { return uploads == 2; }, 120));
    ASSERT_EQ(uploadTimes.size(), 2u);
    // 180 s is the raised period of 3 minutes; the 2 s of slack cover the one-second polling and
    // the ticks.
    EXPECT_GE(uploadTimes[0] - start, 180.0);
    EXPECT_LE(uploadTimes[0] - start, 182.0);
    // The second period counts from the end of the first upload, which here completes at once.
    EXPECT_GE(uploadTimes[1] - uploadTimes[0], 180.0);
    EXPECT_LE(uploadTimes[1] - uploadTimes[0], 182.0);
    // Switched off, the cycle stops.
    service->SetAutouploadEnabled(false);
    // About 200 s at 60 ticks a second, longer than the period, so a cycle still running would
    // have uploaded again.
    for (int i = 0; i < 60 * 200; ++i) Engine::Tick();
    EXPECT_EQ(uploads, 2);
}

TEST_F(CloudSaveServiceTest, StartUpChoosesTheClientAndNeedsBothFunctions) {
    {
        CloudSaveServiceConfig config = Config();
        // Exactly the minimum, which must not bring the warning.
        config.AutouploadPeriod = TimeSpan::FromMinutes(3);
        auto game = StartPure();
        service->Run(game, config);
        EXPECT_NE(std::dynamic_pointer_cast<NakamaCloudSaveClient>(service->Client()), nullptr);
        EXPECT_FALSE(logger->Has(app::LogLevel::Warning, "Autoupload period is too short."));
    }
    for (const char* missing : {"UploadGameSaveFunc", "SyncGameSaveFunc"}) {
        auto other = std::make_shared<CloudSaveService>();
        CloudSaveServiceConfig config = Config();
        if (std::string(missing) == "UploadGameSaveFunc")
            config.UploadGameSaveFunc = nullptr;
        else
            config.SyncGameSaveFunc = nullptr;
        try {
            // Reuses the valid client of the first service, so the missing function is the only
            // reason to fail.
            other->Run(service->Client()->Client(), config);
            ADD_FAILURE() << missing;
        } catch (const app::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), missing);
        }
        EXPECT_FALSE(other->IsReady());
    }
    EXPECT_THROW(std::make_shared<CloudSaveService>()->Run(nullptr, Config()), app::ArgumentNullException);
}

TEST_F(CloudSaveServiceTest, ThePublisherClientGetsTheStorageKeysVariant) {
    auto game = StartPublisher();
    CloudSaveServiceConfig config = Config();
    config.Loggers.clear();
    // Short enough to bring the period warning if a logger were configured.
    config.AutouploadPeriod = TimeSpan::FromMinutes(1);
    service->Run(game, config);
    EXPECT_NE(std::dynamic_pointer_cast<CGSCloudSaveClient>(service->Client()), nullptr);
    EXPECT_TRUE(service->Connected());
    // No loggers: not even the period warning.
    EXPECT_TRUE(logger->lines.empty());
}

// Only a change of a switch starts or stops a cycle; a reconnection with uploads still allowed brings the
// periodic upload back before any new sync.
TEST_F(CloudSaveServiceTest, SwitchesAndAReconnectionStartTheCyclesAgain) {
    auto game = StartPure();
    CloudSaveServiceConfig config = Config();
    config.AutouploadEnabled = true;
    config.AutouploadAfterSync = false;
    config.AutouploadPeriod = TimeSpan::FromMinutes(3);
    service->Run(game, config);
    // Advances by seconds, at 60 ticks each.
    auto tick = [](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Engine::Tick();
    };
    service->SetAutosyncEnabled(true);
    ASSERT_TRUE(TickUntil([&] { return syncs == 1; }));
    // Setting the same value again returns early, so the finished cycle is not started a second
    // time.
    service->SetAutosyncEnabled(true);
    tick(5);
    EXPECT_EQ(syncs, 1);
    service->SetEnabled(false);
    // Longer than the 180 s period, so an upload cycle that survived the switch would show.
    tick(200);
    EXPECT_EQ(uploads, 0);
    // The condition flips back to true, which starts a new automatic sync although the first one
    // had succeeded.
    service->SetEnabled(true);
    ASSERT_TRUE(TickUntil([&] { return syncs == 2; }));

    // With automatic sync off, the upload after the reconnection can rest only on the permission
    // from the earlier syncs; the unchanged count of 2 below confirms it.
    service->SetAutosyncEnabled(false);
    std::vector<bool> changes;
    service->SubscribeConnectionStatusChanged([&](bool connected) { changes.push_back(connected); });
    ASSERT_TRUE(Finish(game->CloseAsync()));
    ASSERT_TRUE(TickUntil([&] { return !service->Connected(); }));
    tick(200);
    EXPECT_EQ(uploads, 0);
    ASSERT_TRUE(Finish(game->OpenAsync()));
    ASSERT_TRUE(TickUntil([&] { return service->Connected(); }));
    const double reconnected = Time::RealtimeSinceStartup();
    ASSERT_TRUE(TickUntil([&] { return uploads == 1; }, 60));
    // The bound is 179 and not 180 because the cycle starts in the connection event, slightly
    // before the test notices the connection and reads the time.
    EXPECT_GE(uploadTimes[0] - reconnected, 179.0);
    EXPECT_EQ(syncs, 2);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

// A disconnection cancels the upload the periodic cycle had started.
TEST_F(CloudSaveServiceTest, ADisconnectionCancelsThePeriodicUpload) {
    auto game = StartPure();
    CloudSaveServiceConfig config = Config();
    config.AutouploadEnabled = true;
    config.AutouploadAfterSync = false;
    config.AutouploadPeriod = TimeSpan::FromMinutes(3);
    config.UploadGameSaveFunc = [this](std::shared_ptr<ICloudSaveClient>,
                                       CancellationToken token) -> Task<void> {
        ++uploads;
        // Ends only through its token, so the upload stays in progress until something cancels it.
        return Delay(-1, token);
    };
    service->Run(game, config);
    ASSERT_TRUE(Finish(service->SyncGameSaveAsync()));
    ASSERT_TRUE(TickUntil([&] { return uploads == 1; }, 60));
    EXPECT_TRUE(service->InProgress());
    ASSERT_TRUE(Finish(game->CloseAsync()));
    // The lost connection makes UpdateState cancel the cycle's source, whose token the waiting
    // upload shares.
    ASSERT_TRUE(TickUntil([&] { return !service->InProgress(); }));
    // The line break is part of the match: the service puts it between its message and the
    // exception text.
    EXPECT_TRUE(logger->Has(app::LogLevel::Warning, "Uploading game save canceled.\n"));
    // False because the connection is gone; the permission itself is not withdrawn by a
    // disconnection.
    EXPECT_FALSE(service->CanUpload());
}

// The host module starts the service among the common services with the host's game-server client,
// after the client's own module, and fills the configuration with its configure action.
TEST_F(CloudSaveServiceTest, TheHostModuleStartsTheServiceOverTheHostsClient) {
    // The host keeps state for the whole process, so it is reset before each of the two hosts and
    // once more at the end.
    app::AppHost::ResetForTests();
    auto builder = app::AppHost::CreateDefault();
    CorvGamesServicesClientConfig client;
    Fill(client, StartupConnectionMode::Login);
    client.AppKey = kAppKey;
    builder->AddModule(std::make_shared<CorvGamesServicesClientModule>(
        client, nullptr, std::make_shared<CorvGamesServicesInternal>()));
    CloudSaveServiceConfig config = Config();
    // The module takes a plain pointer and uses this test's service in place of the process-wide
    // one; the fixture keeps it alive.
    builder->AddModule(std::make_shared<CloudSaveServiceModule>(
        config, [](CloudSaveServiceConfig& c) { c.BlockSize = 524288; }, service.get()));
    auto host = builder->Build();
    auto run = host->RunAsync({});
    ASSERT_TRUE(Finish(run));
    ASSERT_FALSE(run.IsFaulted()) << ErrorMessage(run.Exception());
    EXPECT_TRUE(service->IsReady());
    ASSERT_NE(std::dynamic_pointer_cast<CGSCloudSaveClient>(service->Client()), nullptr);
    // The value set by the configure action, not the default, which shows that the action ran
    // before the client was made.
    EXPECT_EQ(service->Client()->BlockSize(), 524288);
    EXPECT_TRUE(TickUntil([&] { return service->Connected(); }));

    // Without a game-server client the start fails on the missing service.
    app::AppHost::ResetForTests();
    auto alone = app::AppHost::CreateDefault();
    auto other = std::make_shared<CloudSaveService>();
    // No client module is added here, so the lookup fails before the service's Run is reached and
    // the service stays not ready.
    alone->AddModule(std::make_shared<CloudSaveServiceModule>(Config(), nullptr, other.get()));
    auto failed = alone->Build()->RunAsync({});
    ASSERT_TRUE(Finish(failed));
    EXPECT_NE(ErrorMessage(failed.Exception()).find("There is no service of type"), std::string::npos);
    EXPECT_FALSE(other->IsReady());
    app::AppHost::ResetForTests();
}

}  // namespace
}  // namespace wf::online
