#pragma once
// The game's set-up of the publisher-services game-server client: where the server is (the run's
// game server), the build's server key, the game's application key and advertising id, the sign-in
// order, the loggers and the connection mode at start-up. It also decides whether the game-server
// services are wanted at all, and keeps a one-time force-login flag in the preferences: a new
// installation signs in at its first start, and the first account that arrives clears the flag.

#include <memory>
#include <optional>
#include <string>

#include "online/OnlineEndpoints.h"
#include "online/client/CorvGamesServicesClient.h"

namespace wf::app {

class NakamaClientHelper {
public:
    static constexpr const char* kForceLoginKey = "nt_forceLoginToCGS";
    static constexpr const char* kAccountEventName = "nakama_token";

    // The run names a game server, the build has its key and the start-up mode is not None.
    static bool ShouldEnableService();
    static online::StartupConnectionMode GetStartupConnectionMode();
    // Fills the configuration for the run's endpoints (RunEndpoints unless given).
    static void Configure(online::CorvGamesServicesClientConfig& config);
    static void Configure(online::CorvGamesServicesClientConfig& config,
                          const online::OnlineEndpoints& endpoints);

    static bool Hotfix_ShouldForceLoginToCGS();
    static void SetHotfix_ShouldForceLoginToCGS(bool value);
    // The registered client's account user id, none without a client or an account.
    static std::optional<std::string> UserId();
    // A new account clears the force-login flag and gets the current language; every change, a reset
    // too, is reported as "nakama_token".
    static void LogAccountChanged(const std::shared_ptr<online::IAccount>& account);
    // Sets the account's locale to the current language's two-letter code (the account then updates
    // itself on the server); nothing without a client or an account.
    static void UpdateAccountData();
    static void UpdateAccountData(online::IAccount* account);

    static void ResetForTests();
};

}  // namespace wf::app
