#pragma once
// The one object through which the game talks to the game server: the connection's status and entry
// operations, the signed-in player's account, storage objects, remote procedures, publisher HTTP
// requests, and the authenticated execution every call runs through (the caller never handles sessions,
// token refresh or re-sign-in). Operations before start fail with "Service not ready."; those that need
// the player's user id fail with "No account." until the account has loaded.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "online/connection/Connection.h"
#include "online/nakama/ApiModels.h"
#include "online/publisher/HttpRequest.h"

namespace wf::online {

enum class ReadPermissions : std::int32_t { Nobody = 0, Owner = 1, Anybody = 2 };
// A user's place in a group, sent to the server as its integer.
enum class GroupUserState : std::int32_t {
    Superadmin = 0,
    Admin = 1,
    Member = 2,
    JoinRequest = 3,
    Banned = 4
};
enum class WritePermissions : std::int32_t { Nobody = 0, Owner = 1 };

inline constexpr const char* kServiceNotReadyMessage = "Service not ready.";
inline constexpr const char* kNoAccountMessage = "No account.";

class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The signed-in player's account: the user id and the profile values the player or the game may change.
// Setting a value sends the profile to the server in the background (values set in one step go in one
// request).
class IAccount {
public:
    virtual ~IAccount() = default;
    virtual std::string UserId() const = 0;
    virtual const std::string& UserName() const = 0;
    virtual void SetUserName(const std::string& value) = 0;
    virtual const std::string& DisplayName() const = 0;
    virtual void SetDisplayName(const std::string& value) = 0;
    virtual const std::string& AvatarUrl() const = 0;
    virtual void SetAvatarUrl(const std::string& value) = 0;
    virtual const std::string& Locale() const = 0;
    virtual void SetLocale(const std::string& value) = 0;
    virtual const std::string& Location() const = 0;
    virtual void SetLocation(const std::string& value) = 0;
    virtual const std::string& Timezone() const = 0;
    virtual void SetTimezone(const std::string& value) = 0;
    // True once the server holds the latest values.
    virtual bool IsSynchorized() const = 0;
    virtual void UpdateAccount() = 0;
    virtual Task<void> UpdateAccountAsync() = 0;
};

class INakamaClient {
public:
    virtual ~INakamaClient() = default;

    virtual std::uint64_t SubscribeConnectionStatusChanged(std::function<void(ConnectionStatus)> handler) = 0;
    virtual void UnsubscribeConnectionStatusChanged(std::uint64_t id) = 0;
    virtual bool Connected() const = 0;
    virtual online::ConnectionStatus ConnectionStatus() const = 0;
    virtual Task<void> OpenAsync() = 0;
    virtual Task<void> CloseAsync() = 0;
    virtual Task<void> LoginAsync() = 0;
    virtual Task<void> LogoutAsync() = 0;

    virtual std::uint64_t SubscribeAccountChanged(std::function<void(std::shared_ptr<IAccount>)> handler) = 0;
    virtual void UnsubscribeAccountChanged(std::uint64_t id) = 0;
    virtual std::shared_ptr<IAccount> Account() const = 0;
    virtual bool HasAccount() const = 0;
    virtual bool IsReady() const = 0;

    virtual Task<nakama::ApiAccount> GetAccountAsync(CancellationToken token = {}) = 0;
    virtual Task<nakama::ApiStorageObjectList> ListStorageObjectsAsync(std::string collection, int limit = 1,
                                                                       std::optional<std::string> cursor = {},
                                                                       CancellationToken token = {}) = 0;
    virtual Task<nakama::ApiStorageObjectList> ListUsersStorageObjectsAsync(
        std::string userId, std::string collection, int limit = 1, std::optional<std::string> cursor = {},
        CancellationToken token = {}) = 0;
    // None when the object is not stored.
    virtual Task<std::optional<nakama::ApiStorageObject>> ReadStorageObjectAsync(
        std::string collection, std::string key, CancellationToken token = {}) = 0;
    virtual Task<std::vector<nakama::ApiStorageObject>> ReadStorageObjectsAsync(
        std::string collection, std::vector<std::string> keys, CancellationToken token = {}) = 0;
    virtual Task<void> WriteStorageObjectAsync(std::string collection, std::string key, std::string value,
                                               ReadPermissions read = ReadPermissions::Owner,
                                               WritePermissions write = WritePermissions::Owner,
                                               CancellationToken token = {}) = 0;
    virtual Task<void> DeleteStorageObjectAsync(std::string collection, std::string key,
                                                CancellationToken token = {}) = 0;
    virtual Task<void> DeleteStorageObjectsAsync(std::string collection, std::vector<std::string> keys,
                                                 CancellationToken token = {}) = 0;

