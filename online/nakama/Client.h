#pragma once
// The game-server client over the server's public REST gateway (routes under "/v2"): sign-in by device
// or custom id with the server key as HTTP basic credentials, session refresh and logout, the account,
// storage objects, groups and remote procedure calls, every call after sign-in with the session's bearer
// token. Requests go through the client's adapter; a failed one is retried by the client's global retry
// configuration unless the call names its own. Main thread.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "online/nakama/ApiModels.h"
#include "online/nakama/HttpAdapter.h"
#include "online/nakama/Retry.h"
#include "online/nakama/Session.h"

namespace wf::online::nakama {

class ICorvGamesServices;

class Client {
public:
    // The adapter's requests time out after this many seconds.
    static constexpr int kDefaultTimeoutSeconds = 15;

    Client(std::string scheme, std::string host, int port, std::string serverKey,
           std::shared_ptr<IHttpAdapter> adapter, bool autoRefreshSession = true);

    const std::string& Scheme() const { return _scheme; }
    const std::string& Host() const { return _host; }
    int Port() const { return _port; }
    const std::string& ServerKey() const { return _serverKey; }
    const std::shared_ptr<IHttpAdapter>& Adapter() const { return _adapter; }
    bool AutoRefreshSession() const { return _autoRefreshSession; }
    int Timeout() const { return _timeoutSeconds; }
    void SetTimeout(int seconds) { _timeoutSeconds = seconds; }
    // None: requests are made once.
    const std::shared_ptr<const RetryConfiguration>& GlobalRetryConfiguration() const { return _retry; }
    void SetGlobalRetryConfiguration(std::shared_ptr<const RetryConfiguration> retry) {
        _retry = std::move(retry);
    }
    // What every storage write carries beside its objects (none: nothing).
    void SetStorageWriteExtras(std::shared_ptr<const ICorvGamesServices> services) {
        _extras = std::move(services);
    }

    // "{scheme}://{host}:{port}" followed by the path and, when not empty, "?" and the query.
    std::string Address(const std::string& path, const std::string& query = {}) const;

    Task<std::shared_ptr<Session>> AuthenticateDeviceAsync(
        std::string id, std::optional<std::string> username = {}, bool create = true,
        std::map<std::string, std::string> vars = {},
        std::shared_ptr<const RetryConfiguration> retry = nullptr, CancellationToken token = {});
    Task<std::shared_ptr<Session>> AuthenticateCustomAsync(
        std::string id, std::optional<std::string> username = {}, bool create = true,
        std::map<std::string, std::string> vars = {},
        std::shared_ptr<const RetryConfiguration> retry = nullptr, CancellationToken token = {});
    // New tokens for the session, written into it; also gives it.
    Task<std::shared_ptr<Session>> SessionRefreshAsync(
        std::shared_ptr<Session> session, std::map<std::string, std::string> vars = {},
        std::shared_ptr<const RetryConfiguration> retry = nullptr, CancellationToken token = {});
    Task<void> SessionLogoutAsync(std::shared_ptr<Session> session,
                                  std::shared_ptr<const RetryConfiguration> retry = nullptr,
                                  CancellationToken token = {});

    // Ties another device id or custom id to the session's account.
    Task<void> LinkDeviceAsync(std::shared_ptr<Session> session, std::string id,
                               std::shared_ptr<const RetryConfiguration> retry = nullptr,
                               CancellationToken token = {});
    Task<void> LinkCustomAsync(std::shared_ptr<Session> session, std::string id,
                               std::shared_ptr<const RetryConfiguration> retry = nullptr,
                               CancellationToken token = {});

    Task<ApiAccount> GetAccountAsync(std::shared_ptr<Session> session,
                                     std::shared_ptr<const RetryConfiguration> retry = nullptr,
                                     CancellationToken token = {});
    Task<void> UpdateAccountAsync(std::shared_ptr<Session> session, ApiUpdateAccountRequest update,
                                  std::shared_ptr<const RetryConfiguration> retry = nullptr,
                                  CancellationToken token = {});

    // The objects found (objects not stored are left out).
    Task<std::vector<ApiStorageObject>> ReadStorageObjectsAsync(
        std::shared_ptr<Session> session, std::vector<ApiReadStorageObjectId> ids,
        std::shared_ptr<const RetryConfiguration> retry = nullptr, CancellationToken token = {});
    Task<std::vector<ApiStorageObjectAck>> WriteStorageObjectsAsync(
        std::shared_ptr<Session> session, std::vector<ApiWriteStorageObject> objects,
        std::shared_ptr<const RetryConfiguration> retry = nullptr, CancellationToken token = {});
    // The user's objects of a collection that the session may read, a page at a time.
    Task<ApiStorageObjectList> ListUsersStorageObjectsAsync(
        std::shared_ptr<Session> session, std::string collection, std::string userId, int limit = 1,
        std::optional<std::string> cursor = {}, std::shared_ptr<const RetryConfiguration> retry = nullptr,
        CancellationToken token = {});
    Task<void> DeleteStorageObjectsAsync(std::shared_ptr<Session> session,
                                         std::vector<ApiDeleteStorageObjectId> ids,
                                         std::shared_ptr<const RetryConfiguration> retry = nullptr,
                                         CancellationToken token = {});

