/*
 * Runs the client against a loopback game server and checks both the requests that arrived there
 * and the results that came back. A call gives a task, Finish runs it to its end, and only then is
 * the result or the failure read. Finish is also true for a task that failed or was canceled, so
 * success has to be checked separately. The server records requests, refused ones included, and
 * its record is cleared before a test counts them. The last two suites send nothing: they check
 * how a token's payload is read and how headers are written for the log.
 */
#include "online/nakama/Client.h"

#include <gtest/gtest.h>

#include "engine/content/ContentTestServer.h"
#include "engine/net/HttpClient.h"
#include "engine/system/DeviceClock.h"
#include "engine/testing/TestSupport.h"
#include "online/nakama/ApiResponseException.h"
#include "online/testing/OnlineTestSupport.h"

namespace wf::online::nakama {
namespace {

using wf::testing::FailureOf;
using wf::testing::Finish;

// Adds nothing of its own: the client, the server, SignIn, MakeClient and the clock control are
// inherited.
class GameServerClientTest : public wf::testing::OnlineLoopbackTest {};

TEST_F(GameServerClientTest, DeviceAndCustomSignInSendTheServerKeyAsBasicCredentials) {
    auto device = client->AuthenticateDeviceAsync("device-0123456789", std::string("hero"));
    ASSERT_TRUE(Finish(device));
    auto request = *server->LastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v2/account/authenticate/device");
    EXPECT_EQ(request.query, "create=true&username=hero");
    // Basic credentials are the base64 form of "user:password". The server key stands as the user
    // and the password is left out, so the encoded text ends with the colon.
    EXPECT_EQ(request.Header("Authorization"),
              "Basic bG9vcGJhY2stc2VydmVyLWtleTo=");  // "loopback-server-key:"
    // The whole body is compared, so any extra field would fail here: the username and the create
    // flag travel in the query only, and unset vars are not sent at all.
    EXPECT_EQ(nlohmann::json::parse(request.body), (nlohmann::json{{"id", "device-0123456789"}}));
    auto session = device.Result();
    EXPECT_TRUE(session->Created());
    EXPECT_EQ(session->UserId(), server->UserOf("device-0123456789"));
    EXPECT_EQ(session->Username(), "hero");
    EXPECT_FALSE(session->HasExpired(DeviceClock::UtcNow()));

    // Create is still true by default here, yet a known device id signs in to its existing
    // account: Created turns false and the user id stays the same.
    auto again = client->AuthenticateDeviceAsync("device-0123456789");
    ASSERT_TRUE(Finish(again));
    EXPECT_FALSE(again.Result()->Created());
    EXPECT_EQ(again.Result()->UserId(), session->UserId());

    // With create false an id the server does not know is an error, not a new account. The task
    // still ends, so Finish holds and the 404 is found through FailureOf.
    auto custom = client->AuthenticateCustomAsync("custom-1", std::nullopt, false);
    ASSERT_TRUE(Finish(custom));
    EXPECT_EQ(server->LastRequest()->path, "/v2/account/authenticate/custom");
    EXPECT_EQ(server->LastRequest()->query, "create=false");
    auto notFound = FailureOf<ApiResponseException>(custom);
    ASSERT_TRUE(notFound);
    EXPECT_EQ(notFound->StatusCode(), 404);
    EXPECT_EQ(notFound->GrpcStatusCode(), GrpcCode::NotFound);
}

TEST_F(GameServerClientTest, ABadServerKeyOrTokenIsRefusedAsTheServerDoes) {
    auto wrongKey = MakeClient("not-the-key")->AuthenticateDeviceAsync("device-0123456789");
    ASSERT_TRUE(Finish(wrongKey));
    auto refused = FailureOf<ApiResponseException>(wrongKey);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->StatusCode(), 401);
    EXPECT_EQ(refused->GrpcStatusCode(), GrpcCode::Unauthenticated);
    EXPECT_EQ(refused->Message(), "Server key invalid");

