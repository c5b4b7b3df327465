#include "online/publisher/ClientExtensions.h"

#include <gtest/gtest.h>

#include "app/core/Exceptions.h"
#include "engine/system/Compression.h"
#include "engine/system/DeviceClock.h"
#include "online/nakama/ApiResponseException.h"
#include "online/publisher/PublisherCalls.h"
#include "online/testing/OnlineTestSupport.h"

namespace wf::online {
namespace {

using wf::testing::FailureOf;
using wf::testing::Finish;

class PublisherTransportTest : public wf::testing::OnlineLoopbackTest {
protected:
    void SetUp() override {
        OnlineLoopbackTest::SetUp();
        services = std::make_shared<CorvGamesServicesInternal>(
            CorvGamesServicesPlatform{[] { return "1.0.0"; }, [] { return "device-x"; }, nullptr});
        CorvGamesServicesConfig config{kAppKey, "1.2.3", "device-1", "IDFA-1"};
        services->Initialize(&config);
    }
    PublisherCallContext Call(std::shared_ptr<nakama::Session> session,
                              std::shared_ptr<nakama::Client> through = nullptr) {
        return {through ? through : client, std::move(session), nullptr, services.get()};
    }
    // A session whose auth token expires `seconds` from now, with a refresh token the server knows.
    std::shared_ptr<nakama::Session> ExpiringIn(std::int64_t seconds) {
        server->SetTokenLifetimes(seconds, 3600 * 24);
        auto session = SignIn();
        server->SetTokenLifetimes(7200, 3600 * 24);
        return session;
    }

