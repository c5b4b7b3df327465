/*
 * Connects the notifications service to the host's start-up. The AddLocalNotifications overloads
 * wrap what the caller supplied in a shared module and add it to the builder; attaching registers
 * the run action, and that action settles the configuration before starting the service.
 */
#include "services/notifications/LocalNotificationsModule.h"

#include <utility>

#include "app/host/AppHostBuilderExtensions.h"
#include "services/notifications/LocalNotificationsService.h"

namespace wf::services {

LocalNotificationsModule::LocalNotificationsModule(std::optional<LocalNotificationsServiceConfig> config,
                                                   LocalNotificationsConfigure configure)
    : _config(std::move(config)), _configure(std::move(configure)) {}

void LocalNotificationsModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    // The action holds this shared pointer, so the module lives as long as the action does. For a
    // module not owned by a shared_ptr the lock yields null instead of throwing, and the owner
    // must then keep it alive until the action has run.
    std::shared_ptr<LocalNotificationsModule> self = weak_from_this().lock();
    app::AddRunAction(builder, app::AppHostLayer::CommonServices,
                      app::AsyncHostCallable([this, self](app::IAppHost& host, CancellationToken token) {
                          return RunAsync(host, token);
                      }),
                      kRunActionName);
}

Task<void> LocalNotificationsModule::RunAsync(app::IAppHost& host, CancellationToken token) {
    if (!_config) _config.emplace();
    if (_configure) {
        // Moved out and cleared before the call, so a second run does not apply it again, even if
        // the first call throws. It edits the stored configuration, so its changes win over the
        // values given at construction.
        LocalNotificationsConfigure configure = std::move(_configure);
        _configure = nullptr;
        configure(*_config);
    }
    // The host is passed along so that the service can create its events handler under the host's
    // object.
    return LocalNotificationsService::Instance().RunAsync(*_config, token, &host);
}

namespace LocalNotificationsModuleExtensions {

app::IAppHostBuilder& AddLocalNotifications(app::IAppHostBuilder& builder) {
    return builder.AddModule(std::make_shared<LocalNotificationsModule>(std::nullopt, nullptr));
}
app::IAppHostBuilder& AddLocalNotifications(app::IAppHostBuilder& builder,
                                            LocalNotificationsServiceConfig config) {
    return builder.AddModule(std::make_shared<LocalNotificationsModule>(config, nullptr));
}
app::IAppHostBuilder& AddLocalNotifications(app::IAppHostBuilder& builder,
                                            LocalNotificationsConfigure configure) {
    return builder.AddModule(std::make_shared<LocalNotificationsModule>(std::nullopt, std::move(configure)));
}
app::IAppHostBuilder& AddLocalNotifications(app::IAppHostBuilder& builder,
                                            LocalNotificationsServiceConfig config,
                                            LocalNotificationsConfigure configure) {
    // With both given, the configuration supplies the starting values and the action then adjusts
    // them.
    return builder.AddModule(std::make_shared<LocalNotificationsModule>(config, std::move(configure)));
}

}  // namespace LocalNotificationsModuleExtensions

}  // namespace wf::services
