#pragma once
// The support service as a host module: one run action on CommonServices that configures the service
// (a default configuration when none was given) and runs it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/host/IAppHost.h"
#include "services/support/SupportTypes.h"

namespace wf::services {

using SupportServiceConfigure = std::function<void(SupportServiceConfig&)>;

class SupportModule final : public app::IAppHostModule, public std::enable_shared_from_this<SupportModule> {
public:
    static constexpr const char* kRunActionName = "Nimbo.Support.SupportModule.Run";

    SupportModule(std::optional<SupportServiceConfig> config, SupportServiceConfigure configure);
    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    std::string TypeName() const override { return "Nimbo.Support.SupportModule"; }

    void Run(app::IAppHost& host);

private:
    std::optional<SupportServiceConfig> _config;
    SupportServiceConfigure _configure;
};

namespace SupportModuleExtensions {

app::IAppHostBuilder& AddSupportService(app::IAppHostBuilder& builder, SupportServiceConfig config,
                                        SupportServiceConfigure configure);
app::IAppHostBuilder& AddSupportService(app::IAppHostBuilder& builder, SupportServiceConfigure configure);
app::IAppHostBuilder& AddSupportService(app::IAppHostBuilder& builder, SupportServiceConfig config);

}  // namespace SupportModuleExtensions

}  // namespace wf::services
