/*
 * Runs the real publisher provider inside the offers service against a loopback game server and
 * checks what reaches the server, the events, the log and the state file. A test starts the client
 * first and the service second, because the service's provider and its user-data writer both take
 * the client that exists at that moment. Syncs then come either from the provider's own cycle,
 * driven by ticking until a condition holds, or from a direct call on the service. The services
 * are process-wide instances, so they are reset around each test.
 */
#include "mailoffers/publisher/CorvGamesOffersProvider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "app/core/MD5HashUtils.h"
#include "engine/scene/GameObject.h"
#include "mailoffers/offers/OffersTestSupport.h"
#include "online/connection/Authenticators.h"

namespace wf::mailoffers {
namespace {

using wf::testing::Finish;

// Two wire offers whose names change on the way in: "uniqueId" u1 becomes the model's Id, "id" s1
// its ServerOfferId and "productId" offer12 its StoreId. The second offer leaves out priority and
// version and has an empty loot object. The text is also the input of the expected hash, so
// changing even a space in it changes that hash.
constexpr const char* kAnswer =
    R"([{"id":"s1","uniqueId":"u1","hash":"h1","offerType":1,"priority":5,"version":1,"productId":"offer12",)"
    R"("loot":{"Resources":[{"ResourceType":"Gold","Amount":10}]}},)"
    R"({"id":"s2","uniqueId":"u2","hash":"h2","offerType":1,"productId":"offer13","loot":{}}])";

class CorvGamesOffersProviderTest : public wf::testing::OnlineLoopbackTest {
protected:
    // Both singletons are reset and the data path is pointed at the temporary folder before
    // storage runs, so a test starts with no state from the previous one. The default answer is
    // set here; a test that needs another replaces it before starting the service.
    void SetUp() override {
        OnlineLoopbackTest::SetUp();
        storage::StorageService::ResetForTests();
        Application::SetPersistentDataPath(folder.Path());
        OffersService::ResetForTests();
        logger = std::make_shared<testing::RecordingLogger>();
        server->SetOffersAnswer(kAnswer);
        host = GameObject::Create("Host")->AddComponent<app::CommonAppHostObject>();
        storage::StorageService::Instance().Run({}, *host);
    }
    // Undoes the setup in reverse: the offers service, the fixture's own references to provider
    // and client, storage, and last the base fixture. The recorded log is printed only for a
    // failed test.
    void TearDown() override {
        if (HasFailure())
            for (auto& [level, line] : logger->lines)
                std::cout << app::LogLevelName(level) << ": " << line << "\n";
        OffersService::ResetForTests();
        provider.reset();
        gameClient.reset();
        storage::StorageService::ResetForTests();
        OnlineLoopbackTest::TearDown();
    }

    // With mode None the client runs without logging in, so no account arrives until a test logs
    // in itself; with Login the account comes from the startup connection. A failed ASSERT here
    // leaves only this helper, not the calling test.
    void StartClient(online::StartupConnectionMode mode) {
        online::CorvGamesServicesClientConfig config;
        config.ServerUrl = "http://127.0.0.1/";
        config.Port = server->Port();
        config.ServerKey = kServerKey;
        config.AppKey = kAppKey;
        config.StartupConnectionMode = mode;
        config.Loggers = {logger};
        config.Authenticators = {
            std::make_shared<online::DeviceIdAuthenticator>([] { return std::string("device-4242424242"); })};
        gameClient = std::make_shared<online::CorvGamesServicesClient>(
            std::make_shared<online::CorvGamesServicesInternal>());
        auto run = gameClient->RunAsync(&config);
        ASSERT_TRUE(Finish(run));
        ASSERT_FALSE(run.IsFaulted());
    }

    // The service over one publisher provider; the user data is a fixed text unless given.
    void StartService(CorvGamesOffersProviderConfig config) {
        // The config is a copy, so filling in defaults does not touch the caller's. The text
        // lambda reads the fixture's userData at each call, which lets a test change it between
        // syncs, while the client is captured by value.
        if (!config.UserDataProvider)
            config.UserDataProvider = std::make_shared<online::StorageUserDataProvider>(
                [this](const std::string&) { return std::optional<std::string>(userData); },
                [client = gameClient] { return std::static_pointer_cast<online::INakamaClient>(client); });
        // The identity resolver turns store id "offer12" into product id "offer12"; an offer
        // without a product id would not be valid.
        if (!config.IapProductIdResolver)
            config.IapProductIdResolver = [](const std::string& id) { return id; };
        provider = std::make_shared<CorvGamesOffersProvider>(config, gameClient);
        OffersServiceConfig service;
        service.Providers = {provider};
        service.Loggers = {logger};
        auto configure = OffersService::Instance().ConfigureAsync(service, {});
        ASSERT_TRUE(Finish(configure));
        ASSERT_FALSE(configure.IsFaulted()) << wf::testing::ErrorMessage(configure.Exception());
        auto run = OffersService::Instance().RunAsync(nullptr, {});
        ASSERT_TRUE(Finish(run));
    }

