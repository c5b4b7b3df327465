#pragma once
// The game-server connection: keeps the player signed in through the game-server client library. It
// owns the library client, the current session, the stored connection data (the session's tokens, the
// authenticators' values) and the ordered authenticators, and runs a small status machine with four
// entry operations: open the stored session, sign in through the authenticators, close and sign out.
// Every status change is announced through the status handlers.
//
// Every server request goes through ExecuteAsync, which waits for the open connection, hands the
// request the session and a token of the current connection period, restores a session whose token the
// server refused (refresh, else sign in again; concurrent requests share one restore) and retries once,
// and closes the connection when the server cannot be reached. In keep-connected mode a connection that
// fell to Closed brings itself back: a cycle waits 100 ms, 1 s, 2.5 s, then 5 s doubling to 320 s, then
// ten minutes between attempts (game time), waits for the internet and opens the stored session again
// or signs in again, until it is open or reconnection is no longer wanted.
//
// Main thread. One reentrant lock guards the status, the tasks and the cancellation sources; status
// handlers run while it is held.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/Logging.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "online/connection/IConnectionData.h"
#include "online/connection/INakamaAuthenticator.h"
#include "online/nakama/Client.h"
#include "online/nakama/Session.h"

namespace wf::online {

enum class ConnectionStatus : std::int32_t {
    Opening = 0,
    LoggingIn = 1,
    Open = 2,
    Closing = 3,
    LoggingOut = 4,
    Closed = 5
};

// "Opening", "LoggingIn", ...
std::string ConnectionStatusName(ConnectionStatus status);

// The server's refusals and the transport's failures, looked for along an error and its nested ones.
namespace ConnectionErrors {
bool IsAuthTokenInvalidException(const std::exception_ptr& error);
bool IsRefreshTokenInvalidException(const std::exception_ptr& error);
bool IsUserNotFoundException(const std::exception_ptr& error);
bool IsUserBannedException(const std::exception_ptr& error);
// A transport failure (no connection, a dropped one, a time-out) in the chain; without one, whether the
// platform reports the internet unreachable.
bool IsConnectionRefusedException(const std::exception_ptr& error);
}  // namespace ConnectionErrors

// "Connection has invalid state (Closed)." and the like.
class InvalidConnectionStateException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    template <class T>
    using RequestFunction = std::function<Task<T>(std::shared_ptr<nakama::Client>,
                                                  std::shared_ptr<nakama::Session>, CancellationToken)>;
    using StatusHandler = std::function<void(ConnectionStatus)>;

    // `data` none: connection data kept in memory.
    static std::shared_ptr<Connection> Create(
        std::shared_ptr<nakama::Client> client,
        std::vector<std::shared_ptr<INakamaAuthenticator>> authenticators,
        std::shared_ptr<IConnectionData> data = nullptr, std::shared_ptr<app::ILogger> logger = nullptr);

    ConnectionStatus Status() const;
    // A session object is held; it stays after a close, only a sign-out clears it.
    bool HasSession() const { return _session != nullptr; }
    // The stored auth token is not empty.
    bool HasSessionData() const;
    // The token of the current connection period (the global token when there is none).
    CancellationToken ConnectionCancellationToken() const;
    const std::shared_ptr<nakama::Session>& Session() const { return _session; }
    const std::shared_ptr<nakama::Client>& Client() const { return _client; }
    const std::shared_ptr<IConnectionData>& Data() const { return _data; }
    // 0: no reconnection; 1: reopen the stored session; 2: sign in again.
    int ReconnectingMode() const { return _reconnectingMode; }

    // Handlers are called in subscription order; one that throws is logged and ends that announcement.
    std::uint64_t SubscribeStatusChanged(StatusHandler handler);
    void UnsubscribeStatusChanged(std::uint64_t id);

    bool KeepConnected() const { return _keepConnected; }
    void SetKeepConnected(bool value);

    Task<void> OpenAsync();
    Task<void> LoginAsync();
    Task<void> CloseAsync() { return CloseAsync(false); }
    Task<void> CloseAsync(bool shouldReopen);
    Task<void> LogoutAsync();

    // Runs the request on the open connection (see the header's note); its failure comes back unwrapped.
    template <class T>
    Task<T> ExecuteAsync(RequestFunction<T> action, CancellationToken cancellationToken = {});

    // The wait before reconnection attempt number `attempt` (from 0), in milliseconds.
    static int GetDelayTime(int attempt);

private:
    struct OpenConnection {
        std::shared_ptr<nakama::Session> session;
        CancellationToken connectionToken;
    };
    enum class FailureAction { Restore, Close, Rethrow };

    Connection(std::shared_ptr<nakama::Client> client,
               std::vector<std::shared_ptr<INakamaAuthenticator>> authenticators,
               std::shared_ptr<IConnectionData> data, std::shared_ptr<app::ILogger> logger);

    void Log(app::LogLevel level, const std::string& message) const;
    Task<void> Start(ConnectionStatus status, Task<void> (Connection::*procedure)(CancellationToken));
    void ThrowIfSourceCancelled() const;
    bool TrySetStatus(ConnectionStatus before, ConnectionStatus after, bool removeSource = false);
    void CancelTokenSourceAndRemove();
    void CallStatusChanged(ConnectionStatus status);
    void SetSession(std::shared_ptr<nakama::Session> session);
    std::shared_ptr<nakama::Session> LoadSessionData();

