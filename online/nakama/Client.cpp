/*
 * Turns calls on the game server into HTTP requests to its REST gateway and the JSON answers into
 * the model structs. A call on behalf of a player awaits BearerAuth, which rejects a null session
 * and may refresh it, then builds its query or body and hands it to SendAsync, which runs the
 * adapter's request under the retry rules; an answer that matters goes through ParseObject and the
 * readers. Signing in and refreshing send the server key instead, as they work without a valid
 * access token. Sessions are shared objects that a refresh updates in place, so the token is read
 * after BearerAuth, not before.
 */
#include "online/nakama/Client.h"

#include "engine/serialization/JsonText.h"
#include "engine/system/Compression.h"
#include "engine/system/DeviceClock.h"
#include "online/nakama/CorvGamesServicesView.h"

namespace wf::online::nakama {

// Percent-encodes each byte that is not a letter, a digit or one of "-._~", so UTF-8 text is
// escaped byte by byte: a space becomes "%20", "é" becomes "%C3%A9". A "/" becomes "%2F", which
// keeps an id or a collection name within one path segment.
std::string EscapeDataString(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Taken as unsigned: isalnum is undefined for negative values, and a negative byte shifted
    // right would index before the start of kHex.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits, then the low four: "/" is 0x2F, so "2" and "F".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Tries the snake_case name first, then the camelCase one if the caller gave it. A member that is
// there but is not a string counts as missing, so a number or null under the first name still lets
// the second be tried, and empty text is the last resort.
std::string JsonText(const nlohmann::json& object, const char* snake, const char* camel) {
    for (const char* name : {snake, camel}) {
        if (!name) continue;
        auto it = object.find(name);
        if (it != object.end() && it->is_string()) return it->get<std::string>();
    }
    return {};
}

namespace {

// Same search as JsonText for whole numbers. A number written as text ("3") or with a fraction
// part (2.0) is not taken and reads as 0.
int JsonInt(const nlohmann::json& object, const char* snake, const char* camel) {
    for (const char* name : {snake, camel}) {
        if (!name) continue;
        auto it = object.find(name);
        if (it != object.end() && it->is_number_integer()) return it->get<int>();
    }
    return 0;
}

// Gives the readers an object to search. An empty body counts as an empty object, so members read
// from it are empty; text that is not JSON, or JSON that is not an object, throws and fails the
// call.
nlohmann::json ParseObject(const std::string& text) {
    if (text.empty()) return nlohmann::json::object();
    nlohmann::json json = ser::ParseJsonText<nlohmann::json>(text);
    // Without this check a list or a bare value would pass for an object with all its members
    // missing, since find on a non-object finds nothing.
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "the answer is not a JSON object", nullptr);
    return json;
}

// "name=value" pairs joined by "&", the values escaped.
void AddQuery(std::string& query, const char* name, const std::string& value) {
    // The "&" goes before each pair but the first: "" becomes "limit=10", then "limit=10&state=2".
    // Only the value is escaped, so the name has to be a literal that needs no escaping.
    query += (query.empty() ? "" : "&") + std::string(name) + "=" + EscapeDataString(value);
}

// The query of a page of a group's members or of a user's groups.
std::string MembershipQuery(std::optional<int> state, int limit, const std::optional<std::string>& cursor) {
    std::string query;
    AddQuery(query, "limit", std::to_string(limit));
    // Tests whether a state was given, not its number: 0 is a state to filter by like the others.
    if (state) AddQuery(query, "state", std::to_string(*state));
    // An empty cursor, which is what a list without a next page carries, is left out like none,
    // and the query then asks for the first page.
    if (cursor && !cursor->empty()) AddQuery(query, "cursor", *cursor);
    return query;
}

// The objects of an answer's list member (none when it is missing or not a list).
std::vector<const nlohmann::json*> Entries(const nlohmann::json& answer, const char* name) {
    // The pointers lead into `answer`, so the parsed JSON has to outlive them; the callers keep it
    // in a local while they loop. Entries that are not objects are skipped.
    std::vector<const nlohmann::json*> entries;
    if (auto it = answer.find(name); it != answer.end() && it->is_array())
        for (const nlohmann::json& entry : *it)
            if (entry.is_object()) entries.push_back(&entry);
    return entries;
}

// An object member, an empty object when it is missing or not one.
const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
    // Static because a reference to it is returned. In the other case the reference leads into
    // `object` and is good only as long as that lives.
    static const nlohmann::json kEmpty = nlohmann::json::object();
    auto it = object.find(name);
    return it != object.end() && it->is_object() ? *it : kEmpty;
}

// A member's state in a group or a user's in one, 0 when missing.
int ReadState(const nlohmann::json& object) {
    auto it = object.find("state");
    if (it != object.end() && it->is_number_integer()) return it->get<int>();
    // The gateway writes an optional integer either bare or as {"value": n}.
    if (it != object.end() && it->is_object()) return JsonInt(*it, "value", nullptr);
    return 0;
}

// The last path segment of the route for each action, used by GroupUsersAsync. A new action needs
// its case here.
const char* GroupUsersRoute(GroupUsersAction action) {
    switch (action) {
        case GroupUsersAction::Add:
            return "add";
        case GroupUsersAction::Ban:
            return "ban";
        case GroupUsersAction::Kick:
            return "kick";
        case GroupUsersAction::Promote:
            return "promote";
        case GroupUsersAction::Demote:
            return "demote";
    }
    // Reached only by a value outside the enum, as the switch covers each named action.
    return "add";
}

// The body shared by the sign-in calls: {"id": "..."}, with "vars" as a nested object of text
// members when there are some and no such member when there are none.
nlohmann::json AccountBody(const std::string& id, const std::map<std::string, std::string>& vars) {
    nlohmann::json body = {{"id", id}};
    if (!vars.empty()) body["vars"] = vars;
    return body;
}

}  // namespace

