/*
 * Drives a Connection against a loopback server and checks the statuses it announces, the requests
 * that reach the server and the lines it logs. SetUp builds the client, data and logger; Make then
 * creates the connection and records its status changes with their times. Tests that start from an
 * open connection go through OpenConnection, which lets the background linking end before it
 * clears the records, so later counts begin at zero. Waiting is done by ticking the engine, in
 * game time for delays and until a condition holds for answers from the server.
 */
#include "online/connection/Connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "online/connection/Authenticators.h"
#include "online/connection/ConnectionDataStub.h"
#include "online/nakama/ApiResponseException.h"
#include "online/testing/OnlineTestSupport.h"

namespace wf::online {
namespace {

using testing::Finish;
using testing::NoRetry;
using SessionPtr = std::shared_ptr<nakama::Session>;

constexpr const char* kDevice = "device-0123456789";

// Keeps the lines in the order they were logged, so a test can check which of two messages came
// first as well as whether one was written.
struct RecordingLogger final : app::ILogger {
    std::vector<std::pair<app::LogLevel, std::string>> lines;
    void Log(app::LogLevel level, const std::string& message) override { lines.emplace_back(level, message); }
    bool Has(app::LogLevel level, const std::string& start) const {
        // rfind with position 0 can match only at the start of the line, so this is a prefix test
        // and text further on in a message is not found by it.
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
            return line.first == level && line.second.rfind(start, 0) == 0;
        });
    }
    // Gives the first line with this prefix at whatever level, or -1 when there is none, so check
    // the result before using it as an index.
    int IndexOf(const std::string& start) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].second.rfind(start, 0) == 0) return static_cast<int>(i);
        return -1;
    }
};

// Accepts every account and never signs in: a re-sign-in that finds no session.
struct DecliningAuthenticator final : INakamaAuthenticator {
    std::string TypeName() const override { return "DecliningAuthenticator"; }
    Task<bool> IsAppropriateAccountAsync(nakama::ApiAccount, std::shared_ptr<IConnectionData>,
                                         std::shared_ptr<app::ILogger>, CancellationToken) override {
        return FromResult(true);
    }
    Task<SessionPtr> AuthenticateAsync(std::shared_ptr<nakama::Client>, std::shared_ptr<IConnectionData>,
                                       std::shared_ptr<app::ILogger>, CancellationToken) override {
        return FromResult(SessionPtr());
    }
    Task<SessionPtr> ReauthenticateAsync(std::shared_ptr<nakama::Client>, std::shared_ptr<IConnectionData>,
                                         std::shared_ptr<app::ILogger>, CancellationToken) override {
        return FromResult(SessionPtr());
    }
    Task<void> LinkAsync(std::shared_ptr<nakama::Client>, SessionPtr, std::optional<nakama::ApiAccount>,
                         std::shared_ptr<IConnectionData>, std::shared_ptr<app::ILogger>,
                         CancellationToken) override {
        return CompletedTask();
    }
};

