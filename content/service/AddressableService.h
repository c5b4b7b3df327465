#pragma once
// The content service's host module and static facade.
//
//   AddressableServiceModuleExtensions::AddAddressableService(builder, [](AddressableServiceConfig& c)
//   {...});
//
// The module's configure action (layer CommonServices) fills the configuration, creates the service
// variant (the development one in a development build), configures it and registers the content-backed
// screen manager; its run action runs the service.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/ServiceSingleton.h"
#include "app/host/IAppHost.h"
#include "content/service/IAddressableService.h"
#include "content/service/IAddressableServiceDebug.h"

namespace wf::content {

using AddressableServiceConfigure = std::function<void(AddressableServiceConfig&)>;

class AddressableServiceModule final : public app::IAppHostModule,
                                       public std::enable_shared_from_this<AddressableServiceModule> {
public:
    AddressableServiceModule(std::optional<AddressableServiceConfig> config,
                             AddressableServiceConfigure configAction)
        : _config(std::move(config)), _configAction(std::move(configAction)) {}

    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    // The name the start-up log and the duplicate-module check show, as its actions are named.
    std::string TypeName() const override { return "Cygnet.Addressables.AddressableServiceModule"; }
    void Configure(app::IAppHost& host);
    Task<void> RunAsync(app::IAppHost& host, CancellationToken token);

private:
    std::optional<AddressableServiceConfig> _config;
    AddressableServiceConfigure _configAction;
};

namespace AddressableServiceModuleExtensions {

app::IAppHostBuilder& AddAddressableService(app::IAppHostBuilder& builder,
                                            std::optional<AddressableServiceConfig> config,
                                            AddressableServiceConfigure action);
app::IAppHostBuilder& AddAddressableService(app::IAppHostBuilder& builder,
                                            AddressableServiceConfigure action);
app::IAppHostBuilder& AddAddressableService(app::IAppHostBuilder& builder, AddressableServiceConfig config);

}  // namespace AddressableServiceModuleExtensions

// The container's content service, or null while none is registered.
class AddressableService : public app::ServiceNullableSingleton<IAddressableService> {
public:
    // The development controls: looked up once, then kept (also when there were none).
    static const std::shared_ptr<IAddressableServiceDebug>& Debug();
    static void ResetForTests();

private:
    static inline std::shared_ptr<IAddressableServiceDebug> _debug;
    static inline bool _debugResolved = false;
};

}  // namespace wf::content