// Members whose name is a single word are spelled the same both ways and need one name; the others
// are looked up by both. A missing permission reads as 0, the same number as NoRead or NoWrite.
ApiStorageObject ReadStorageObject(const nlohmann::json& object) {
    ApiStorageObject result;
    result.Collection = JsonText(object, "collection");
    result.Key = JsonText(object, "key");
    result.UserId = JsonText(object, "user_id", "userId");
    result.Value = JsonText(object, "value");
    result.Version = JsonText(object, "version");
    result.PermissionRead = JsonInt(object, "permission_read", "permissionRead");
    result.PermissionWrite = JsonInt(object, "permission_write", "permissionWrite");
    result.CreateTime = JsonText(object, "create_time", "createTime");
    result.UpdateTime = JsonText(object, "update_time", "updateTime");
    return result;
}

// Also takes an empty object and then gives a user whose members are all empty, which
// ListGroupUsersAsync relies on for an entry without a user.
ApiUser ReadUser(const nlohmann::json& user) {
    ApiUser result;
    result.Id = JsonText(user, "id");
    result.Username = JsonText(user, "username");
    result.DisplayName = JsonText(user, "display_name", "displayName");
    result.AvatarUrl = JsonText(user, "avatar_url", "avatarUrl");
    result.LangTag = JsonText(user, "lang_tag", "langTag");
    result.Location = JsonText(user, "location");
    result.Timezone = JsonText(user, "timezone");
    result.Metadata = JsonText(user, "metadata");
    return result;
}

ApiGroup ReadGroup(const nlohmann::json& object) {
    ApiGroup group;
    group.Id = JsonText(object, "id");
    group.CreatorId = JsonText(object, "creator_id", "creatorId");
    group.Name = JsonText(object, "name");
    group.Description = JsonText(object, "description");
    group.LangTag = JsonText(object, "lang_tag", "langTag");
    group.Metadata = JsonText(object, "metadata");
    group.AvatarUrl = JsonText(object, "avatar_url", "avatarUrl");
    // Takes a real boolean only; otherwise the struct's default, false, stays.
    if (auto open = object.find("open"); open != object.end() && open->is_boolean()) group.Open = *open;
    group.EdgeCount = JsonInt(object, "edge_count", "edgeCount");
    group.MaxCount = JsonInt(object, "max_count", "maxCount");
    group.CreateTime = JsonText(object, "create_time", "createTime");
    group.UpdateTime = JsonText(object, "update_time", "updateTime");
    return group;
}

// The user and the devices are nested and are read only when they have the expected shape, so an
// answer without them gives an account with an empty user and no device ids rather than an error.
ApiAccount ReadAccount(const nlohmann::json& object) {
    ApiAccount account;
    if (auto user = object.find("user"); user != object.end() && user->is_object())
        account.User = ReadUser(*user);
    account.Wallet = JsonText(object, "wallet");
    account.CustomId = JsonText(object, "custom_id", "customId");
    // One id per device object, in the server's order; an object without an "id" adds an empty
    // text.
    if (auto devices = object.find("devices"); devices != object.end() && devices->is_array())
        for (auto& device : *devices)
            if (device.is_object()) account.DeviceIds.push_back(JsonText(device, "id"));
    return account;
}

