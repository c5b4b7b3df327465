/*
 * Drives a game services client against a loopback server and checks what can be seen from
 * outside: returned tasks, thrown messages, log lines, the stored data file and the server's
 * record of requests. A test usually takes a complete config from the fixture, changes what it is
 * about and starts the client with it. Start-up ending does not mean the account is there, so
 * tests that need one go on ticking until it has loaded. The request record is cleared before the
 * step under test where earlier traffic would blur the counts.
 */
#include "online/client/CorvGamesServicesClient.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Guid.h"
#include "engine/testing/TestSupport.h"
#include "online/client/NakamaClientExtensions.h"
#include "online/connection/Authenticators.h"
#include "online/testing/OnlineTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::online {
namespace {

using testing::ErrorMessage;
using testing::Finish;

// Config hands this identifier out by default, so a direct SignIn with it reaches the same server
// user as the client under test.
constexpr const char* kDevice = "device-0123456789";

// Keeps log lines in order of arrival. The fixture and the client's config share one instance, so
// a test can read what the client logged.
struct RecordingLogger final : app::ILogger {
    std::vector<std::pair<app::LogLevel, std::string>> lines;
    void Log(app::LogLevel level, const std::string& message) override { lines.emplace_back(level, message); }
    // A prefix test: rfind with position 0 can only match at the very start, so whatever follows
    // the given text is ignored. The level must match as well.
    bool Has(app::LogLevel level, const std::string& start) const {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
            return line.first == level && line.second.rfind(start, 0) == 0;
        });
    }
};

// Catches only what the call throws before it returns. A failure stored in a returned task does
// not show here and has to be read with ErrorMessage from the task's exception.
std::string Thrown(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    // Empty means nothing was thrown, so comparing with an expected message also fails when the
    // call unexpectedly succeeds.
    return {};
}

// The storage service keeps static state that outlives a client, so it is reset on both sides of a
// test; otherwise one test's storage could reach the next.
class CorvGamesServicesClientTest : public testing::OnlineLoopbackTest {
protected:
    // The data path has to point at the temporary folder before a client starts, because that is
    // where the client's file is written and where DataFile looks for it.
    void SetUp() override {
        OnlineLoopbackTest::SetUp();
        storage::StorageService::ResetForTests();
        Application::SetPersistentDataPath(folder.Path());
        logger = std::make_shared<RecordingLogger>();
    }
    void TearDown() override {
        storage::StorageService::ResetForTests();
        OnlineLoopbackTest::TearDown();
    }

    // A config that starts without further changes. Mode None brings the client up without signing
    // in, so the server sees no request; tests that need an account pass Login or Open.
    CorvGamesServicesClientConfig Config(
        StartupConnectionMode mode = StartupConnectionMode::None,
        std::function<std::string()> device = [] { return std::string(kDevice); }) {
        CorvGamesServicesClientConfig config;
        // The trailing slash is deliberate input: the URLs built from it must still come out as
        // host, port, then a single slash.
        config.ServerUrl = "http://127.0.0.1/";
        config.Port = server->Port();
        config.ServerKey = kServerKey;
        config.AppKey = kAppKey;
        config.StartupConnectionMode = mode;
        config.Loggers = {logger};
        config.Authenticators = {std::make_shared<DeviceIdAuthenticator>(std::move(device))};
        return config;
    }

    // Runs start-up to its end and hands back the client, which may not have an account yet.
    // RunAsync gets the address of this by-value parameter, so the pointer is good only until
    // Start returns. The checks are EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    std::shared_ptr<CorvGamesServicesClient> Start(CorvGamesServicesClientConfig config) {
        auto made = std::make_shared<CorvGamesServicesClient>(std::make_shared<CorvGamesServicesInternal>());
        auto run = made->RunAsync(&config);
        EXPECT_TRUE(Finish(run));
        EXPECT_FALSE(run.IsFaulted()) << ErrorMessage(run.Exception());
        return made;
    }

    // Parsing runs with exceptions off: malformed text gives a discarded value instead of
    // throwing.
    nlohmann::json DataFile() {
        return nlohmann::json::parse(testing::ReadFile(folder / NakamaClientData::kCorvGamesServicesFileName),
                                     nullptr, false);
    }

    // Counts requests since the last ClearRequests. The path must match in full; the query string
    // is a separate field of the request and plays no part.
    int Count(const std::string& method, const std::string& path) {
        int n = 0;
        for (auto& request : server->Requests()) n += request.method == method && request.path == path;
        return n;
    }

    // The body of the last request to that path: the client's own background requests (a session
    // refresh, a sync) may come after it, so the very last request is not necessarily the one meant.
    nlohmann::json LastBodyTo(const std::string& method, const std::string& path) {
        // Stays empty when no request matches. Parsing it then gives a discarded value, which is
        // why a caller can check is_object() before reading fields.
        std::string body;
        for (auto& request : server->Requests())
            if (request.method == method && request.path == path) body = request.body;
        return nlohmann::json::parse(body, nullptr, false);
    }

    // gtest builds a new fixture object for each test, so no data file carries over from one test
    // to another.
    testing::TempDir folder;
    std::shared_ptr<RecordingLogger> logger;
};

