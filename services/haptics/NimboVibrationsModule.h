#pragma once
// The vibrations as a host module. On the CommonServiceModules layer its configure action binds the
// Android vibrations service as NimboVibrationsService and as the haptics' IHapticServiceModule, and its
// run action runs it, so the haptic service of the layer below finds its platform module.

#include <memory>
#include <string>

#include "app/host/IAppHost.h"

namespace wf::services {

class NimboVibrationsModule final : public app::IAppHostModule,
                                    public std::enable_shared_from_this<NimboVibrationsModule> {
public:
    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    // The name the start-up log and the duplicate-module check show, as its actions are named.
    std::string TypeName() const override { return "Nimbo.Vibrations.NimboVibrationsModule"; }

    void Configure(app::IAppHost& host);
    void Run(app::IAppHost& host);
};

namespace NimboVibrationsModuleExtensions {

// Adds a new NimboVibrationsModule and returns the builder.
app::IAppHostBuilder& AddNimboVibrations(app::IAppHostBuilder& builder);

}  // namespace NimboVibrationsModuleExtensions

}  // namespace wf::services