// Stores the address parts as given; nothing is parsed or connected here. A null adapter is
// replaced by an HttpAdapter of the client's own, because SendAsync calls the adapter without a
// check. The default retry configuration made here serves the calls that bring none.
Client::Client(std::string scheme, std::string host, int port, std::string serverKey,
               std::shared_ptr<IHttpAdapter> adapter, bool autoRefreshSession)
    : _scheme(std::move(scheme)),
      _host(std::move(host)),
      _port(port),
      _serverKey(std::move(serverKey)),
      _adapter(adapter ? std::move(adapter) : std::make_shared<HttpAdapter>()),
      _autoRefreshSession(autoRefreshSession),
      _retry(std::make_shared<RetryConfiguration>()) {}

std::string Client::Address(const std::string& path, const std::string& query) const {
    std::string address = _scheme + "://" + _host + ":" + std::to_string(_port) + path;
    if (!query.empty()) address += "?" + query;
    return address;
}

// HTTP basic authentication with the server key as the user name and an empty password, hence the
// bare ":" at the end: the key "k" is encoded as "k:", which gives "azo=".
Headers Client::BasicAuth() const {
    return {{"Authorization", "Basic " + Compression::Base64Encode(_serverKey + ":")}};
}

// Builds the header of a call made for a player. The callers first dereference the session after
// awaiting this, so the null check here covers them too. If the refresh fails, its error ends the
// call before the actual request is sent.
Task<Headers> Client::BearerAuth(std::shared_ptr<Session> session,
                                 std::shared_ptr<const RetryConfiguration> retry, CancellationToken token) {
    if (!session) throw std::invalid_argument("The call needs a session.");
    // A session about to expire is refreshed first when the client keeps its sessions fresh.
    if (_autoRefreshSession && !session->RefreshToken().empty() &&
        session->HasExpired(DeviceClock::UtcNow().AddMinutes(5))) {
        // The five minutes are a margin: at 12:00 a token that ends at 12:04 is refreshed, one
        // that ends at 12:06 is not. The refresh changes this same session object, so the returned
        // pointer can be dropped. It signs with the server key and does not come back through
        // BearerAuth, so there is no recursion.
        Task<std::shared_ptr<Session>> refresh = SessionRefreshAsync(session, {}, retry, token);
        co_await std::move(refresh);
    }
    // Read after the refresh, so the header carries the new token.
    co_return Headers{{"Authorization", "Bearer " + session->AuthToken()}};
}

// The one way out to the network for the client's calls. The address, the time-out and the adapter
// are fixed before the first attempt, so a setting changed meanwhile does not reach a call under
// way. The result is the answer's body as text.
Task<std::string> Client::SendAsync(std::string method, std::string path, std::string query, Headers headers,
                                    std::optional<std::string> body,
                                    std::shared_ptr<const RetryConfiguration> retry,
                                    const std::string& retryKey, CancellationToken token) {
    // A configuration given with the call wins over the client's own.
    RetryHistory history{retryKey, retry ? std::move(retry) : _retry, token};
    std::shared_ptr<IHttpAdapter> adapter = _adapter;
    const std::string uri = Address(path, query);
    const int timeout = _timeoutSeconds;
    // The request function and its task are locals, awaited by move: g++ 12 destroys a temporary made
    // inside a co_await expression twice.
    std::function<Task<std::string>()> request = [adapter, method, uri, headers, body, timeout, token]() {
        // May run several times, once per attempt, so it copies its captures and moves none of
        // them out. Each attempt therefore sends the same headers: the session is not refreshed
        // between attempts.
        return adapter->SendAsync(method, uri, headers, body, timeout, token);
    };
    Task<std::string> sending =
        RetryInvoker::InvokeWithRetry<std::string>(std::move(request), std::move(history));
    co_return co_await std::move(sending);
}

