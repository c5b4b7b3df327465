/*
 * Runs an httplib server on its own thread and plays the game's backend from maps in memory.
 * Handle takes every request along one path: record it, wait if it is held, then drop it, fail it
 * or pass it to Route. Route serves sign-in, refresh, the server time and the game's metadata
 * first, and asks for a bearer token before the remaining API routes. The tokens that Issue stores
 * at sign-in are the ones Bearer later looks up. One mutex guards the state that both the test's
 * thread and the server's threads use, and routes run with it held.
 */
#pragma once
// Test support: a game server on 127.0.0.1 at a free port that answers the routes the game uses as the
// real server's REST gateway does ("/v2/..."), with the publisher's routes beside them ("/api/{key}/v1/...").
// Accounts, sessions and storage objects with their versions and permissions live in memory. Tokens are
// shaped as the server's (a JWT whose payload holds "tid", "uid", "usn", "vrs", "exp"); a missing or bad
// server key, an unknown or expired token, and a storage write over another version are refused with
// the server's status and body ({"code": <gRPC code>, "message": ..., "details": []}).
//
// Every request is recorded (method, path, raw query, headers, body decompressed when it came
// gzip-encoded). It can be told to hold answers until released, fail the next requests with a status,
// drop the next connections without answering, or go away (stop listening). GET "/runtime" answers the
// server time as {"timestamp": <seconds since 1970>}. Its clock is the wall clock
// plus what the test advanced it by, so token expiry needs no waiting.

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/system/Compression.h"
#include "online/publisher/NakamaApiUtils.h"

