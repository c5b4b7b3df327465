/*
 * Runs the publisher mail provider inside the real mail service, against a loopback server and a
 * temporary data folder. Each test starts a game client, then the service over it, pumps frames
 * until a sync has finished, and judges the result by three things: the requests the server
 * recorded, the provider's section of the saved state file, and the letters the service shows.
 * StartClient has to come before StartService, because the provider is built around the client. A
 * restart swaps client, provider and services but keeps folder and server, so what survives it
 * came through the file.
 */
#include "mailoffers/publisher/CorvGamesMailProvider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "app/host/AppHostObject.h"
#include "engine/scene/GameObject.h"
#include "mailoffers/offers/OffersTestSupport.h"
#include "online/connection/Authenticators.h"

namespace wf::mailoffers {
namespace {

using wf::testing::Finish;

// Builds one letter of the server's JSON answer. The parts are pasted in without escaping, so id
// and hash must hold no quotes or backslashes. The "extra" object comes back as the letter's
// tracking payload, which the first test compares as the text {"c":1}.
std::string WireLetter(const std::string& id, const std::string& hash, const DateTime& expiry) {
    return R"({"id":")" + id + R"(","hash":")" + hash + R"(","title":"T )" + id +
           R"(","description":"D","expired_at":")" + expiry.ToIsoString() + R"(","extra":{"c":1}})";
}

class CorvGamesMailProviderTest : public wf::testing::OnlineLoopbackTest {
protected:
    // The data path is set before the storage service runs, so the state file lands in the
    // temporary folder. The server's answer is also in place before a client exists, since the
    // first sync follows the login without further prompting.
    void SetUp() override {
        OnlineLoopbackTest::SetUp();
        storage::StorageService::ResetForTests();
        Application::SetPersistentDataPath(folder.Path());
        MailService::ResetForTests();
        logger = std::make_shared<testing::RecordingLogger>();
        // Ten days keep m1 and m2 valid in all the tests, also in the one that moves the clocks
        // two hours ahead.
        far = DeviceClock::UtcNow().AddDays(10);
        server->SetLettersAnswer("[" + WireLetter("m1", "h1", far) + "," + WireLetter("m2", "h2", far) + "]");
        host = GameObject::Create("Host")->AddComponent<app::CommonAppHostObject>();
        storage::StorageService::Instance().Run({}, *host);
    }
    void TearDown() override {
        // The recorded log is printed for a failed test only, and before the objects that wrote it
        // are taken down.
        if (HasFailure())
            for (auto& [level, line] : logger->lines)
                std::cout << app::LogLevelName(level) << ": " << line << "\n";
        MailService::ResetForTests();
        provider.reset();
        gameClient.reset();
        storage::StorageService::ResetForTests();
        OnlineLoopbackTest::TearDown();
    }

    // The mode decides whether the provider gets an account: with Login it connects by itself,
    // with None it stays offline until the test calls LoginAsync. The port is the loopback
    // server's own, read at each start.
    void StartClient(online::StartupConnectionMode mode) {
        online::CorvGamesServicesClientConfig config;
        config.ServerUrl = "http://127.0.0.1/";
        config.Port = server->Port();
        config.ServerKey = kServerKey;
        config.AppKey = kAppKey;
        config.StartupConnectionMode = mode;
        config.Loggers = {logger};
        // The device id is a constant, so a client started after a restart signs in with the same
        // id as the one before.
        config.Authenticators = {
            std::make_shared<online::DeviceIdAuthenticator>([] { return std::string("device-4242424242"); })};
        gameClient = std::make_shared<online::CorvGamesServicesClient>(
            std::make_shared<online::CorvGamesServicesInternal>());
        auto run = gameClient->RunAsync(&config);
        ASSERT_TRUE(Finish(run));
        ASSERT_FALSE(run.IsFaulted());
    }

    // Configure is finished before run begins, and both are awaited, so a test can use the
    // provider as soon as this returns. The sync itself is not awaited here; tests wait for it
    // with Synced.
    void StartService(CorvGamesMailProviderConfig config = {}) {
        provider = std::make_shared<CorvGamesMailProvider>(config, gameClient);
        MailServiceConfig service;
        service.Providers = {provider};
        service.Loggers = {logger};
        auto configure = MailService::Instance().ConfigureAsync(service, {});
        ASSERT_TRUE(Finish(configure));
        ASSERT_FALSE(configure.IsFaulted()) << wf::testing::ErrorMessage(configure.Exception());
        auto run = MailService::Instance().RunAsync({});
        ASSERT_TRUE(Finish(run));
    }