// The common part of the device and custom sign-in; `kind` is the last segment of the route and
// goes in unescaped. It takes no session and returns a new one made from the tokens of the answer.
Task<std::shared_ptr<Session>> Client::AuthenticateAsync(std::string kind, std::string id,
                                                         std::optional<std::string> username, bool create,
                                                         std::map<std::string, std::string> vars,
                                                         std::shared_ptr<const RetryConfiguration> retry,
                                                         CancellationToken token) {
    // The two options go in the query, not in the body: "create=false&username=a%20b". With
    // "create=false" an unknown id is an error instead of a new account. "create" is written in
    // both cases, so the choice does not rest on the server's default.
    std::string query = std::string("create=") + (create ? "true" : "false");
    if (username) query += "&username=" + EscapeDataString(*username);
    // The retry key is empty here, while the other calls use the session's token: no session
    // exists yet.
    Task<std::string> sending = SendAsync("POST", "/v2/account/authenticate/" + kind, query, BasicAuth(),
                                          AccountBody(id, vars).dump(), std::move(retry), {}, token);
    const std::string answer = co_await std::move(sending);
    const nlohmann::json json = ParseObject(answer);
    // Stays false unless the answer says otherwise with a real boolean, so a caller told true can
    // rely on a fresh account.
    bool created = false;
    if (auto it = json.find("created"); it != json.end() && it->is_boolean()) created = it->get<bool>();
    co_return Session::Restore(JsonText(json, "token"), JsonText(json, "refresh_token", "refreshToken"),
                               created);
}

// Not a coroutine itself: it hands its arguments on and returns the inner task, so errors reach
// the caller through that task.
Task<std::shared_ptr<Session>> Client::AuthenticateDeviceAsync(
    std::string id, std::optional<std::string> username, bool create, std::map<std::string, std::string> vars,
    std::shared_ptr<const RetryConfiguration> retry, CancellationToken token) {
    return AuthenticateAsync("device", std::move(id), std::move(username), create, std::move(vars),
                             std::move(retry), std::move(token));
}

Task<std::shared_ptr<Session>> Client::AuthenticateCustomAsync(
    std::string id, std::optional<std::string> username, bool create, std::map<std::string, std::string> vars,
    std::shared_ptr<const RetryConfiguration> retry, CancellationToken token) {
    return AuthenticateAsync("custom", std::move(id), std::move(username), create, std::move(vars),
                             std::move(retry), std::move(token));
}

// Trades the refresh token for new tokens. The caller's session object is updated in place and
// returned, so the other holders of the same pointer go on with the new tokens as well.
Task<std::shared_ptr<Session>> Client::SessionRefreshAsync(std::shared_ptr<Session> session,
                                                           std::map<std::string, std::string> vars,
                                                           std::shared_ptr<const RetryConfiguration> retry,
                                                           CancellationToken token) {
    if (!session) throw std::invalid_argument("The call needs a session.");
    // The body's "token" is the refresh token, not the access token. The access token may have
    // expired already, which is also why the server key signs the request.
    nlohmann::json body = {{"token", session->RefreshToken()}};
    if (!vars.empty()) body["vars"] = vars;
    Task<std::string> sending = SendAsync("POST", "/v2/account/session/refresh", {}, BasicAuth(), body.dump(),
                                          std::move(retry), session->AuthToken(), token);
    const std::string answer = co_await std::move(sending);
    const nlohmann::json json = ParseObject(answer);
    // Comes last on purpose: when the request fails or its answer is not a JSON object, an
    // exception leaves before this line and the session keeps its old tokens.
    session->Update(JsonText(json, "token"), JsonText(json, "refresh_token", "refreshToken"));
    co_return session;
}

// Ends the session on the server. The local object is left as it is, so dropping it is up to the
// caller.
Task<void> Client::SessionLogoutAsync(std::shared_ptr<Session> session,
                                      std::shared_ptr<const RetryConfiguration> retry,
                                      CancellationToken token) {
    if (!session) throw std::invalid_argument("The call needs a session.");
    const nlohmann::json body = {{"token", session->AuthToken()}, {"refresh_token", session->RefreshToken()}};
    // Made directly and not by BearerAuth, so a session about to expire is not refreshed just to
    // be ended.
    Headers headers{{"Authorization", "Bearer " + session->AuthToken()}};
    Task<std::string> sending = SendAsync("POST", "/v2/session/logout", {}, std::move(headers), body.dump(),
                                          std::move(retry), session->AuthToken(), token);
    co_await std::move(sending);
}

// The common part of the two link calls: adds one more id to the account the session belongs to.
// The answer's body is not read; a server error comes out as an exception.
Task<void> Client::LinkAsync(std::string kind, std::shared_ptr<Session> session, std::string id,
                             std::shared_ptr<const RetryConfiguration> retry, CancellationToken token) {
    // Session and retry are copied here, not moved, because both are needed again for the request.
    // The same holds for the other calls that begin this way.
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    const nlohmann::json body = {{"id", id}};
    Task<std::string> sending = SendAsync("POST", "/v2/account/link/" + kind, {}, std::move(headers),
                                          body.dump(), std::move(retry), session->AuthToken(), token);
    co_await std::move(sending);
}