    std::shared_ptr<CorvGamesServicesInternal> services;
};

TEST_F(PublisherTransportTest, TheBearerTokenIsAddedOnlyWhenTheRequestHasNone) {
    auto session = SignIn();
    auto request = ClientExtensions::CreateHttpRequest(client, session);
    request->SetMethod(HttpMethod::Put);
    HttpRequestExtensions::SetAppKeyRelativePath(*request, "/v1/user", *services);
    auto sent = request->SendAsync();
    ASSERT_TRUE(Finish(sent));
    EXPECT_EQ(server->LastRequest()->Header("Authorization"), "Bearer " + session->AuthToken());
    EXPECT_EQ(server->LastRequest()->path, "/api/APPKEY/v1/user");

    auto own = ClientExtensions::CreateHttpRequest(client, session);
    own->SetHeaderValue("Authorization", "Bearer own-token");
    HttpRequestExtensions::SetAppKeyRelativePath(*own, "/v1/groups", *services);
    auto refused = own->SendAsync();
    ASSERT_TRUE(Finish(refused));
    EXPECT_EQ(server->LastRequest()->Header("Authorization"), "Bearer own-token");
    EXPECT_EQ(FailureOf<nakama::ApiResponseException>(refused)->StatusCode(), 401);
    EXPECT_EQ(request->Timeout(), 20);
}

TEST_F(PublisherTransportTest, ASessionExpiringWithinFiveMinutesIsRefreshedFirstWhenTheClientRefreshes) {
    struct Case {
        const char* name;
        std::int64_t expiresIn;
        bool autoRefresh;
        bool refreshed;
    };
    const Case cases[] = {{"4 minutes, auto-refresh", 240, true, true},
                          {"6 minutes, auto-refresh", 360, true, false},
                          {"4 minutes, no auto-refresh", 240, false, false}};
    for (const Case& c : cases) {
        auto session = ExpiringIn(c.expiresIn);
        const std::string before = session->AuthToken();
        auto through = MakeClient(kServerKey, c.autoRefresh);
        server->ClearRequests();
        auto write =
            NakamaAccountExtensions::WriteUserMetadataAsync(Call(session, through), std::string("{}"));
        ASSERT_TRUE(Finish(write)) << c.name;
        EXPECT_TRUE(write.IsCompletedSuccessfully()) << c.name;
        auto requests = server->Requests();
        ASSERT_EQ(requests.size(), c.refreshed ? 2u : 1u) << c.name;
        if (c.refreshed) {
            EXPECT_EQ(requests[0].path, "/v2/account/session/refresh") << c.name;
        }
        EXPECT_EQ(session->AuthToken() != before, c.refreshed) << c.name;
        EXPECT_EQ(requests.back().Header("Authorization"), "Bearer " + session->AuthToken()) << c.name;
    }
}

TEST_F(PublisherTransportTest, AFailedRefreshSendsNothing) {
    auto session = ExpiringIn(60);
    auto broken = nakama::Session::Restore(session->AuthToken(), "unknown.refresh.token");
    server->ClearRequests();
    auto write = NakamaAccountExtensions::WriteUserMetadataAsync(Call(broken), std::string("{}"));
    ASSERT_TRUE(Finish(write));
    EXPECT_EQ(FailureOf<nakama::ApiResponseException>(write)->Message(), "Refresh token invalid or expired.");
    ASSERT_EQ(server->Requests().size(), 1u);
    EXPECT_EQ(server->Requests()[0].path, "/v2/account/session/refresh");
}

TEST_F(PublisherTransportTest, GroupQueriesLeaveOutWhatIsNotGivenAndEscapeWhatIs) {
    auto session = SignIn();
    auto groups = NakamaGroupsExtentions::ListGroupsExAsync(Call(session), std::nullopt, false);
    ASSERT_TRUE(Finish(groups));
    EXPECT_EQ(server->LastRequest()->path, "/api/APPKEY/v1/groups");
    EXPECT_EQ(server->LastRequest()->query, "is_full=false&limit=10");

    auto named = NakamaGroupsExtentions::ListGroupsExAsync(Call(session), std::string("a&b"), std::nullopt, 5,
                                                           std::string("c/1"), std::string("en&x=1"), true);
    ASSERT_TRUE(Finish(named));
    EXPECT_EQ(server->LastRequest()->query, "name=a%26b&limit=5&cursor=c%2F1&lang_tag=en%26x%3D1&open=true");

    auto users = NakamaGroupsExtentions::ListGroupUsersExAsync(Call(session), "g/../x?y#z", false, 2);
    ASSERT_TRUE(Finish(users));
    EXPECT_TRUE(users.IsCompletedSuccessfully());
    EXPECT_EQ(server->LastRequest()->path, "/api/APPKEY/v1/groups/g%2F..%2Fx%3Fy%23z/list");
    EXPECT_EQ(server->LastRequest()->query, "only_members=false&state=2&limit=10");

    server->ClearRequests();
    auto missing = NakamaGroupsExtentions::ListGroupUsersExAsync(Call(session), "");
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_TRUE(FailureOf<wf::app::ArgumentNullException>(missing));
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(PublisherTransportTest, StorageKeysArePagedWithTheExactBody) {
    auto session = SignIn();
    for (const char* key : {"a", "b", "c"}) {
        auto write = client->WriteStorageObjectsAsync(session, {{"Game Saves", key, "{}", ""}});
        ASSERT_TRUE(Finish(write));
    }
    auto first = NakamaStorageExtensions::ListUsersStorageDeclarationsAsync(Call(session), 2);
    ASSERT_TRUE(Finish(first));
    EXPECT_EQ(server->LastRequest()->method, "POST");
    EXPECT_EQ(server->LastRequest()->path, "/api/APPKEY/v1/storage/keys");
    EXPECT_EQ(server->LastRequest()->body, R"({"cursor": "","limit":2})");
    ASSERT_EQ(first.Result()->Declarations().size(), 2u);
    EXPECT_EQ(first.Result()->Declarations()[0].Collection, "Game Saves");
    EXPECT_FALSE(first.Result()->Declarations()[0].CreateTime.empty());
    auto second = NakamaStorageExtensions::ListUsersStorageDeclarationsAsync(Call(session), 2,
                                                                             first.Result()->Cursor());
    ASSERT_TRUE(Finish(second));
    ASSERT_EQ(second.Result()->Declarations().size(), 1u);
    EXPECT_EQ(second.Result()->Declarations()[0].Key, "c");
    EXPECT_TRUE(second.Result()->Cursor().empty());
}

TEST_F(PublisherTransportTest, EveryStorageWriteCarriesThePublisherMembers) {
    client->SetStorageWriteExtras(services);
    auto session = SignIn();
    auto write = client->WriteStorageObjectsAsync(session, {{"Offers", "userdata", R"({"a":1})", ""}});
    ASSERT_TRUE(Finish(write));
    const nlohmann::json body = nlohmann::json::parse(server->LastRequest()->body);
    EXPECT_EQ(body["idfa"], "IDFA-1");
    EXPECT_EQ(body["device_id"], "device-1");
    EXPECT_EQ(body["app_key"], "APPKEY");
    EXPECT_EQ(body["build_version"], "1.2.3");
    EXPECT_EQ(body["level"], 0);
    EXPECT_EQ(body["ptime"], 0);
    ASSERT_EQ(body["objects"].size(), 1u);
    EXPECT_EQ(body["objects"][0]["value"], R"({"a":1})");
    EXPECT_TRUE(server->Stored(session->UserId(), "Offers", "userdata"));
}

TEST_F(PublisherTransportTest, TheRequestLogHidesTheCredentials) {
    std::vector<std::string> lines;
    auto adapter = std::make_shared<nakama::HttpAdapter>();
    adapter->SetLogger([&lines](const std::string& line) { lines.push_back(line); });
    auto logged =
        std::make_shared<nakama::Client>("http", server->Host(), server->Port(), kServerKey, adapter);
    auto session = logged->AuthenticateDeviceAsync("device-0123456789");
    ASSERT_TRUE(Finish(session));
    auto write =
        NakamaAccountExtensions::WriteUserMetadataAsync(Call(session.Result(), logged), std::string("{}"));
    ASSERT_TRUE(Finish(write));
    ASSERT_GE(lines.size(), 4u);
    std::string all;
    for (auto& line : lines) all += line + "\n";
    EXPECT_NE(all.find("Authorization: Basic <redacted>"), std::string::npos) << all;
    EXPECT_NE(all.find("Authorization: Bearer <redacted>"), std::string::npos) << all;
    EXPECT_EQ(all.find(Compression::Base64Encode(std::string(kServerKey) + ":")), std::string::npos) << all;
    EXPECT_EQ(all.find(session.Result()->AuthToken()), std::string::npos) << all;
}

TEST_F(PublisherTransportTest, RetriesFollowTheRequestsConfigurationOrTheClients) {
    auto session = SignIn();
    auto none = wf::testing::NoRetry();
    EXPECT_EQ(ClientExtensions::GetRetryConfiguration(*client, none), nullptr);
    EXPECT_EQ(ClientExtensions::GetRetryConfiguration(*client, nullptr), client->GlobalRetryConfiguration());
    server->FailNext(1, 502);
    server->ClearRequests();
    auto once = NakamaAccountExtensions::WriteUserMetadataAsync({client, session, none, services.get()},
                                                                std::string("{}"));
    ASSERT_TRUE(Finish(once));
    EXPECT_EQ(FailureOf<nakama::ApiResponseException>(once)->StatusCode(), 502);
    EXPECT_EQ(server->Requests().size(), 1u);
    server->FailNext(1, 502);
    auto retried = NakamaAccountExtensions::WriteUserMetadataAsync(Call(session), std::string("{}"));
    ASSERT_TRUE(Finish(retried));
    EXPECT_TRUE(retried.IsCompletedSuccessfully());
}

// What the adapter is handed: the request's 20 s time-out, its method, address and headers.
class RecordingAdapter final : public nakama::IHttpAdapter {
public:
    Task<std::string> SendAsync(std::string method, std::string uri, nakama::Headers headers,
                                std::optional<std::string> body, int timeoutSeconds,
                                CancellationToken) override {
        sent.push_back(
            {std::move(method), std::move(uri), std::move(headers), std::move(body), timeoutSeconds});
        co_return "{}";
    }
    struct Sent {
        std::string method, uri;
        nakama::Headers headers;
        std::optional<std::string> body;
        int timeoutSeconds;
    };
    std::vector<Sent> sent;
};

TEST(PublisherSendStepTest, TheAdapterGetsTheRequestsTimeOutAddressAndBody) {
    auto adapter = std::make_shared<RecordingAdapter>();
    auto client = std::make_shared<nakama::Client>("https", "game-host", 7350, "key", adapter, false);
    auto session = nakama::Session::Restore("a.b.c", "");
    auto request = ClientExtensions::CreateHttpRequest(client, session);
    request->SetMethod(HttpMethod::Patch).SetPath("/api/K/v1/x").AddQueryValue("q", std::string("1"));
    HttpRequestExtensions::SetBodyText(*request, "body");
    auto sent = request->SendAsync();
    ASSERT_TRUE(sent.IsCompletedSuccessfully());
    ASSERT_EQ(adapter->sent.size(), 1u);
    EXPECT_EQ(adapter->sent[0].timeoutSeconds, 20);
    EXPECT_EQ(adapter->sent[0].method, "PATCH");
    EXPECT_EQ(adapter->sent[0].uri, "https://game-host:7350/api/K/v1/x?q=1");
    EXPECT_EQ(adapter->sent[0].headers.at("Authorization"), "Bearer a.b.c");
    EXPECT_EQ(adapter->sent[0].body, "body");
}

}  // namespace
}  // namespace wf::online