// Rethrowing is the way to reach the object behind an exception_ptr. The pointer must not be null.
// Tests may still stream Message(open.Exception()) after a check that the task did not fault,
// because gtest evaluates the streamed part only when the check fails.
std::string Message(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

class ConnectionTest : public testing::OnlineLoopbackTest {
protected:
    // Running this again gives a new client, empty data and an empty log, but leaves statuses and
    // times as they were.
    void SetUp() override {
        OnlineLoopbackTest::SetUp();
        // The connection refreshes its sessions itself.
        client = MakeClient(kServerKey, false);
        data = std::make_shared<ConnectionDataStub>();
        logger = std::make_shared<RecordingLogger>();
    }

    std::shared_ptr<Connection> Make(std::vector<std::shared_ptr<INakamaAuthenticator>> authenticators = {
                                         std::make_shared<DeviceIdAuthenticator>([] {
                                             return std::string(kDevice);
                                         })}) {
        connection = Connection::Create(client, std::move(authenticators), data, logger);
        // Subscribing before the connection is handed out means that even the first Opening is
        // recorded. One handler fills both vectors, so statuses[i] was announced at times[i].
        connection->SubscribeStatusChanged([this](ConnectionStatus status) {
            statuses.push_back(status);
            times.push_back(Time::RealtimeSinceStartup());
        });
        return connection;
    }

    // Tokens of a signed-in device in the stored data.
    void StoreSession() {
        SessionPtr session = SignIn(kDevice);
        data->SetAuthToken(session->AuthToken());
        data->SetRefreshToken(session->RefreshToken());
    }

    // ASSERT macros return from the function they stand in, so a helper that uses them has to
    // return void.
    void OpenConnection() {
        StoreSession();
        Make();
        auto open = connection->OpenAsync();
        ASSERT_TRUE(Finish(open));
        ASSERT_EQ(connection->Status(), ConnectionStatus::Open);
        // Must come before the clearing below: otherwise a late account request from the linking
        // would be counted among the test's own.
        Settle();
        server->ClearRequests();
        statuses.clear();
        times.clear();
    }

    // The background linking after an open asked for the account, and its answer came back.
    void Settle() {
        // One account request belongs to the open and the second to the linking. The server counts
        // a request when it arrives, so the frames after this give the connection time to take in
        // the answer.
        ASSERT_TRUE(TickUntil([this] { return Count("GET", "/v2/account") >= 2; }));
        auto frames = YieldFrames(3);
        Finish(frames);
    }

    int Count(const std::string& method, const std::string& path) {
        int n = 0;
        // The comparison adds 0 or 1. Paths must be equal as a whole, so "/v2/account" does not
        // count "/v2/account/session/refresh".
        for (auto& request : server->Requests()) n += request.method == method && request.path == path;
        return n;
    }

    // Looks only at entries from index `from` on, which must not exceed the size of statuses.
    // Callers pass the size at the start of their wait, so older announcements of the same status
    // do not count.
    bool Announced(ConnectionStatus status, std::size_t from) const {
        return std::find(statuses.begin() + static_cast<std::ptrdiff_t>(from), statuses.end(), status) !=
               statuses.end();
    }

    // Ticks game time until the status is announced (true) or `seconds` passed: large steps until 0.3 s
    // before `expected`, then 5 ms ones, so the time it came is exact to 5 ms.
    bool WaitFor(ConnectionStatus status, double seconds, double expected = 0) {
        const double start = Time::RealtimeSinceStartup();
        const std::size_t seen = statuses.size();
        while (Time::RealtimeSinceStartup() - start < seconds) {
            if (Announced(status, seen)) return true;
            const double elapsed = Time::RealtimeSinceStartup() - start;
            // With expected 1 and seconds 2, steps are large until 0.7 s and 5 ms after that. With
            // expected 0.1 they are small from the start, since 0.1 - 0.3 is negative. With no
            // expected time and more than 1 s to wait, they stay large throughout, which suits
            // checks that nothing happens.
            const bool far = elapsed < expected - 0.3 || (expected == 0 && seconds > 1);
            Engine::Tick(far ? Engine::kMaximumDeltaTime : 0.005f);
        }
        // Looks once more, because the last tick may have both announced the status and used up
        // the time.
        return Announced(status, seen);
    }

    // Ticks until the status is announced by an attempt on the wire (wall-clock bound).
    bool Reached(ConnectionStatus status) {
        const std::size_t seen = statuses.size();
        return TickUntil([&] { return Announced(status, seen); });
    }

    // The connection holds this same object and the same logger, so tests see directly what it
    // stored and logged.
    std::shared_ptr<ConnectionDataStub> data;
    std::shared_ptr<RecordingLogger> logger;
    std::shared_ptr<Connection> connection;
    // Runs parallel to times when filled by Make's handler; clear the two together or the indexes
    // stop matching.
    std::vector<ConnectionStatus> statuses;
    std::vector<double> times;
};

// The request uses the client and session it is handed on each call, so when the connection runs
// it again after a restore it goes out with the new session.
Connection::RequestFunction<nakama::ApiAccount> GetAccount() {
    return [](std::shared_ptr<nakama::Client> client, SessionPtr session, CancellationToken token) {
        return client->GetAccountAsync(session, nullptr, token);
    };
}

TEST_F(ConnectionTest, ANewConnectionIsClosedAndClosingOrSigningOutAnnouncesNothing) {
    Make();
    EXPECT_EQ(connection->Status(), ConnectionStatus::Closed);
    EXPECT_FALSE(connection->HasSession());
    // Checked without a tick in between: with nothing to close or sign out from, both tasks must
    // be complete on return.
    EXPECT_TRUE(connection->CloseAsync().IsCompleted());
    EXPECT_TRUE(connection->LogoutAsync().IsCompleted());
    EXPECT_TRUE(statuses.empty());
}

TEST_F(ConnectionTest, OpenWithoutStoredTokensFailsAndStartsNoCycle) {
    Make();
    // Set before the open, so that a reconnecting cycle would be allowed and its absence means
    // something.
    connection->SetKeepConnected(true);
    auto open = connection->OpenAsync();
    ASSERT_TRUE(Finish(open));
    ASSERT_TRUE(open.IsFaulted());
    EXPECT_EQ(Message(open.Exception()), "No session to open.");
    EXPECT_EQ(statuses, (std::vector{ConnectionStatus::Opening, ConnectionStatus::Closed}));
    EXPECT_EQ(connection->ReconnectingMode(), 0);
    // The first reopening wait is 0.1 s, so a cycle that had started would show well within 3 s.
    EXPECT_FALSE(WaitFor(ConnectionStatus::Opening, 3));
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(ConnectionTest, AnExpiredStoredSessionIsRefreshedValidatedAgainAndOpened) {
    server->SetTokenLifetimes(60, 3600);
    StoreSession();
    const std::string oldToken = *data->AuthToken();
    // 120 s is past the 60 s life of the auth token but well within the 3600 s of the refresh
    // token, so the session can be refreshed without signing in again.
    AdvanceClocks(120);
    server->ClearRequests();
    Make();
    auto open = connection->OpenAsync();
    ASSERT_TRUE(Finish(open));
    EXPECT_FALSE(open.IsFaulted()) << Message(open.Exception());
    EXPECT_EQ(connection->Status(), ConnectionStatus::Open);
    EXPECT_EQ(Count("POST", "/v2/account/session/refresh"), 1);
    EXPECT_TRUE(logger->Has(app::LogLevel::Information,
                            "Token refreshed. (User ID = " + server->UserOf(kDevice) + ")"));
    EXPECT_TRUE(logger->Has(app::LogLevel::Information, "Validate session again."));
    EXPECT_NE(*data->AuthToken(), oldToken);
    // The refreshed token has to reach the stored data as well as the live session, or the next
    // launch would start from the expired one.
    EXPECT_EQ(*data->AuthToken(), connection->Session()->AuthToken());
}

TEST_F(ConnectionTest, ARequestWhileClosedFailsAndSendsNothing) {
    Make();
    auto request = connection->ExecuteAsync(GetAccount());
    ASSERT_TRUE(Finish(request));
    ASSERT_TRUE(request.IsFaulted());
    EXPECT_EQ(Message(request.Exception()), "Connection has invalid state (Closed).");
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(ConnectionTest, ConcurrentRequestsWithAnInvalidTokenShareOneRestore) {
    server->SetTokenLifetimes(60, 3600);
    OpenConnection();
    AdvanceClocks(120);
    auto first = connection->ExecuteAsync(GetAccount());
    // Started before the first is finished, so both go out with the same expired token and the
    // second has to join the restore already under way.
    auto second = connection->ExecuteAsync(GetAccount());
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(Finish(second));
    EXPECT_FALSE(first.IsFaulted());
    EXPECT_FALSE(second.IsFaulted());
    EXPECT_EQ(Count("POST", "/v2/account/session/refresh"), 1);
    // Each of the two requests is sent once with the expired token and once with the restored one,
    // 2 x 2 = 4.
    EXPECT_EQ(Count("GET", "/v2/account"), 4);
    EXPECT_EQ(connection->Status(), ConnectionStatus::Open);
    // A restore that succeeds is silent: the status stays Open and subscribers hear nothing.
    EXPECT_TRUE(statuses.empty());
}

// A request whose refusal comes only after another request's restore has ended is sent again with the
// restored session: one refresh however the answers interleave (a busy machine reorders them).
TEST_F(ConnectionTest, ARefusalThatArrivesAfterTheRestoreIsSentAgainWithTheRestoredSession) {
    server->SetTokenLifetimes(60, 3600);
    OpenConnection();
    AdvanceClocks(120);
    // Only storage requests are held, so the account request and the refresh below can still run
    // to their end.
    server->Hold([](const auto& request) { return request.path.starts_with("/v2/storage"); });
    Connection::RequestFunction<std::vector<nakama::ApiStorageObject>> read =
        [](std::shared_ptr<nakama::Client> client, SessionPtr session, CancellationToken token) {
            return client->ReadStorageObjectsAsync(session, {{"Game Saves", "k", ""}}, nullptr, token);
        };
    auto late = connection->ExecuteAsync(read);
    // The storage request has to be at the server, carrying the expired token, before the other
    // one sets off the restore; otherwise it might go out with the new session and never be
    // refused.
    ASSERT_TRUE(TickUntil([&] { return server->Held() == 1; }));
    auto first = connection->ExecuteAsync(GetAccount());
    ASSERT_TRUE(Finish(first));
    EXPECT_FALSE(first.IsFaulted());
    EXPECT_EQ(Count("POST", "/v2/account/session/refresh"), 1);
    // The refusal goes out only now, with the restore over. The refresh count must stay at 1, so
    // the answer to it is a resend alone.
    server->Release();
    ASSERT_TRUE(Finish(late));
    EXPECT_FALSE(late.IsFaulted()) << Message(late.Exception());
    EXPECT_EQ(Count("POST", "/v2/account/session/refresh"), 1) << "the late refusal restores nothing";
    EXPECT_EQ(connection->Status(), ConnectionStatus::Open);
}

TEST_F(ConnectionTest, ARequestRefusedTwiceRestoresOnceRetriesOnceAndFails) {
    OpenConnection();
    int calls = 0;
    Connection::RequestFunction<nakama::ApiAccount> refused = [&calls](std::shared_ptr<nakama::Client> c,
                                                                       SessionPtr, CancellationToken token) {
        ++calls;
        // A token the server never issued: refused whatever session the connection gives.
        return c->GetAccountAsync(nakama::Session::Restore("forged", "forged"), nullptr, token);
    };
    auto request = connection->ExecuteAsync(refused);
    ASSERT_TRUE(Finish(request));
    // The first call and one retry. The refresh itself succeeds, so only a limit on retries keeps
    // this from going round again with each new refusal.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Count("POST", "/v2/account/session/refresh"), 1);
    // The caller gets the server's own 401 from the retry, not a "Session lost." error, because
    // the session was restored.
    auto failure = testing::FailureOf<nakama::ApiResponseException>(request);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->StatusCode(), 401);
}

TEST_F(ConnectionTest, AFailedRestoreClosesReopensOnceAndStopsOnSessionLost) {
    server->SetTokenLifetimes(60, 120);
    SessionPtr session = SignIn(kDevice);
    data->SetAuthToken(session->AuthToken());
    data->SetRefreshToken(session->RefreshToken());
    // With this authenticator, signing in again yields no session, so once the refresh token has
    // expired there is no other way to restore one.
    Make({std::make_shared<DecliningAuthenticator>()});
    auto open = connection->OpenAsync();
    ASSERT_TRUE(Finish(open));
    ASSERT_EQ(connection->Status(), ConnectionStatus::Open);
    connection->SetKeepConnected(true);
    statuses.clear();
    times.clear();
    // 200 s is past both lifetimes, 60 s and 120 s, so the refresh fails as well.
    AdvanceClocks(200);

    auto request = connection->ExecuteAsync(GetAccount());
    ASSERT_TRUE(Finish(request));
    ASSERT_TRUE(request.IsFaulted());
    EXPECT_EQ(Message(request.Exception()), "Session lost.");
    const int restoreLine = logger->IndexOf("Failed to restore session.");
    // An ASSERT because the next line uses the value as an index, and -1 would read outside the
    // vector.
    ASSERT_GE(restoreLine, 0);
    EXPECT_NE(logger->lines[restoreLine].second.find("Session lost."), std::string::npos);
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_EQ(statuses[0], ConnectionStatus::Closing);
    EXPECT_EQ(statuses[1], ConnectionStatus::Closed);

    ASSERT_TRUE(WaitFor(ConnectionStatus::Opening, 1, 0.1));
    // The records are Closing, Closed, Opening, so this is the time from Closed to Opening: the
    // first wait of 100 ms.
    EXPECT_NEAR(times[2] - times[1], 0.1, 0.01);
    ASSERT_TRUE(Reached(ConnectionStatus::Closed));
    // The one reopening also finds no session, which ends the cycle: mode 0, and no further status
    // in the next 30 s.
    EXPECT_EQ(connection->ReconnectingMode(), 0);
    const std::size_t announced = statuses.size();
    EXPECT_FALSE(WaitFor(ConnectionStatus::Opening, 30));
    EXPECT_EQ(statuses.size(), announced);
}

// An open whose account request keeps failing stays in reopen mode and is tried again after the
// table's waits, each counted from the end of the attempt before.
TEST_F(ConnectionTest, FailedOpensAreRetriedWithGrowingWaits) {
    for (bool refusedPort : {false, true}) {
        SCOPED_TRACE(refusedPort ? "refused port" : "server error");
        // Each round needs its own server and empty data, since the round before left its server
        // failing. The TearDown that gtest runs after the test then belongs to the last round.
        TearDown();
        SetUp();
        // Without the client's own retries an attempt ends at its first failure, so the times
        // measured below are the connection's waits alone.
        client->SetGlobalRetryConfiguration(NoRetry());
        // Signing in needs a working server, so the tokens are stored before it is made to fail.
        StoreSession();
        if (refusedPort)
            server->GoAway();
        else
            server->FailNext(1000000, 500, 13, "Internal error");
        Make();
        connection->SetKeepConnected(true);
        auto open = connection->OpenAsync();
        ASSERT_TRUE(Finish(open));
        ASSERT_TRUE(open.IsFaulted());
        ASSERT_EQ(statuses.back(), ConnectionStatus::Closed);
        // Milliseconds before each new attempt. The wait stops growing at 600000, ten minutes, and
        // the repeated last entry checks that it stays there.
        const std::vector<int> waits{100,   1000,  2500,   5000,   10000,  20000,
                                     40000, 80000, 160000, 320000, 600000, 600000};
        for (std::size_t attempt = 0; attempt < waits.size(); ++attempt) {
            SCOPED_TRACE(attempt);
            EXPECT_EQ(connection->ReconnectingMode(), 1);
            // The last record is the Closed that ended the previous attempt, so the time an
            // attempt takes is not part of the wait.
            const double closedAt = times.back();
            ASSERT_TRUE(
                WaitFor(ConnectionStatus::Opening, waits[attempt] / 1000.0 + 1, waits[attempt] / 1000.0));
            EXPECT_NEAR(times.back() - closedAt, waits[attempt] / 1000.0, 0.01);
            ASSERT_TRUE(Reached(ConnectionStatus::Closed));
        }
        // An attempt number far beyond the table gets the last wait rather than reading past the
        // end.
        EXPECT_EQ(Connection::GetDelayTime(25), 600000);
    }
}

TEST_F(ConnectionTest, ABannedPlayerIsNotSignedInAndNotReconnected) {
    Make({std::make_shared<DeviceIdAuthenticator>([] { return std::string(kDevice); }),
          std::make_shared<CustomIdAuthenticator>("custom-123456")});
    connection->SetKeepConnected(true);
    // One failure for each of the two authenticators. The count of exactly 2 requests below shows
    // that the second is still tried after the first is refused, and that neither tries again.
    server->FailNext(2, 403, 7, "User account banned.");
    auto login = connection->LoginAsync();
    ASSERT_TRUE(Finish(login));
    ASSERT_TRUE(login.IsFaulted());
    EXPECT_EQ(Message(login.Exception()), "Failed to start new session.");
    EXPECT_EQ(connection->ReconnectingMode(), 0);
    EXPECT_EQ(server->Requests().size(), 2u);
    EXPECT_FALSE(WaitFor(ConnectionStatus::LoggingIn, 3));
    // Counted again after the wait, so that a request sent without any status change would be
    // noticed too.
    EXPECT_EQ(server->Requests().size(), 2u);
}

TEST_F(ConnectionTest, ASocketFailureWhileOfflineClosesWithReopening) {
    client->SetGlobalRetryConfiguration(NoRetry());
    OpenConnection();
    server->GoAway();
    // Set after the open, which needs the network. The request then fails at the socket while the
    // platform reports no connection.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    connection->SetKeepConnected(true);
    auto request = connection->ExecuteAsync(GetAccount());
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(testing::FailureOf<net::HttpRequestException>(request));
    EXPECT_TRUE(logger->Has(app::LogLevel::Warning, "Connection closed."));
    EXPECT_EQ(statuses, (std::vector{ConnectionStatus::Closing, ConnectionStatus::Closed}));
    EXPECT_EQ(connection->ReconnectingMode(), 1);
    // Closing for a lost network keeps the session, unlike LogoutAsync, so there is something to
    // reopen with.
    EXPECT_TRUE(connection->HasSession());
    // Offline, the cycle only waits.
    EXPECT_FALSE(WaitFor(ConnectionStatus::Opening, 3));
}

TEST_F(ConnectionTest, AServerErrorWhileReachableReachesTheCallerAndKeepsTheConnection) {
    OpenConnection();
    // FailNext spoils a single request, so a retry inside the client would succeed and the caller
    // would never see the 500.
    client->SetGlobalRetryConfiguration(NoRetry());
    server->FailNext(1, 500, 13, "Internal error");
    auto request = connection->ExecuteAsync(GetAccount());
    ASSERT_TRUE(Finish(request));
    auto failure = testing::FailureOf<nakama::ApiResponseException>(request);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->StatusCode(), 500);
    EXPECT_EQ(connection->Status(), ConnectionStatus::Open);
    EXPECT_TRUE(statuses.empty());
}

TEST_F(ConnectionTest, SigningOutForgetsTheStoredSessionAndStopsReconnecting) {
    OpenConnection();
    // Reconnecting is switched on so that the silence checked at the end comes from the sign-out
    // and not from the setting.
    connection->SetKeepConnected(true);
    auto logout = connection->LogoutAsync();
    ASSERT_TRUE(Finish(logout));
    EXPECT_EQ(statuses, (std::vector{ConnectionStatus::LoggingOut, ConnectionStatus::Closed}));
    // The token must leave the stored data too, or a later open could bring the signed-out session
    // back.
    EXPECT_FALSE(data->AuthToken());
    EXPECT_FALSE(connection->HasSession());
    EXPECT_EQ(Count("POST", "/v2/session/logout"), 1);
    EXPECT_FALSE(WaitFor(ConnectionStatus::Opening, 3));
}

TEST_F(ConnectionTest, LoggingInLinksTheAuthenticatorsCredentials) {
    Make({std::make_shared<DeviceIdAuthenticator>([] { return std::string(kDevice); }),
          std::make_shared<CustomIdAuthenticator>("custom-123456")});
    auto login = connection->LoginAsync();
    ASSERT_TRUE(Finish(login));
    ASSERT_EQ(connection->Status(), ConnectionStatus::Open);
    // Linking goes on in the background after the login task has ended. The custom id appears in
    // the data once its link is done, so this waits for that before counting requests.
    ASSERT_TRUE(TickUntil([this] { return !data->GetString(CustomIdAuthenticator::CustomIdKey).empty(); }));
    EXPECT_EQ(Count("POST", "/v2/account/link/custom"), 1);
    // The account was created by the device id, so only the custom id is still to be linked.
    EXPECT_EQ(Count("POST", "/v2/account/link/device"), 0);
    EXPECT_EQ(server->UserOf("custom-123456"), server->UserOf(kDevice));
    EXPECT_EQ(data->GetString(CustomIdAuthenticator::CustomIdKey), "custom-123456");
    // The ids are never written out whole.
    for (auto& [level, line] : logger->lines) {
        EXPECT_EQ(line.find(kDevice), std::string::npos) << line;
        EXPECT_EQ(line.find("custom-123456"), std::string::npos) << line;
    }
}

// The game's order: the platform's social id first, the device id second and linked to the same account.
TEST_F(ConnectionTest, ASocialUserSignsInByTheSocialIdAndTheDeviceIsLinkedToTheSameAccount) {
    std::optional<std::string> socialId = "g-social-7654321";
    // The order of the list is the order of signing in: the social id gives a session first, so
    // the device id is never used to authenticate, only to link.
    Make({std::make_shared<SocialAuthenticator>([&] { return socialId; }),
          std::make_shared<DeviceIdAuthenticator>([] { return std::string(kDevice); })});
    auto login = connection->LoginAsync();
    ASSERT_TRUE(Finish(login));
    ASSERT_EQ(connection->Status(), ConnectionStatus::Open);
    ASSERT_TRUE(TickUntil([this] { return Count("POST", "/v2/account/link/device") == 1; }));
    EXPECT_EQ(Count("POST", "/v2/account/authenticate/device"), 0);
    EXPECT_EQ(Count("POST", "/v2/account/link/custom"), 0) << "the account already has the social id";
    EXPECT_EQ(server->UserOf("g-social-7654321"), server->UserOf(kDevice));
    EXPECT_TRUE(data->GetString(CustomIdAuthenticator::CustomIdKey).empty()) << "the social id is not stored";
    for (auto& [level, line] : logger->lines)
        EXPECT_EQ(line.find("g-social-7654321"), std::string::npos) << line;
}

TEST_F(ConnectionTest, WithoutASocialUserTheDeviceSignsInAndNothingIsLinkedForTheSocialId) {
    // An empty id counts as no social user, the same as nullopt.
    Make({std::make_shared<SocialAuthenticator>([] { return std::optional<std::string>(""); }),
          std::make_shared<DeviceIdAuthenticator>([] { return std::string(kDevice); })});
    auto login = connection->LoginAsync();
    ASSERT_TRUE(Finish(login));
    ASSERT_EQ(connection->Status(), ConnectionStatus::Open);
    // No link request is expected for the social id, so there is none to wait for; the log line is
    // what shows that the linking has got this far.
    ASSERT_TRUE(
        TickUntil([this] { return logger->Has(app::LogLevel::Information, "Linking skipped. Social"); }));
    EXPECT_TRUE(logger->Has(app::LogLevel::Information, "Skip authentication. Missing social user ID."));
    // A missing line gives -1 and would pass as the smaller index, so the presence check before
    // this one is needed as well.
    EXPECT_LT(logger->IndexOf("Skip authentication. Missing social user ID."),
              logger->IndexOf("Authenticate with device ID: "));
    EXPECT_EQ(Count("POST", "/v2/account/authenticate/custom"), 0);
    EXPECT_EQ(Count("POST", "/v2/account/link/custom"), 0);
}

TEST(SocialAuthenticatorTest, TheAccountIsThePlayersWhenItsCustomIdIsTheSocialIdNoneMatchingNone) {
    struct Case {
        std::optional<std::string> socialId;
        const char* accountCustomId;
        bool appropriate;
    } cases[] = {
        {std::nullopt, "", true},          {"", "", true},
        {"social-1", "social-1", true},    {"social-1", "", false},
        {std::nullopt, "custom-9", false}, {"social-1", "social-2", false},
    };
    // No id, whether nullopt or "", matches only an account whose custom id is empty. An id on one
    // side alone is a mismatch: "social-1" against "" and nullopt against "custom-9" both fail.
    for (const Case& c : cases) {
        SocialAuthenticator authenticator([&] { return c.socialId; });
        auto logger = std::make_shared<RecordingLogger>();
        nakama::ApiAccount account;
        account.CustomId = c.accountCustomId;
        auto check = authenticator.IsAppropriateAccountAsync(account, std::make_shared<ConnectionDataStub>(),
                                                             logger, CancellationToken{});
        ASSERT_TRUE(Finish(check));
        EXPECT_EQ(check.Result(), c.appropriate)
            << c.socialId.value_or("(none)") << " / " << c.accountCustomId;
        // The warning must appear exactly when the account is turned down, so a match has to stay
        // quiet.
        EXPECT_EQ(logger->Has(app::LogLevel::Warning, "Account doesn't match social user ID: '"),
                  !c.appropriate);
    }
    // A fixed id wins over the platform's; the platform's is asked anew each time.
    int asked = 0;
    // Answers nullopt to the first call and an id from the second on, so a result kept from the
    // first call would fail the second check.
    SocialAuthenticator later([&]() -> std::optional<std::string> {
        return ++asked > 1 ? std::optional<std::string>("signed-in-later") : std::nullopt;
    });
    EXPECT_EQ(later.GetUserId(), std::nullopt);
    EXPECT_EQ(later.GetUserId(), "signed-in-later");
    EXPECT_EQ(SocialAuthenticator("fixed", [] { return std::optional<std::string>("platform"); }).GetUserId(),
              "fixed");
}

TEST_F(ConnectionTest, AFailingHandlerNeitherStopsTheOpenNorReachesItsCaller) {
    StoreSession();
    // Created here and not through Make, whose recording handler would be subscribed first and
    // would see Open before the failing handler throws.
    connection = Connection::Create(
        client, {std::make_shared<DeviceIdAuthenticator>([] { return std::string(kDevice); })}, data, logger);
    connection->SubscribeStatusChanged([](ConnectionStatus status) {
        if (status == ConnectionStatus::Open) throw std::runtime_error("handler failed");
    });
    connection->SubscribeStatusChanged([this](ConnectionStatus status) { statuses.push_back(status); });
    auto open = connection->OpenAsync();
    ASSERT_TRUE(Finish(open));
    EXPECT_FALSE(open.IsFaulted()) << Message(open.Exception());
    EXPECT_EQ(connection->Status(), ConnectionStatus::Open);
    // The handler after the failing one missed that change only.
    EXPECT_EQ(statuses, std::vector{ConnectionStatus::Opening});
}

TEST_F(ConnectionTest, ALoginWhileOpeningSupersedesTheOpenAndItsWaitingRequests) {
    StoreSession();
    Make();
    // Holding every request keeps the open unfinished for as long as the test needs.
    server->Hold();
    auto open = connection->OpenAsync();
    // A second call while opening joins the first and gives back the same task.
    EXPECT_EQ(connection->OpenAsync(), open);
    auto request = connection->ExecuteAsync(GetAccount());
    // Makes sure the open is already waiting for the server when the login overtakes it.
    ASSERT_TRUE(TickUntil([this] { return server->Held() > 0; }));
    auto login = connection->LoginAsync();
    // Released only after the login has begun, so the answer to the open arrives when it has
    // already been superseded.
    server->Release();
    ASSERT_TRUE(Finish(login));
    ASSERT_TRUE(Finish(open));
    ASSERT_TRUE(Finish(request));
    // Either end is accepted for the open itself, but the request that waited for it has to be
    // canceled and not run later on the new session.
    EXPECT_TRUE(open.IsCanceled() || open.IsFaulted());
    EXPECT_TRUE(request.IsCanceled()) << Message(request.Exception());
    EXPECT_EQ(connection->Status(), ConnectionStatus::Open);
    // LoggingIn follows Opening directly: the overtaken open must not announce a Closed of its
    // own, before or after the login.
    EXPECT_EQ(statuses,
              (std::vector{ConnectionStatus::Opening, ConnectionStatus::LoggingIn, ConnectionStatus::Open}));
}

}  // namespace
}  // namespace wf::online