    // Groups, a page at a time: by name (a trailing "%" matches a prefix), language, member count and
    // whether they are open; none leaves a filter out.
    Task<ApiGroupList> ListGroupsAsync(std::shared_ptr<Session> session, std::optional<std::string> name = {},
                                       int limit = 10, std::optional<std::string> cursor = {},
                                       std::optional<std::string> langTag = {},
                                       std::optional<int> members = {}, std::optional<bool> open = {},
                                       std::shared_ptr<const RetryConfiguration> retry = nullptr,
                                       CancellationToken token = {});
    Task<ApiGroupUserList> ListGroupUsersAsync(std::shared_ptr<Session> session, std::string groupId,
                                               std::optional<int> state = {}, int limit = 10,
                                               std::optional<std::string> cursor = {},
                                               std::shared_ptr<const RetryConfiguration> retry = nullptr,
                                               CancellationToken token = {});
    Task<ApiUserGroupList> ListUserGroupsAsync(std::shared_ptr<Session> session, std::string userId,
                                               std::optional<int> state = {}, int limit = 10,
                                               std::optional<std::string> cursor = {},
                                               std::shared_ptr<const RetryConfiguration> retry = nullptr,
                                               CancellationToken token = {});
    Task<ApiGroup> CreateGroupAsync(std::shared_ptr<Session> session, ApiCreateGroupRequest group,
                                    std::shared_ptr<const RetryConfiguration> retry = nullptr,
                                    CancellationToken token = {});
    Task<void> UpdateGroupAsync(std::shared_ptr<Session> session, std::string groupId,
                                ApiUpdateGroupRequest update,
                                std::shared_ptr<const RetryConfiguration> retry = nullptr,
                                CancellationToken token = {});
    Task<void> DeleteGroupAsync(std::shared_ptr<Session> session, std::string groupId,
                                std::shared_ptr<const RetryConfiguration> retry = nullptr,
                                CancellationToken token = {});
    Task<void> JoinGroupAsync(std::shared_ptr<Session> session, std::string groupId,
                              std::shared_ptr<const RetryConfiguration> retry = nullptr,
                              CancellationToken token = {});
    Task<void> LeaveGroupAsync(std::shared_ptr<Session> session, std::string groupId,
                               std::shared_ptr<const RetryConfiguration> retry = nullptr,
                               CancellationToken token = {});
    // Adds, bans, kicks, promotes or demotes the users in the group.
    Task<void> GroupUsersAsync(std::shared_ptr<Session> session, GroupUsersAction action, std::string groupId,
                               std::vector<std::string> userIds,
                               std::shared_ptr<const RetryConfiguration> retry = nullptr,
                               CancellationToken token = {});

    // The function's answer payload; the payload sent is any text (JSON, usually).
    Task<ApiRpc> RpcAsync(std::shared_ptr<Session> session, std::string id,
                          std::optional<std::string> payload = {},
                          std::shared_ptr<const RetryConfiguration> retry = nullptr,
                          CancellationToken token = {});

    // One request through the adapter under the retry configuration (none given: the global one).
    Task<std::string> SendAsync(std::string method, std::string path, std::string query, Headers headers,
                                std::optional<std::string> body,
                                std::shared_ptr<const RetryConfiguration> retry, const std::string& retryKey,
                                CancellationToken token);

private:
    Task<void> LinkAsync(std::string kind, std::shared_ptr<Session> session, std::string id,
                         std::shared_ptr<const RetryConfiguration> retry, CancellationToken token);
    Task<std::shared_ptr<Session>> AuthenticateAsync(std::string kind, std::string id,
                                                     std::optional<std::string> username, bool create,
                                                     std::map<std::string, std::string> vars,
                                                     std::shared_ptr<const RetryConfiguration> retry,
                                                     CancellationToken token);
    Headers BasicAuth() const;
    Task<Headers> BearerAuth(std::shared_ptr<Session> session,
                             std::shared_ptr<const RetryConfiguration> retry, CancellationToken token);

    std::string _scheme;
    std::string _host;
    int _port;
    std::string _serverKey;
    std::shared_ptr<IHttpAdapter> _adapter;
    bool _autoRefreshSession;
    int _timeoutSeconds = kDefaultTimeoutSeconds;
    std::shared_ptr<const RetryConfiguration> _retry;
    std::shared_ptr<const ICorvGamesServices> _extras;
};

// RFC 3986 data escaping: every byte but the unreserved letters, digits and "-._~" as %XX.
std::string EscapeDataString(const std::string& text);

}  // namespace wf::online::nakama