TEST_F(CorvGamesServicesClientTest, DefaultsAndAClientWithoutAuthenticatorsGetsTheDeviceOne) {
    CorvGamesServicesClientConfig defaults;
    EXPECT_EQ(defaults.Port, 443);
    EXPECT_TRUE(defaults.UseGZip);
    EXPECT_EQ(defaults.StartupConnectionMode, StartupConnectionMode::Open);

    CorvGamesServicesClientConfig config = Config();
    config.Authenticators.clear();
    // Built by hand rather than through Start, which takes its config by value: the default
    // authenticator is added to the caller's own config through the pointer, and the test has to
    // look at that object.
    auto client = std::make_shared<CorvGamesServicesClient>(std::make_shared<CorvGamesServicesInternal>());
    auto run = client->RunAsync(&config);
    ASSERT_TRUE(Finish(run));
    ASSERT_EQ(config.Authenticators.size(), 1u);
    EXPECT_EQ(config.Authenticators[0]->TypeName(), "DeviceIdAuthenticator");
    EXPECT_TRUE(logger->Has(app::LogLevel::Warning,
                            "Missing authenticators. Added DeviceIdAuthenticator by default."));
}

// The port is the configured one: the server URL does not carry it, and an address without it would send
// a request to the scheme's default port instead of the server.
TEST_F(CorvGamesServicesClientTest, UrlsLieUnderTheApplicationKeyAtTheServersPort) {
    auto client = Start(Config());
    const std::string base = "http://127.0.0.1:" + std::to_string(server->Port());
    EXPECT_EQ(client->GetUrl("v1/x"), base + "/api/APPKEY/v1/x");
    // A leading slash on the path makes no difference, and an empty path adds none: the result
    // ends in "/api/APPKEY", not "/api/APPKEY/".
    EXPECT_EQ(client->GetUrl("/v1/x"), client->GetUrl("v1/x"));
    EXPECT_EQ(client->GetUrl(""), base + "/api/APPKEY");
    EXPECT_EQ(client->Settings().GetRequiredAppKey(), "APPKEY");
}

