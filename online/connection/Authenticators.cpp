/*
 * Turns three kinds of player identity into Nakama calls: checking that a fetched account belongs
 * to this player, signing in with or without creating an account, and linking the identity to a
 * session. An operation looks up its id, then either skips or passes the request to the client;
 * logs carry only the masked id. A missing custom or social id gives a null session rather than an
 * error, so a caller trying authenticators in turn can go on to the next. Custom and social ids
 * use the same custom-id calls and the same account field. Ids are only set in the connection data
 * here; saving is left to the caller.
 */
#include "online/connection/Authenticators.h"

#include <algorithm>

#include "engine/core/Guid.h"
#include "engine/system/Application.h"

namespace wf::online {

using app::LogLevel;
using SessionPtr = std::shared_ptr<nakama::Session>;

namespace {

// The methods below log through here, so a null logger means no output instead of a null
// dereference.
void Log(const std::shared_ptr<app::ILogger>& logger, LogLevel level, const std::string& message) {
    if (logger) logger->Log(level, message);
}

// An account can carry several device ids; one exact match is enough.
bool HasDevice(const nakama::ApiAccount& account, const std::string& id) {
    return std::find(account.DeviceIds.begin(), account.DeviceIds.end(), id) != account.DeviceIds.end();
}

}  // namespace

// ---- device id ----

DeviceIdAuthenticator::DeviceIdAuthenticator(std::function<std::string()> deviceIdSource)
    : _deviceIdSource(deviceIdSource ? std::move(deviceIdSource)
                                     : [] { return Application::DeviceUniqueIdentifier(); }) {}

// The platform's identifier wins over a stored one: the data is consulted only when the source
// returns "n/a". A GUID stored earlier is therefore ignored as soon as the platform reports a real
// identifier.
std::string DeviceIdAuthenticator::GetDeviceId(IConnectionData& data) const {
    std::string id = _deviceIdSource();
    if (id != kNoDeviceId) return id;
    std::string stored = data.GetString(DeviceIdKey);
    if (!stored.empty()) return stored;
    // Reached only when the platform has no identifier and nothing is stored yet. The new id is
    // put into the data before it is returned, so a LinkAsync that follows AuthenticateAsync finds
    // the same id instead of making a second one. It reaches storage when the data is next saved,
    // which Connection does on keeping a session.
    stored = Guid::NewGuid().ToString("D");
    data.SetString(DeviceIdKey, stored);
    return stored;
}

// A false here makes Connection give up the stored session and re-authenticate, even if the
// session itself is still valid. The lookup may create and store an id as a side effect.
Task<bool> DeviceIdAuthenticator::IsAppropriateAccountAsync(nakama::ApiAccount account,
                                                            std::shared_ptr<IConnectionData> data,
                                                            std::shared_ptr<app::ILogger> logger,
                                                            CancellationToken) {
    const std::string id = GetDeviceId(*data);
    if (HasDevice(account, id)) co_return true;
    Log(logger, LogLevel::Warning, "Account doesn't match device ID: '" + MaskedId(id) + "'");
    co_return false;
}

Task<SessionPtr> DeviceIdAuthenticator::AuthenticateAsync(std::shared_ptr<nakama::Client> client,
                                                          std::shared_ptr<IConnectionData> data,
                                                          std::shared_ptr<app::ILogger> logger,
                                                          CancellationToken token) {
    const std::string id = GetDeviceId(*data);
    Log(logger, LogLevel::Information, "Authenticate with device ID: " + MaskedId(id));
    // The true lets the server create an account for an unknown device id; ReauthenticateAsync
    // passes false in the same place, so that a lost session can only lead back to an existing
    // account.
    return client->AuthenticateDeviceAsync(id, std::nullopt, true, {}, nullptr, std::move(token));
}

Task<SessionPtr> DeviceIdAuthenticator::ReauthenticateAsync(std::shared_ptr<nakama::Client> client,
                                                            std::shared_ptr<IConnectionData> data,
                                                            std::shared_ptr<app::ILogger> logger,
                                                            CancellationToken token) {
    const std::string id = GetDeviceId(*data);
    Log(logger, LogLevel::Information, "Re-authenticate with device ID: " + MaskedId(id));
    return client->AuthenticateDeviceAsync(id, std::nullopt, false, {}, nullptr, std::move(token));
}

Task<void> DeviceIdAuthenticator::LinkAsync(std::shared_ptr<nakama::Client> client, SessionPtr session,
                                            std::optional<nakama::ApiAccount> account,
                                            std::shared_ptr<IConnectionData> data,
                                            std::shared_ptr<app::ILogger> logger, CancellationToken token) {
    const std::string id = GetDeviceId(*data);
    // Skips the request when the account already lists this device. Without an account (the caller
    // could not fetch it) nothing can be compared, so the link is requested anyway.
    if (account && HasDevice(*account, id)) return CompletedTask();
    Log(logger, LogLevel::Information, "Link device ID: " + MaskedId(id));
    return client->LinkDeviceAsync(std::move(session), id, nullptr, std::move(token));
}

// ---- custom id ----

const std::string& CustomIdAuthenticator::GetCustomId(IConnectionData& data) {
    // The flag is needed besides the empty check: when the data holds no id, _customId stays
    // empty, and only _customIdRead stops a new read on each call. A custom id put into the data
    // after that first read is not noticed by this object. An id given to the constructor means
    // the data is never read.
    if (_customId.empty() && !_customIdRead) {
        _customId = data.GetString(CustomIdKey);
        _customIdRead = true;
    }
    return _customId;
}

Task<bool> CustomIdAuthenticator::IsAppropriateAccountAsync(nakama::ApiAccount account,
                                                            std::shared_ptr<IConnectionData> data,
                                                            std::shared_ptr<app::ILogger> logger,
                                                            CancellationToken) {
    // An account without a custom id cannot belong to this player here, so it is refused before
    // the id is looked up and without a warning.
    if (account.CustomId.empty()) co_return false;
    const std::string id = GetCustomId(*data);
    if (account.CustomId == id) co_return true;
    Log(logger, LogLevel::Warning, "Account doesn't match custom ID: '" + MaskedId(id) + "'");
    co_return false;
}

// Shared by the two public sign-in methods; `create` selects the log texts and whether the server
// may make a new account. A null result means there was no id to try, while a refused or failed
// request comes out as an exception.
Task<SessionPtr> CustomIdAuthenticator::SignInAsync(std::shared_ptr<nakama::Client> client,
                                                    std::shared_ptr<IConnectionData> data,
                                                    std::shared_ptr<app::ILogger> logger, bool create,
                                                    CancellationToken token) {
    // Taken as a copy because GetCustomId returns a reference to a member and the value is used
    // again after the co_await.
    const std::string id = GetCustomId(*data);
    if (id.empty()) {
        Log(logger, LogLevel::Information,
            create ? "Skip authentication. Missing custom ID."
                   : "Skip re-authentication. Missing custom ID.");
        co_return nullptr;
    }
    Log(logger, LogLevel::Information,
        (create ? "Authenticate with custom ID: " : "Re-authenticate with custom ID: ") + MaskedId(id));
    Task<SessionPtr> signing = client->AuthenticateCustomAsync(id, std::nullopt, create, {}, nullptr, token);
    SessionPtr session = co_await std::move(signing);
    // The id is stored only once the server has returned a session, so an id that was refused
    // never replaces the stored one. An exception from the co_await also skips this line.
    if (session) data->SetString(CustomIdKey, id);
    co_return session;
}

Task<SessionPtr> CustomIdAuthenticator::AuthenticateAsync(std::shared_ptr<nakama::Client> client,
                                                          std::shared_ptr<IConnectionData> data,
                                                          std::shared_ptr<app::ILogger> logger,
                                                          CancellationToken token) {
    return SignInAsync(std::move(client), std::move(data), std::move(logger), true, std::move(token));
}

Task<SessionPtr> CustomIdAuthenticator::ReauthenticateAsync(std::shared_ptr<nakama::Client> client,
                                                            std::shared_ptr<IConnectionData> data,
                                                            std::shared_ptr<app::ILogger> logger,
                                                            CancellationToken token) {
    return SignInAsync(std::move(client), std::move(data), std::move(logger), false, std::move(token));
}

Task<void> CustomIdAuthenticator::LinkAsync(std::shared_ptr<nakama::Client> client, SessionPtr session,
                                            std::optional<nakama::ApiAccount> account,
                                            std::shared_ptr<IConnectionData> data,
                                            std::shared_ptr<app::ILogger> logger, CancellationToken token) {
    const std::string id = GetCustomId(*data);
    // Already linked: nothing to send and nothing to store. With no account given, the test fails
    // and the link is requested.
    if (account && !id.empty() && account->CustomId == id) co_return;
    if (id.empty()) {
        Log(logger, LogLevel::Information, "Linking skipped. Custom ID is null or empty.");
        co_return;
    }
    Log(logger, LogLevel::Information, "Link custom id: " + MaskedId(id));
    Task<void> linking = client->LinkCustomAsync(std::move(session), id, nullptr, token);
    co_await std::move(linking);
    // Comes after the co_await so that only an id the server accepted is remembered. Connection
    // saves the data after its linking round.
    data->SetString(CustomIdKey, id);
}

// ---- social user id ----

std::optional<std::string> SocialAuthenticator::GetUserId() const {
    if (!_userId.empty()) return _userId;
    if (!_source) return std::nullopt;
    std::optional<std::string> id = _source();
    if (id && id->empty()) return std::nullopt;
    return id;
}

Task<bool> SocialAuthenticator::IsAppropriateAccountAsync(nakama::ApiAccount account,
                                                          std::shared_ptr<IConnectionData>,
                                                          std::shared_ptr<app::ILogger> logger,
                                                          CancellationToken) {
    // No social id and no custom id on the account count as the same player.
    const std::optional<std::string> id = GetUserId();
    // With account custom id "abc" and no social id, "abc" is compared with "" and the account is
    // refused; with both empty it is accepted. An account made under another social user is
    // refused the same way, which makes Connection re-authenticate.
    if (account.CustomId == id.value_or("")) co_return true;
    Log(logger, LogLevel::Warning,
        "Account doesn't match social user ID: '" + MaskedId(id.value_or("")) + "'");
    co_return false;
}

// Works like the custom id's sign-in but writes nothing to the connection data, since the id comes
// from the platform or the constructor each time. No id gives a null session.
Task<SessionPtr> SocialAuthenticator::SignInAsync(std::shared_ptr<nakama::Client> client,
                                                  std::shared_ptr<app::ILogger> logger, bool create,
                                                  CancellationToken token) {
    const std::optional<std::string> id = GetUserId();
    if (!id) {
        Log(logger, LogLevel::Information,
            create ? "Skip authentication. Missing social user ID."
                   : "Skip re-authentication. Missing social user ID.");
        co_return nullptr;
    }
    Log(logger, LogLevel::Information,
        (create ? "Authenticate with social user ID: " : "Re-authenticate with social user ID: ") +
            MaskedId(*id));
    Task<SessionPtr> signing = client->AuthenticateCustomAsync(*id, std::nullopt, create, {}, nullptr, token);
    co_return co_await std::move(signing);
}

Task<SessionPtr> SocialAuthenticator::AuthenticateAsync(std::shared_ptr<nakama::Client> client,
                                                        std::shared_ptr<IConnectionData>,
                                                        std::shared_ptr<app::ILogger> logger,
                                                        CancellationToken token) {
    return SignInAsync(std::move(client), std::move(logger), true, std::move(token));
}

Task<SessionPtr> SocialAuthenticator::ReauthenticateAsync(std::shared_ptr<nakama::Client> client,
                                                          std::shared_ptr<IConnectionData>,
                                                          std::shared_ptr<app::ILogger> logger,
                                                          CancellationToken token) {
    return SignInAsync(std::move(client), std::move(logger), false, std::move(token));
}

Task<void> SocialAuthenticator::LinkAsync(std::shared_ptr<nakama::Client> client, SessionPtr session,
                                          std::optional<nakama::ApiAccount> account,
                                          std::shared_ptr<IConnectionData>,
                                          std::shared_ptr<app::ILogger> logger, CancellationToken token) {
    const std::optional<std::string> id = GetUserId();
    // The id is sent as the account's custom id, so that is the field to compare. Both the account
    // and the id must be present to prove that the link exists; otherwise the next check sorts out
    // the missing id.
    if (account && id && account->CustomId == *id) return CompletedTask();
    if (!id) {
        Log(logger, LogLevel::Information, "Linking skipped. Social user ID is empty.");
        return CompletedTask();
    }
    Log(logger, LogLevel::Information, "Link social user ID: " + MaskedId(*id));
    return client->LinkCustomAsync(std::move(session), *id, nullptr, std::move(token));
}

}  // namespace wf::online