    // A new process over the same data folder and server.
    void Restart(online::StartupConnectionMode mode) {
        // Saving comes first: the next provider knows only what is in the file, so a read queued
        // in memory would otherwise be missing after the restart.
        storage::StorageService::Instance().SaveAll();
        MailService::ResetForTests();
        provider.reset();
        gameClient.reset();
        storage::StorageService::ResetForTests();
        storage::StorageService::Instance().Run({}, *host);
        StartClient(mode);
        StartService();
    }

    // Matches the whole path under the app key, without the query, which the server keeps in a
    // field of its own. The result is a copy, so it does not grow with later requests.
    std::vector<wf::testing::NakamaTestServer::Request> Requests(const std::string& path,
                                                                 const std::string& method = "GET") {
        std::vector<wf::testing::NakamaTestServer::Request> found;
        for (auto& request : server->Requests())
            if (request.path == "/api/APPKEY/v1/" + path && request.method == method)
                found.push_back(request);
        return found;
    }
    // Saves before reading, so the returned JSON shows the provider's present state and not that
    // of an earlier save.
    nlohmann::json ProviderFile() {
        storage::StorageService::Instance().SaveAll();
        return nlohmann::json::parse(wf::testing::ReadFile(folder / MailService::kFileName), nullptr,
                                     false)["ProvidersData"]["CorvGamesMailProvider"];
    }
    // Both halves are needed: before the first sync nothing is in progress either, and once the
    // list request has been recorded the answer may still be waiting to be merged.
    bool Synced() { return !Requests("mails/list").empty() && !MailService::Instance().IsSyncInProgerss(); }

    wf::testing::TempDir folder;
    std::shared_ptr<testing::RecordingLogger> logger;
    std::shared_ptr<online::CorvGamesServicesClient> gameClient;
    std::shared_ptr<CorvGamesMailProvider> provider;
    app::CommonAppHostObject* host = nullptr;
    DateTime far;
};

TEST_F(CorvGamesMailProviderTest, TheFirstSyncFollowsTheAccountAndAskesWithTheVersionsAndTheFallback) {
    StartClient(online::StartupConnectionMode::Login);
    CorvGamesMailProviderConfig config;
    // The repeated 3 is dropped and the order kept, giving {3, 5}. The expected query then carries
    // each of the two values under both "version" and "versions".
    config.AddVersions({3, 5, 3});
    StartService(config);
    ASSERT_TRUE(TickUntil([&] { return Synced(); }));
    EXPECT_EQ(Requests("mails/list")[0].query, "version=3&version=5&versions=3&versions=5&force_locale=true");
    auto letters = MailService::Instance().Letters();
    ASSERT_EQ(letters->Count(), 2u);
    EXPECT_EQ(letters->FindLetter("m1")->TrackingPayload(), R"({"c":1})");
    EXPECT_EQ(ProviderFile()["Letters"][1]["Id"], "m2");

    // The same answer with no stored letter expired: nothing merged, no reports started.
    auto before = provider->Letters();
    auto again = MailService::Instance().SyncLettersAsync({});
    ASSERT_TRUE(Finish(again));
    EXPECT_FALSE(again.Result()->HasChanges());
    EXPECT_EQ(provider->Letters(), before);
    EXPECT_EQ(provider->DeferredOperationsDelay(), -1);
}

// The first start is online only to get letters into the file. After the restart m1 comes from
// there, so it can be read with no connection.
TEST_F(CorvGamesMailProviderTest, AReadOfflineIsKeptAcrossARestartAndReportedAfterTheConnection) {
    StartClient(online::StartupConnectionMode::Login);
    StartService();
    ASSERT_TRUE(TickUntil([&] { return Synced(); }));
    Restart(online::StartupConnectionMode::None);
    ASSERT_FALSE(provider->IsConnected());
    MailService::Instance().ReadLetter("m1");
    MailService::Instance().ReadLetter("m1");
    EXPECT_EQ(ProviderFile()["DeferredRead"], nlohmann::json::array({"m1"})) << "queued once";
    for (int i = 0; i < 120; ++i) Frames(1);
    EXPECT_TRUE(Requests("mails/m1/read", "PUT").empty());
    EXPECT_EQ(provider->DeferredOperationsDelay(), 60000) << "no connection: the next attempt waits a minute";

    // Still offline: the new provider never saw ReadLetter, so m1 in its set can only have come
    // from the file.
    Restart(online::StartupConnectionMode::None);
    EXPECT_EQ(provider->Data()->DeferredRead, (std::set<std::string>{"m1"}))
        << "the unreported read survived";
    auto login = gameClient->LoginAsync();
    // Waits for the removal as well as the request, because the server records the PUT before the
    // provider has handled the answer. Removing the only id makes the optional set absent, hence
    // the test for no value instead of an empty set.
    ASSERT_TRUE(TickUntil(
        [&] { return Requests("mails/m1/read", "PUT").size() == 1 && !provider->Data()->DeferredRead; }));
    EXPECT_FALSE(ProviderFile().contains("DeferredRead")) << "an empty set leaves the file";
}