Task<void> Client::LinkDeviceAsync(std::shared_ptr<Session> session, std::string id,
                                   std::shared_ptr<const RetryConfiguration> retry, CancellationToken token) {
    return LinkAsync("device", std::move(session), std::move(id), std::move(retry), std::move(token));
}

Task<void> Client::LinkCustomAsync(std::shared_ptr<Session> session, std::string id,
                                   std::shared_ptr<const RetryConfiguration> retry, CancellationToken token) {
    return LinkAsync("custom", std::move(session), std::move(id), std::move(retry), std::move(token));
}

Task<ApiAccount> Client::GetAccountAsync(std::shared_ptr<Session> session,
                                         std::shared_ptr<const RetryConfiguration> retry,
                                         CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    // The empty braces stand for no query and, after the headers, for no body at all, which is not
    // the same as an empty JSON object.
    Task<std::string> sending = SendAsync("GET", "/v2/account", {}, std::move(headers), {}, std::move(retry),
                                          session->AuthToken(), token);
    const std::string answer = co_await std::move(sending);
    co_return ReadAccount(ParseObject(answer));
}

// Sends only the members that were given. None leaves a member out of the body, while an empty
// text is written and so asks the server to set the member to empty.
Task<void> Client::UpdateAccountAsync(std::shared_ptr<Session> session, ApiUpdateAccountRequest update,
                                      std::shared_ptr<const RetryConfiguration> retry,
                                      CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    // Made an object explicitly: a default JSON value is null, and an update with no members would
    // then be sent as "null" instead of "{}".
    nlohmann::json body = nlohmann::json::object();
    auto put = [&](const char* name, const std::optional<std::string>& value) {
        if (value) body[name] = *value;
    };
    put("username", update.Username);
    put("display_name", update.DisplayName);
    put("avatar_url", update.AvatarUrl);
    put("lang_tag", update.LangTag);
    put("location", update.Location);
    put("timezone", update.Timezone);
    Task<std::string> sending = SendAsync("PUT", "/v2/account", {}, std::move(headers), body.dump(),
                                          std::move(retry), session->AuthToken(), token);
    co_await std::move(sending);
}

// Fetches several objects with one request. The result holds what the server sent, in its order,
// and may be shorter than `ids`, so callers have to match by collection, key and user and not by
// position.
Task<std::vector<ApiStorageObject>> Client::ReadStorageObjectsAsync(
    std::shared_ptr<Session> session, std::vector<ApiReadStorageObjectId> ids,
    std::shared_ptr<const RetryConfiguration> retry, CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    // An explicit array, so that an empty request goes out as "[]" and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (auto& id : ids) {
        nlohmann::json entry = {{"collection", id.Collection}, {"key", id.Key}};
        // An empty user id is left out of the entry, not sent as empty text.
        if (!id.UserId.empty()) entry["user_id"] = id.UserId;
        list.push_back(std::move(entry));
    }
    // Bodies are made before the wait: a braced list alive across a co_await miscompiles with g++ 12.
    std::string body = nlohmann::json::object({{"object_ids", list}}).dump();
    Task<std::string> sending = SendAsync("POST", "/v2/storage", {}, std::move(headers), std::move(body),
                                          std::move(retry), session->AuthToken(), token);
    const std::string answer = co_await std::move(sending);
    std::vector<ApiStorageObject> objects;
    const nlohmann::json json = ParseObject(answer);
    if (auto it = json.find("objects"); it != json.end() && it->is_array())
        for (auto& object : *it)
            if (object.is_object()) objects.push_back(ReadStorageObject(object));
    co_return objects;
}

