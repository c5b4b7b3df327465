/*
 * Declares the module that carries a configuration from the application's set-up code to the
 * notifications service. The configuration can come as values, as an action that edits them, as
 * both or as neither, and it is settled only when the host runs the module. Application code
 * normally goes through the AddLocalNotifications functions, which create the module in the shared
 * ownership it expects.
 */
#pragma once
// Local notifications as a host module: one run action on CommonServices that applies the configure
// action to the configuration once and runs the service.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/host/IAppHost.h"
#include "services/notifications/LocalNotification.h"

namespace wf::services {

using LocalNotificationsConfigure = std::function<void(LocalNotificationsServiceConfig&)>;

class LocalNotificationsModule final : public app::IAppHostModule,
                                       public std::enable_shared_from_this<LocalNotificationsModule> {
public:
    static constexpr const char* kRunActionName =
        "Nimbo.LocalNotifications.LocalNotificationsModule.RunAsync";

    LocalNotificationsModule(std::optional<LocalNotificationsServiceConfig> config,
                             LocalNotificationsConfigure configure);

    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    std::string TypeName() const override { return "Nimbo.LocalNotifications.LocalNotificationsModule"; }

    // Called by the registered action; the returned task is the service's own.
    Task<void> RunAsync(app::IAppHost& host, CancellationToken token);

private:
    // May be empty until the run, which then fills in the defaults of
    // LocalNotificationsServiceConfig.
    std::optional<LocalNotificationsServiceConfig> _config;
    // May be null. It is emptied by the first run that uses it.
    LocalNotificationsConfigure _configure;
};

namespace LocalNotificationsModuleExtensions {

// Each overload returns what the builder's AddModule returns, so calls can be chained.
app::IAppHostBuilder& AddLocalNotifications(app::IAppHostBuilder& builder);
app::IAppHostBuilder& AddLocalNotifications(app::IAppHostBuilder& builder,
                                            LocalNotificationsServiceConfig config);
app::IAppHostBuilder& AddLocalNotifications(app::IAppHostBuilder& builder,
                                            LocalNotificationsConfigure configure);
app::IAppHostBuilder& AddLocalNotifications(app::IAppHostBuilder& builder,
                                            LocalNotificationsServiceConfig config,
                                            LocalNotificationsConfigure configure);

}  // namespace LocalNotificationsModuleExtensions

}  // namespace wf::services
