#include "online/client/NakamaBaseClient.h"

#include "app/core/Exceptions.h"
#include "engine/system/Log.h"
#include "online/client/Account.h"
#include "online/connection/Authenticators.h"
#include "online/connection/NakamaServiceUtils.h"
#include "online/nakama/HttpAdapter.h"
#include "online/publisher/ClientExtensions.h"
#include "storage/service/StorageService.h"

namespace wf::online {

using app::LogLevel;
using SessionPtr = std::shared_ptr<nakama::Session>;

std::string StartupConnectionModeName(StartupConnectionMode mode) {
    switch (mode) {
        case StartupConnectionMode::None:
            return "None";
        case StartupConnectionMode::Open:
            return "Open";
        case StartupConnectionMode::Login:
            return "Login";
    }
    return std::to_string(static_cast<int>(mode));
}

void NakamaBaseClient::Log(LogLevel level, const std::string& message) const {
    if (_logger) _logger->Log(level, message);
}

void NakamaBaseClient::CheckReady() const {
    if (!_isReady) throw InvalidOperationException(kServiceNotReadyMessage);
}

std::string NakamaBaseClient::RequireUserId() const {
    if (!_account) throw InvalidOperationException(kNoAccountMessage);
    return _account->UserId();
}

std::shared_ptr<Connection> NakamaBaseClient::GetConnection() const {
    if (!_connection) throw InvalidOperationException(kServiceNotReadyMessage);
    return _connection;
}

// ---- events ----

template <class Handler, class Arg>
void NakamaBaseClient::Raise(std::mutex& lock, const std::vector<std::pair<std::uint64_t, Handler>>& handlers,
                             Arg arg) {
    std::vector<Handler> copy;
    {
        std::lock_guard guard(lock);
        for (auto& [id, handler] : handlers) copy.push_back(handler);
    }
    for (auto& handler : copy) {
        try {
            handler(arg);
        } catch (...) {
            Debug::LogError(app::ExceptionText(std::current_exception()));
            return;
        }
    }
}

std::uint64_t NakamaBaseClient::SubscribeConnectionStatusChanged(
    std::function<void(online::ConnectionStatus)> handler) {
    std::lock_guard lock(_handlersLock);
    _statusHandlers.emplace_back(_nextHandlerId, std::move(handler));
    return _nextHandlerId++;
}

void NakamaBaseClient::UnsubscribeConnectionStatusChanged(std::uint64_t id) {
    std::lock_guard lock(_handlersLock);
    std::erase_if(_statusHandlers, [id](const auto& entry) { return entry.first == id; });
}

std::uint64_t NakamaBaseClient::SubscribeAccountChanged(
    std::function<void(std::shared_ptr<IAccount>)> handler) {
    std::lock_guard lock(_handlersLock);
    _accountHandlers.emplace_back(_nextHandlerId, std::move(handler));
    return _nextHandlerId++;
}

void NakamaBaseClient::UnsubscribeAccountChanged(std::uint64_t id) {
    std::lock_guard lock(_handlersLock);
    std::erase_if(_accountHandlers, [id](const auto& entry) { return entry.first == id; });
}

void NakamaBaseClient::OnStatusChanged(online::ConnectionStatus status) {
    Log(LogLevel::Debug, "ConnectionStatusChanged to '" + ConnectionStatusName(status) + "'");
    if (status == ConnectionStatus::Closed) ResetAccount();
    if (status == ConnectionStatus::Open)
        LoadAccountAsync().ContinueWith([](const Task<void>& done) { (void)done.Exception(); });
    Raise(_handlersLock, _statusHandlers, status);
}

void NakamaBaseClient::ResetAccount() {
    if (!_account) return;
    _account.reset();
    Log(LogLevel::Information, "Account reset.");
    Raise(_handlersLock, _accountHandlers, std::shared_ptr<IAccount>());
}

Task<void> NakamaBaseClient::LoadAccountAsync() {
    auto self = shared_from_this();
    const CancellationToken token = _connection->ConnectionCancellationToken();
    std::optional<nakama::ApiAccount> record;
    while (true) {
        try {
            Task<nakama::ApiAccount> getting = GetAccountAsync(token);
            record = co_await std::move(getting);
        } catch (...) {
        }
        if (record) break;
        co_await Delay(1000, token);
    }
    token.ThrowIfCancellationRequested();
    auto account = std::make_shared<online::Account>(weak_from_this(), *record, _logger, token);
    _account = account;
    Log(LogLevel::Information,
        "Account loaded. Id = '" + account->UserId() + "', Name = '" + account->UserName() + "'");
    Raise(_handlersLock, _accountHandlers, std::shared_ptr<IAccount>(account));
}

// ---- connection ----

bool NakamaBaseClient::Connected() const {
    return _connection && _connection->Status() == ConnectionStatus::Open;
}

online::ConnectionStatus NakamaBaseClient::ConnectionStatus() const {
    return _connection ? _connection->Status() : ConnectionStatus::Closed;
}

Task<void> NakamaBaseClient::OpenAsync() {
    return GetConnection()->OpenAsync();
}
Task<void> NakamaBaseClient::CloseAsync() {
    return GetConnection()->CloseAsync(false);
}
Task<void> NakamaBaseClient::LoginAsync() {
    return GetConnection()->LoginAsync();
}
Task<void> NakamaBaseClient::LogoutAsync() {
    return GetConnection()->LogoutAsync();
}

// ---- server operations ----

Task<nakama::ApiAccount> NakamaBaseClient::GetAccountAsync(CancellationToken token) {
    CheckReady();
    return ExecuteAsync<nakama::ApiAccount>(
        [](std::shared_ptr<nakama::Client> client, SessionPtr session, CancellationToken t) {
            return client->GetAccountAsync(session, nullptr, t);
        },
        std::move(token));
}

Task<nakama::ApiStorageObjectList> NakamaBaseClient::ListStorageObjectsAsync(
    std::string collection, int limit, std::optional<std::string> cursor, CancellationToken token) {
    CheckReady();
    std::string userId = RequireUserId();
    return ListUsersStorageObjectsAsync(std::move(userId), std::move(collection), limit, std::move(cursor),
                                        std::move(token));
}

Task<nakama::ApiStorageObjectList> NakamaBaseClient::ListUsersStorageObjectsAsync(
    std::string userId, std::string collection, int limit, std::optional<std::string> cursor,
    CancellationToken token) {
    CheckReady();
    return ExecuteAsync<nakama::ApiStorageObjectList>(
        [userId, collection, limit, cursor](std::shared_ptr<nakama::Client> client, SessionPtr session,
                                            CancellationToken t) {
            return client->ListUsersStorageObjectsAsync(session, collection, userId, limit, cursor, nullptr,
                                                        t);
        },
        std::move(token));
}

Task<std::optional<nakama::ApiStorageObject>> NakamaBaseClient::ReadStorageObjectAsync(
    std::string collection, std::string key, CancellationToken token) {
    auto self = shared_from_this();
    Task<std::vector<nakama::ApiStorageObject>> reading =
        ReadStorageObjectsAsync(std::move(collection), {std::move(key)}, std::move(token));
    std::vector<nakama::ApiStorageObject> objects = co_await std::move(reading);
    if (objects.empty()) co_return std::nullopt;
    co_return objects.front();
}

Task<std::vector<nakama::ApiStorageObject>> NakamaBaseClient::ReadStorageObjectsAsync(
    std::string collection, std::vector<std::string> keys, CancellationToken token) {
    auto self = shared_from_this();
    CheckReady();
    const std::string userId = RequireUserId();
    std::vector<nakama::ApiReadStorageObjectId> ids;
    for (auto& key : keys) ids.push_back({collection, key, userId});
    if (ids.empty()) co_return std::vector<nakama::ApiStorageObject>{};
    Task<std::vector<nakama::ApiStorageObject>> reading = ExecuteAsync<std::vector<nakama::ApiStorageObject>>(
        [ids](std::shared_ptr<nakama::Client> client, SessionPtr session, CancellationToken t) {
            return client->ReadStorageObjectsAsync(session, ids, nullptr, t);
        },
        std::move(token));
    co_return co_await std::move(reading);
}

Task<void> NakamaBaseClient::WriteStorageObjectAsync(std::string collection, std::string key,
                                                     std::string value, ReadPermissions read,
                                                     WritePermissions write, CancellationToken token) {
    CheckReady();
    nakama::ApiWriteStorageObject object;
    object.Collection = std::move(collection);
    object.Key = std::move(key);
    object.Value = std::move(value);
    object.PermissionRead = static_cast<nakama::StoragePermissionRead>(read);
    object.PermissionWrite = static_cast<nakama::StoragePermissionWrite>(write);
    return ExecuteAsync<void>(
        [object](std::shared_ptr<nakama::Client> client, SessionPtr session,
                 CancellationToken t) -> Task<void> {
            Task<std::vector<nakama::ApiStorageObjectAck>> writing =
                client->WriteStorageObjectsAsync(session, {object}, nullptr, t);
            co_await std::move(writing);
        },
        std::move(token));
}

Task<void> NakamaBaseClient::DeleteStorageObjectAsync(std::string collection, std::string key,
                                                      CancellationToken token) {
    CheckReady();
    RequireUserId();
    return DeleteStorageObjectsAsync(std::move(collection), {std::move(key)}, std::move(token));
}

Task<void> NakamaBaseClient::DeleteStorageObjectsAsync(std::string collection, std::vector<std::string> keys,
                                                       CancellationToken token) {
    CheckReady();
    RequireUserId();
    std::vector<nakama::ApiDeleteStorageObjectId> ids;
    for (auto& key : keys) ids.push_back({collection, key, {}});
    if (ids.empty()) return CompletedTask();
    return ExecuteAsync<void>(
        [ids](std::shared_ptr<nakama::Client> client, SessionPtr session, CancellationToken t) {
            return client->DeleteStorageObjectsAsync(session, ids, nullptr, t);
        },
        std::move(token));
}

// ---- groups ----

namespace {
std::optional<int> StateValue(std::optional<GroupUserState> state) {
    if (!state) return std::nullopt;
    return static_cast<int>(*state);
}
}  // namespace

Task<nakama::ApiGroupList> NakamaBaseClient::ListGroupsAsync(std::optional<std::string> name, int limit,
                                                             std::optional<std::string> cursor,
                                                             std::optional<std::string> langTag,
                                                             std::optional<int> members,
                                                             std::optional<bool> open,
                                                             CancellationToken token) {
    CheckReady();
    return ExecuteAsync<nakama::ApiGroupList>(
        [name, limit, cursor, langTag, members, open](std::shared_ptr<nakama::Client> client,
                                                      SessionPtr session, CancellationToken t) {
            return client->ListGroupsAsync(session, name, limit, cursor, langTag, members, open, nullptr, t);
        },
        std::move(token));
}

Task<nakama::ApiGroupUserList> NakamaBaseClient::ListGroupUsersAsync(std::string groupId,
                                                                     std::optional<GroupUserState> state,
                                                                     int limit,
                                                                     std::optional<std::string> cursor,
                                                                     CancellationToken token) {
    CheckReady();
    return ExecuteAsync<nakama::ApiGroupUserList>(
        [groupId, state = StateValue(state), limit, cursor](std::shared_ptr<nakama::Client> client,
                                                            SessionPtr session, CancellationToken t) {
            return client->ListGroupUsersAsync(session, groupId, state, limit, cursor, nullptr, t);
        },
        std::move(token));
}

Task<nakama::ApiUserGroupList> NakamaBaseClient::ListUserGroupsAsync(std::optional<GroupUserState> state,
                                                                     int limit,
                                                                     std::optional<std::string> cursor,
                                                                     CancellationToken token) {
    CheckReady();
    // Whoever the session belongs to at the time of the request.
    return ExecuteAsync<nakama::ApiUserGroupList>(
        [state = StateValue(state), limit, cursor](std::shared_ptr<nakama::Client> client, SessionPtr session,
                                                   CancellationToken t) {
            return client->ListUserGroupsAsync(session, session->UserId(), state, limit, cursor, nullptr, t);
        },
        std::move(token));
}

Task<nakama::ApiUserGroupList> NakamaBaseClient::ListUserGroupsAsync(std::string userId,
                                                                     std::optional<GroupUserState> state,
                                                                     int limit,
                                                                     std::optional<std::string> cursor,
                                                                     CancellationToken token) {
    CheckReady();
    return ExecuteAsync<nakama::ApiUserGroupList>(
        [userId, state = StateValue(state), limit, cursor](std::shared_ptr<nakama::Client> client,
                                                           SessionPtr session, CancellationToken t) {
            return client->ListUserGroupsAsync(session, userId, state, limit, cursor, nullptr, t);
        },
        std::move(token));
}

Task<nakama::ApiGroup> NakamaBaseClient::CreateGroupAsync(std::string name, std::string description,
                                                          std::optional<std::string> avatarUrl,
                                                          std::optional<std::string> langTag, bool open,
                                                          int maxCount, CancellationToken token) {
    CheckReady();
    nakama::ApiCreateGroupRequest group{
        std::move(name), std::move(description), std::move(avatarUrl), std::move(langTag), open, maxCount};
    return ExecuteAsync<nakama::ApiGroup>(
        [group](std::shared_ptr<nakama::Client> client, SessionPtr session, CancellationToken t) {
            return client->CreateGroupAsync(session, group, nullptr, t);
        },
        std::move(token));
}

Task<void> NakamaBaseClient::UpdateGroupAsync(std::string groupId, std::string name, bool open,
                                              std::optional<std::string> description,
                                              std::optional<std::string> avatarUrl,
                                              std::optional<std::string> langTag, CancellationToken token) {
    CheckReady();
    nakama::ApiUpdateGroupRequest update{std::move(name), open, std::move(description), std::move(avatarUrl),
                                         std::move(langTag)};
    return ExecuteAsync<void>(
        [groupId, update](std::shared_ptr<nakama::Client> client, SessionPtr session, CancellationToken t) {
            return client->UpdateGroupAsync(session, groupId, update, nullptr, t);
        },
        std::move(token));
}

Task<void> NakamaBaseClient::DeleteGroupAsync(std::string groupId, CancellationToken token) {
    CheckReady();
    return ExecuteAsync<void>(
        [groupId](std::shared_ptr<nakama::Client> client, SessionPtr session, CancellationToken t) {
            return client->DeleteGroupAsync(session, groupId, nullptr, t);
        },
        std::move(token));
}

Task<void> NakamaBaseClient::JoinGroupAsync(std::string groupId, CancellationToken token) {
    CheckReady();
    return ExecuteAsync<void>(
        [groupId](std::shared_ptr<nakama::Client> client, SessionPtr session, CancellationToken t) {
            return client->JoinGroupAsync(session, groupId, nullptr, t);
        },
        std::move(token));
}

Task<void> NakamaBaseClient::LeaveGroupAsync(std::string groupId, CancellationToken token) {
    CheckReady();
    return ExecuteAsync<void>(
        [groupId](std::shared_ptr<nakama::Client> client, SessionPtr session, CancellationToken t) {
            return client->LeaveGroupAsync(session, groupId, nullptr, t);
        },
        std::move(token));
}

Task<void> NakamaBaseClient::GroupUsersAsync(nakama::GroupUsersAction action, std::string groupId,
                                             std::vector<std::string> userIds, CancellationToken token) {
    CheckReady();
    return ExecuteAsync<void>(
        [action, groupId, userIds](std::shared_ptr<nakama::Client> client, SessionPtr session,
                                   CancellationToken t) {
            return client->GroupUsersAsync(session, action, groupId, userIds, nullptr, t);
        },
        std::move(token));
}

Task<void> NakamaBaseClient::AddGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                                CancellationToken token) {
    return GroupUsersAsync(nakama::GroupUsersAction::Add, std::move(groupId), std::move(userIds),
                           std::move(token));
}
Task<void> NakamaBaseClient::BanGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                                CancellationToken token) {
    return GroupUsersAsync(nakama::GroupUsersAction::Ban, std::move(groupId), std::move(userIds),
                           std::move(token));
}
Task<void> NakamaBaseClient::KickGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                                 CancellationToken token) {
    return GroupUsersAsync(nakama::GroupUsersAction::Kick, std::move(groupId), std::move(userIds),
                           std::move(token));
}
Task<void> NakamaBaseClient::PromoteGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                                    CancellationToken token) {
    return GroupUsersAsync(nakama::GroupUsersAction::Promote, std::move(groupId), std::move(userIds),
                           std::move(token));
}
Task<void> NakamaBaseClient::DemoteGroupUsersAsync(std::string groupId, std::vector<std::string> userIds,
                                                   CancellationToken token) {
    return GroupUsersAsync(nakama::GroupUsersAction::Demote, std::move(groupId), std::move(userIds),
                           std::move(token));
}
Task<void> NakamaBaseClient::AddGroupUserAsync(std::string groupId, std::string userId,
                                               CancellationToken token) {
    return AddGroupUsersAsync(std::move(groupId), {std::move(userId)}, std::move(token));
}