TEST_F(CorvGamesServicesClientTest, StartUpRefusals) {
    // One broken setting and a fragment that must occur somewhere in the resulting message.
    struct Case {
        const char* name;
        std::function<void(CorvGamesServicesClientConfig&)> change;
        std::string message;
    };
    const std::vector<Case> cases{
        {"no app key", [](auto& c) { c.AppKey.reset(); }, "AppKey"},
        {"no server url", [](auto& c) { c.ServerUrl.reset(); }, "Server url is invalid ''"},
        {"no host", [](auto& c) { c.ServerUrl = "http://"; }, "Server url is invalid 'http://'"},
        {"no server key", [](auto& c) { c.ServerKey.clear(); }, "ServerKey"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // SetUp covers only the first round, so the storage is reset here to keep the cases
        // independent of each other.
        storage::StorageService::ResetForTests();
        CorvGamesServicesClientConfig config = Config();
        // The change is made to an otherwise valid config, so the refusal can only come from that
        // one setting.
        test.change(config);
        auto client =
            std::make_shared<CorvGamesServicesClient>(std::make_shared<CorvGamesServicesInternal>());
        // The refusal is thrown by the RunAsync call itself, not stored in a task, so there is
        // nothing to wait for.
        const std::string message = Thrown([&] { (void)client->RunAsync(&config); });
        EXPECT_NE(message.find(test.message), std::string::npos) << message;
        EXPECT_FALSE(client->IsReady());
    }
    // Bad settings are caught before anything goes over the network.
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(CorvGamesServicesClientTest, OperationsBeforeStartAndBeforeTheAccount) {
    auto client = std::make_shared<CorvGamesServicesClient>(std::make_shared<CorvGamesServicesInternal>());
    EXPECT_EQ(Thrown([&] { (void)client->GetUrl("x"); }), "Service not ready.");
    EXPECT_EQ(Thrown([&] { (void)client->WriteStorageObjectAsync("c", "k", "{}"); }), "Service not ready.");
    EXPECT_EQ(Thrown([&] { (void)client->WriteUserMetadataAsync(std::string("{}")); }), "Service not ready.");
    EXPECT_EQ(Thrown([&] { (void)client->CreateGroupAsync("Harbour Guild"); }), "Service not ready.");
    EXPECT_EQ(Thrown([&] { (void)client->KickGroupUsersAsync("group-1", {"user-2"}); }),
              "Service not ready.");
    // Unlike the calls above, this one does not throw: it returns a task that ends faulted, so the
    // message is read from the task.
    auto read = client->ReadStorageObjectsAsync("c", {"k"});
    ASSERT_TRUE(Finish(read));
    EXPECT_EQ(ErrorMessage(read.Exception()), "Service not ready.");
    EXPECT_EQ(client->ConnectionStatus(), ConnectionStatus::Closed);
    EXPECT_FALSE(client->Connected());

    // Mode None gives a client that is ready but has no account, which separates the "No account."
    // refusal from the "Service not ready." one.
    client = Start(Config());
    EXPECT_EQ(Thrown([&] { (void)client->DeleteStorageObjectAsync("c", "k"); }), "No account.");
    EXPECT_EQ(Thrown([&] { (void)client->ListUsersStorageDeclarationsAsync(); }), "No account.");
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(CorvGamesServicesClientTest, AnExpiredStoredSessionIsRefreshedAndTheNewTokensReachTheFile) {
    // Must come before SignIn, so that the tokens issued there carry these lifetimes.
    server->SetTokenLifetimes(60, 3600);
    auto session = SignIn(kDevice);
    // Written before the client exists, so start-up finds the session as if an earlier run had
    // left it.
    testing::WriteFile(
        folder / NakamaClientData::kCorvGamesServicesFileName,
        nlohmann::json{{"AuthToken", session->AuthToken()}, {"RefreshToken", session->RefreshToken()}}
            .dump());
    // 120 seconds is past the auth token's 60 but well within the refresh token's 3600, so the
    // stored session is expired yet can still be refreshed.
    AdvanceClocks(120);
    // Drops the record of the SignIn above; what is counted later comes from the client.
    server->ClearRequests();
    auto client = Start(Config(StartupConnectionMode::Open));
    ASSERT_TRUE(TickUntil([&] { return client->HasAccount(); }));
    EXPECT_EQ(Count("POST", "/v2/account/session/refresh"), 1);
    EXPECT_TRUE(logger->Has(app::LogLevel::Information,
                            "Token refreshed. (User ID = " + server->UserOf(kDevice) + ")"));
    EXPECT_TRUE(
        logger->Has(app::LogLevel::Information, "Account loaded. Id = '" + server->UserOf(kDevice) + "'"));
    const nlohmann::json file = DataFile();
    const auto& current = client->GetConnection()->Session();
    EXPECT_EQ(file.value("AuthToken", ""), current->AuthToken());
    EXPECT_EQ(file.value("RefreshToken", ""), current->RefreshToken());
    // Matching the current session is not enough: the token must also differ from the one the test
    // wrote, or the file might never have been updated.
    EXPECT_NE(file.value("AuthToken", ""), session->AuthToken());
    // The file holds a secret: only its owner may read it.
    struct stat info {};
    ASSERT_EQ(::stat((folder / NakamaClientData::kCorvGamesServicesFileName).c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions; 0600 is read and write for the
    // owner and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    // The auth token must not appear in a log line of any level.
    for (auto& [level, line] : logger->lines) EXPECT_EQ(line.find(current->AuthToken()), std::string::npos);
}

TEST_F(CorvGamesServicesClientTest, ADeviceWithoutAnIdentifierKeepsOneGuidAcrossRuns) {
    // Stands for a platform that reports no identifier. The authenticator then makes a GUID and
    // keeps it in the data file under CustomData.
    auto noId = [] { return std::string(DeviceIdAuthenticator::kNoDeviceId); };
    auto first = Start(Config(StartupConnectionMode::Login, noId));
    ASSERT_TRUE(TickUntil([&] { return first->HasAccount(); }));
    const std::string guid = DataFile()["CustomData"].value("deviceId", "");
    ASSERT_TRUE(Guid::TryParse(guid)) << guid;
    const std::string user = first->Account()->UserId();
    // The server knows the user by the GUID. If the placeholder were sent instead, all devices
    // without an identifier would share one user.
    EXPECT_EQ(server->UserOf(guid), user);

    // The next launch: a new client reads the same file.
    storage::StorageService::ResetForTests();
    auto second = Start(Config(StartupConnectionMode::Login, noId));
    ASSERT_TRUE(TickUntil([&] { return second->HasAccount(); }));
    EXPECT_EQ(DataFile()["CustomData"].value("deviceId", ""), guid);
    EXPECT_EQ(second->Account()->UserId(), user);
    // The GUID is what signs this user in, so it is kept out of the log like a token.
    for (auto& [level, line] : logger->lines) EXPECT_EQ(line.find(guid), std::string::npos) << line;
}

TEST_F(CorvGamesServicesClientTest, ASecondClientVariantInOneRunIsRefused) {
    // Held for the whole test so that the first variant is still running when the second one tries
    // to start.
    auto client = Start(Config());
    NakamaClientConfig plain;
    plain.ServerUrl = "http://127.0.0.1";
    plain.Port = server->Port();
    plain.ServerKey = kServerKey;
    auto second = std::make_shared<PureNakamaClient>();
    const std::string message = Thrown([&] { (void)second->RunAsync(&plain); });
    EXPECT_NE(message.find("qv-nakama-service"), std::string::npos) << message;
    EXPECT_FALSE(second->IsReady());
}

TEST_F(CorvGamesServicesClientTest, EmptyKeyListsMakeNoRequest) {
    auto client = Start(Config(StartupConnectionMode::Login));
    ASSERT_TRUE(TickUntil([&] { return client->HasAccount(); }));
    server->ClearRequests();
    auto read = client->ReadStorageObjectsAsync("c", {});
    auto remove = client->DeleteStorageObjectsAsync("c", {});
    ASSERT_TRUE(Finish(read));
    ASSERT_TRUE(Finish(remove));
    EXPECT_TRUE(read.Result().empty());
    EXPECT_FALSE(remove.IsFaulted());
    // Only the storage's requests count: the account's own follow-ups after the login may still arrive.
    std::string storageRequests;
    // Offending requests are gathered as text rather than counted, so a failure shows which ones
    // were sent.
    for (const auto& request : server->Requests())
        if (request.path.rfind("/v2/storage", 0) == 0)
            storageRequests += request.method + " " + request.path + "\n";
    EXPECT_TRUE(storageRequests.empty()) << storageRequests;

    // A real write and read on the same client shows that the silence above came from the empty
    // lists, not from storage calls that never reach the server.
    auto write = client->WriteStorageObjectAsync("c", "k", R"({"a":1})");
    ASSERT_TRUE(Finish(write));
    auto back = client->ReadStorageObjectAsync("c", "k");
    ASSERT_TRUE(Finish(back));
    ASSERT_TRUE(back.Result());
    // Compared as parsed JSON, so a difference in spacing would not matter.
    EXPECT_EQ(nlohmann::json::parse(back.Result()->Value), nlohmann::json::parse(R"({"a":1})"));
}

struct Progress {
    int Level = 0;
    std::string Name;
    WF_SERIALIZABLE(Progress, WF_MEMBER("level", Level), WF_MEMBER("name", Name))
};

TEST_F(CorvGamesServicesClientTest, TypedObjectsAndMissingOnes) {
    auto client = Start(Config(StartupConnectionMode::Login));
    ASSERT_TRUE(TickUntil([&] { return client->HasAccount(); }));
    auto write =
        NakamaClientExtensions::WriteStorageObjectAsync(*client, "c", "progress", Progress{7, "Wren"});
    ASSERT_TRUE(Finish(write));

    auto read = NakamaClientExtensions::ReadStorageObjectAsync<Progress>(client, "c", "progress");
    ASSERT_TRUE(Finish(read));
    ASSERT_FALSE(read.IsFaulted()) << ErrorMessage(read.Exception());
    EXPECT_EQ(read.Result().Level, 7);
    EXPECT_EQ(read.Result().Name, "Wren");
    // Without a fallback, a missing object is a fault whose message names the key and the
    // collection.
    auto missing = NakamaClientExtensions::ReadStorageObjectAsync<Progress>(client, "c", "missing");
    ASSERT_TRUE(Finish(missing));
    EXPECT_EQ(ErrorMessage(missing.Exception()), "There is no object with key 'missing' in collection 'c'.");
    auto fallback =
        NakamaClientExtensions::ReadStorageObjectAsync<Progress>(client, "c", "missing", Progress{3, "x"});
    ASSERT_TRUE(Finish(fallback));
    // 3 differs from both the default 0 and the stored 7, so it can only have come from the
    // fallback.
    EXPECT_EQ(fallback.Result().Level, 3);
}

TEST_F(CorvGamesServicesClientTest, ProfileChangesInOneStepGoInOneUpdate) {
    auto client = Start(Config(StartupConnectionMode::Login));
    ASSERT_TRUE(TickUntil([&] { return client->HasAccount(); }));
    auto account = client->Account();
    server->ClearRequests();
    // Setting the value it already has still marks the account as not in step for the moment, but
    // the background step finds no difference and sends nothing.
    account->SetDisplayName(account->DisplayName());
    EXPECT_FALSE(account->IsSynchorized());
    // A request that must not happen cannot be waited for, so a few frames give it the chance to
    // appear.
    Frames(3);
    EXPECT_EQ(Count("PUT", "/v2/account"), 0);

    // Both values are set before the next tick, so a single PUT carries them both.
    account->SetDisplayName("Wren");
    account->SetLocale("de");
    ASSERT_TRUE(TickUntil([&] { return account->IsSynchorized(); }));
    EXPECT_EQ(Count("PUT", "/v2/account"), 1);
    const auto body = LastBodyTo("PUT", "/v2/account");
    ASSERT_TRUE(body.is_object()) << body;
    EXPECT_EQ(body.value("display_name", ""), "Wren");
    EXPECT_EQ(body.value("lang_tag", ""), "de");
    // The server already holds "de", so the count stays at 1 and the account settles as in step
    // again.
    account->SetLocale("de");
    Frames(3);
    EXPECT_EQ(Count("PUT", "/v2/account"), 1);
    EXPECT_TRUE(account->IsSynchorized());
}

// The player's client makes and runs groups; a second player signs in beside it (through the library) to
// join them. The group operations need no account: the session says who asks.
TEST_F(CorvGamesServicesClientTest, GroupsAreMadeJoinedAndTheirMembersManaged) {
    // Here game is the client under test, while client is the library client from the base
    // fixture, used to act for the second player.
    auto game = Start(Config(StartupConnectionMode::Login));
    ASSERT_TRUE(TickUntil([&] { return game->HasAccount(); }));
    const std::string owner = game->Account()->UserId();
    auto other = SignIn("device-second-player-01");
    const std::string second = other->UserId();
    // Finishes a task, reports its fault and returns it so the result can be read in the same
    // expression. Calls that are expected to fail must not go through it.
    auto run = [&](auto task) {
        EXPECT_TRUE(Finish(task));
        EXPECT_FALSE(task.IsFaulted()) << ErrorMessage(task.Exception());
        return task;
    };
    // Maps user id to state number; without a state no filter is applied. Indexing the result with
    // an absent user gives 0, the same number as Superadmin, so a lookup by index proves
    // membership only when the expected state is not 0.
    auto states = [&](const std::string& groupId, std::optional<GroupUserState> state = {}) {
        std::map<std::string, int> found;
        auto listed = run(game->ListGroupUsersAsync(groupId, state));
        for (const nakama::ApiGroupUser& member : listed.Result().GroupUsers)
            found[member.User.Id] = member.State;
        return found;
    };

    // Only a name: an open group for up to 100, with an empty description.
    auto created = run(game->CreateGroupAsync("Harbour Guild"));
    const auto body = LastBodyTo("POST", "/v2/group");
    // Exact equality also shows that the avatar URL and language, which were not given, are left
    // out of the body rather than sent as null.
    EXPECT_EQ(body, nlohmann::json::parse(
                        R"({"name":"Harbour Guild","description":"","open":true,"max_count":100})"));
    const nakama::ApiGroup guild = created.Result();
    EXPECT_TRUE(guild.Open);
    EXPECT_EQ(guild.MaxCount, 100);
    EXPECT_EQ(guild.CreatorId, owner);

    run(client->JoinGroupAsync(other, guild.Id));
    // The % is a wildcard: it matches names that begin with "Harbour".
    auto listed = run(game->ListGroupsAsync(std::string("Harbour%")));
    ASSERT_EQ(listed.Result().Groups.size(), 1u);
    EXPECT_EQ(listed.Result().Groups[0].EdgeCount, 2);
    // The creator is Superadmin (0) and a player who joins an open group becomes a Member (2) at
    // once.
    EXPECT_EQ(states(guild.Id), (std::map<std::string, int>{{owner, 0}, {second, 2}}));
    EXPECT_EQ(states(guild.Id, GroupUserState::Member), (std::map<std::string, int>{{second, 2}}));
    // 10 is the default limit and 2 is Member; the cursor was not given and so does not appear.
    EXPECT_EQ(server->LastRequest()->query, "limit=10&state=2");

    // Promotion moves the second player from 2 to 1, demotion back to 2, and the kick ends the
    // membership, leaving that player with no groups.
    run(NakamaClientExtensions::PromoteGroupUserAsync(*game, guild.Id, second));
    EXPECT_EQ(states(guild.Id)[second], 1);
    run(NakamaClientExtensions::DemoteGroupUserAsync(*game, guild.Id, second));
    EXPECT_EQ(states(guild.Id)[second], 2);
    run(NakamaClientExtensions::KickGroupUserAsync(*game, guild.Id, second));
    EXPECT_TRUE(run(game->ListUserGroupsAsync(second)).Result().UserGroups.empty());

    // A closed group takes a join request, which adding the user accepts; a banned user cannot come back.
    auto cove = run(game->CreateGroupAsync("Quiet Cove", "", std::nullopt, std::nullopt, false)).Result();
    run(client->JoinGroupAsync(other, cove.Id));
    // 3 is JoinRequest: the join call succeeds on a closed group, but the player is not a member
    // until added.
    EXPECT_EQ(states(cove.Id)[second], 3);
    run(game->AddGroupUsersAsync(cove.Id, {second}));
    EXPECT_EQ(states(cove.Id)[second], 2);
    run(NakamaClientExtensions::BanGroupUserAsync(*game, cove.Id, second));
    // Called without run, because here the fault is the expected outcome.
    auto again = client->JoinGroupAsync(other, cove.Id);
    ASSERT_TRUE(Finish(again));
    EXPECT_TRUE(again.IsFaulted());

    // The player's own groups, renamed and deleted.
    auto mine = run(game->ListUserGroupsAsync());
    // The owner made both the guild and the cove, so both are listed.
    ASSERT_EQ(mine.Result().UserGroups.size(), 2u);
    EXPECT_EQ(mine.Result().UserGroups[0].State, 0);
    run(game->UpdateGroupAsync(guild.Id, "Harbour Guild II", true, std::string("The old harbour")));
    EXPECT_EQ(run(game->ListGroupsAsync(std::string("Harbour Guild II"))).Result().Groups.at(0).Description,
              "The old harbour");
    run(game->DeleteGroupAsync(guild.Id));
    // The second player was banned from the cove, so the owner is its only superadmin and leaving
    // is refused.
    auto leave = game->LeaveGroupAsync(cove.Id);
    ASSERT_TRUE(Finish(leave));
    EXPECT_TRUE(leave.IsFaulted()) << "a group's last superadmin cannot leave it";
    // Two groups less the deleted guild leaves the cove, which also confirms that the refused
    // leave changed nothing.
    EXPECT_EQ(run(game->ListUserGroupsAsync()).Result().UserGroups.size(), 1u);
}

}  // namespace
}  // namespace wf::online
