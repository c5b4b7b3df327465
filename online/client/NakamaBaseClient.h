#pragma once
// The game-server client's common part: the connection, the account that follows it (loaded after
// every open, cleared at every close), the server operations through the authenticated execution, and
// the start-up both client variants share: the server address checked, the data file registered with
// the storage service, the library client built with its own session refresh off, the connection made
// with keep-connected mode on, and the start-up connection attempt begun without waiting for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "online/client/INakamaClient.h"
#include "online/client/NakamaClientConfig.h"
#include "online/client/NakamaClientData.h"

namespace wf::online {

class NakamaBaseClient : public virtual INakamaClient, public std::enable_shared_from_this<NakamaBaseClient> {
public:
    std::uint64_t SubscribeConnectionStatusChanged(
        std::function<void(online::ConnectionStatus)> handler) override;
    void UnsubscribeConnectionStatusChanged(std::uint64_t id) override;
    bool Connected() const override;
    online::ConnectionStatus ConnectionStatus() const override;
    Task<void> OpenAsync() override;
    Task<void> CloseAsync() override;
    Task<void> LoginAsync() override;
    Task<void> LogoutAsync() override;

    std::uint64_t SubscribeAccountChanged(std::function<void(std::shared_ptr<IAccount>)> handler) override;
    void UnsubscribeAccountChanged(std::uint64_t id) override;
    std::shared_ptr<IAccount> Account() const override { return _account; }
    bool HasAccount() const override { return _account != nullptr; }
    bool IsReady() const override { return _isReady; }

    Task<nakama::ApiAccount> GetAccountAsync(CancellationToken token = {}) override;
    Task<nakama::ApiStorageObjectList> ListStorageObjectsAsync(std::string collection, int limit = 1,
                                                               std::optional<std::string> cursor = {},
                                                               CancellationToken token = {}) override;
    Task<nakama::ApiStorageObjectList> ListUsersStorageObjectsAsync(std::string userId,
                                                                    std::string collection, int limit = 1,
                                                                    std::optional<std::string> cursor = {},
                                                                    CancellationToken token = {}) override;
    Task<std::optional<nakama::ApiStorageObject>> ReadStorageObjectAsync(
        std::string collection, std::string key, CancellationToken token = {}) override;
    Task<std::vector<nakama::ApiStorageObject>> ReadStorageObjectsAsync(
        std::string collection, std::vector<std::string> keys, CancellationToken token = {}) override;
    Task<void> WriteStorageObjectAsync(std::string collection, std::string key, std::string value,
                                       ReadPermissions read = ReadPermissions::Owner,
                                       WritePermissions write = WritePermissions::Owner,
                                       CancellationToken token = {}) override;
    Task<void> DeleteStorageObjectAsync(std::string collection, std::string key,
                                        CancellationToken token = {}) override;
    Task<void> DeleteStorageObjectsAsync(std::string collection, std::vector<std::string> keys,
                                         CancellationToken token = {}) override;
    std::string GetUrl(const std::string& path) const override;
    Task<std::string> SendHttpRequestAsync(const IHttpRequestData& request,
                                           CancellationToken token = {}) override;
    std::shared_ptr<IHttpRequest> CreateHttpRequest() override;
    Task<nakama::ApiGroupList> ListGroupsAsync(std::optional<std::string> name = {}, int limit = 10,
                                               std::optional<std::string> cursor = {},
                                               std::optional<std::string> langTag = {},
                                               std::optional<int> members = {}, std::optional<bool> open = {},
                                               CancellationToken token = {}) override;
    Task<nakama::ApiGroupUserList> ListGroupUsersAsync(std::string groupId,
                                                       std::optional<GroupUserState> state = {},
                                                       int limit = 10, std::optional<std::string> cursor = {},
                                                       CancellationToken token = {}) override;
    Task<nakama::ApiUserGroupList> ListUserGroupsAsync(std::optional<GroupUserState> state = {},
                                                       int limit = 10, std::optional<std::string> cursor = {},
                                                       CancellationToken token = {}) override;
    Task<nakama::ApiUserGroupList> ListUserGroupsAsync(std::string userId,
                                                       std::optional<GroupUserState> state = {},
                                                       int limit = 10, std::optional<std::string> cursor = {},
                                                       CancellationToken token = {}) override;
    Task<nakama::ApiGroup> CreateGroupAsync(std::string name, std::string description = "",
                                            std::optional<std::string> avatarUrl = {},
                                            std::optional<std::string> langTag = {}, bool open = true,
                                            int maxCount = 100, CancellationToken token = {}) override;
    Task<void> UpdateGroupAsync(std::string groupId, std::string name, bool open,
                                std::optional<std::string> description = {},
                                std::optional<std::string> avatarUrl = {},
                                std::optional<std::string> langTag = {},
                                CancellationToken token = {}) override;
    Task<void> DeleteGroupAsync(std::string groupId, CancellationToken token = {}) override;
    Task<void> JoinGroupAsync(std::string groupId, CancellationToken token = {}) override;
    Task<void> LeaveGroupAsync(std::string groupId, CancellationToken token = {}) override;
    Task<void> AddGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                  CancellationToken token = {}) override;
    Task<void> BanGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                  CancellationToken token = {}) override;
    Task<void> KickGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                   CancellationToken token = {}) override;
    Task<void> PromoteGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                      CancellationToken token = {}) override;
    Task<void> DemoteGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                     CancellationToken token = {}) override;
    // One user's form of AddGroupUsersAsync.
    Task<void> AddGroupUserAsync(std::string groupId, std::string userId, CancellationToken token = {});

    Task<nakama::ApiRpc> RpcAsync(std::string id, CancellationToken token = {}) override;
    Task<nakama::ApiRpc> RpcAsync(std::string id, std::string payload, CancellationToken token = {}) override;
    std::shared_ptr<online::Connection> GetConnection() const override;

    // The start-up log line's mode name and the storage key the data file is registered under.
    static constexpr const char* kDataProviderKey = "qv-nakama-service";