    int Fetches() {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise, over the requests the server has
        // recorded.
        for (auto& request : server->Requests()) n += request.path == "/api/APPKEY/v1/offers/generate";
        return n;
    }

    wf::testing::TempDir folder;
    std::shared_ptr<testing::RecordingLogger> logger;
    std::shared_ptr<online::CorvGamesServicesClient> gameClient;
    std::shared_ptr<CorvGamesOffersProvider> provider;
    std::string userData = R"({"Mission":{"Number":1}})";
    // Set during setup and kept so that a test can start a fresh storage service on the same
    // component.
    app::CommonAppHostObject* host = nullptr;
};

TEST_F(CorvGamesOffersProviderTest, TheFirstSyncFollowsTheAccountWritesUserDataAndStoresModelsAndHash) {
    // No login at startup, so the handlers below are subscribed before the account arrives.
    StartClient(online::StartupConnectionMode::None);
    StartService({});
    double accountAt = -1, startedAt = -1;
    gameClient->SubscribeAccountChanged([&](std::shared_ptr<online::IAccount> account) {
        // A notification without an account does not count as the arrival.
        if (account) accountAt = Time::RealtimeSinceStartup();
    });
    OffersService::Instance().SyncOffersStarted.Subscribe([&] { startedAt = Time::RealtimeSinceStartup(); });
    std::vector<SyncResultPtr> results;
    OffersService::Instance().SyncOffersCompleted.Subscribe(
        [&](const SyncResultPtr& r) { results.push_back(r); });
    auto login = gameClient->LoginAsync();
    ASSERT_TRUE(TickUntil([&] { return !results.empty(); }));
    ASSERT_GE(accountAt, 0);
    EXPECT_LE(startedAt - accountAt, 0.1 + 2 * Engine::kDefaultFrameTime) << "the cycle checks every 100 ms";

    // One copy is held so that both ends of the search and the found iterator belong to the same
    // container.
    auto request = server->Requests();
    auto fetch = std::find_if(request.begin(), request.end(),
                              [](auto& r) { return r.path == "/api/APPKEY/v1/offers/generate"; });
    ASSERT_NE(fetch, request.end());
    EXPECT_EQ(fetch->query.substr(0, 9), "version=1") << "no versions send the single version 1";
    auto stored = server->Stored(gameClient->Account()->UserId(), "Offers", "userdata");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value, userData);

