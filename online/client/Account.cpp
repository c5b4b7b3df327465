/*
 * Keeps editable copies of the profile and sends them to the server as one whole update. The
 * setters go through Set, which starts an update or joins the running one, and SendUpdateAsync
 * compares _version before and after its request to decide whether another is needed.
 */
#include "online/client/Account.h"

namespace wf::online {

// The strings are read from _account, not from the moved-from parameter, so _account must stay
// declared before them.
Account::Account(std::weak_ptr<INakamaClient> client, nakama::ApiAccount account,
                 std::shared_ptr<app::ILogger> logger, CancellationToken connectionCancellationToken)
    : _client(std::move(client)),
      _account(std::move(account)),
      _logger(std::move(logger)),
      _connectionCancellationToken(std::move(connectionCancellationToken)),
      _userName(_account.User.Username),
      _displayName(_account.User.DisplayName),
      _avatarUrl(_account.User.AvatarUrl),
      _locale(_account.User.LangTag),
      _location(_account.User.Location),
      _timezone(_account.User.Timezone) {}

void Account::Set(std::string& field, const std::string& value) {
    if (field == value) return;
    field = value;
    ++_version;
    _synchronized = false;
    UpdateAccount();
}

void Account::UpdateAccount() {
    // Nobody waits: a failure shows in the next UpdateAccountAsync caller's task and IsSynchorized.
    UpdateAccountAsync().ContinueWith([](const Task<void>& done) { (void)done.Exception(); });
}

Task<void> Account::UpdateAccountAsync() {
    // A new account counts as unsynchronised, so a first call sends the loaded values even if none
    // was changed. A failed update leaves the flag false, and the next call starts afresh.
    if (_synchronized) return CompletedTask();
    if (_updateAccountTask.IsValid() && !_updateAccountTask.IsCompleted()) return _updateAccountTask;
    _updateAccountTask = SendUpdateAsync();
    return _updateAccountTask;
}

Task<void> Account::SendUpdateAsync() {
    // Keeps the account alive while the coroutine is suspended.
    auto self = shared_from_this();
    // Values set in this step go with this update.
    co_await Yield();
    auto client = _client.lock();
    if (!client) throw InvalidOperationException(kServiceNotReadyMessage);
    nakama::ApiUpdateAccountRequest update;
    update.Username = _userName;
    update.DisplayName = _displayName;
    update.AvatarUrl = _avatarUrl;
    update.LangTag = _locale;
    update.Location = _location;
    update.Timezone = _timezone;
    // Taken with no suspension since the values were copied. If 3 is sent and a setter makes it 4
    // meanwhile, the comparison fails and the account stays unsynchronised.
    const std::uint64_t sent = _version;
    Task<void> updating = client->ExecuteAsync<void>(
        [update](std::shared_ptr<nakama::Client> library, std::shared_ptr<nakama::Session> session,
                 CancellationToken token) {
            return library->UpdateAccountAsync(session, update, nullptr, token);
        },
        _connectionCancellationToken);
    co_await std::move(updating);
    _synchronized = sent == _version;
    // A value changed while the request was on its way: one more update sends it.
    if (!_synchronized) {
        _updateAccountTask = SendUpdateAsync();
        // The await consumes this copy, so the member stays valid for callers who join the
        // follow-up.
        Task<void> again = _updateAccountTask;
        co_await std::move(again);
    }
}

}  // namespace wf::online
