/*
 * Wires the content service into the application host and gives static access to its development
 * controls. A module registers two actions on the host builder: configuring creates and binds the
 * service, and running starts it with the same configuration. Configuring therefore has to come
 * first. The facade at the end looks up the debug interface in the host's container and remembers
 * the answer.
 */
#include "content/service/AddressableService.h"

#include "app/core/NimboGameSettings.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/ServiceContainer.h"
#include "content/service/AddressableServiceScreenManager.h"
#include "content/service/CommonAddressableService.h"
#include "content/service/CommonAddressableService_Dev.h"

namespace wf::content {

void AddressableServiceModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    // The actions capture this shared pointer, so the module lives as long as they do. For a
    // module not owned by a shared pointer, lock gives null where shared_from_this would throw.
    std::shared_ptr<AddressableServiceModule> self = weak_from_this().lock();
    app::AddConfigureAction(builder, app::AppHostLayer::CommonServices,
                            app::SyncHostCallable([this, self](app::IAppHost& host) { Configure(host); }),
                            "Cygnet.Addressables.AddressableServiceModule.Configure");
    app::AddRunAction(builder, app::AppHostLayer::CommonServices,
                      app::AsyncHostCallable([this, self](app::IAppHost& host, CancellationToken token) {
                          return RunAsync(host, std::move(token));
                      }),
                      "Cygnet.Addressables.AddressableServiceModule.Run");
}

void AddressableServiceModule::Configure(app::IAppHost& host) {
    // The configure callback edits the stored configuration in place, so one must exist first;
    // values passed in at construction are kept as its starting point.
    if (!_config) _config.emplace();
    if (_configAction) _configAction(*_config);
    auto& container = host.ServiceContainer();
    std::shared_ptr<CommonAddressableService> service;
    const auto* settings = app::NimboGameSettings<>::Instance();
    // Without settings the runtime variant is chosen.
    if (settings && settings->IsDevelopmentBuild()) {
        // The concrete type is kept for the registration, which binds the debug interface as well;
        // the base pointer serves the shared Configure call below.
        auto dev = std::make_shared<CommonAddressableService_Dev>();
        service = dev;
        app::CreateService<CommonAddressableService_Dev>(container, dev)
            .ExclusivelyBindTo<IAddressableService>()
            .ExclusivelyBindTo<IAddressableServiceDebug>()
            .AsSingleton();
    } else {
        service = std::make_shared<CommonAddressableService_Runtime>();
        app::CreateService<CommonAddressableService>(container, service)
            .ExclusivelyBindTo<IAddressableService>()
            .AsSingleton();
    }
    service->Configure(*_config);
    app::CreateService<AddressableServiceScreenManager>(container,
                                                        std::make_shared<AddressableServiceScreenManager>())
        .ExclusivelyBindTo<app::IUIScreenManager>()
        .AsSingleton();
}

Task<void> AddressableServiceModule::RunAsync(app::IAppHost& host, CancellationToken token) {
    auto service = app::GetRequiredService<IAddressableService>(host.ServiceContainer());
    auto common = std::dynamic_pointer_cast<CommonAddressableService>(service);
    if (!common) co_return;  // another implementation runs itself
    // Reads the configuration that Configure filled; before that call the optional may be empty.
    auto run = common->RunAsync(*_config, std::move(token));
    co_await run;
}

namespace AddressableServiceModuleExtensions {

app::IAppHostBuilder& AddAddressableService(app::IAppHostBuilder& builder,
                                            std::optional<AddressableServiceConfig> config,
                                            AddressableServiceConfigure action) {
    return builder.AddModule(
        std::make_shared<AddressableServiceModule>(std::move(config), std::move(action)));
}

app::IAppHostBuilder& AddAddressableService(app::IAppHostBuilder& builder,
                                            AddressableServiceConfigure action) {
    // No configuration is given, so Configure starts from a default one before the action runs.
    return AddAddressableService(builder, std::nullopt, std::move(action));
}

app::IAppHostBuilder& AddAddressableService(app::IAppHostBuilder& builder, AddressableServiceConfig config) {
    // The null action is skipped in Configure, and the configuration is used as passed.
    return AddAddressableService(builder, std::move(config), nullptr);
}

}  // namespace AddressableServiceModuleExtensions

const std::shared_ptr<IAddressableServiceDebug>& AddressableService::Debug() {
    // A separate flag is needed because null is a valid answer, as when the runtime variant binds
    // no debug interface. A service registered after the first call is not seen until the reset.
    if (!_debugResolved) {
        _debug = app::GetService<IAddressableServiceDebug>(app::AppHost::ServiceContainer());
        _debugResolved = true;
    }
    return _debug;
}

void AddressableService::ResetForTests() {
    ServiceNullableSingleton<IAddressableService>::ResetForTests();
    _debug.reset();
    // Clearing the flag makes the next Debug call search the container again.
    _debugResolved = false;
}

}  // namespace wf::content
