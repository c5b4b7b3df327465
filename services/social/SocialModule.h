#pragma once
// Social sign-in as a host module: one run action on CommonServices signs the player in to the
// platform's games service and then into the engine's social interface, so that the game-server client
// can later authenticate with the player's social identity. Start-up waits for the player's answer; a
// failed or cancelled sign-in ends the action quietly.

#include <functional>
#include <memory>
#include <string>

#include "app/host/IAppHost.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace wf::services {

class SocialModule final : public app::IAppHostModule, public std::enable_shared_from_this<SocialModule> {
public:
    static constexpr const char* kRunGooglePlayGamesActionName =
        "Nimbo.Social.SocialModule.RunGooglePlayGamesAsync";

    // The predicate gates only the other platform's games service; the Android sign-in never asks it.
    explicit SocialModule(std::function<bool()> autoAuthenticatePredicate = {});

    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    std::string TypeName() const override { return "Nimbo.Social.SocialModule"; }

    // Activates the games service, signs in and waits frame by frame for the status; on success also
    // authenticates the engine's social interface. A cancelled token ends it with the cancellation.
    Task<void> RunGooglePlayGamesAsync(app::IAppHost& host, CancellationToken token);
    // The other platform's games service: only the engine's social interface, and only when there is no
    // predicate or it answers true. Not attached on Android.
    Task<void> RunGameCenterAsync(app::IAppHost& host, CancellationToken token);
    // Authenticates the engine's local user and completes when its callback arrives, whatever the result.
    static Task<void> AuthenticateSocialAsync(CancellationToken token);

private:
    std::function<bool()> _autoAuthenticatePredicate;
};

namespace SocialModuleExtensions {

app::IAppHostBuilder& AddSocial(app::IAppHostBuilder& builder,
                                std::function<bool()> autoAuthenticatePredicate);

}  // namespace SocialModuleExtensions

}  // namespace wf::services