// Writes all the objects with one request. The acks carry the stored versions; passing one back as
// the Version of a later write makes that write go through only over the same version.
Task<std::vector<ApiStorageObjectAck>> Client::WriteStorageObjectsAsync(
    std::shared_ptr<Session> session, std::vector<ApiWriteStorageObject> objects,
    std::shared_ptr<const RetryConfiguration> retry, CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    nlohmann::json list = nlohmann::json::array();
    for (auto& object : objects) {
        // The value travels as a JSON string holding JSON text, not as a nested object, and the
        // permissions travel as their numbers.
        nlohmann::json entry = {{"collection", object.Collection},
                                {"key", object.Key},
                                {"value", object.Value},
                                {"permission_read", static_cast<int>(object.PermissionRead)},
                                {"permission_write", static_cast<int>(object.PermissionWrite)}};
        // The server treats a version as a condition, so the unconditional case is expressed by
        // leaving the member out.
        if (!object.Version.empty()) entry["version"] = object.Version;
        list.push_back(std::move(entry));
    }
    nlohmann::json body = {{"objects", list}};
    // With extras set, six more members go beside "objects" at the top level of the body; they
    // belong to the request, not to a stored object. They are read anew for each write, so level
    // and playing time are those of the moment the body is made.
    if (_extras) {
        // An absent text becomes JSON null instead of being left out, so the members are there in
        // each request made with extras.
        auto text = [](const std::optional<std::string>& value) {
            return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
        };
        body["idfa"] = text(_extras->Idfa());
        body["device_id"] = text(_extras->DeviceId());
        body["app_key"] = text(_extras->AppKey());
        body["build_version"] = text(_extras->AppVersion());
        body["level"] = _extras->GetLevel();
        body["ptime"] = _extras->GetPlayingTime();
    }
    Task<std::string> sending = SendAsync("PUT", "/v2/storage", {}, std::move(headers), body.dump(),
                                          std::move(retry), session->AuthToken(), token);
    const std::string answer = co_await std::move(sending);
    std::vector<ApiStorageObjectAck> acks;
    const nlohmann::json json = ParseObject(answer);
    if (auto it = json.find("acks"); it != json.end() && it->is_array())
        for (auto& ack : *it)
            if (ack.is_object())
                acks.push_back({JsonText(ack, "collection"), JsonText(ack, "key"), JsonText(ack, "version"),
                                JsonText(ack, "user_id", "userId")});
    co_return acks;
}

// One page of a user's objects in a collection. To read on, call again with the Cursor of the page
// before; it is empty when the answer had none, which ends the loop.
Task<ApiStorageObjectList> Client::ListUsersStorageObjectsAsync(
    std::shared_ptr<Session> session, std::string collection, std::string userId, int limit,
    std::optional<std::string> cursor, std::shared_ptr<const RetryConfiguration> retry,
    CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    std::string query = "user_id=" + EscapeDataString(userId) + "&limit=" + std::to_string(limit);
    if (cursor && !cursor->empty()) query += "&cursor=" + EscapeDataString(*cursor);
    // The collection is part of the path, so it has to be escaped: "Game Saves" gives
    // "/v2/storage/Game%20Saves".
    Task<std::string> sending =
        SendAsync("GET", "/v2/storage/" + EscapeDataString(collection), query, std::move(headers), {},
                  std::move(retry), session->AuthToken(), token);
    const std::string answer = co_await std::move(sending);
    ApiStorageObjectList list;
    const nlohmann::json json = ParseObject(answer);
    if (auto it = json.find("objects"); it != json.end() && it->is_array())
        for (auto& object : *it)
            if (object.is_object()) list.Objects.push_back(ReadStorageObject(object));
    list.Cursor = JsonText(json, "cursor");
    co_return list;
}

// Deletes several objects with one request. The entries name no user, as the session says whose
// objects they are.
Task<void> Client::DeleteStorageObjectsAsync(std::shared_ptr<Session> session,
                                             std::vector<ApiDeleteStorageObjectId> ids,
                                             std::shared_ptr<const RetryConfiguration> retry,
                                             CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    nlohmann::json list = nlohmann::json::array();
    for (auto& id : ids) {
        nlohmann::json entry = {{"collection", id.Collection}, {"key", id.Key}};
        // As with a write, a version is a condition and an empty one is left out, which deletes
        // whatever is stored.
        if (!id.Version.empty()) entry["version"] = id.Version;
        list.push_back(std::move(entry));
    }
    std::string body = nlohmann::json::object({{"object_ids", list}}).dump();
    // A PUT on a route of its own, with the ids in the body.
    Task<std::string> sending = SendAsync("PUT", "/v2/storage/delete", {}, std::move(headers),
                                          std::move(body), std::move(retry), session->AuthToken(), token);
    co_await std::move(sending);
}