    // The expiry lies far ahead, so the client takes the session as live and sends its token
    // without refreshing first. The refusal therefore comes from the server, which does not know
    // the token.
    auto unknown =
        Session::Restore(wf::testing::NakamaTestServer::MakeJwt({{"uid", "u"}, {"exp", 4102444800}}), "");
    auto account = client->GetAccountAsync(unknown);
    ASSERT_TRUE(Finish(account));
    auto invalid = FailureOf<ApiResponseException>(account);
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->StatusCode(), 401);
    EXPECT_EQ(invalid->Message(), "Auth token invalid");
    EXPECT_EQ(server->LastRequest()->Header("Authorization"), "Bearer " + unknown->AuthToken());
}

TEST_F(GameServerClientTest, AnExpiredSessionIsRefreshedBeforeTheCallOnlyWithAutoRefresh) {
    auto session = SignIn();
    // Copies, because a refresh writes the new tokens into the same session object and the old
    // values would be lost.
    const std::string oldToken = session->AuthToken();
    const std::string oldRefresh = session->RefreshToken();
    // The server's two hours pass on both clocks.
    AdvanceClocks(7200);

    // The client without auto refresh has to go first. Once the other client has refreshed the
    // shared session, its token would be accepted here as well and the refusal could not be seen.
    auto manual = MakeClient(kServerKey, false);
    auto refused = manual->GetAccountAsync(session);
    ASSERT_TRUE(Finish(refused));
    ASSERT_TRUE(FailureOf<ApiResponseException>(refused));
    EXPECT_EQ(FailureOf<ApiResponseException>(refused)->Message(), "Auth token invalid");

    server->ClearRequests();
    auto account = client->GetAccountAsync(session);
    ASSERT_TRUE(Finish(account));
    ASSERT_TRUE(account.IsCompletedSuccessfully());
    auto requests = server->Requests();
    // Exactly two requests: the refresh, which sends the old refresh token in its body, then the
    // account call with the token just received. The caller's session holds the new token
    // afterwards, so there is nothing to hand back.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/v2/account/session/refresh");
    EXPECT_EQ(nlohmann::json::parse(requests[0].body)["token"], oldRefresh);
    EXPECT_NE(session->AuthToken(), oldToken);
    EXPECT_EQ(requests[1].Header("Authorization"), "Bearer " + session->AuthToken());
    EXPECT_EQ(account.Result().User.Id, session->UserId());
    EXPECT_EQ(account.Result().DeviceIds, std::vector<std::string>{"device-0123456789"});
}

