#pragma once
// The storage service as a host module: one run action on the Environment layer, so the save is
// registered and autosaving before any service of a lower layer runs.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/host/IAppHost.h"
#include "storage/service/StorageService.h"

namespace wf::storage {

using StorageServiceConfigure = std::function<void(StorageServiceConfig&)>;

class StorageServiceModule final : public app::IAppHostModule,
                                   public std::enable_shared_from_this<StorageServiceModule> {
public:
    StorageServiceModule(std::optional<StorageServiceConfig> config, StorageServiceConfigure configAction)
        : _config(std::move(config)), _configAction(std::move(configAction)) {}

    // Adds the run action; the action keeps the module alive (when it is owned by a shared_ptr).
    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    // The name the start-up log and the duplicate-module check show, as its actions are named.
    std::string TypeName() const override { return "Cygnet.Storage.StorageServiceModule"; }

    // The run action: makes the configuration when none was given, hands it to the configure action,
    // then runs the service.
    void Run(app::IAppHost& host);

private:
    std::optional<StorageServiceConfig> _config;
    StorageServiceConfigure _configAction;
};

namespace StorageServiceExtensions {

app::IAppHostBuilder& AddStorageService(app::IAppHostBuilder& builder,
                                        std::optional<StorageServiceConfig> config,
                                        StorageServiceConfigure configure);
app::IAppHostBuilder& AddStorageService(app::IAppHostBuilder& builder, StorageServiceConfigure configure);

}  // namespace StorageServiceExtensions

}  // namespace wf::storage