    EXPECT_TRUE(results[0]->HasChanges());
    auto offers = OffersService::Instance().Offers();
    ASSERT_EQ(offers->Count(), 2u);
    EXPECT_TRUE(offers->GetOffer("u1")->IsValid());
    // Flushes the state to disk before the file is read back.
    storage::StorageService::Instance().SaveAll();
    nlohmann::json file =
        nlohmann::json::parse(wf::testing::ReadFile(folder / OffersService::kFileName), nullptr, false);
    const nlohmann::json& data = file["ProvidersData"]["CorvGamesOffersProvider"];
    // The stored hash covers the raw answer text, not the parsed offers.
    EXPECT_EQ(data["LastResponseHash"], app::MD5HashUtils::CalculateHash(kAnswer));
    ASSERT_TRUE(data["Offers"].is_array());
    EXPECT_EQ(data["Offers"][0]["Id"], "u1");
    EXPECT_EQ(data["Offers"][0]["ServerOfferId"], "s1");
    EXPECT_EQ(data["Offers"][0]["StoreId"], "offer12");
    // The key is tested first because operator[] on a non-const object would insert a missing key
    // as null. Unset consumed ids are written as null, whereas an unset purchase is left out
    // altogether.
    EXPECT_TRUE(file.contains("ConsumedOfferIds") && file["ConsumedOfferIds"].is_null());
    EXPECT_TRUE(file.contains("DismissedOfferIds"));
    EXPECT_FALSE(file.contains("OfferInPurchase"));
}

TEST_F(CorvGamesOffersProviderTest, AnIdenticalAnswerChangesNothingAndTheSameUserDataIsNotSentAgain) {
    StartClient(online::StartupConnectionMode::Login);
    StartService({});
    // The fetch is counted once the request is recorded, while the sync may still be handling the
    // answer, so the end of the sync is awaited too.
    ASSERT_TRUE(TickUntil([&] { return Fetches() == 1 && !OffersService::Instance().IsSyncInProgerss(); }));
    OffersViewPtr before = provider->Offers();
    auto writes = [&] {
        int n = 0;
        for (auto& r : server->Requests()) n += r.method == "PUT" && r.path == "/v2/storage";
        return n;
    };
    ASSERT_EQ(writes(), 1);

    auto again = OffersService::Instance().SyncOffersAsync({});
    ASSERT_TRUE(Finish(again));
    EXPECT_FALSE(again.Result()->HasChanges());
    for (const OfferSyncItem& item : again.Result()->Items())
        EXPECT_EQ(item.Status, OfferSyncStatus::Unchanged);
    // Compares pointers, not contents.
    EXPECT_EQ(provider->Offers(), before) << "no merge: the collection object stays";
    EXPECT_EQ(writes(), 1) << "unchanged user data is not written again";

    // The server's answer stays the same, so the second write shows that user data is sent even
    // when the offers turn out unchanged.
    userData = R"({"Mission":{"Number":2}})";
    auto third = OffersService::Instance().SyncOffersAsync({});
    ASSERT_TRUE(Finish(third));
    EXPECT_EQ(writes(), 2);
}

TEST_F(CorvGamesOffersProviderTest, ThePeriodIsAtLeastThreeMinutes) {
    struct Case {
        std::optional<std::chrono::minutes> period;
        std::optional<std::chrono::minutes> kept;
        bool warned;
    };
    // Two minutes is raised to three with a warning, exactly three is kept silently, and no period
    // stays no period.
    for (const Case& c : {Case{std::chrono::minutes(2), std::chrono::minutes(3), true},
                          Case{std::chrono::minutes(3), std::chrono::minutes(3), false},
                          Case{std::nullopt, std::nullopt, false}}) {
        // Each case needs its own service and storage, and an empty log so that the first case's
        // warning is not found in the next ones.
        OffersService::ResetForTests();
        storage::StorageService::ResetForTests();
        storage::StorageService::Instance().Run({}, *host);
        logger->lines.clear();
        CorvGamesOffersProviderConfig config;
        config.AutoSyncPeriod = c.period;
        StartClient(online::StartupConnectionMode::None);
        StartService(config);
        EXPECT_EQ(provider->AutoSyncPeriod(), c.kept);
        EXPECT_EQ(logger->Has(app::LogLevel::Warning,
                              "CorvGamesOffersProvider: AutoSyncPeriod cannot be less than 3 minutes."),
                  c.warned);
    }
}

TEST_F(CorvGamesOffersProviderTest, AFailedSyncStillCompletesAndTheNextIsAPeriodLater) {
    StartClient(online::StartupConnectionMode::Login);
    // Valid JSON of the wrong shape, an object where an array is expected, so the request itself
    // succeeds and the failure comes from reading the answer. It is set before the service starts,
    // ahead of the first sync.
    server->SetOffersAnswer(R"({"not":"an array"})");
    StartService({});
    std::vector<SyncResultPtr> results;
    OffersService::Instance().SyncOffersCompleted.Subscribe(
        [&](const SyncResultPtr& r) { results.push_back(r); });
    ASSERT_TRUE(TickUntil([&] { return !results.empty(); }));
    EXPECT_FALSE(results[0]->HasChanges());
    ASSERT_TRUE(provider->NextSyncTimestamp());
    // The default period of 10 minutes is 600 seconds, counted from the sync's end, with one
    // second of tolerance for the ticks in between.
    EXPECT_NEAR(*provider->NextSyncTimestamp() - Time::RealtimeSinceStartup(), 600, 1);
    EXPECT_TRUE(logger->HasPrefix(app::LogLevel::Error, "Failed to sync offers.\n"));
    EXPECT_EQ(provider->Data()->LastResponseHash, std::nullopt) << "a failed fetch stores nothing";
}

TEST_F(CorvGamesOffersProviderTest, WithoutAnAccountASyncFailsAsNotConnectedAndReportsTheCurrentOffers) {
    StartClient(online::StartupConnectionMode::None);
    StartService({});
    auto sync = OffersService::Instance().SyncOffersAsync({});
    ASSERT_TRUE(Finish(sync));
    // The failure does not reach the caller as a faulted task; it shows only in the log, here as a
    // warning.
    EXPECT_FALSE(sync.IsFaulted());
    EXPECT_TRUE(logger->Has(app::LogLevel::Warning,
                            "CorvGamesOffersProvider: Failed to synchronize offers.\n"
                            "NotConnectedException: No connection to server."))
        << "logged at the level the error carries";
    // The sync stops before any offers request is sent.
    EXPECT_EQ(Fetches(), 0);
}

}  // namespace
}  // namespace wf::mailoffers
