/*
 * Runs the life of one Nakama connection as a state machine: a public call checks the status under
 * _lock, joins the operation under way or starts a new procedure, which cancels the previous one.
 * Procedures move the status on only if it is still the one they began with, so a replaced
 * procedure cannot overwrite its successor. Each status change notifies the handlers and then
 * decides about reconnecting, guided by _reconnectingMode: 1 reopens the stored session, 2 logs
 * in, 0 is written on logout or a lost session. Requests wait for the open state, and a refused
 * token leads to one shared restore of the session.
 */
#include "online/connection/Connection.h"

#include "app/host/AppCancellationTokenSource.h"
#include "engine/net/HttpClient.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "online/connection/ConnectionDataStub.h"
#include "online/connection/NakamaServiceUtils.h"
#include "online/nakama/ApiResponseException.h"

namespace wf::online {

using app::LogLevel;
using nakama::ApiResponseException;
using SessionPtr = std::shared_ptr<nakama::Session>;

// A value outside the named ones leaves the switch and is given as its number, so a message never
// lacks a status.
std::string ConnectionStatusName(ConnectionStatus status) {
    switch (status) {
        case ConnectionStatus::Opening:
            return "Opening";
        case ConnectionStatus::LoggingIn:
            return "LoggingIn";
        case ConnectionStatus::Open:
            return "Open";
        case ConnectionStatus::Closing:
            return "Closing";
        case ConnectionStatus::LoggingOut:
            return "LoggingOut";
        case ConnectionStatus::Closed:
            return "Closed";
    }
    return std::to_string(static_cast<int>(status));
}

// Shows the last four characters: "abcdef12" becomes "***ef12". An id of four characters or fewer
// is hidden completely, because its tail would be the whole id.
std::string MaskedId(const std::string& id) {
    if (id.size() <= 4) return "***";
    return "***" + id.substr(id.size() - 4);
}

namespace ConnectionErrors {
namespace {

// The first error of type E along the error and its nested ones, outermost first.
template <class E, class Test>
bool FindInner(const std::exception_ptr& error, Test test) {
    // The walk ends at the first E found, whatever the test says: a deeper E is not looked at when
    // the outer one fails the test. Other exceptions are unwrapped only if they carry a
    // std::nested_exception; anything else leaves `next` null and ends the loop. A null error
    // gives false at once.
    std::exception_ptr current = error;
    while (current) {
        std::exception_ptr next;
        try {
            std::rethrow_exception(current);
        } catch (const E& e) {
            return test(e);
        } catch (const std::nested_exception& nested) {
            next = nested.nested_ptr();
        } catch (...) {
        }
        current = next;
    }
    return false;
}

// Either code is enough without the message. Any 401 therefore counts both as an invalid auth
// token and as an invalid refresh token; what the error means depends on which request failed.
bool IsUnauthenticated(const std::exception_ptr& error, const char* message) {
    return FindInner<ApiResponseException>(error, [message](const ApiResponseException& e) {
        return e.StatusCode() == 401 || e.GrpcStatusCode() == nakama::GrpcCode::Unauthenticated ||
               e.Message() == message;
    });
}

}  // namespace

bool IsAuthTokenInvalidException(const std::exception_ptr& error) {
    return IsUnauthenticated(error, "Auth token invalid");
}
bool IsRefreshTokenInvalidException(const std::exception_ptr& error) {
    return IsUnauthenticated(error, "Refresh token invalid or expired.");
}
// Only the message is compared, so this depends on the server's exact wording.
bool IsUserNotFoundException(const std::exception_ptr& error) {
    return FindInner<ApiResponseException>(
        error, [](const ApiResponseException& e) { return e.Message() == "repo user. user: not found"; });
}
// Both the status and the text must match, so a 403 for some other reason is not taken for a ban.
bool IsUserBannedException(const std::exception_ptr& error) {
    return FindInner<ApiResponseException>(error, [](const ApiResponseException& e) {
        return e.StatusCode() == 403 && e.Message() == "User account banned.";
    });
}
bool IsConnectionRefusedException(const std::exception_ptr& error) {
    // The engine's HTTP client throws this only for a request it could not make: the transport's status
    // is never success there.
    bool transport = false;
    FindInner<net::HttpRequestException>(error, [&transport](const net::HttpRequestException&) {
        transport = true;
        return true;
    });
    if (transport) return true;
    // Without a transport error the answer depends on the device alone: while the internet is
    // unreachable, any failure counts as a refused connection. Callers should therefore test for
    // more specific errors first, as Classify does.
    return !NakamaServiceUtils::IsInternetReachable();
}

}  // namespace ConnectionErrors

using namespace ConnectionErrors;

namespace {
bool IsApplicationRunning() {
    return !Application::QuitRequested();
}
}  // namespace

// Objects have to be owned by a shared_ptr, because the coroutines call shared_from_this() to stay
// alive while suspended, and that throws std::bad_weak_ptr without an owner. Only the client is
// required: null data is replaced by a stub, and a null logger means no log.
std::shared_ptr<Connection> Connection::Create(
    std::shared_ptr<nakama::Client> client, std::vector<std::shared_ptr<INakamaAuthenticator>> authenticators,
    std::shared_ptr<IConnectionData> data, std::shared_ptr<app::ILogger> logger) {
    if (!client) throw std::invalid_argument("Value cannot be null. (Parameter 'client')");
    return std::shared_ptr<Connection>(
        new Connection(std::move(client), std::move(authenticators), std::move(data), std::move(logger)));
}

Connection::Connection(std::shared_ptr<nakama::Client> client,
                       std::vector<std::shared_ptr<INakamaAuthenticator>> authenticators,
                       std::shared_ptr<IConnectionData> data, std::shared_ptr<app::ILogger> logger)
    : _client(std::move(client)),
      _data(data ? std::move(data) : std::make_shared<ConnectionDataStub>()),
      _authenticators(std::move(authenticators)),
      _logger(std::move(logger)) {}

void Connection::Log(LogLevel level, const std::string& message) const {
    if (_logger) _logger->Log(level, message);
}

ConnectionStatus Connection::Status() const {
    std::lock_guard lock(_lock);
    return _status;
}

// Looks only at the auth token. LoadSessionData relies on this check before it dereferences the
// optional.
bool Connection::HasSessionData() const {
    const auto& token = _data->AuthToken();
    return token && !token->empty();
}

// Takes _lock, also when called from WaitForConnectionOpenAsync, which already holds it; status
// changes likewise reach Status() with the lock held. _lock must therefore stay a recursive mutex.
CancellationToken Connection::ConnectionCancellationToken() const {
    std::lock_guard lock(_lock);
    return _cancellationTokenSource ? _cancellationTokenSource->Token()
                                    : app::AppCancellationTokenSource::GlobalToken();
}

// Ids come from a counter and are not reused after an unsubscribe. An unknown id passed to
// UnsubscribeStatusChanged does nothing.
std::uint64_t Connection::SubscribeStatusChanged(StatusHandler handler) {
    std::lock_guard lock(_handlersLock);
    const std::uint64_t id = _nextHandlerId++;
    _handlers.emplace_back(id, std::move(handler));
    return id;
}

void Connection::UnsubscribeStatusChanged(std::uint64_t id) {
    std::lock_guard lock(_handlersLock);
    std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
}

// ---- entry operations ----

void Connection::ThrowIfSourceCancelled() const {
    if (_cancellationTokenSource) _cancellationTokenSource->Token().ThrowIfCancellationRequested();
}

// The caller holds _lock and has checked that the new status may be entered. The status changes
// before the old source is cancelled, so the old procedure, once it wakes with a cancellation,
// finds a status that isn't its own and its TrySetStatus does nothing.
Task<void> Connection::Start(ConnectionStatus status,
                             Task<void> (Connection::*procedure)(CancellationToken)) {
    _status = status;
    CallStatusChanged(status);
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.emplace();
    // Copied into a local because the procedure may remove the source while it is being called:
    // CloseProcedureAsync reaches Closed and resets _cancellationTokenSource before it returns.
    const CancellationToken token = _cancellationTokenSource->Token();
    _connectionTask = (this->*procedure)(token);
    return _connectionTask;
}

// Joins a login as well as an opening, since both end in Open. From Closing, LoggingOut or Closed
// a new opening starts and cancels what was running.
Task<void> Connection::OpenAsync() {
    std::lock_guard lock(_lock);
    ThrowIfSourceCancelled();
    switch (_status) {
        case ConnectionStatus::Opening:
        case ConnectionStatus::LoggingIn:
            return _connectionTask;
        case ConnectionStatus::Open:
            return CompletedTask();
        default:
            return Start(ConnectionStatus::Opening, &Connection::OpenProcedureAsync);
    }
}

// Unlike OpenAsync it does not join an opening: a login during Opening replaces it, because the
// caller asked for a fresh sign-in and not for the stored session.
Task<void> Connection::LoginAsync() {
    std::lock_guard lock(_lock);
    ThrowIfSourceCancelled();
    switch (_status) {
        case ConnectionStatus::LoggingIn:
            return _connectionTask;
        case ConnectionStatus::Open:
            return CompletedTask();
        default:
            return Start(ConnectionStatus::LoggingIn, &Connection::LoginProcedureAsync);
    }
}

Task<void> Connection::CloseAsync(bool shouldReopen) {
    // Set before the status is looked at, so it takes effect even when the connection is already
    // closed, and so the reconnect check made on reaching Closed sees the new mode.
    _reconnectingMode = shouldReopen ? 1 : 0;
    std::lock_guard lock(_lock);
    ThrowIfSourceCancelled();
    switch (_status) {
        case ConnectionStatus::Closing:
        case ConnectionStatus::LoggingOut:
            return _connectionTask;
        case ConnectionStatus::Closed:
            return CompletedTask();
        default:
            return Start(ConnectionStatus::Closing, &Connection::CloseProcedureAsync);
    }
}

Task<void> Connection::LogoutAsync() {
    _reconnectingMode = 0;
    std::lock_guard lock(_lock);
    ThrowIfSourceCancelled();
    // A close in progress isn't joined, as it would keep the session; the logout replaces it.
    switch (_status) {
        case ConnectionStatus::LoggingOut:
            return _connectionTask;
        case ConnectionStatus::Closed:
            return CompletedTask();
        default:
            return Start(ConnectionStatus::LoggingOut, &Connection::LogoutProcedureAsync);
    }
}

// Compare and set under the lock. For example, if CloseAsync is called during an opening, the
// status is Closing when the opening procedure asks for Opening to Open: it gets false and no
// handler is called. With removeSource the source is cancelled before the handlers run, which also
// ends background linking and requests that use its token.
bool Connection::TrySetStatus(ConnectionStatus before, ConnectionStatus after, bool removeSource) {
    std::lock_guard lock(_lock);
    if (_status != before) return false;
    _status = after;
    if (removeSource) CancelTokenSourceAndRemove();
    CallStatusChanged(_status);
    return true;
}

void Connection::CancelTokenSourceAndRemove() {
    if (!_cancellationTokenSource) return;
    // The member is cleared before Cancel so that code run by the cancellation finds no source,
    // and ThrowIfSourceCancelled lets a new operation start. The local copy keeps the source for
    // the Cancel call.
    CancellationTokenSource source = *_cancellationTokenSource;
    _cancellationTokenSource.reset();
    source.Cancel();
}

void Connection::CallStatusChanged(ConnectionStatus status) {
    std::vector<StatusHandler> handlers;
    {
        std::lock_guard lock(_handlersLock);
        // Copied so that the handlers run without _handlersLock and may subscribe or unsubscribe
        // themselves. A handler removed during the round can still be called once from the copy.
        // Start and TrySetStatus do hold _lock here, so a slow handler delays other operations.
        for (auto& [id, handler] : _handlers) handlers.push_back(handler);
    }
    for (auto& handler : handlers) {
        try {
            handler(status);
        } catch (...) {
            Debug::LogError(app::ExceptionText(std::current_exception()));
            // The first handler that throws ends the round and the later ones miss this change.
            // The error goes no further, and the reconnect check below still runs.
            break;
        }
    }
    StartReconnectingIfRequired();
}

// Keeps memory and stored tokens in step. Null clears both tokens, which is how a logout forgets
// the session; the data is saved either way.
void Connection::SetSession(SessionPtr session) {
    _session = session;
    _data->SetAuthToken(session ? std::optional<std::string>(session->AuthToken()) : std::nullopt);
    _data->SetRefreshToken(session ? std::optional<std::string>(session->RefreshToken()) : std::nullopt);
    _data->Save(false);
}

// Gives null when there is no token or it can't be restored. Expiry is only logged: an expired
// session is still returned, because validation can refresh it.
SessionPtr Connection::LoadSessionData() {
    if (!HasSessionData()) return nullptr;
    SessionPtr session = nakama::Session::Restore(*_data->AuthToken(), _data->RefreshToken().value_or(""));
    if (!session) return nullptr;
    const bool expired = session->HasExpired(DeviceClock::UtcNow());
    Log(LogLevel::Information, "Session loaded from data. (User Id = " + session->UserId() +
                                   "; Expired = " + (expired ? "True" : "False") + ")");
    return session;
}

// ---- procedures ----

Task<void> Connection::OpenProcedureAsync(CancellationToken token) {
    // Keeps the connection alive until the coroutine ends, even if the last outside owner lets go
    // while it is suspended. The other coroutines here do the same.
    auto self = shared_from_this();
    std::exception_ptr failure;
    try {
        Log(LogLevel::Information, "Open connection...");
        SessionPtr session = LoadSessionData();
        if (!session) throw std::runtime_error("No session to open.");
        // Set only once a stored session exists. From here a failure such as a network error
        // leaves the mode at 1, so reconnecting may try to open again; only a session that can't
        // be won back sets 0 below.
        _reconnectingMode = 1;
        Task<SessionPtr> validating = ValidateSessionAsync(session, token);
        SessionPtr valid = co_await std::move(validating);
        if (!valid) {
            Task<SessionPtr> reauthenticating = ReauthenticateAsync(token);
            valid = co_await std::move(reauthenticating);
            if (!valid) {
                _reconnectingMode = 0;
                throw std::runtime_error("Session lost.");
            }
        }
        Log(LogLevel::Information, "Connection open. (User ID = " + valid->UserId() + ")");
        // The session is in place before the status becomes Open, since a waiter in
        // WaitForConnectionOpenAsync takes _session as soon as it sees Open.
        SetSession(valid);
        TryLinkAccountsInBackground(valid, token);
        TrySetStatus(ConnectionStatus::Opening, ConnectionStatus::Open);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (token.IsCancellationRequested())
        Log(LogLevel::Information, "Open connection cancelled.");
    else
        Log(LogLevel::Error, "Failed to open connection.\n" + app::ExceptionText(failure));
    // If another operation has replaced this one, the status is no longer Opening and its new
    // source stays untouched. The caller gets the original error in both cases.
    TrySetStatus(ConnectionStatus::Opening, ConnectionStatus::Closed, true);
    std::rethrow_exception(failure);
}

Task<void> Connection::LoginProcedureAsync(CancellationToken token) {
    auto self = shared_from_this();
    std::exception_ptr failure;
    try {
        Log(LogLevel::Information, "Login...");
        // Set before the attempt, so that after a failed login the reconnecting cycle logs in
        // again instead of opening a session that may not exist. AuthenticateAsync may put it back
        // to 0.
        _reconnectingMode = 2;
        Task<SessionPtr> authenticating = AuthenticateAsync(token);
        SessionPtr session = co_await std::move(authenticating);
        if (!session) throw std::runtime_error("Failed to start new session.");
        Log(LogLevel::Information, "Login successful. (User ID = " + session->UserId() + ")");
        SetSession(session);
        TryLinkAccountsInBackground(session, token);
        TrySetStatus(ConnectionStatus::LoggingIn, ConnectionStatus::Open);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (token.IsCancellationRequested())
        Log(LogLevel::Information, "Login cancelled.");
    else
        Log(LogLevel::Error, "Failed to login.\n" + app::ExceptionText(failure));
    TrySetStatus(ConnectionStatus::LoggingIn, ConnectionStatus::Closed, true);
    std::rethrow_exception(failure);
}

// Not a coroutine: it has finished by the time Start returns. The session and the stored tokens
// are kept, so a later OpenAsync can use them; only a logout clears them.
Task<void> Connection::CloseProcedureAsync(CancellationToken) {
    Log(LogLevel::Information, "Connection closed.");
    TrySetStatus(ConnectionStatus::Closing, ConnectionStatus::Closed, true);
    return CompletedTask();
}

Task<void> Connection::LogoutProcedureAsync(CancellationToken token) {
    auto self = shared_from_this();
    Log(LogLevel::Information, "Logout...");
    SessionPtr session = _session;
    // The local session is dropped before the server is asked, and an error from the server is
    // ignored, so the player is logged out on this device even when the request fails.
    SetSession(nullptr);
    if (session) {
        try {
            Task<void> logout = _client->SessionLogoutAsync(session, nullptr, token);
            co_await std::move(logout);
        } catch (...) {
        }
    }
    Log(LogLevel::Information, "Logout successful.");
    TrySetStatus(ConnectionStatus::LoggingOut, ConnectionStatus::Closed, true);
}

// ---- sign-in steps ----

Task<SessionPtr> Connection::ValidateSessionAsync(SessionPtr session, CancellationToken token) {
    auto self = shared_from_this();
    Log(LogLevel::Information, "Validate session.");
    Task<std::optional<nakama::ApiAccount>> getting = GetAccountAsync(session, token);
    std::optional<nakama::ApiAccount> account = co_await std::move(getting);
    if (!account) {
        Log(LogLevel::Warning, "Session invalid.");
        Task<SessionPtr> refreshing = RefreshTokenAsync(session, token);
        SessionPtr refreshed = co_await std::move(refreshing);
        if (!refreshed) co_return nullptr;
        session = refreshed;
        Log(LogLevel::Information, "Validate session again.");
        Task<std::optional<nakama::ApiAccount>> again = GetAccountAsync(session, token);
        account = co_await std::move(again);
        if (!account) co_return nullptr;
    }
    Log(LogLevel::Information, "Validate user account.");
    Task<bool> checking = IsAppropriateAccountAsync(*account, token);
    const bool appropriate = co_await std::move(checking);
    // The tokens work but the account isn't this player's by at least one authenticator, so the
    // session is given up like an invalid one.
    if (!appropriate) co_return nullptr;
    co_return session;
}

Task<std::optional<nakama::ApiAccount>> Connection::GetAccountAsync(SessionPtr session,
                                                                    CancellationToken token) {
    auto self = shared_from_this();
    std::exception_ptr failure;
    try {
        Task<nakama::ApiAccount> getting = _client->GetAccountAsync(session, nullptr, token);
        co_return co_await std::move(getting);
    } catch (...) {
        failure = std::current_exception();
    }
    // These three say that the session or its user is no good, which the caller handles as a
    // missing account. Anything else, such as a transport error, is thrown on, so that a good
    // session isn't given up because of a bad connection.
    if (IsAuthTokenInvalidException(failure) || IsUserNotFoundException(failure) ||
        IsUserBannedException(failure))
        co_return std::nullopt;
    std::rethrow_exception(failure);
}

Task<SessionPtr> Connection::RefreshTokenAsync(SessionPtr session, CancellationToken token) {
    auto self = shared_from_this();
    std::exception_ptr failure;
    try {
        // The library writes the new tokens into the object it is given: a copy leaves the caller's
        // session as it was until the caller decides to keep the new one.
        auto copy = std::make_shared<nakama::Session>(*session);
        Task<SessionPtr> refreshing = _client->SessionRefreshAsync(copy, {}, nullptr, token);
        SessionPtr refreshed = co_await std::move(refreshing);
        if (refreshed) Log(LogLevel::Information, "Token refreshed. (User ID = " + refreshed->UserId() + ")");
        co_return refreshed;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!token.IsCancellationRequested())
        Log(LogLevel::Warning, "Failed to refresh token.\n" + app::ExceptionText(failure));
    // Null tells the caller to try re-authentication. Other errors are thrown on, because a
    // refresh that never reached the server doesn't prove the token invalid.
    if (IsRefreshTokenInvalidException(failure) || IsUserNotFoundException(failure) ||
        IsUserBannedException(failure))
        co_return nullptr;
    std::rethrow_exception(failure);
}

// Every authenticator has to accept the account, and the first refusal ends the check; an empty
// list accepts any account. An authenticator that throws counts as a refusal, unless the token was
// cancelled, which is thrown as a cancellation.
Task<bool> Connection::IsAppropriateAccountAsync(nakama::ApiAccount account, CancellationToken token) {
    auto self = shared_from_this();
    for (const auto& authenticator : _authenticators) {
        std::exception_ptr failure;
        bool appropriate = false;
        try {
            Task<bool> asking = authenticator->IsAppropriateAccountAsync(account, _data, _logger, token);
            appropriate = co_await std::move(asking);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            token.ThrowIfCancellationRequested();
            Log(LogLevel::Error, "Failed validate user account via '" + authenticator->TypeName() + "'.\n" +
                                     app::ExceptionText(failure));
            co_return false;
        }
        if (!appropriate) co_return false;
        token.ThrowIfCancellationRequested();
    }
    co_return true;
}

// Asks the authenticators in list order and keeps the first session. A null (no id) or an error
// moves on to the next one, and null comes back when none succeeds, so the order of the list
// decides which identity wins.
Task<SessionPtr> Connection::AuthenticateAsync(CancellationToken token) {
    auto self = shared_from_this();
    bool disableReconnection = false;
    SessionPtr found;
    for (const auto& authenticator : _authenticators) {
        std::exception_ptr failure;
        try {
            Task<SessionPtr> asking = authenticator->AuthenticateAsync(_client, _data, _logger, token);
            found = co_await std::move(asking);
        } catch (...) {
            failure = std::current_exception();
        }
        if (found) {
            // A success outweighs earlier refusals: if the device id is banned but the custom id
            // signs in, reconnecting stays enabled. If no one signs in, a single banned or missing
            // user among the failures is enough to write mode 0 below.
            disableReconnection = false;
            Log(LogLevel::Information, "Authenticated via '" + authenticator->TypeName() + "'.");
            break;
        }
        if (failure && !token.IsCancellationRequested()) {
            Log(LogLevel::Error, "Failed to authenticate.\n" + app::ExceptionText(failure));
            if (IsUserBannedException(failure) || IsUserNotFoundException(failure))
                disableReconnection = true;
        }
        token.ThrowIfCancellationRequested();
    }
    if (disableReconnection) _reconnectingMode = 0;
    co_return found;
}

// The same walk as AuthenticateAsync, but through the calls that don't create accounts. Errors are
// logged and end as null like a skip, and the mode is left to the caller.
Task<SessionPtr> Connection::ReauthenticateAsync(CancellationToken token) {
    auto self = shared_from_this();
    SessionPtr found;
    for (const auto& authenticator : _authenticators) {
        std::exception_ptr failure;
        try {
            Task<SessionPtr> asking = authenticator->ReauthenticateAsync(_client, _data, _logger, token);
            found = co_await std::move(asking);
        } catch (...) {
            failure = std::current_exception();
        }
        if (found) {
            Log(LogLevel::Information, "Re-authenticated via '" + authenticator->TypeName() + "'.");
            break;
        }
        if (failure && !token.IsCancellationRequested())
            Log(LogLevel::Error, "Failed to re-authenticate via '" + authenticator->TypeName() + "'.\n" +
                                     app::ExceptionText(failure));
        token.ThrowIfCancellationRequested();
    }
    co_return found;
}

// Adds this player's other identities to the account. Failing to fetch the account isn't fatal:
// the authenticators then get no account and request their links without comparing first.
Task<void> Connection::TryLinkAccountsAsync(SessionPtr session, bool save, CancellationToken token) {
    auto self = shared_from_this();
    if (!session) co_return;
    std::optional<nakama::ApiAccount> account;
    try {
        Task<nakama::ApiAccount> getting = _client->GetAccountAsync(session, nullptr, token);
        account = co_await std::move(getting);
    } catch (...) {
        if (!token.IsCancellationRequested())
            Log(LogLevel::Warning, "Failed to get account for selective linking.\n" +
                                       app::ExceptionText(std::current_exception()));
    }
    int linked = 0;
    for (const auto& authenticator : _authenticators) {
        try {
            Task<void> linking = authenticator->LinkAsync(_client, session, account, _data, _logger, token);
            co_await std::move(linking);
            // Counts calls that ended without an exception, including those that had nothing to
            // link. With three authenticators of which one throws, linked is 2 and the data is
            // saved, which keeps ids the others stored. A cancellation leaves the loop before the
            // save.
            ++linked;
        } catch (...) {
            if (!token.IsCancellationRequested())
                Log(LogLevel::Warning, "Failed to link '" + authenticator->TypeName() + "'.\n" +
                                           app::ExceptionText(std::current_exception()));
        }
        token.ThrowIfCancellationRequested();
    }
    if (save && linked > 0) _data->Save(false);
}

void Connection::TryLinkAccountsInBackground(SessionPtr session, CancellationToken token) {
    // Nobody waits for it; a cancellation ends it quietly.
    TryLinkAccountsAsync(std::move(session), true, std::move(token)).ContinueWith([](const Task<void>& done) {
        (void)done.Exception();
    });
}

// ---- authenticated execution ----

Task<Connection::OpenConnection> Connection::WaitForConnectionOpenAsync(CancellationToken cancellationToken) {
    auto self = shared_from_this();
    CancellationToken connectionToken = ConnectionCancellationToken();
    while (true) {
        if (cancellationToken.CanBeCanceled()) cancellationToken.ThrowIfCancellationRequested();
        if (connectionToken.CanBeCanceled()) connectionToken.ThrowIfCancellationRequested();
        const ConnectionStatus status = Status();
        if (status == ConnectionStatus::Opening || status == ConnectionStatus::LoggingIn) {
            co_await Yield();
            continue;
        }
        if (status == ConnectionStatus::Open) {
            std::lock_guard lock(_lock);
            // Checked again because the status may have changed between Status() and taking the
            // lock. Session and token are read under one lock so that they belong to the same open
            // connection, and nothing is awaited while it is held.
            if (_status == ConnectionStatus::Open) {
                connectionToken = ConnectionCancellationToken();
                co_return OpenConnection{_session, connectionToken};
            }
            continue;
        }
        throw InvalidConnectionStateException("Connection has invalid state (" +
                                              ConnectionStatusName(status) + ").");
    }
}

// The token test comes first because the connection test is true for any failure while offline.
// With attemptsLeft 1 a 401 gives Restore; with 0 it gives Rethrow if the internet is reachable,
// which stops endless repairs.
Connection::FailureAction Connection::Classify(const std::exception_ptr& failure, int attemptsLeft) const {
    if (attemptsLeft > 0 && IsAuthTokenInvalidException(failure)) return FailureAction::Restore;
    if (IsConnectionRefusedException(failure)) return FailureAction::Close;
    return FailureAction::Rethrow;
}

// Returns only after a restore, with the session to use next; the other cases end by throwing the
// original failure.
Task<SessionPtr> Connection::RepairAsync(std::exception_ptr failure, int attemptsLeft, SessionPtr session,
                                         CancellationToken connectionToken) {
    auto self = shared_from_this();
    switch (Classify(failure, attemptsLeft)) {
        case FailureAction::Restore: {
            Log(LogLevel::Warning, "Session token invalid.");
            connectionToken.ThrowIfCancellationRequested();
            Task<SessionPtr> restoring = RestoreSessionAsync(session, connectionToken);
            co_return co_await std::move(restoring);
        }
        case FailureAction::Close: {
            Log(LogLevel::Warning, "Connection closed.");
            // If the connection this request used has already ended, the cancellation is thrown
            // here, so that a late failure doesn't close a newer connection. CloseAsync(true) sets
            // the mode for reopening.
            connectionToken.ThrowIfCancellationRequested();
            Task<void> closing = CloseAsync(true);
            co_await std::move(closing);
            break;
        }
        case FailureAction::Rethrow:
            break;
    }
    std::rethrow_exception(failure);
}

// Requests refused at the same time share one restore: if three fail with the old session, the
// first starts it and the others get the same task, so the refresh token is used once. Sessions
// are compared by pointer, which works because RefreshTokenAsync refreshes a copy and a restored
// session is another object.
Task<SessionPtr> Connection::RestoreSessionAsync(SessionPtr session, CancellationToken token) {
    std::lock_guard lock(_lock);
    const bool restoring = _restoreSessionTask.IsValid() && !_restoreSessionTask.IsCompleted();
    // A request refused with a session that a restore has replaced since (its answer came after the
    // restore ended) is sent again with the new session: its refusal says nothing about the new one.
    if (!restoring && _session && session && _session != session) return FromResult(_session);
    if (!restoring) _restoreSessionTask = RestoreProcedureAsync(std::move(session), std::move(token));
    return _restoreSessionTask;
}

Task<SessionPtr> Connection::RestoreProcedureAsync(SessionPtr session, CancellationToken token) {
    auto self = shared_from_this();
    std::exception_ptr failure;
    try {
        Log(LogLevel::Information, "Try refresh token.");
        Task<SessionPtr> refreshing = RefreshTokenAsync(session, token);
        SessionPtr restored = co_await std::move(refreshing);
        // Only a refused refresh token leads here. A refresh that throws, as on a network error,
        // goes straight to the catch and the connection is closed for reopening.
        if (!restored) {
            Log(LogLevel::Information, "Try re-authenticate.");
            Task<SessionPtr> reauthenticating = ReauthenticateAsync(token);
            restored = co_await std::move(reauthenticating);
        }
        if (!restored) throw std::runtime_error("Session lost.");
        SetSession(restored);
        co_return restored;
    } catch (...) {
        failure = std::current_exception();
    }
    if (token.IsCancellationRequested())
        Log(LogLevel::Information, "Restore session cancelled.");
    else
        Log(LogLevel::Error, "Failed to restore session.\n" + app::ExceptionText(failure));
    // Must come before CloseAsync: a cancelled token means another operation has taken over, and
    // closing now would hit that one. The failure is held in a variable because co_await isn't
    // allowed inside a catch block.
    token.ThrowIfCancellationRequested();
    Task<void> closing = CloseAsync(true);
    co_await std::move(closing);
    std::rethrow_exception(failure);
}

// ---- reconnection ----

int Connection::GetDelayTime(int attempt) {
    if (attempt < 1) return 100;
    if (attempt == 1) return 1000;
    if (attempt == 2) return 2500;
    if (attempt > 9) return 600000;
    return 5000 << (attempt - 3);
}

void Connection::SetKeepConnected(bool value) {
    // Setting the same value again neither stops nor restarts a running cycle.
    if (value == _keepConnected) return;
    _keepConnected = value;
    if (value)
        StartReconnectingIfRequired();
    else
        StopReconnecting();
}

void Connection::StartReconnectingIfRequired() {
    if (IsReconnectingRequired()) {
        // While reconnecting is wanted but the status isn't Closed, a running cycle is left alone.
        // The cycle's own OpenAsync changes the status to Opening and comes through here; stopping
        // it then would cancel the cycle in the middle of its attempt.
        if (Status() == ConnectionStatus::Closed) StartReconnecting(_reconnectingMode);
        return;
    }
    StopReconnecting();
}

void Connection::StartReconnecting(int mode) {
    if (!IsApplicationRunning()) return;
    std::lock_guard lock(_lock);
    // A failed attempt returns to Closed and gets here while its cycle still runs. Returning keeps
    // that cycle with its growing delay instead of starting another from attempt 0.
    if (_reconnectingTask.IsValid() && !_reconnectingTask.IsCompleted()) return;
    if (_reconnectingCancellationTokenSource) _reconnectingCancellationTokenSource->Cancel();
    _reconnectingCancellationTokenSource.emplace();
    _reconnectingTask = ReconnectingCycleAsync(mode, _reconnectingCancellationTokenSource->Token());
}

void Connection::StopReconnecting() {
    std::lock_guard lock(_lock);
    if (!_reconnectingCancellationTokenSource) return;
    // Taken out of the member before Cancel, as in CancelTokenSourceAndRemove.
    CancellationTokenSource source = *_reconnectingCancellationTokenSource;
    _reconnectingCancellationTokenSource.reset();
    source.Cancel();
}

// The mode is fixed for the whole cycle: 2 logs in, anything else opens the stored session. The
// first attempt also waits, and each attempt waits for the internet after its delay.
Task<void> Connection::ReconnectingCycleAsync(int mode, CancellationToken token) {
    auto self = shared_from_this();
    for (int attempt = 0;; ++attempt) {
        co_await Delay(GetDelayTime(attempt), token);
        Task<void> reachable = NakamaServiceUtils::WaitForInternetReachableAsync(token);
        co_await std::move(reachable);
        // Asked again after the waits, during which someone may have opened the connection, turned
        // reconnecting off or quit. The cycle then ends quietly; a later change to Closed can
        // start a new one.
        if (!IsApplicationRunning() || Status() != ConnectionStatus::Closed || !IsReconnectingRequired())
            co_return;
        token.ThrowIfCancellationRequested();
        try {
            Task<void> reconnecting = mode == 2 ? LoginAsync() : OpenAsync();
            co_await std::move(reconnecting);
        } catch (...) {
            // The procedures log their own failures.
        }
        // Separates a stopped cycle from a failed attempt, since the catch above swallows both.
        // After a plain failure the loop goes on with the next, longer delay, and only Open ends
        // it here.
        token.ThrowIfCancellationRequested();
        if (Status() == ConnectionStatus::Open) co_return;
    }
}

}  // namespace wf::online