    Task<void> OpenProcedureAsync(CancellationToken token);
    Task<void> LoginProcedureAsync(CancellationToken token);
    Task<void> CloseProcedureAsync(CancellationToken token);
    Task<void> LogoutProcedureAsync(CancellationToken token);

    Task<std::shared_ptr<nakama::Session>> ValidateSessionAsync(std::shared_ptr<nakama::Session> session,
                                                                CancellationToken token);
    Task<std::optional<nakama::ApiAccount>> GetAccountAsync(std::shared_ptr<nakama::Session> session,
                                                            CancellationToken token);
    Task<std::shared_ptr<nakama::Session>> RefreshTokenAsync(std::shared_ptr<nakama::Session> session,
                                                             CancellationToken token);
    Task<bool> IsAppropriateAccountAsync(nakama::ApiAccount account, CancellationToken token);
    Task<std::shared_ptr<nakama::Session>> AuthenticateAsync(CancellationToken token);
    Task<std::shared_ptr<nakama::Session>> ReauthenticateAsync(CancellationToken token);
    Task<void> TryLinkAccountsAsync(std::shared_ptr<nakama::Session> session, bool save,
                                    CancellationToken token);
    void TryLinkAccountsInBackground(std::shared_ptr<nakama::Session> session, CancellationToken token);

    Task<OpenConnection> WaitForConnectionOpenAsync(CancellationToken cancellationToken);
    FailureAction Classify(const std::exception_ptr& failure, int attemptsLeft) const;
    Task<std::shared_ptr<nakama::Session>> RestoreSessionAsync(std::shared_ptr<nakama::Session> session,
                                                               CancellationToken token);
    Task<std::shared_ptr<nakama::Session>> RestoreProcedureAsync(std::shared_ptr<nakama::Session> session,
                                                                 CancellationToken token);
    // After a failed request: restore (then go on), or close with reopening and fail, or just fail.
    Task<std::shared_ptr<nakama::Session>> RepairAsync(std::exception_ptr failure, int attemptsLeft,
                                                       std::shared_ptr<nakama::Session> session,
                                                       CancellationToken connectionToken);
    template <class T>
    Task<T> ExecuteInnerAsync(std::shared_ptr<nakama::Session> session, RequestFunction<T> action,
                              CancellationToken connectionToken, CancellationToken token);

    bool IsReconnectingRequired() const { return _keepConnected && _reconnectingMode != 0; }
    void StartReconnectingIfRequired();
    void StartReconnecting(int mode);
    void StopReconnecting();
    Task<void> ReconnectingCycleAsync(int mode, CancellationToken token);

    mutable std::recursive_mutex _lock;
    ConnectionStatus _status = ConnectionStatus::Closed;
    Task<void> _connectionTask;
    Task<void> _reconnectingTask;
    Task<std::shared_ptr<nakama::Session>> _restoreSessionTask;
    std::optional<CancellationTokenSource> _cancellationTokenSource;
    std::optional<CancellationTokenSource> _reconnectingCancellationTokenSource;
    bool _keepConnected = false;
    int _reconnectingMode = 0;
    std::shared_ptr<nakama::Client> _client;
    std::shared_ptr<nakama::Session> _session;
    std::shared_ptr<IConnectionData> _data;
    std::vector<std::shared_ptr<INakamaAuthenticator>> _authenticators;
    std::shared_ptr<app::ILogger> _logger;
    std::mutex _handlersLock;
    std::vector<std::pair<std::uint64_t, StatusHandler>> _handlers;
    std::uint64_t _nextHandlerId = 1;
};

template <class T>
Task<T> Connection::ExecuteAsync(RequestFunction<T> action, CancellationToken cancellationToken) {
    auto self = shared_from_this();
    Task<OpenConnection> waiting = WaitForConnectionOpenAsync(cancellationToken);
    OpenConnection open = co_await std::move(waiting);
    if (!cancellationToken.CanBeCanceled()) {
        Task<T> inner =
            ExecuteInnerAsync<T>(open.session, std::move(action), open.connectionToken, open.connectionToken);
        if constexpr (std::is_void_v<T>) {
            co_await std::move(inner);
            co_return;
        } else {
            co_return co_await std::move(inner);
        }
    }
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource(open.connectionToken, cancellationToken);
    std::exception_ptr failure;
    try {
        Task<T> inner =
            ExecuteInnerAsync<T>(open.session, std::move(action), open.connectionToken, linked.Token());
        if constexpr (std::is_void_v<T>) {
            co_await std::move(inner);
            linked.Dispose();
            co_return;
        } else {
            T result = co_await std::move(inner);
            linked.Dispose();
            co_return result;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    linked.Dispose();
    std::rethrow_exception(failure);
}

template <class T>
Task<T> Connection::ExecuteInnerAsync(std::shared_ptr<nakama::Session> session, RequestFunction<T> action,
                                      CancellationToken connectionToken, CancellationToken token) {
    int attempts = 2;
    while (true) {
        --attempts;
        if constexpr (!std::is_void_v<T>) token.ThrowIfCancellationRequested();
        std::exception_ptr failure;
        try {
            Task<T> request = action(_client, session, token);
            if constexpr (std::is_void_v<T>) {
                co_await std::move(request);
                co_return;
            } else {
                co_return co_await std::move(request);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // Fails (with the request's failure, or the restore's) unless the session was restored.
        Task<std::shared_ptr<nakama::Session>> repair =
            RepairAsync(failure, attempts, session, connectionToken);
        session = co_await std::move(repair);
        if constexpr (std::is_void_v<T>) token.ThrowIfCancellationRequested();
    }
}

}  // namespace wf::online