TEST_F(GameServerClientTest, StorageObjectsKeepVersionsAndPermissions) {
    auto session = SignIn();
    ApiWriteStorageObject header{"Game Saves",
                                 "s1-header",
                                 R"({"blocks":2})",
                                 "*",
                                 StoragePermissionRead::OwnerRead,
                                 StoragePermissionWrite::OwnerWrite};
    auto write = client->WriteStorageObjectsAsync(session, {header});
    ASSERT_TRUE(Finish(write));
    ASSERT_EQ(write.Result().size(), 1u);
    const std::string version = write.Result()[0].Version;
    EXPECT_FALSE(version.empty());

    // "*" only writes what is not stored yet; a named version only over that version.
    auto again = client->WriteStorageObjectsAsync(session, {header});
    ASSERT_TRUE(Finish(again));
    ASSERT_TRUE(FailureOf<ApiResponseException>(again));
    EXPECT_EQ(FailureOf<ApiResponseException>(again)->StatusCode(), 400);
    header.Value = R"({"blocks":3})";
    header.Version = version;
    auto over = client->WriteStorageObjectsAsync(session, {header});
    ASSERT_TRUE(Finish(over));
    ASSERT_TRUE(over.IsCompletedSuccessfully());

    // Two ids are asked for and one object comes back, without an error for the absent one.
    // Results therefore can't be matched to ids by position; use the key.
    auto read = client->ReadStorageObjectsAsync(session, {{"Game Saves", "s1-header", session->UserId()},
                                                          {"Game Saves", "absent", session->UserId()}});
    ASSERT_TRUE(Finish(read));
    ASSERT_EQ(read.Result().size(), 1u);
    EXPECT_EQ(read.Result()[0].Value, R"({"blocks":3})");
    EXPECT_EQ(read.Result()[0].PermissionRead, 1);
    EXPECT_EQ(read.Result()[0].UserId, session->UserId());

    // Another player reads nothing of an owner-only object.
    auto other = SignIn("device-other-000001");
    // The answer is an empty list, not a refusal, so a reader can't tell a forbidden object from
    // one that was never stored.
    auto foreign = client->ReadStorageObjectsAsync(other, {{"Game Saves", "s1-header", session->UserId()}});
    ASSERT_TRUE(Finish(foreign));
    EXPECT_TRUE(foreign.Result().empty());

    // A second object beside the header, so that a limit of 1 needs two pages.
    auto block = client->WriteStorageObjectsAsync(session, {{"Game Saves", "s1-block-0", "{}", ""}});
    ASSERT_TRUE(Finish(block));
    auto page = client->ListUsersStorageObjectsAsync(session, "Game Saves", session->UserId(), 1);
    ASSERT_TRUE(Finish(page));
    EXPECT_EQ(server->LastRequest()->path, "/v2/storage/Game%20Saves");
    ASSERT_EQ(page.Result().Objects.size(), 1u);
    EXPECT_FALSE(page.Result().Cursor.empty());
    // The cursor of the first page asks for the second. The test relies on the keys being
    // different, not on their order, and the empty cursor at the end is what tells a caller to
    // stop.
    auto next = client->ListUsersStorageObjectsAsync(session, "Game Saves", session->UserId(), 1,
                                                     page.Result().Cursor);
    ASSERT_TRUE(Finish(next));
    ASSERT_EQ(next.Result().Objects.size(), 1u);
    EXPECT_NE(next.Result().Objects[0].Key, page.Result().Objects[0].Key);
    EXPECT_TRUE(next.Result().Cursor.empty());

    // Deleting is a PUT to its own route, not a DELETE. Only the named key goes; the header in the
    // same collection stays.
    auto remove = client->DeleteStorageObjectsAsync(session, {{"Game Saves", "s1-block-0", ""}});
    ASSERT_TRUE(Finish(remove));
    EXPECT_EQ(server->LastRequest()->method, "PUT");
    EXPECT_EQ(server->LastRequest()->path, "/v2/storage/delete");
    EXPECT_FALSE(server->Stored(session->UserId(), "Game Saves", "s1-block-0"));
    EXPECT_TRUE(server->Stored(session->UserId(), "Game Saves", "s1-header"));
}

TEST_F(GameServerClientTest, RequestBodiesGoGzipEncodedAndTheServerReadsThem) {
    auto session = SignIn();
    ApiUpdateAccountRequest change;
    change.DisplayName = "Hero & Co";
    auto update = client->UpdateAccountAsync(session, change);
    ASSERT_TRUE(Finish(update));
    ASSERT_TRUE(update.IsCompletedSuccessfully());
    auto request = *server->LastRequest();
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.Header("Content-Encoding"), "gzip");
    // The server unpacks the body before recording it, so plain JSON is compared although the
    // request was sent as gzip. Only the display name was set, and the fields left unset are
    // absent instead of being sent as empty.
    EXPECT_EQ(request.body, R"({"display_name":"Hero & Co"})");

    // The third argument turns compression off. A header that was not sent reads as an empty
    // string.
    auto plain = MakeClient(kServerKey, true, false);
    auto session2 = plain->AuthenticateCustomAsync("custom-plain");
    ASSERT_TRUE(Finish(session2));
    EXPECT_EQ(server->LastRequest()->Header("Content-Encoding"), "");
    EXPECT_EQ(server->LastRequest()->body, R"({"id":"custom-plain"})");
}