std::string NakamaBaseClient::GetUrl(const std::string& path) const {
    CheckReady();
    const std::string base = _baseUrl.value_or("");
    if (path.empty()) return base;
    if (path.front() == '/') return base + path;
    return base + "/" + path;
}

Task<std::string> NakamaBaseClient::SendHttpRequestAsync(const IHttpRequestData& request,
                                                         CancellationToken token) {
    const IHttpRequestData* data = &request;
    return ExecuteAsync<std::string>(
        [data](std::shared_ptr<nakama::Client> client, SessionPtr session, CancellationToken t) {
            return ClientExtensions::SendHttpRequestAsync(client, session, *data, t);
        },
        std::move(token));
}

std::shared_ptr<IHttpRequest> NakamaBaseClient::CreateHttpRequest() {
    std::weak_ptr<NakamaBaseClient> weak = weak_from_this();
    return std::make_shared<GenericHttpRequest>(
        [weak](const IHttpRequestData& data, CancellationToken token) {
            auto self = weak.lock();
            if (!self) throw InvalidOperationException(kServiceNotReadyMessage);
            return self->SendHttpRequestAsync(data, std::move(token));
        });
}

Task<nakama::ApiRpc> NakamaBaseClient::RpcAsync(std::string id, CancellationToken token) {
    return ExecuteAsync<nakama::ApiRpc>(
        [id](std::shared_ptr<nakama::Client> client, SessionPtr session, CancellationToken t) {
            return client->RpcAsync(session, id, std::nullopt, nullptr, t);
        },
        std::move(token));
}