namespace wf::testing {

class NakamaTestServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string query;  // as sent, without "?"
        std::multimap<std::string, std::string> headers;
        std::string body;  // decompressed
        // HTTP header names ignore case, so the lookup does too. Of repeated headers the first is
        // returned, and a missing header reads the same as an empty one.
        std::string Header(const std::string& name) const {
            for (auto& [key, value] : headers)
                if (EqualsIgnoreCase(key, name)) return value;
            return {};
        }
    };
    // The version is the MD5 hash of the value, so writing the same text again leaves it
    // unchanged. A permissionRead of 2 lets other users read the object; with other values only
    // its owner can.
    struct StoredObject {
        std::string value;
        std::string version;
        int permissionRead = 1;
        int permissionWrite = 1;
        std::string createTime;
        std::string updateTime;
    };

    NakamaTestServer(std::string serverKey, std::string appKey)
        : _serverKey(std::move(serverKey)), _appKey(std::move(appKey)) {
        // One handler serves all five methods, so a request for an unknown route is recorded too
        // and gets its 404 from Route.
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        };
        _server.Get(".*", handler);
        _server.Post(".*", handler);
        _server.Put(".*", handler);
        _server.Patch(".*", handler);
        _server.Delete(".*", handler);
        // Comes last, because requests can arrive as soon as the server listens.
        Listen(0);
    }
    // The thread is joined before the members it uses are destroyed.
    ~NakamaTestServer() { GoAway(); }
    // The handlers and the thread hold this object's address, so it can be neither copied nor
    // moved.
    NakamaTestServer(const NakamaTestServer&) = delete;
    NakamaTestServer& operator=(const NakamaTestServer&) = delete;

    int Port() const { return _port; }
    std::string Host() const { return "127.0.0.1"; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    const std::string& ServerKey() const { return _serverKey; }
    const std::string& AppKey() const { return _appKey; }

    // Stops listening: later requests find nothing at the port.
    void GoAway() {
        // Held requests are let go first: a handler still waiting would keep the server's threads
        // from ending, and the join below would not return.
        Release();
        // After the first call the thread is no longer joinable, so the destructor can follow a
        // test's own GoAway.
        if (_thread.joinable()) {
            _server.stop();
            _thread.join();
        }
    }

    // ---- misbehaviour ----
    // The next `count` requests are answered with the status (and a gRPC-shaped body).
    void FailNext(int count, int status, int grpcCode = 14, std::string message = "Service unavailable") {
        std::lock_guard lock(_mutex);
        // Replaces what was left of an earlier call: FailNext(2, 503) and then FailNext(1, 500)
        // fails one request, with 500. A count of 0 ends the failures. The default code 14 is
        // gRPC's UNAVAILABLE.
        _failures = {count, status, grpcCode, std::move(message)};
    }
    // Every request the predicate picks is answered with the status (and a gRPC-shaped body), until
    // cleared with a null predicate.
    void FailMatching(std::function<bool(const Request&)> which, int status = 500, int grpcCode = 13,
                      std::string message = "Internal error") {
        std::lock_guard lock(_mutex);
        // The predicate runs inside Handle with the mutex held, so it must not call this server's
        // locking methods such as Requests or Stored. The same goes for the predicates of DropNext
        // and Hold.
        _failMatching = std::move(which);
        // Built once here and reused for each match. The default code 13 is gRPC's INTERNAL.
        _failMatchingAnswer = Error(status, grpcCode, message);
    }
    // The next `count` requests (of those the predicate picks, when one is given) get no answer: the
    // connection is closed.
    void DropNext(int count, std::function<bool(const Request&)> which = nullptr) {
        std::lock_guard lock(_mutex);
        // Counts down only on requests the predicate picks, so others in between do not use up a
        // drop.
        _drops = count;
        _dropOnly = std::move(which);
    }
    // Answers wait until Release (or the server goes away): a slow server.
    void Hold() {
        std::lock_guard lock(_mutex);
        _holding = true;
        // Clears the predicate of an earlier Hold, which would otherwise still limit what waits.
        _holdOnly = nullptr;
    }
    // Only the requests the predicate picks wait; the others are answered.
    void Hold(std::function<bool(const Request&)> which) {
        std::lock_guard lock(_mutex);
        _holding = true;
        _holdOnly = std::move(which);
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            // Set under the lock, so a handler cannot miss the change between testing the flag and
            // going to sleep. The lock ends before the notify, which lets the woken handlers take
            // it. _holdOnly may keep its old value, as it is read only while _holding is true.
            _holding = false;
        }
        _released.notify_all();
    }
    // Requests that arrived and are waiting for Release.
    int Held() {
        // A request still on its way is not counted, so a test polls this until the number it
        // expects is reached and then acts on the held state.
        std::lock_guard lock(_mutex);
        return _held;
    }
    // The server's clock moves on (tokens expire without waiting).
    void AdvanceClock(std::int64_t seconds) { _clockOffset += seconds; }
    void SetTokenLifetimes(std::int64_t authSeconds, std::int64_t refreshSeconds) {
        std::lock_guard lock(_mutex);
        // Applies to tokens issued from now on; earlier ones keep the expiry stored with them. A
        // lifetime of 0 gives a token that is already expired when the client gets it, because
        // Bearer refuses exp equal to Now.
        _authLifetime = authSeconds;
        _refreshLifetime = refreshSeconds;
    }

    // ---- what it answers ----
    void SetOffersAnswer(std::string json) {
        std::lock_guard lock(_mutex);
        _offersAnswer = std::move(json);
    }
    void SetLettersAnswer(std::string json) {
        std::lock_guard lock(_mutex);
        _lettersAnswer = std::move(json);
    }
    // What the game's metadata ("/api/{key}/v1/game_custom_configs/gameMetaData") answers: the
    // publisher's configured JSON, "null" (the default) when the game has none.
    void SetGameMetaDataAnswer(std::string body) {
        std::lock_guard lock(_mutex);
        _gameMetaData = std::move(body);
    }
    // The body "/runtime" answers instead of the clock's time; empty: the clock's time again.
    void SetRuntimeAnswer(std::string body) {
        std::lock_guard lock(_mutex);
        _runtimeAnswer = std::move(body);
    }
    // Storage reads answer the objects in the reverse of the order asked: the server's API does not
    // promise to keep it.
    void AnswerReadsInReverse(bool reverse) {
        std::lock_guard lock(_mutex);
        _reverseReads = reverse;
    }
    // Listings (storage objects, storage keys) always answer the first page with a cursor that leads
    // back to it: a broken server.
    void RepeatListingCursor(bool repeat) {
        std::lock_guard lock(_mutex);
        _repeatCursor = repeat;
    }
    // A remote procedure: the answer payload for the payload sent.
    void AddRpc(const std::string& id, std::function<std::string(const std::string&)> function) {
        std::lock_guard lock(_mutex);
        _rpcs[id] = std::move(function);
    }

    // ---- what it saw ----
    std::vector<Request> Requests() {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    // Requests are recorded on arrival, so this may be one that is still held, was dropped or was
    // answered with a failure.
    std::optional<Request> LastRequest() {
        std::lock_guard lock(_mutex);
        if (_requests.empty()) return std::nullopt;
        return _requests.back();
    }
    void ClearRequests() {
        std::lock_guard lock(_mutex);
        _requests.clear();
    }
    // A copy of the object as it is now; later writes do not show in it. Permissions are not
    // consulted, as this is the test looking in from outside.
    std::optional<StoredObject> Stored(const std::string& userId, const std::string& collection,
                                       const std::string& key) {
        std::lock_guard lock(_mutex);
        auto it = _storage.find({userId, collection, key});
        if (it == _storage.end()) return std::nullopt;
        return it->second;
    }
    // The user id of the account signed in with the device or custom id, or empty.
    std::string UserOf(const std::string& id) {
        std::lock_guard lock(_mutex);
        for (auto& [userId, account] : _accounts)
            if (account.customId == id ||
                std::find(account.devices.begin(), account.devices.end(), id) != account.devices.end())
                return userId;
        return {};
    }
    // A token as the server issues it, with the payload members given (tests of the client's reading).
    static std::string MakeJwt(const nlohmann::json& payload) {
        return Base64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + Base64Url(payload.dump()) + "." +
               Base64Url(online::NakamaApiUtils::CalculateHash(payload.dump()));
    }
    // Seconds since 1970, the unit of every expiry and time stamp kept here.
    std::int64_t Now() const { return static_cast<std::int64_t>(std::time(nullptr)) + _clockOffset.load(); }

private:
    // An account can hold several device ids but one custom id, which is empty until it is set.
    // Its metadata is kept as JSON text, not as a parsed value.
    struct Account {
        std::string userId;
        std::string username;
        std::string displayName;
        std::string customId;
        std::vector<std::string> devices;
        std::string metadata = "{}";
    };
    // Access and refresh tokens share one map, and the refresh flag keeps one kind from being used
    // as the other.
    struct Token {
        std::string userId;
        std::int64_t exp = 0;
        bool refresh = false;
    };
    struct Failure {
        int count = 0;
        int status = 0;
        int grpcCode = 0;
        std::string message;
    };
    // The defaults make "return {};" in a route mean success with an empty JSON object.
    struct Answer {
        int status = 200;
        std::string body = "{}";
    };

    static bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
        // Sizes are compared first because std::equal reads as many characters from b as a has.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    }
    // JWT parts use the URL form of Base64: no padding, and '-' and '_' for '+' and '/'. The
    // single byte 0xfb encodes to "+w==" and comes out as "-w".
    static std::string Base64Url(const std::string& bytes) {
        std::string text = Compression::Base64Encode(bytes);
        while (!text.empty() && text.back() == '=') text.pop_back();
        for (char& c : text) {
            if (c == '+')
                c = '-';
            else if (c == '/')
                c = '_';
        }
        return text;
    }
    // The HTTP status and the gRPC code are separate numbers that callers must pair themselves,
    // such as 401 with 16 for a refused token or 404 with 5 for something not found.
    static Answer Error(int status, int code, const std::string& message) {
        return {status,
                nlohmann::json{{"code", code}, {"message", message}, {"details", nlohmann::json::array()}}
                    .dump()};
    }
    static std::string Rfc3339(std::int64_t seconds) {
        std::time_t t = static_cast<std::time_t>(seconds);
        std::tm tm{};
        // gmtime_r gives UTC, which the closing "Z" claims, and writes to the local tm instead of
        // a shared one. For 0 the text is "1970-01-01T00:00:00Z", 20 characters, which fits the
        // buffer.
        gmtime_r(&t, &tm);
        char buffer[32];
        std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
        return buffer;
    }
    static std::string QueryValue(const httplib::Request& request, const char* name) {
        return request.has_param(name) ? request.get_param_value(name) : std::string{};
    }

    void Listen(int) {
        // Binding is done on the caller's thread, so the port is known before the constructor
        // returns. The system picks it, and the argument is ignored.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // The constructor waits up to five seconds for the server to run, so a client made right
        // afterwards finds it accepting requests.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_server.is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }

    // Runs on the HTTP library's worker threads, several at a time. The request is copied into a
    // local without the lock, and the mutex covers only the shared state.
    void Handle(const httplib::Request& request, httplib::Response& response) {
        Request recorded;
        recorded.method = request.method;
        // The path as sent, still escaped: what a value in it could have changed shows.
        const std::size_t mark = request.target.find('?');
        recorded.path = request.target.substr(0, mark);
        // "/v2/group?limit=5" is recorded as path "/v2/group" and query "limit=5". Without a "?"
        // the position is npos: the path is the whole target and the query stays empty.
        recorded.query = mark == std::string::npos ? std::string{} : request.target.substr(mark + 1);
        for (auto& [name, value] : request.headers) recorded.headers.emplace(name, value);
        recorded.body = request.body;
        // A body still gzip-encoded (a build of the HTTP library without zlib) is decompressed here.
        if (recorded.body.size() >= 2 && static_cast<unsigned char>(recorded.body[0]) == 0x1f &&
            static_cast<unsigned char>(recorded.body[1]) == 0x8b)
            recorded.body = Compression::GzipDecompress(recorded.body).value_or(recorded.body);

        Answer answer;
        bool drop = false;
        {
            // A unique_lock, because the wait below has to release the mutex; otherwise Release
            // and other requests could not get in. Outside that wait requests are routed one at a
            // time, so a storage write is seen whole or not at all.
            std::unique_lock lock(_mutex);
            // Recorded before it may wait, so a test can inspect a request while its answer is
            // held back.
            _requests.push_back(recorded);
            if (_holding && (!_holdOnly || _holdOnly(recorded))) {
                ++_held;
                // The failure settings are read after this wait, so a drop or failure set up
                // during a hold also affects the requests being held. The predicate guards against
                // spurious wake-ups.
                _released.wait(lock, [this] { return !_holding; });
                --_held;
            }
            // The order sets which rule wins: a drop, then a matching failure, then a counted
            // failure. A request caught by an earlier rule does not use up a later count, and none
            // of the three reaches Route, so nothing is stored for it.
            if (_drops > 0 && (!_dropOnly || _dropOnly(recorded))) {
                --_drops;
                drop = true;
            } else if (_failMatching && _failMatching(recorded)) {
                answer = _failMatchingAnswer;
            } else if (_failures.count > 0) {
                --_failures.count;
                answer = Error(_failures.status, _failures.grpcCode, _failures.message);
            } else {
                answer = Route(recorded);
            }
        }
        if (drop) {
            // One byte is promised and the provider returns false without writing it, so the
            // library gives up the response and the client sees a broken connection, not an empty
            // success.
            response.set_content_provider(1, "application/json",
                                          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        // The answer is a local copy, so it is handed over after the mutex is released.
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    }

    // ---- routes (the lock is held) ----

    Answer Route(const Request& request) {
        const std::string& path = request.path;
        const std::string& method = request.method;
        // Sign-in and refresh carry the server key as Basic credentials, so they must come before
        // the bearer check. For "/v2/account/authenticate/device" the kind passed on is "device".
        if (path.rfind("/v2/account/authenticate/", 0) == 0 && method == "POST")
            return Authenticate(request, path.substr(std::string("/v2/account/authenticate/").size()));
        if (path == "/v2/account/session/refresh" && method == "POST") return Refresh(request);
        // The publisher's server time: open to anyone, whole seconds since 1970 of this server's clock.
        if (path == "/runtime" && method == "GET")
            return {200,
                    _runtimeAnswer.empty() ? nlohmann::json{{"timestamp", Now()}}.dump() : _runtimeAnswer};
        const std::string apiPrefix = "/api/";
        // The game's custom configuration is public: asked for without a session.
        if (path == apiPrefix + _appKey + "/v1/game_custom_configs/gameMetaData" && method == "GET")
            return {200, _gameMetaData};
        // Outside the two API prefixes a path is 404 even without a token. Inside them a missing
        // token is 401 first, whether or not the route exists.
        if (path.rfind("/v2/", 0) != 0 && path.rfind(apiPrefix, 0) != 0) return Error(404, 5, "Not Found");

        std::string userId;
        // A value here is the refusal to send; userId is filled in only when the token was
        // accepted.
        if (auto refused = Bearer(request, userId)) return *refused;
        if (path == "/v2/session/logout" && method == "POST") return Logout(request);
        if (path == "/v2/account" && method == "GET") return GetAccount(userId);
        if (path.rfind("/v2/account/link/", 0) == 0 && method == "POST")
            return Link(userId, request, path.substr(std::string("/v2/account/link/").size()));
        if (path == "/v2/account" && method == "PUT") return UpdateAccount(userId, request);
        // On this one path the method decides: POST reads and PUT writes. Deleting is a PUT to a
        // path of its own, and a GET with a further segment lists that collection.
        if (path == "/v2/storage" && method == "POST") return ReadStorage(userId, request);
        if (path == "/v2/storage" && method == "PUT") return WriteStorage(userId, request);
        if (path == "/v2/storage/delete" && method == "PUT") return DeleteStorage(userId, request);
        if (path.rfind("/v2/storage/", 0) == 0 && method == "GET")
            return ListStorage(userId, request, path.substr(std::string("/v2/storage/").size()));
        if (path.rfind("/v2/rpc/", 0) == 0 && method == "POST")
            return Rpc(request, path.substr(std::string("/v2/rpc/").size()));
        if (path == "/v2/group" || path.rfind("/v2/group/", 0) == 0) return Group(userId, request);
        // 9 is the length of "/v2/user/" and 6 that of "/group". "/v2/user/user-1/group" has 21
        // characters, so 21 - 9 - 6 leaves the 6 of "user-1".
        if (path.rfind("/v2/user/", 0) == 0 && path.ends_with("/group") && method == "GET")
            return UserGroups(request, path.substr(9, path.size() - 9 - 6));
        if (path.rfind(apiPrefix, 0) == 0) return Publisher(userId, request);
        return Error(404, 5, "Not Found");
    }

    // Returns nothing when the token is good and the refusal otherwise.
    std::optional<Answer> Bearer(const Request& request, std::string& userId) {
        const std::string header = request.Header("Authorization");
        if (header.empty()) return Error(401, 16, "Auth token required");
        if (header.rfind("Bearer ", 0) != 0) return Error(401, 16, "Auth token invalid");
        // 7 is the length of "Bearer ", blank included; the rest must equal an issued token
        // exactly.
        auto it = _tokens.find(header.substr(7));
        // An unknown token, a refresh token and an expired one get the same answer, so a client
        // cannot tell them apart. A token is refused from the very second of its expiry.
        if (it == _tokens.end() || it->second.refresh || it->second.exp <= Now())
            return Error(401, 16, "Auth token invalid");
        userId = it->second.userId;
        return std::nullopt;
    }

    // Fills refused only when it returns false, and the caller sends it as it is.
    bool BasicKeyOk(const Request& request, Answer& refused) {
        const std::string header = request.Header("Authorization");
        if (header.empty()) {
            refused = Error(401, 16, "Server key required");
            return false;
        }
        std::string user;
        if (header.rfind("Basic ", 0) == 0) {
            auto decoded = Compression::Base64Decode(header.substr(6));
            // Basic credentials read "user:password", and the server key stands in the user part:
            // "abc:" gives "abc". Without a colon the whole text is taken.
            if (decoded) user = decoded->substr(0, decoded->find(':'));
        }
        if (user != _serverKey) {
            refused = Error(401, 16, "Server key invalid");
            return false;
        }
        return true;
    }

    // Signing and registering are one step: a token counts only because its text is stored in
    // _tokens with its account, expiry and kind.
    std::string Issue(const Account& account, bool refresh) {
        const std::int64_t exp = Now() + (refresh ? _refreshLifetime : _authLifetime);
        // The running number keeps token texts apart. Without it, two tokens issued to an account
        // in the same second with equal lifetimes would be the same text, and the second would
        // replace the first in _tokens.
        nlohmann::json payload = {{"tid", "token-" + std::to_string(++_tokenCount)},
                                  {"uid", account.userId},
                                  {"usn", account.username},
                                  {"exp", exp},
                                  {"iat", Now()}};
        const std::string token = MakeJwt(payload);
        _tokens[token] = {account.userId, exp, refresh};
        return token;
    }

    // Sign-in and refresh both answer with a new pair. Tokens issued earlier stay valid until they
    // expire or a logout removes them.
    Answer SessionAnswer(const Account& account, bool created) {
        return {200, nlohmann::json{{"created", created},
                                    {"token", Issue(account, false)},
                                    {"refresh_token", Issue(account, true)}}
                         .dump()};
    }

    // The checks run in a fixed order that decides which error a client sees: server key, kind,
    // length of the id, and last whether the account exists.
    Answer Authenticate(const Request& request, const std::string& kind) {
        Answer refused;
        if (!BasicKeyOk(request, refused)) return refused;
        if (kind != "device" && kind != "custom") return Error(404, 5, "Not Found");
        // With the last argument false, parse returns a discarded value on bad JSON and does not
        // throw. That value is no object, so a malformed body is treated like one without an id.
        // The contains test is needed because operator[] on a const object must not be asked for a
        // missing name.
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        const std::string id = body.is_object() && body.contains("id") && body["id"].is_string()
                                   ? body["id"].get<std::string>()
                                   : std::string{};
        if (kind == "device" && (id.size() < 10 || id.size() > 128))
            return Error(400, 3, "Device ID invalid, must be 10-128 bytes.");
        if (kind == "custom" && (id.size() < 6 || id.size() > 128))
            return Error(400, 3, "Custom ID invalid, must be 6-128 bytes.");
        // The length checks above leave no empty id here, so a custom sign-in cannot match the
        // accounts whose customId is still empty.
        for (auto& [userId, account] : _accounts) {
            const bool match = kind == "custom" ? account.customId == id
                                                : std::find(account.devices.begin(), account.devices.end(),
                                                            id) != account.devices.end();
            if (match) return SessionAnswer(account, false);
        }
        httplib::Params params;
        httplib::detail::parse_query_text(request.query, params);
        auto create = params.find("create");
        // Only the exact text "false" stops the creation; without the parameter a new account is
        // made.
        if (create != params.end() && create->second == "false")
            return Error(404, 5, "User account not found.");
        Account account;
        // Accounts are not removed anywhere in this class, so the count plus one is a free number:
        // the first is "user-1", with the name "player1" unless the request gives one.
        account.userId = "user-" + std::to_string(_accounts.size() + 1);
        auto username = params.find("username");
        account.username =
            username != params.end() ? username->second : "player" + std::to_string(_accounts.size() + 1);
        if (kind == "custom")
            account.customId = id;
        else
            account.devices.push_back(id);
        auto& stored = _accounts[account.userId] = account;
        return SessionAnswer(stored, true);
    }

    // Needs the server key as sign-in does, while the refresh token travels in the body.
    Answer Refresh(const Request& request) {
        Answer refused;
        if (!BasicKeyOk(request, refused)) return refused;
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        // The null default stands in for a missing member, so missing, non-string and malformed
        // input all become an empty token, which is then not found.
        const std::string token = body.is_object() && body.value("token", nlohmann::json()).is_string()
                                      ? body["token"].get<std::string>()
                                      : std::string{};
        auto it = _tokens.find(token);
        // An access token is refused here just as a refresh token is in Bearer. A refresh token is
        // not used up: it can be exchanged again until it expires or is logged out.
        if (it == _tokens.end() || !it->second.refresh || it->second.exp <= Now())
            return Error(401, 16, "Refresh token invalid or expired.");
        return SessionAnswer(_accounts[it->second.userId], false);
    }

    Answer Logout(const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        // Removes exactly the tokens named in the body. A pair left out of it stays valid, unknown
        // tokens are ignored, and the answer is a success either way.
        if (body.is_object())
            for (const char* member : {"token", "refresh_token"})
                if (body.contains(member) && body[member].is_string())
                    _tokens.erase(body[member].get<std::string>());
        return {};
    }

    Answer GetAccount(const std::string& userId) {
        const Account& account = _accounts[userId];
        nlohmann::json devices = nlohmann::json::array();
        for (auto& device : account.devices) devices.push_back({{"id", device}});
        // The metadata and the wallet are strings that hold JSON text, so a client has to parse
        // them a second time.
        nlohmann::json answer = {{"user",
                                  {{"id", account.userId},
                                   {"username", account.username},
                                   {"display_name", account.displayName},
                                   {"metadata", account.metadata}}},
                                 {"wallet", "{}"},
                                 {"devices", devices}};
        // Left out when unset, so a client can tell an account without a custom id by the missing
        // member.
        if (!account.customId.empty()) answer["custom_id"] = account.customId;
        return {200, answer.dump()};
    }

    // Another device id or custom id for the account; one another account holds is refused.
    Answer Link(const std::string& userId, const Request& request, const std::string& kind) {
        if (kind != "device" && kind != "custom") return Error(404, 5, "Not Found");
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        const std::string id = body.is_object() && body.contains("id") && body["id"].is_string()
                                   ? body["id"].get<std::string>()
                                   : std::string{};
        // Tested before the search, because an empty custom id would equal that of the accounts
        // that have none.
        if (id.empty()) return Error(400, 3, "ID is required.");
        for (auto& [otherId, other] : _accounts) {
            // The caller's own account is skipped, so linking an id it already holds succeeds.
            if (otherId == userId) continue;
            const bool taken = kind == "custom" ? other.customId == id
                                                : std::find(other.devices.begin(), other.devices.end(), id) !=
                                                      other.devices.end();
            if (taken) return Error(409, 6, "ID in use.");
        }
        Account& account = _accounts[userId];
        // A custom id replaces the former one, while a device id is added to the list, once even
        // when it is linked twice.
        if (kind == "custom")
            account.customId = id;
        else if (std::find(account.devices.begin(), account.devices.end(), id) == account.devices.end())
            account.devices.push_back(id);
        return {};
    }

    // Changes only the members that are present as strings; the others keep their value, so a
    // partial body is fine. A body that is no JSON object is refused before the account is
    // touched.
    Answer UpdateAccount(const std::string& userId, const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Error(400, 3, "Update account request body invalid.");
        Account& account = _accounts[userId];
        if (body.contains("username") && body["username"].is_string()) account.username = body["username"];
        if (body.contains("display_name") && body["display_name"].is_string())
            account.displayName = body["display_name"];
        return {};
    }

    // ---- groups: in memory, the creator its superadmin; states 0 superadmin, 1 admin, 2 member, 3 join
    // request, 4 banned ----

    struct GroupRecord {
        std::string id, creatorId, name, description, langTag, avatarUrl;
        bool open = true;
        int maxCount = 100;
        std::map<std::string, int> members;  // user id -> state
        // Counts the states 0 to 2. With members in the states 0, 2, 3 and 4 the result is 2,
        // since a join request and a ban do not make someone a member.
        int EdgeCount() const {
            int n = 0;
            for (auto& [user, state] : members) n += state <= 2;
            return n;
        }
    };

    // The group as clients see it, without the member list; the count is worked out anew at each
    // call.
    nlohmann::json GroupJson(const GroupRecord& group) const {
        return {{"id", group.id},
                {"creator_id", group.creatorId},
                {"name", group.name},
                {"description", group.description},
                {"lang_tag", group.langTag},
                {"avatar_url", group.avatarUrl},
                {"open", group.open},
                {"edge_count", group.EdgeCount()},
                {"max_count", group.maxCount}};
    }

    // A multimap, because a name such as "user_ids" may be repeated, once for each user.
    static std::multimap<std::string, std::string> Params(const Request& request) {
        httplib::Params params;
        httplib::detail::parse_query_text(request.query, params);
        return {params.begin(), params.end()};
    }
    static std::optional<int> IntParam(const std::multimap<std::string, std::string>& params,
                                       const char* name) {
        auto it = params.find(name);
        if (it == params.end()) return std::nullopt;
        try {
            // std::stoi reads leading digits, so "12x" gives 12. Text without a number or out of
            // range throws, and the caller then treats the parameter as missing.
            return std::stoi(it->second);
        } catch (...) {
            return std::nullopt;
        }
    }

    Answer Group(const std::string& userId, const Request& request) {
        // 10 is the length of "/v2/group/". "/v2/group/group-1/join" leaves "group-1/join", and
        // the bare "/v2/group" leaves an empty rest, which means the collection of groups itself.
        const std::string rest = request.path.size() > 10 ? request.path.substr(10) : std::string();
        const std::string& method = request.method;
        const auto params = Params(request);
        if (rest.empty() && method == "GET") {
            auto name = params.find("name");
            auto open = params.find("open");
            const int limit = IntParam(params, "limit").value_or(10);
            nlohmann::json groups = nlohmann::json::array();
            for (auto& [id, group] : _groups) {
                if (name != params.end()) {
                    const std::string& filter = name->second;
                    // A trailing "%" asks for a prefix and anything else for the exact name:
                    // "wolf%" finds "wolfpack", while "wolf" does not.
                    const bool prefix = filter.ends_with("%");
                    const std::string stem = prefix ? filter.substr(0, filter.size() - 1) : filter;
                    if (prefix ? group.name.rfind(stem, 0) != 0 : group.name != stem) continue;
                }
                // Any value other than "true" selects the closed groups; without the parameter
                // both kinds are listed.
                if (open != params.end() && (open->second == "true") != group.open) continue;
                // Tested after the filters, so the limit counts groups that match and not groups
                // looked at.
                if (static_cast<int>(groups.size()) >= limit) break;
                groups.push_back(GroupJson(group));
            }
            return {200, nlohmann::json{{"groups", groups}}.dump()};
        }
        if (rest.empty() && method == "POST") {
            const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
            if (!body.is_object() || !body.contains("name") || !body["name"].is_string() ||
                body["name"].get<std::string>().empty())
                return Error(400, 3, "Group name must be set.");
            // Names are unique among the groups that exist now; deleting a group frees its name.
            for (auto& [id, group] : _groups)
                if (group.name == body["name"]) return Error(409, 6, "Group name is in use.");
            GroupRecord group;
            // A counter and not the size of the map, because groups can be deleted: with a
            // size-based number the next group could get an id still in use.
            group.id = "group-" + std::to_string(++_groupCount);
            group.creatorId = userId;
            group.name = body["name"];
            group.description = body.value("description", std::string());
            group.langTag = body.value("lang_tag", std::string("en"));
            group.avatarUrl = body.value("avatar_url", std::string());
            // A body that does not mention "open" creates a closed group, although the record's
            // own default is open.
            group.open = body.value("open", false);
            group.maxCount = body.value("max_count", 100);
            // The creator enters as superadmin, so a new group has someone who may change and
            // delete it.
            group.members[userId] = 0;
            auto& stored = _groups[group.id] = group;
            return {200, GroupJson(stored).dump()};
        }
        const std::size_t slash = rest.find('/');
        // "group-1/join" splits into id "group-1" and action "join". Without a slash substr takes
        // the whole rest as the id, and the action is empty, which stands for the group itself.
        const std::string groupId = rest.substr(0, slash);
        const std::string action = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        auto found = _groups.find(groupId);
        if (found == _groups.end()) return Error(404, 5, "Group not found.");
        GroupRecord& group = found->second;
        // Gives -1 for someone with no entry. That is below every real state, so "less than 0"
        // tests for an outsider.
        auto stateOf = [&](const std::string& user) {
            auto it = group.members.find(user);
            return it == group.members.end() ? -1 : it->second;
        };
        const int mine = stateOf(userId);
        const bool admin = mine == 0 || mine == 1;
        if (action.empty() && method == "PUT") {
            // Superadmins and admins may update; members, applicants, banned users and outsiders
            // may not.
            if (!admin) return Error(403, 7, "Group update not allowed.");
            const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
            if (!body.is_object()) return Error(400, 3, "Update group request body invalid.");
            if (body.contains("name") && body["name"].is_string()) group.name = body["name"];
            if (body.contains("open") && body["open"].is_boolean()) group.open = body["open"];
            if (body.contains("description") && body["description"].is_string())
                group.description = body["description"];
            if (body.contains("avatar_url") && body["avatar_url"].is_string())
                group.avatarUrl = body["avatar_url"];
            if (body.contains("lang_tag") && body["lang_tag"].is_string()) group.langTag = body["lang_tag"];
            return {};
        }
        if (action.empty() && method == "DELETE") {
            // Deleting takes a superadmin; an admin in state 1 is refused.
            if (mine != 0) return Error(403, 7, "Group delete not allowed.");
            // The reference to the group is invalid from here on, so the route returns at once.
            _groups.erase(found);
            return {};
        }
        if (action == "join" && method == "POST") {
            if (mine == 4) return Error(403, 7, "User is banned from the group.");
            // Only an outsider's state changes: to member (2) in an open group, to join request
            // (3) in a closed one. For those already in the group or waiting, the call succeeds
            // without effect.
            if (mine < 0) group.members[userId] = group.open ? 2 : 3;
            return {};
        }
        if (action == "leave" && method == "POST") {
            // A superadmin may leave only while another one stays. Code 9 is gRPC's
            // FAILED_PRECONDITION. An outsider's call removes nothing and succeeds.
            if (mine == 0) {
                int superadmins = 0;
                for (auto& [user, state] : group.members) superadmins += state == 0;
                if (superadmins == 1) return Error(400, 9, "Cannot leave a group as its last superadmin.");
            }
            group.members.erase(userId);
            return {};
        }
        if (action == "user" && method == "GET") {
            const std::optional<int> state = IntParam(params, "state");
            nlohmann::json users = nlohmann::json::array();
            for (auto& [user, userState] : group.members) {
                // Without a state the list also holds join requests and banned users, so callers
                // who want members have to look at each entry's state.
                if (state && *state != userState) continue;
                const Account& account = _accounts[user];
                users.push_back(
                    {{"user", {{"id", user}, {"username", account.username}}}, {"state", userState}});
            }
            return {200, nlohmann::json{{"group_users", users}}.dump()};
        }
        if (method == "POST" && (action == "add" || action == "ban" || action == "kick" ||
                                 action == "promote" || action == "demote")) {
            if (!admin) return Error(403, 7, "Not allowed to change the group's users.");
            // Goes through the repeated "user_ids" one by one. An unknown user ends the request
            // with 404, and the changes made for the ids before it stay. Without ids the call
            // succeeds and changes nothing.
            for (auto [it, end] = params.equal_range("user_ids"); it != end; ++it) {
                const std::string& user = it->second;
                if (!_accounts.count(user)) return Error(404, 5, "User not found.");
                const int state = stateOf(user);
                // Takes in outsiders and accepts join requests. A banned user stays banned, and an
                // admin is not lowered to member.
                if (action == "add" && (state < 0 || state == 3)) group.members[user] = 2;
                if (action == "ban") group.members[user] = 4;
                // Spares superadmins (0) and has nothing to do for outsiders (-1).
                if (action == "kick" && state > 0) group.members.erase(user);
                // A lower number is a higher rank, so promoting subtracts one: member 2 becomes
                // admin 1, and admin 1 becomes superadmin 0.
                if (action == "promote" && (state == 1 || state == 2)) group.members[user] = state - 1;
                // Only admins go down a step; a superadmin keeps the rank.
                if (action == "demote" && state == 1) group.members[user] = 2;
            }
            return {};
        }
        return Error(404, 5, "Not Found");
    }

    Answer UserGroups(const Request& request, const std::string& user) {
        const std::optional<int> state = IntParam(Params(request), "state");
        nlohmann::json groups = nlohmann::json::array();
        for (auto& [id, group] : _groups) {
            auto it = group.members.find(user);
            // Without a state, groups the user has merely asked to join or is banned from are
            // listed as well.
            if (it == group.members.end() || (state && *state != it->second)) continue;
            groups.push_back({{"group", GroupJson(group)}, {"state", it->second}});
        }
        return {200, nlohmann::json{{"user_groups", groups}}.dump()};
    }

    // The tuple is the storage map's key, in the order user id, collection, key.
    nlohmann::json ObjectJson(const std::tuple<std::string, std::string, std::string>& id,
                              const StoredObject& object) {
        return {{"collection", std::get<1>(id)},
                {"key", std::get<2>(id)},
                {"user_id", std::get<0>(id)},
                {"value", object.value},
                {"version", object.version},
                {"permission_read", object.permissionRead},
                {"permission_write", object.permissionWrite},
                {"create_time", object.createTime},
                {"update_time", object.updateTime}};
    }

    // Takes both spellings of a name, since JSON senders may use either, and prefers the
    // snake-case one. A missing member or one that is no string gives empty text, which callers
    // read as "not given".
    static std::string Member(const nlohmann::json& object, const char* snake, const char* camel) {
        for (const char* name : {snake, camel})
            if (object.contains(name) && object[name].is_string()) return object[name].get<std::string>();
        return {};
    }

    Answer ReadStorage(const std::string& userId, const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Error(400, 3, "Invalid request body.");
        nlohmann::json objects = nlohmann::json::array();
        for (auto& id : body.value("object_ids", nlohmann::json::array())) {
            std::string owner = Member(id, "user_id", "userId");
            // An object asked for without an owner is the caller's own.
            if (owner.empty()) owner = userId;
            auto key =
                std::make_tuple(owner, Member(id, "collection", "collection"), Member(id, "key", "key"));
            auto it = _storage.find(key);
            // Objects that do not exist, or that another user keeps private, are left out without
            // an error. The answer can thus be shorter than the request, and clients must match by
            // key and not by position.
            if (it == _storage.end()) continue;
            if (owner != userId && it->second.permissionRead != 2) continue;
            objects.push_back(ObjectJson(it->first, it->second));
        }
        if (_reverseReads) std::reverse(objects.begin(), objects.end());
        return {200, nlohmann::json{{"objects", objects}}.dump()};
    }

    Answer WriteStorage(const std::string& userId, const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("objects") || !body["objects"].is_array())
            return Error(400, 3, "Invalid request body.");
        // All or nothing: every object is checked before any is written.
        for (auto& object : body["objects"]) {
            // The value is JSON text inside a JSON string, so it is parsed on its own. It has to
            // be an object: "[]", "5" and malformed text are refused.
            const nlohmann::json value =
                nlohmann::json::parse(Member(object, "value", "value"), nullptr, false);
            if (!value.is_object()) return Error(400, 3, "Value must be a JSON object.");
            auto it = _storage.find(
                {userId, Member(object, "collection", "collection"), Member(object, "key", "key")});
            const std::string version = Member(object, "version", "version");
            // An empty version writes regardless of what is stored. "*" demands that nothing is
            // there yet. Any other text must equal the stored version, so a client that read
            // version A is refused once another device has written B, and also when the object is
            // gone.
            const bool rejected = (version == "*" && it != _storage.end()) ||
                                  (!version.empty() && version != "*" &&
                                   (it == _storage.end() || it->second.version != version));
            if (rejected) return Error(400, 3, "Storage write rejected - version check failed.");
        }
        nlohmann::json acks = nlohmann::json::array();
        for (auto& object : body["objects"]) {
            auto key = std::make_tuple(userId, Member(object, "collection", "collection"),
                                       Member(object, "key", "key"));
            // Creates an empty object on the first write; its empty createTime is how the code
            // below recognises a new one.
            StoredObject& stored = _storage[key];
            stored.value = Member(object, "value", "value");
            // Taken from the value's text alone, so a client that hashes the same text arrives at
            // the same version.
            stored.version = online::NakamaApiUtils::CalculateHash(stored.value);
            // The snake-case name wins, then the camel-case one, and without either the permission
            // is 1. A write that leaves it out therefore resets an earlier 2.
            stored.permissionRead = object.value("permission_read", object.value("permissionRead", 1));
            stored.permissionWrite = object.value("permission_write", object.value("permissionWrite", 1));
            // Later writes keep the time of the first one and move only updateTime.
            if (stored.createTime.empty()) stored.createTime = Rfc3339(Now());
            stored.updateTime = Rfc3339(Now());
            acks.push_back({{"collection", std::get<1>(key)},
                            {"key", std::get<2>(key)},
                            {"version", stored.version},
                            {"user_id", userId}});
        }
        return {200, nlohmann::json{{"acks", acks}}.dump()};
    }

    Answer DeleteStorage(const std::string& userId, const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Error(400, 3, "Invalid request body.");
        for (auto& id : body.value("object_ids", nlohmann::json::array())) {
            // The key is built with the caller's id, so another user's objects are out of reach
            // here.
            auto it =
                _storage.find({userId, Member(id, "collection", "collection"), Member(id, "key", "key")});
            const std::string version = Member(id, "version", "version");
            // Versions are checked for all objects before the second loop erases any. An object
            // that is not there passes even with a version, so deleting twice succeeds.
            if (it != _storage.end() && !version.empty() && it->second.version != version)
                return Error(400, 3, "Storage delete rejected - version check failed.");
        }
        for (auto& id : body.value("object_ids", nlohmann::json::array()))
            _storage.erase({userId, Member(id, "collection", "collection"), Member(id, "key", "key")});
        return {};
    }

    Answer ListStorage(const std::string& userId, const Request& request,
                       const std::string& escapedCollection) {
        httplib::Params params;
        httplib::detail::parse_query_text(request.query, params);
        // The path was recorded as sent, so the collection has to be decoded before it is
        // compared. The false leaves a "+" as it is, since it stands for a blank only in queries.
        const std::string collection = httplib::detail::decode_url(escapedCollection, false);
        // If no owner is named, the listing covers the objects of all users that the caller may
        // read.
        std::string owner;
        for (const char* name : {"user_id", "userId"})
            if (auto it = params.find(name); it != params.end()) owner = it->second;
        // One object unless the query asks for more, and held between 1 and 100: "500" gives 100,
        // and text that is no number gives 1.
        int limit = 1;
        if (auto it = params.find("limit"); it != params.end())
            limit = std::max(1, std::min(100, std::atoi(it->second.c_str())));
        // The cursor is the position of the next object as decimal text. With five matches and a
        // limit of 2 the pages start at 0, 2 and 4, the first two answers carry "2" and "4", and
        // the last has no cursor.
        std::size_t start = 0;
        if (auto it = params.find("cursor"); it != params.end())
            start = std::strtoul(it->second.c_str(), nullptr, 10);
        std::vector<nlohmann::json> matching;
        for (auto& [id, object] : _storage) {
            // Filtering comes before paging, so positions count only what this caller may see. A
            // write or delete between two pages can shift them.
            if (std::get<1>(id) != collection) continue;
            if (!owner.empty() && std::get<0>(id) != owner) continue;
            if (std::get<0>(id) != userId && object.permissionRead != 2) continue;
            matching.push_back(ObjectJson(id, object));
        }
        nlohmann::json objects = nlohmann::json::array();
        for (std::size_t i = start; i < matching.size() && objects.size() < static_cast<std::size_t>(limit);
             ++i)
            objects.push_back(matching[i]);
        nlohmann::json answer = {{"objects", objects}};
        if (start + objects.size() < matching.size())
            answer["cursor"] = std::to_string(start + objects.size());
        // "0" leads back to the first page and also replaces a missing cursor, so a client that
        // follows cursors without a check of its own would not come to an end.
        if (_repeatCursor) answer["cursor"] = "0";
        return {200, answer.dump()};
    }

    Answer Rpc(const Request& request, const std::string& id) {
        auto it = _rpcs.find(id);
        if (it == _rpcs.end()) return Error(404, 5, "RPC function not found");
        const nlohmann::json body =
            nlohmann::json::parse(request.body.empty() ? "\"\"" : request.body, nullptr, false);
        if (!body.is_string()) return Error(400, 3, "Invalid request body.");
        return {200, nlohmann::json{{"id", id}, {"payload", it->second(body.get<std::string>())}}.dump()};
    }

    Answer Publisher(const std::string& userId, const Request& request) {
        const std::string prefix = "/api/" + _appKey + "/v1/";
        // The token has already been accepted at this point, so a wrong application key shows as
        // 404 and not as 401.
        if (request.path.rfind(prefix, 0) != 0) return Error(404, 5, "Unknown application key.");
        const std::string route = request.path.substr(prefix.size());
        const std::string& method = request.method;
        if (route == "user" && method == "PUT") {
            // The body is kept word for word without being parsed, and GetAccount returns it as
            // the user's metadata.
            _accounts[userId].metadata = request.body;
            return {};
        }
        if (route == "groups" && method == "GET") return {200, R"({"groups":[]})"};
        // 12 is the length of "groups/" and "/list" together, so a longer route has a group id
        // between them; "groups//list" falls through to the 404.
        if (route.rfind("groups/", 0) == 0 && route.size() > 12 && route.ends_with("/list") &&
            method == "GET")
            return {200, R"({"group_users":[]})"};
        if (route == "storage/keys" && method == "POST") return StorageKeys(userId, request);
        if (route == "offers/generate" && method == "GET") return {200, _offersAnswer};
        if (route == "mails/list" && method == "GET") return {200, _lettersAnswer};
        if ((route == "offers/reset" || route == "mails/reset") && method == "GET") return {};
        if (route.rfind("mails/", 0) == 0 && method == "PUT" &&
            (route.ends_with("/read") || route.ends_with("/claimed")))
            return {};
        return Error(404, 5, "Not Found");
    }

    // Lists the caller's own objects over all collections, with names and times but without
    // values. Limit and cursor come from the body here, not from the query as in ListStorage.
    Answer StorageKeys(const std::string& userId, const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Error(400, 3, "Invalid request body.");
        // Ten when the body does not say, and at least 1, so that a page always moves forward.
        const int limit = std::max(1, body.value("limit", 10));
        const std::string cursor = body.value("cursor", std::string{});
        std::size_t start = cursor.empty() ? 0 : std::strtoul(cursor.c_str(), nullptr, 10);
        std::vector<nlohmann::json> all;
        for (auto& [id, object] : _storage)
            if (std::get<0>(id) == userId)
                all.push_back({{"collection", std::get<1>(id)},
                               {"key", std::get<2>(id)},
                               {"create_time", object.createTime},
                               {"update_time", object.updateTime}});
        nlohmann::json objects = nlohmann::json::array();
        for (std::size_t i = start; i < all.size() && objects.size() < static_cast<std::size_t>(limit); ++i)
            objects.push_back(all[i]);
        nlohmann::json answer = {{"objects", objects}};
        // Set only while something is left. For three objects and a limit of 2 the first page
        // carries "2", and the second, with one object, has no cursor.
        if (start + objects.size() < all.size()) answer["cursor"] = std::to_string(start + objects.size());
        if (_repeatCursor) answer["cursor"] = "0";
        return {200, answer.dump()};
    }

    std::string _serverKey;
    std::string _appKey;
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    // Guards the members below that both sides touch, except the atomic clock offset. It is not
    // recursive, so code that runs under it must not lock it again.
    std::mutex _mutex;
    std::condition_variable _released;
    bool _holding = false;
    bool _reverseReads = false;
    bool _repeatCursor = false;
    std::function<bool(const Request&)> _failMatching;
    Answer _failMatchingAnswer;
    // A null function means that all requests are held; _dropOnly works the same way for drops.
    std::function<bool(const Request&)> _holdOnly;
    int _held = 0;
    int _drops = 0;
    std::function<bool(const Request&)> _dropOnly;
    Failure _failures;
    std::atomic<std::int64_t> _clockOffset{0};
    // In seconds: two hours for access tokens here and one day for refresh tokens below.
    std::int64_t _authLifetime = 7200;
    std::int64_t _refreshLifetime = 3600 * 24;
    int _tokenCount = 0;
    std::map<std::string, Account> _accounts;
    std::map<std::string, GroupRecord> _groups;
    int _groupCount = 0;
    // Keyed by the token's full text. Expired tokens stay in the map and are refused by their
    // time.
    std::map<std::string, Token> _tokens;
    // Sorted by user id, collection and key. The listings rely on this fixed order, because their
    // cursors are positions in it.
    std::map<std::tuple<std::string, std::string, std::string>, StoredObject> _storage;
    // Functions by procedure id; an id without an entry is answered with 404.
    std::map<std::string, std::function<std::string(const std::string&)>> _rpcs;
    std::vector<Request> _requests;
    std::string _offersAnswer = "[]";
    std::string _lettersAnswer = "[]";
    // Empty means that "/runtime" answers the time of this server's clock.
    std::string _runtimeAnswer;
    std::string _gameMetaData = "null";
};

}  // namespace wf::testing
