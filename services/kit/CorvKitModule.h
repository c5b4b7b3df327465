#pragma once
// The publisher kit as a host module. On the CommonServiceModules layer it registers the kit-backed ads
// module, localization provider and app-review module (configure action) and then waits frame by frame
// until the kit is initialised before it initialises the provider (run action), so the services of the
// layers below find the kit ready.

#include <memory>
#include <string>

#include "app/host/IAppHost.h"
#include "services/kit/CorvKitLocalizationProvider.h"

namespace wf::services {

class CorvKitModule final : public app::IAppHostModule, public std::enable_shared_from_this<CorvKitModule> {
public:
    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    // The name the start-up log and the duplicate-module check show, as its actions are named.
    std::string TypeName() const override { return "Nimbo.CorvKit.CorvKitModule"; }

    void Configure(app::IAppHost& host);
    // Ends when the kit is initialised; fails with the cancellation error when the token is cancelled
    // first (the provider then stays uninitialised).
    wf::Task<void> RunAsync(app::IAppHost& host, wf::CancellationToken token);

    // The provider made by the configure action (null before it).
    const std::shared_ptr<CorvKitLocalizationProvider>& LocalizationProvider() const {
        return _localizationProvider;
    }

private:
    std::shared_ptr<CorvKitLocalizationProvider> _localizationProvider;
};

namespace CorvKitModuleExtensions {

// Adds a new CorvKitModule and returns the builder. When the game has not bound a kit yet, binds the
// local stand-in of the kit, which the game's kit glue then starts.
app::IAppHostBuilder& AddCorvKit(app::IAppHostBuilder& builder);

}  // namespace CorvKitModuleExtensions

}  // namespace wf::services
