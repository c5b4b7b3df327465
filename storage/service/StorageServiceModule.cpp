/*
 * Plugs the storage service into the host's start-up. AddStorageService wraps the configuration
 * and the configure action in a module, attaching the module adds a run action to the builder, and
 * that action prepares the configuration and starts the StorageService singleton.
 */
#include "storage/service/StorageServiceModule.h"

#include <stdexcept>

#include "app/host/AppHostBuilderExtensions.h"

namespace wf::storage {

void StorageServiceModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    // The builder lets go of its modules when it builds the host; the action must keep this one.
    std::shared_ptr<StorageServiceModule> self = weak_from_this().lock();
    // For a module that no shared_ptr owns, lock() leaves self null where shared_from_this() would
    // throw; the owner must then keep the module alive until the action has run.
    app::AddRunAction(builder, app::AppHostLayer::Environment,
                      app::SyncHostCallable([this, self](app::IAppHost& host) { Run(host); }),
                      "Cygnet.Storage.StorageServiceModule.Run");
}

void StorageServiceModule::Run(app::IAppHost& host) {
    if (!_config) _config.emplace();
    // Called before the service is started, so providers registered here are in place for the
    // first autosave.
    if (_configAction) _configAction(*_config);
    auto* hostObject = host.HostObject();
    if (!hostObject)
        throw std::logic_error("The application host has no host object to attach the storage service to.");
    StorageService::Instance().Run(*_config, *hostObject);
}

namespace StorageServiceExtensions {

app::IAppHostBuilder& AddStorageService(app::IAppHostBuilder& builder,
                                        std::optional<StorageServiceConfig> config,
                                        StorageServiceConfigure configure) {
    return builder.AddModule(std::make_shared<StorageServiceModule>(std::move(config), std::move(configure)));
}

app::IAppHostBuilder& AddStorageService(app::IAppHostBuilder& builder, StorageServiceConfigure configure) {
    return AddStorageService(builder, std::nullopt, std::move(configure));
}

}  // namespace StorageServiceExtensions

}  // namespace wf::storage