    // Groups. None of them needs the account: the session says who asks.
    virtual Task<nakama::ApiGroupList> ListGroupsAsync(std::optional<std::string> name = {}, int limit = 10,
                                                       std::optional<std::string> cursor = {},
                                                       std::optional<std::string> langTag = {},
                                                       std::optional<int> members = {},
                                                       std::optional<bool> open = {},
                                                       CancellationToken token = {}) = 0;
    virtual Task<nakama::ApiGroupUserList> ListGroupUsersAsync(std::string groupId,
                                                               std::optional<GroupUserState> state = {},
                                                               int limit = 10,
                                                               std::optional<std::string> cursor = {},
                                                               CancellationToken token = {}) = 0;
    // The session user's groups.
    virtual Task<nakama::ApiUserGroupList> ListUserGroupsAsync(std::optional<GroupUserState> state = {},
                                                               int limit = 10,
                                                               std::optional<std::string> cursor = {},
                                                               CancellationToken token = {}) = 0;
    virtual Task<nakama::ApiUserGroupList> ListUserGroupsAsync(std::string userId,
                                                               std::optional<GroupUserState> state = {},
                                                               int limit = 10,
                                                               std::optional<std::string> cursor = {},
                                                               CancellationToken token = {}) = 0;
    virtual Task<nakama::ApiGroup> CreateGroupAsync(std::string name, std::string description = "",
                                                    std::optional<std::string> avatarUrl = {},
                                                    std::optional<std::string> langTag = {}, bool open = true,
                                                    int maxCount = 100, CancellationToken token = {}) = 0;
    virtual Task<void> UpdateGroupAsync(std::string groupId, std::string name, bool open,
                                        std::optional<std::string> description = {},
                                        std::optional<std::string> avatarUrl = {},
                                        std::optional<std::string> langTag = {},
                                        CancellationToken token = {}) = 0;
    virtual Task<void> DeleteGroupAsync(std::string groupId, CancellationToken token = {}) = 0;
    virtual Task<void> JoinGroupAsync(std::string groupId, CancellationToken token = {}) = 0;
    virtual Task<void> LeaveGroupAsync(std::string groupId, CancellationToken token = {}) = 0;
    virtual Task<void> AddGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                          CancellationToken token = {}) = 0;
    virtual Task<void> BanGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                          CancellationToken token = {}) = 0;
    virtual Task<void> KickGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                           CancellationToken token = {}) = 0;
    virtual Task<void> PromoteGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                              CancellationToken token = {}) = 0;
    virtual Task<void> DemoteGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                             CancellationToken token = {}) = 0;

    // The base URL, then the path (a "/" between them when the path has none).
    virtual std::string GetUrl(const std::string& path) const = 0;

    // The request must live until the task ends (a retry reads it again).
    virtual Task<std::string> SendHttpRequestAsync(const IHttpRequestData& request,
                                                   CancellationToken token = {}) = 0;
    // A publisher request whose send step is this client's SendHttpRequestAsync.
    virtual std::shared_ptr<IHttpRequest> CreateHttpRequest() = 0;
    virtual Task<nakama::ApiRpc> RpcAsync(std::string id, CancellationToken token = {}) = 0;
    virtual Task<nakama::ApiRpc> RpcAsync(std::string id, std::string payload,
                                          CancellationToken token = {}) = 0;

    // The connection every request runs through; "Service not ready." before start.
    virtual std::shared_ptr<online::Connection> GetConnection() const = 0;

    template <class T>
    Task<T> ExecuteAsync(Connection::RequestFunction<T> action, CancellationToken token = {}) {
        return GetConnection()->ExecuteAsync<T>(std::move(action), std::move(token));
    }
};

}  // namespace wf::online