Task<nakama::ApiRpc> NakamaBaseClient::RpcAsync(std::string id, std::string payload,
                                                CancellationToken token) {
    return ExecuteAsync<nakama::ApiRpc>(
        [id, payload](std::shared_ptr<nakama::Client> client, SessionPtr session, CancellationToken t) {
            return client->RpcAsync(session, id, payload, nullptr, t);
        },
        std::move(token));
}

// ---- start-up ----

void NakamaBaseClient::StartUp(NakamaClientConfig& config, std::optional<std::string> baseUrl,
                               std::shared_ptr<storage::IDataProvider<>> provider,
                               std::shared_ptr<NakamaClientData> data, CancellationToken token) {
    if (!provider || !data) throw app::ArgumentNullException("dataProvider");
    const auto [scheme, host] = NakamaServiceUtils::ParseServerUrl(config.ServerUrl.value_or(""));
    if (!config.ServerUrl || scheme.empty() || host.empty())
        throw std::invalid_argument("Server url is invalid '" + config.ServerUrl.value_or("") + "'");
    // Without the build's key the server refuses every sign-in; no key is built in as a fallback.
    if (config.ServerKey.empty()) throw app::ArgumentNullException("ServerKey");
    _baseUrl = std::move(baseUrl);
    _logger = app::LoggerUtils::GetLoggerWrapper(config.Loggers, false);

    storage::StorageService::Instance().AddDataProvider(kDataProviderKey, provider,
                                                        storage::DataProviderOptions::Autosave);

    auto adapter = std::make_shared<nakama::HttpAdapter>(nullptr, config.UseGZip);
    if (config.EnableHttpLogging) adapter->SetLogger([](const std::string& line) { Debug::Log(line); });
    auto client =
        std::make_shared<nakama::Client>(scheme, host, config.Port, config.ServerKey, adapter, false);
    client->SetGlobalRetryConfiguration(std::make_shared<nakama::RetryConfiguration>());

    if (config.Authenticators.empty()) {
        Log(LogLevel::Warning, "Missing authenticators. Added DeviceIdAuthenticator by default.");
        config.Authenticators.push_back(std::make_shared<DeviceIdAuthenticator>());
    }
    _connection = Connection::Create(client, config.Authenticators, data, _logger);
    _connection->SetKeepConnected(true);
    std::weak_ptr<NakamaBaseClient> weak = weak_from_this();
    _connection->SubscribeStatusChanged([weak](online::ConnectionStatus status) {
        if (auto self = weak.lock()) self->OnStatusChanged(status);
    });
    StartupConnectionAsync(config.StartupConnectionMode, std::move(token))
        .ContinueWith([](const Task<void>& done) { (void)done.Exception(); });
    _isReady = true;
}

Task<void> NakamaBaseClient::StartupConnectionAsync(StartupConnectionMode mode, CancellationToken token) {
    auto self = shared_from_this();
    std::exception_ptr failure;
    if (mode == StartupConnectionMode::Open || mode == StartupConnectionMode::Login) {
        if (token.IsCancellationRequested()) co_return;
        if (_connection->HasSessionData()) {
            try {
                Task<void> opening = _connection->OpenAsync();
                co_await std::move(opening);
            } catch (...) {
                failure = std::current_exception();
            }
        }
    }
    if (mode == StartupConnectionMode::Login) {
        if (token.IsCancellationRequested()) co_return;
        if (_connection->Status() != ConnectionStatus::Open) {
            try {
                Task<void> login = _connection->LoginAsync();
                co_await std::move(login);
            } catch (...) {
                failure = std::current_exception();
            }
        }
    }
    if (failure)
        Log(LogLevel::Error, "Failed to open connection (Mode = " + StartupConnectionModeName(mode) + ").\n" +
                                 app::ExceptionText(failure));
}

}  // namespace wf::online
