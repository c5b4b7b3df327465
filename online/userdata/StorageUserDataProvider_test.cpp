/*
 * Signs a client in to a loopback server, writes user data through a provider and checks what the
 * server stored and how many writes it saw. The fixture owns the text that the factory returns, so
 * a test changes the data by assigning to it between writes. Each provider starts without a
 * digest, so its first write is sent.
 */
#include "online/userdata/StorageUserDataProvider.h"

#include <gtest/gtest.h>

#include "engine/testing/TestSupport.h"
#include "online/client/CorvGamesServicesClient.h"
#include "online/connection/Authenticators.h"
#include "online/testing/OnlineTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::online {
namespace {

using testing::Finish;

class StorageUserDataProviderTest : public testing::OnlineLoopbackTest {
protected:
    void SetUp() override {
        OnlineLoopbackTest::SetUp();
        storage::StorageService::ResetForTests();
        Application::SetPersistentDataPath(folder.Path());
        CorvGamesServicesClientConfig config;
        config.ServerUrl = "http://127.0.0.1/";
        config.Port = server->Port();
        config.ServerKey = kServerKey;
        config.AppKey = kAppKey;
        config.StartupConnectionMode = StartupConnectionMode::Login;
        config.Authenticators = {
            std::make_shared<DeviceIdAuthenticator>([] { return std::string("device-7777777777"); })};
        gameClient = std::make_shared<CorvGamesServicesClient>(std::make_shared<CorvGamesServicesInternal>());
        auto run = gameClient->RunAsync(&config);
        ASSERT_TRUE(Finish(run));
        // The account is awaited separately from RunAsync, since the tests look up stored objects
        // by its user id.
        ASSERT_TRUE(TickUntil([&] { return gameClient->HasAccount(); }));
    }
    void TearDown() override {
        // The client is released before the storage service is reset and the base fixture is torn
        // down.
        gameClient.reset();
        storage::StorageService::ResetForTests();
        OnlineLoopbackTest::TearDown();
    }
    int Writes() {
        int n = 0;
        // Adds one for each PUT to the storage path, so sign-in traffic and other methods do not
        // disturb the count.
        for (auto& r : server->Requests()) n += r.method == "PUT" && r.path == "/v2/storage";
        return n;
    }
    // Both lambdas capture the fixture and read its members when called, so later changes to text
    // are seen; the provider must not outlive the fixture.
    StorageUserDataProvider Provider() {
        return StorageUserDataProvider(
            [this](const std::string&) { return text; },
            [this] { return std::static_pointer_cast<INakamaClient>(gameClient); });
    }

    testing::TempDir folder;
    std::shared_ptr<CorvGamesServicesClient> gameClient;
    std::optional<std::string> text = std::string(R"({"Mission":{"Number":1}})");
};

TEST_F(StorageUserDataProviderTest, UnchangedTextIsSentOnceAndAFailedWriteIsRetriedNextTime) {
    StorageUserDataProvider provider = Provider();
    for (int i = 0; i < 2; ++i) {
        auto write = provider.WriteAsync("sender");
        ASSERT_TRUE(Finish(write));
        ASSERT_FALSE(write.IsFaulted());
    }
    // The second round finds the same digest and returns before asking for the client.
    EXPECT_EQ(Writes(), 1);
    auto stored = server->Stored(gameClient->Account()->UserId(), "Offers", "userdata");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value, *text);
    // 1 is the stored form of the Owner permission that WriteAsync passes for both reading and
    // writing.
    EXPECT_EQ(stored->permissionRead, 1);
    EXPECT_EQ(stored->permissionWrite, 1);

    text = R"({"Mission":{"Number":2}})";
    // Only one request fails: the first write of the new text gets the 400 and the next one goes
    // through. That retry is sent because the digest kept is still that of Number 1.
    server->FailNext(1, 400, 3, "Invalid request.");
    auto failed = provider.WriteAsync("sender");
    ASSERT_TRUE(Finish(failed));
    EXPECT_TRUE(failed.IsFaulted());
    auto retried = provider.WriteAsync("sender");
    ASSERT_TRUE(Finish(retried));
    EXPECT_FALSE(retried.IsFaulted());
    EXPECT_EQ(server->Stored(gameClient->Account()->UserId(), "Offers", "userdata")->value, *text);
}

TEST_F(StorageUserDataProviderTest, NothingToSendFailsAtWarningLevelAndSendsNothing) {
    // The factory now returns no value, and WriteAsync fails before it computes a digest or asks
    // for a client.
    text.reset();
    StorageUserDataProvider provider = Provider();
    auto write = provider.WriteAsync("sender");
    ASSERT_TRUE(Finish(write));
    ASSERT_TRUE(write.IsFaulted());
    EXPECT_EQ(testing::ErrorMessage(write.Exception()), "No data to upload.");
    EXPECT_EQ(app::GetLogLevel(write.Exception()), app::LogLevel::Warning);
    EXPECT_EQ(Writes(), 0);
}

TEST_F(StorageUserDataProviderTest, AProviderWithoutAFactoryCannotBeMade) {
    // The braces make an empty function, which the constructor refuses, so the error shows up at
    // creation and not at the first write.
    EXPECT_THROW(
        StorageUserDataProvider({}, [this] { return std::static_pointer_cast<INakamaClient>(gameClient); }),
        app::ArgumentNullException);
    StorageUserDataProvider provider = Provider();
    EXPECT_EQ(provider.Collection(), "Offers");
    EXPECT_EQ(provider.ObjectKey(), "userdata");
}

}  // namespace
}  // namespace wf::online