TEST_F(CorvGamesMailProviderTest, AFailedReportWaitsAMinuteUnlessANewReadComes) {
    StartClient(online::StartupConnectionMode::Login);
    StartService();
    ASSERT_TRUE(TickUntil([&] { return Synced(); }));
    // Only PUT requests fail, so list requests are still answered and just the report is affected.
    server->FailMatching([](const wf::testing::NakamaTestServer::Request& r) { return r.method == "PUT"; });
    MailService::Instance().ReadLetter("m1");
    ASSERT_TRUE(TickUntil([&] { return provider->DeferredOperationsDelay() == 60000; }));
    EXPECT_TRUE(logger->HasPrefix(app::LogLevel::Warning, "Failed to process deferred operations.\n"));
    server->FailMatching(nullptr);
    // Counted after the failure instead of assumed to be 1; the checks below look for exactly one
    // report more than this.
    const std::size_t failedReports = Requests("mails/m1/read", "PUT").size();
    // The new read shortens the pending wait from 60000 ms to 1000 ms, and that one wait serves
    // both letters: m1 is sent again along with the first report of m2.
    MailService::Instance().ReadLetter("m2");
    EXPECT_EQ(provider->DeferredOperationsDelay(), 1000);
    // Two seconds of game time, then no frame more: the failed report must already be on its way. (Game
    // time stands still while the socket answers, so a slow machine cannot stretch the wait past the
    // minute the failure alone would have kept.)
    const double readAt = Time::RealtimeSinceStartup();
    while (Time::RealtimeSinceStartup() - readAt < 2) Frames(1);
    // Real time is used here because no frames run in this loop and game time therefore does not
    // advance. The 20 seconds only limit how long a failing test hangs.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Requests("mails/m1/read", "PUT").size() == failedReports &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(Requests("mails/m1/read", "PUT").size(), failedReports + 1)
        << "sent again well before the minute";
    ASSERT_TRUE(TickUntil([&] { return !provider->Data()->DeferredRead; }));
    EXPECT_EQ(Requests("mails/m1/read", "PUT").size(), failedReports + 1)
        << "the failed report is sent again";
    EXPECT_EQ(Requests("mails/m2/read", "PUT").size(), 1u);
}

// "short" expires after one hour. The second answer leaves it out while it is still valid, so it
// is kept and reported as Unchanged; the third sync, past its expiry, reports it as Removed.
TEST_F(CorvGamesMailProviderTest, ALetterNoLongerListedStaysUntilItExpires) {
    const DateTime soon = DeviceClock::UtcNow().AddHours(1);
    server->SetLettersAnswer("[" + WireLetter("m1", "h1", far) + "," + WireLetter("short", "h3", soon) + "]");
    StartClient(online::StartupConnectionMode::Login);
    StartService();
    ASSERT_TRUE(TickUntil([&] { return Synced(); }));
    server->SetLettersAnswer("[" + WireLetter("m1", "h1", far) + "]");
    auto sync = MailService::Instance().SyncLettersAsync({});
    ASSERT_TRUE(Finish(sync));
    const auto& kept = static_cast<const SyncLettersResult&>(*sync.Result());
    EXPECT_EQ(kept.StatusOf("short"), LetterSyncStatus::Unchanged);
    EXPECT_TRUE(MailService::Instance().Letters()->Contains("short"));

    // 7200 seconds pass the one-hour expiry of "short" but stay far below the ten days of m1.
    AdvanceClocks(2 * 3600);
    auto later = MailService::Instance().SyncLettersAsync({});
    ASSERT_TRUE(Finish(later));
    EXPECT_EQ(static_cast<const SyncLettersResult&>(*later.Result()).StatusOf("short"),
              LetterSyncStatus::Removed)
        << "the same answer text, but an expired letter keeps the short-cut off";
    EXPECT_FALSE(MailService::Instance().Letters()->Contains("short"));
}

}  // namespace
}  // namespace wf::mailoffers