// Bodies say they are JSON: one declared as a form is read as one, and a server may refuse a large form
// (a save's block of a few kilobytes already).
TEST_F(GameServerClientTest, RequestBodiesAreDeclaredJsonSoLargeWritesGoThrough) {
    auto session = SignIn();
    ApiWriteStorageObject object;
    object.Collection = "Game Saves";
    object.Key = "large";
    // 65536 letters plus the 10 characters of JSON around them give a value of 65546 characters.
    object.Value = nlohmann::json{{"raw", std::string(64 * 1024, 'x')}}.dump();
    // Both ways are needed: a run of one letter packs down to very little, so only the
    // uncompressed pass really puts a large body on the wire.
    for (bool compress : {true, false}) {
        auto sender = MakeClient(kServerKey, true, compress);
        auto write = sender->WriteStorageObjectsAsync(session, {object});
        ASSERT_TRUE(Finish(write));
        EXPECT_TRUE(write.IsCompletedSuccessfully()) << testing::ErrorMessage(write.Exception());
        EXPECT_EQ(server->LastRequest()->Header("Content-Type"), "application/json");
    }
}

TEST_F(GameServerClientTest, RemoteProceduresSendTheirPayloadAsOneJsonString) {
    server->AddRpc("echo", [](const std::string& payload) { return "got " + payload; });
    auto session = SignIn();
    auto rpc = client->RpcAsync(session, "echo", std::string(R"({"a":1})"));
    ASSERT_TRUE(Finish(rpc));
    EXPECT_EQ(server->LastRequest()->path, "/v2/rpc/echo");
    // The payload is text inside JSON, so it is quoted and escaped once more: the 7 characters
    // {"a":1} become an 11-character string. The server undoes this once, and the function sees
    // the original text. Its answer need not be JSON either.
    EXPECT_EQ(server->LastRequest()->body, R"("{\"a\":1}")");
    EXPECT_EQ(rpc.Result().Payload, R"(got {"a":1})");
}

TEST_F(GameServerClientTest, LogoutEndsBothTokens) {
    auto session = SignIn();
    auto logout = client->SessionLogoutAsync(session);
    ASSERT_TRUE(Finish(logout));
    EXPECT_EQ(server->LastRequest()->path, "/v2/session/logout");
    // Auto refresh is off so that no refresh can step in, and the 401 speaks for the old access
    // token alone. The refresh token is then tried by itself below.
    auto after = MakeClient(kServerKey, false)->GetAccountAsync(session);
    ASSERT_TRUE(Finish(after));
    EXPECT_EQ(FailureOf<ApiResponseException>(after)->StatusCode(), 401);
    auto refresh = client->SessionRefreshAsync(session);
    ASSERT_TRUE(Finish(refresh));
    EXPECT_EQ(FailureOf<ApiResponseException>(refresh)->Message(), "Refresh token invalid or expired.");
}

TEST_F(GameServerClientTest, PassingFailuresAreRetriedOthersAreNot) {
    auto session = SignIn();
    // Set after signing in, or the sign-in would use up the failures. Two 503 answers and then a
    // good one make three requests. Clearing the record afterwards leaves the pending failures in
    // place.
    server->FailNext(2, 503);
    server->ClearRequests();
    auto retried = client->GetAccountAsync(session);
    ASSERT_TRUE(Finish(retried));
    EXPECT_TRUE(retried.IsCompletedSuccessfully());
    EXPECT_EQ(server->Requests().size(), 3u);

    // Here the connection is lost without any answer, which is retried too. The dropped request is
    // still recorded, hence two.
    server->DropNext(1);
    server->ClearRequests();
    auto dropped = client->GetAccountAsync(session);
    ASSERT_TRUE(Finish(dropped));
    EXPECT_TRUE(dropped.IsCompletedSuccessfully());
    EXPECT_EQ(server->Requests().size(), 2u);

    // Five failures are prepared, so a retry would be refused as well and would show up in the
    // count. One request means a 400 ends the call at once.
    server->FailNext(5, 400, GrpcCode::InvalidArgument, "bad");
    server->ClearRequests();
    auto refused = client->GetAccountAsync(session);
    ASSERT_TRUE(Finish(refused));
    EXPECT_EQ(FailureOf<ApiResponseException>(refused)->Message(), "bad");
    EXPECT_EQ(server->Requests().size(), 1u);

    // This has to replace the four 400 answers still left over, since one of those would end the
    // call after a single request. Ten is more than the retries can use up, so the last 500
    // reaches the caller.
    server->FailNext(10, 500, GrpcCode::Internal, "down");
    server->ClearRequests();
    auto exhausted = client->GetAccountAsync(session);
    ASSERT_TRUE(Finish(exhausted));
    EXPECT_EQ(FailureOf<ApiResponseException>(exhausted)->StatusCode(), 500);
    EXPECT_EQ(server->Requests().size(), 4u);  // the request and its three retries
}

TEST_F(GameServerClientTest, AServerThatWentAwayFailsTheRequest) {
    auto session = SignIn();
    server->GoAway();
    // The call's own configuration takes the place of the global one, so the request is made once.
    // With no answer to read, the failure is the transport's HttpRequestException, not an
    // ApiResponseException.
    auto none = client->GetAccountAsync(session, wf::testing::NoRetry());
    ASSERT_TRUE(Finish(none));
    EXPECT_TRUE(FailureOf<net::HttpRequestException>(none));
}

TEST_F(GameServerClientTest, ASlowAnswerCanBeGivenUpOn) {
    auto session = SignIn();
    server->Hold();
    CancellationTokenSource source;
    auto account = client->GetAccountAsync(session, nullptr, source.Token());
    // Waits until the server holds the request, so the cancel meets one that is under way and not
    // one still unsent.
    ASSERT_TRUE(wf::testing::TickUntil([&] { return server->Held() == 1; }));
    Frames(30);
    EXPECT_FALSE(account.IsCompleted());
    source.Cancel();
    // The task ends while the server is still holding its answer, and it ends as canceled, not as
    // failed. The answer is let go only after that.
    ASSERT_TRUE(Finish(account));
    EXPECT_TRUE(account.IsCanceled());
    server->Release();
}

TEST(SessionTest, ReadsTheTokensPayload) {
    const std::string token = wf::testing::NakamaTestServer::MakeJwt(
        {{"tid", "t1"}, {"uid", "u1"}, {"usn", "name"}, {"vrs", {{"k", "v"}}}, {"exp", 2000000000}});
    auto session = Session::Restore(token, "");
    EXPECT_EQ(session->UserId(), "u1");
    EXPECT_EQ(session->TokenId(), "t1");
    EXPECT_EQ(session->Username(), "name");
    EXPECT_EQ(session->Vars().at("k"), "v");
    EXPECT_EQ(session->ExpireTime(), 2000000000);
    // The expiry second itself already counts as expired; one second earlier does not.
    EXPECT_TRUE(session->HasExpired(DateTime::FromUnixTimeSeconds(2000000000)));
    EXPECT_FALSE(session->HasExpired(DateTime::FromUnixTimeSeconds(1999999999)));
    // An expiry that is too large for an integer, not a number, or negative is read as 0, so such
    // a session counts as expired even at time 0 instead of living forever.
    for (const nlohmann::json& exp : {nlohmann::json(1e300), nlohmann::json("soon"), nlohmann::json(-1.5)}) {
        auto odd = Session::Restore(wf::testing::NakamaTestServer::MakeJwt({{"uid", "u"}, {"exp", exp}}), "");
        EXPECT_EQ(odd->ExpireTime(), 0) << exp;
        EXPECT_TRUE(odd->HasExpired(DateTime::FromUnixTimeSeconds(0))) << exp;
    }
    // Text that is no token does not throw: it gives a session with no user that has already
    // expired.
    auto broken = Session::Restore("not a token", "");
    EXPECT_TRUE(broken->UserId().empty());
    EXPECT_TRUE(broken->HasExpired(DateTime::FromUnixTimeSeconds(0)));
}

TEST(HttpAdapterTest, LoggedHeadersHideCredentials) {
    // The scheme stays readable and only what follows it is replaced. The header name is matched
    // in any case but written as it was given, and other headers pass unchanged.
    EXPECT_EQ(RedactedHeader("Authorization", "Basic a2V5Og=="), "Authorization: Basic <redacted>");
    EXPECT_EQ(RedactedHeader("authorization", "Bearer eyJ.x.y"), "authorization: Bearer <redacted>");
    EXPECT_EQ(RedactedHeader("Accept", "application/json"), "Accept: application/json");
}

}  // namespace
}  // namespace wf::online::nakama
