/*
 * Adds a sign-in step to the host's start-up. The run action asks the games service to sign in,
 * looks once a frame for the callback's answer and, on success, waits the same way for the
 * engine's social interface. Each wait shares its result with the callback through a shared
 * pointer and checks the token after every yield, so a cancelled token ends it even if no answer
 * comes.
 */
#include "services/social/SocialModule.h"

#include <optional>
#include <utility>

#include "app/host/AppHostBuilderExtensions.h"
#include "platform/social/PlayGamesPlatform.h"

namespace wf::services {

SocialModule::SocialModule(std::function<bool()> autoAuthenticatePredicate)
    : _autoAuthenticatePredicate(std::move(autoAuthenticatePredicate)) {}

// The module must be owned by a shared_ptr, as AddSocial arranges; otherwise the lock below yields
// null and the action holds nothing that keeps it alive.
void SocialModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    // The builder lets go of its modules when it builds the host; the action keeps this one alive.
    std::shared_ptr<SocialModule> self = weak_from_this().lock();
    app::AddRunAction(builder, app::AppHostLayer::CommonServices,
                      app::AsyncHostCallable([this, self](app::IAppHost& host, CancellationToken token) {
                          return RunGooglePlayGamesAsync(host, token);
                      }),
                      kRunGooglePlayGamesActionName);
}

Task<void> SocialModule::RunGooglePlayGamesAsync(app::IAppHost&, CancellationToken token) {
    platform::PlayGamesPlatform::Activate();
    // Shared with the callback, which may arrive after this routine was abandoned.
    auto status = std::make_shared<std::optional<platform::SignInStatus>>();
    platform::PlayGamesPlatform::Authenticate([status](platform::SignInStatus answer) { *status = answer; });
    // An answer given during the Authenticate call itself skips the loop without costing a frame.
    while (!status->has_value()) {
        co_await Yield();
        token.ThrowIfCancellationRequested();
    }
    // One dereference for the shared pointer, one for the optional, which holds a value once the
    // loop has ended.
    if (**status == platform::SignInStatus::Success) {
        auto social = AuthenticateSocialAsync(token);
        co_await social;
    }
}

Task<void> SocialModule::RunGameCenterAsync(app::IAppHost&, CancellationToken token) {
    if (!_autoAuthenticatePredicate || _autoAuthenticatePredicate()) {
        auto social = AuthenticateSocialAsync(token);
        co_await social;
    }
}

Task<void> SocialModule::AuthenticateSocialAsync(CancellationToken token) {
    auto done = std::make_shared<bool>(false);
    // The callback's result is dropped: its arrival alone ends the wait.
    platform::Social::LocalUserAuthenticate([done](bool) { *done = true; });
    while (!*done) {
        co_await Yield();
        token.ThrowIfCancellationRequested();
    }
}

namespace SocialModuleExtensions {

app::IAppHostBuilder& AddSocial(app::IAppHostBuilder& builder,
                                std::function<bool()> autoAuthenticatePredicate) {
    return builder.AddModule(std::make_shared<SocialModule>(std::move(autoAuthenticatePredicate)));
}

}  // namespace SocialModuleExtensions

}  // namespace wf::services
