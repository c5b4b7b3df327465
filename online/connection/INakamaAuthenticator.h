#pragma once
// One way of proving to the game server who the player is. The connection asks its authenticators in
// order to sign in, to sign in again after a session was lost (never creating an account), to check
// that a restored session's account is the player's, and to tie their credentials to the account once
// signed in. A call that cannot act declines (none); server failures reach the connection, which logs
// them and goes on with the next authenticator.

#include <memory>
#include <optional>
#include <string>

#include "app/core/Logging.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "online/connection/IConnectionData.h"
#include "online/nakama/ApiModels.h"
#include "online/nakama/Client.h"
#include "online/nakama/Session.h"

namespace wf::online {

class INakamaAuthenticator {
public:
    virtual ~INakamaAuthenticator() = default;
    // The class name without namespace, as the connection's log lines name it.
    virtual std::string TypeName() const = 0;

    virtual Task<bool> IsAppropriateAccountAsync(nakama::ApiAccount account,
                                                 std::shared_ptr<IConnectionData> data,
                                                 std::shared_ptr<app::ILogger> logger,
                                                 CancellationToken token) = 0;
    virtual Task<std::shared_ptr<nakama::Session>> AuthenticateAsync(std::shared_ptr<nakama::Client> client,
                                                                     std::shared_ptr<IConnectionData> data,
                                                                     std::shared_ptr<app::ILogger> logger,
                                                                     CancellationToken token) = 0;
    virtual Task<std::shared_ptr<nakama::Session>> ReauthenticateAsync(std::shared_ptr<nakama::Client> client,
                                                                       std::shared_ptr<IConnectionData> data,
                                                                       std::shared_ptr<app::ILogger> logger,
                                                                       CancellationToken token) = 0;
    // `account`: none when fetching it failed.
    virtual Task<void> LinkAsync(std::shared_ptr<nakama::Client> client,
                                 std::shared_ptr<nakama::Session> session,
                                 std::optional<nakama::ApiAccount> account,
                                 std::shared_ptr<IConnectionData> data, std::shared_ptr<app::ILogger> logger,
                                 CancellationToken token) = 0;
};

// The last four characters of an id behind "…", for the log: ids that sign a player in are never
// written out whole.
std::string MaskedId(const std::string& id);

}  // namespace wf::online