// Calls a server function by its id and returns its payload as plain text; parsing that text is
// left to the caller.
Task<ApiRpc> Client::RpcAsync(std::shared_ptr<Session> session, std::string id,
                              std::optional<std::string> payload,
                              std::shared_ptr<const RetryConfiguration> retry, CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    // The gateway takes the payload as one JSON string.
    std::optional<std::string> body;
    // Dumping the text quotes and escapes it: {"a":1} goes out as "{\"a\":1}". A payload that is
    // none sends no body, while an empty one sends a pair of quotes.
    if (payload) body = nlohmann::json(*payload).dump();
    Task<std::string> sending = SendAsync("POST", "/v2/rpc/" + EscapeDataString(id), {}, std::move(headers),
                                          std::move(body), std::move(retry), session->AuthToken(), token);
    const std::string answer = co_await std::move(sending);
    const nlohmann::json json = ParseObject(answer);
    co_return ApiRpc{JsonText(json, "id"), JsonText(json, "payload")};
}

// ---- groups ----

Task<ApiGroupList> Client::ListGroupsAsync(std::shared_ptr<Session> session, std::optional<std::string> name,
                                           int limit, std::optional<std::string> cursor,
                                           std::optional<std::string> langTag, std::optional<int> members,
                                           std::optional<bool> open,
                                           std::shared_ptr<const RetryConfiguration> retry,
                                           CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    // Filters that are none are left out, and the limit goes with each request. An empty name is
    // still sent as "name=", unlike an empty cursor.
    std::string query;
    if (name) AddQuery(query, "name", *name);
    if (cursor && !cursor->empty()) AddQuery(query, "cursor", *cursor);
    AddQuery(query, "limit", std::to_string(limit));
    if (langTag) AddQuery(query, "lang_tag", *langTag);
    if (members) AddQuery(query, "members", std::to_string(*members));
    // Tests the optional first, so false is a filter for closed groups and not the same as no
    // filter.
    if (open) AddQuery(query, "open", *open ? "true" : "false");
    Task<std::string> sending = SendAsync("GET", "/v2/group", query, std::move(headers), {}, std::move(retry),
                                          session->AuthToken(), token);
    const std::string answer = co_await std::move(sending);
    const nlohmann::json json = ParseObject(answer);
    ApiGroupList list;
    if (auto it = json.find("groups"); it != json.end() && it->is_array())
        for (auto& group : *it)
            if (group.is_object()) list.Groups.push_back(ReadGroup(group));
    list.Cursor = JsonText(json, "cursor");
    co_return list;
}

// One page of a group's members, each with the state in that group. Without `state` the query does
// not filter, so join requests and banned users can be among them and callers have to look at
// State.
Task<ApiGroupUserList> Client::ListGroupUsersAsync(std::shared_ptr<Session> session, std::string groupId,
                                                   std::optional<int> state, int limit,
                                                   std::optional<std::string> cursor,
                                                   std::shared_ptr<const RetryConfiguration> retry,
                                                   CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    Task<std::string> sending = SendAsync("GET", "/v2/group/" + EscapeDataString(groupId) + "/user",
                                          MembershipQuery(state, limit, cursor), std::move(headers), {},
                                          std::move(retry), session->AuthToken(), token);
    const std::string answer = co_await std::move(sending);
    const nlohmann::json json = ParseObject(answer);
    ApiGroupUserList list;
    // An entry without a "user" object is kept with an empty user instead of being dropped. `json`
    // is a named local because the entries point into it.
    for (const nlohmann::json* entry : Entries(json, "group_users"))
        list.GroupUsers.push_back({ReadUser(Member(*entry, "user")), ReadState(*entry)});
    list.Cursor = JsonText(json, "cursor");
    co_return list;
}

// The mirror of ListGroupUsersAsync: the groups of one user. The user is named by the path and not
// taken from the session, so it can be another player.
Task<ApiUserGroupList> Client::ListUserGroupsAsync(std::shared_ptr<Session> session, std::string userId,
                                                   std::optional<int> state, int limit,
                                                   std::optional<std::string> cursor,
                                                   std::shared_ptr<const RetryConfiguration> retry,
                                                   CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    Task<std::string> sending = SendAsync("GET", "/v2/user/" + EscapeDataString(userId) + "/group",
                                          MembershipQuery(state, limit, cursor), std::move(headers), {},
                                          std::move(retry), session->AuthToken(), token);
    const std::string answer = co_await std::move(sending);
    const nlohmann::json json = ParseObject(answer);
    ApiUserGroupList list;
    for (const nlohmann::json* entry : Entries(json, "user_groups"))
        list.UserGroups.push_back({ReadGroup(Member(*entry, "group")), ReadState(*entry)});
    list.Cursor = JsonText(json, "cursor");
    co_return list;
}