protected:
    // The common start-up, given the base URL and the loaded data's provider.
    void StartUp(NakamaClientConfig& config, std::optional<std::string> baseUrl,
                 std::shared_ptr<storage::IDataProvider<>> provider, std::shared_ptr<NakamaClientData> data,
                 CancellationToken token);
    const std::shared_ptr<app::ILogger>& Logger() const { return _logger; }
    void CheckReady() const;
    // The loaded account's user id; "No account." without one.
    std::string RequireUserId() const;

private:
    Task<void> GroupUsersAsync(nakama::GroupUsersAction action, std::string groupId,
                               std::vector<std::string> userIds, CancellationToken token);
    void Log(app::LogLevel level, const std::string& message) const;
    void OnStatusChanged(online::ConnectionStatus status);
    void ResetAccount();
    Task<void> LoadAccountAsync();
    Task<void> StartupConnectionAsync(StartupConnectionMode mode, CancellationToken token);
    template <class Handler, class Arg>
    static void Raise(std::mutex& lock, const std::vector<std::pair<std::uint64_t, Handler>>& handlers,
                      Arg arg);

    std::optional<std::string> _baseUrl;
    std::shared_ptr<app::ILogger> _logger;
    std::shared_ptr<online::Connection> _connection;
    bool _isReady = false;
    std::shared_ptr<IAccount> _account;
    mutable std::mutex _handlersLock;
    std::vector<std::pair<std::uint64_t, std::function<void(online::ConnectionStatus)>>> _statusHandlers;
    std::vector<std::pair<std::uint64_t, std::function<void(std::shared_ptr<IAccount>)>>> _accountHandlers;
    std::uint64_t _nextHandlerId = 1;
};

}  // namespace wf::online