// Creates a group and returns it as the server answers, which is where its new id comes from.
Task<ApiGroup> Client::CreateGroupAsync(std::shared_ptr<Session> session, ApiCreateGroupRequest group,
                                        std::shared_ptr<const RetryConfiguration> retry,
                                        CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    nlohmann::json body = {{"name", group.Name},
                           {"description", group.Description},
                           {"open", group.Open},
                           {"max_count", group.MaxCount}};
    // These two are optional and left out when none; the four members above are sent even when
    // they hold the struct's defaults.
    if (group.AvatarUrl) body["avatar_url"] = *group.AvatarUrl;
    if (group.LangTag) body["lang_tag"] = *group.LangTag;
    Task<std::string> sending = SendAsync("POST", "/v2/group", {}, std::move(headers), body.dump(),
                                          std::move(retry), session->AuthToken(), token);
    const std::string answer = co_await std::move(sending);
    co_return ReadGroup(ParseObject(answer));
}

Task<void> Client::UpdateGroupAsync(std::shared_ptr<Session> session, std::string groupId,
                                    ApiUpdateGroupRequest update,
                                    std::shared_ptr<const RetryConfiguration> retry,
                                    CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    // Name and Open have no "leave as it is": they go with each update, so a caller that changes
    // only the description has to fill in the group's current name and openness too. Otherwise the
    // struct's defaults, an empty name and an open group, are sent.
    nlohmann::json body = {{"name", update.Name}, {"open", update.Open}};
    if (update.Description) body["description"] = *update.Description;
    if (update.AvatarUrl) body["avatar_url"] = *update.AvatarUrl;
    if (update.LangTag) body["lang_tag"] = *update.LangTag;
    Task<std::string> sending =
        SendAsync("PUT", "/v2/group/" + EscapeDataString(groupId), {}, std::move(headers), body.dump(),
                  std::move(retry), session->AuthToken(), token);
    co_await std::move(sending);
}

Task<void> Client::DeleteGroupAsync(std::shared_ptr<Session> session, std::string groupId,
                                    std::shared_ptr<const RetryConfiguration> retry,
                                    CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    Task<std::string> sending =
        SendAsync("DELETE", "/v2/group/" + EscapeDataString(groupId), {}, std::move(headers), {},
                  std::move(retry), session->AuthToken(), token);
    co_await std::move(sending);
}

// Names no user: the server takes the player from the session's token. LeaveGroupAsync works the
// same way, and both send a POST without a body.
Task<void> Client::JoinGroupAsync(std::shared_ptr<Session> session, std::string groupId,
                                  std::shared_ptr<const RetryConfiguration> retry, CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    Task<std::string> sending =
        SendAsync("POST", "/v2/group/" + EscapeDataString(groupId) + "/join", {}, std::move(headers), {},
                  std::move(retry), session->AuthToken(), token);
    co_await std::move(sending);
}

Task<void> Client::LeaveGroupAsync(std::shared_ptr<Session> session, std::string groupId,
                                   std::shared_ptr<const RetryConfiguration> retry, CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    Task<std::string> sending =
        SendAsync("POST", "/v2/group/" + EscapeDataString(groupId) + "/leave", {}, std::move(headers), {},
                  std::move(retry), session->AuthToken(), token);
    co_await std::move(sending);
}

// One call for adding, banning, kicking, promoting and demoting, as these routes differ only in
// their last segment. The session's user acts; the ids are those acted upon.
Task<void> Client::GroupUsersAsync(std::shared_ptr<Session> session, GroupUsersAction action,
                                   std::string groupId, std::vector<std::string> userIds,
                                   std::shared_ptr<const RetryConfiguration> retry, CancellationToken token) {
    Task<Headers> auth = BearerAuth(session, retry, token);
    Headers headers = co_await std::move(auth);
    // The users go in the query, one "user_ids" each, as the gateway takes them.
    std::string query;
    // The name repeats for each id, so "u1" and "u2" give "user_ids=u1&user_ids=u2". An empty list
    // leaves the query empty, and the request is still sent.
    for (const std::string& id : userIds) AddQuery(query, "user_ids", id);
    Task<std::string> sending =
        SendAsync("POST", "/v2/group/" + EscapeDataString(groupId) + "/" + GroupUsersRoute(action), query,
                  std::move(headers), {}, std::move(retry), session->AuthToken(), token);
    co_await std::move(sending);
}

}  // namespace wf::online::nakama
