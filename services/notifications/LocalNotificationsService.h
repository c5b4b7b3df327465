#pragma once
// The process-wide local notifications service over a platform module. It becomes ready once its run
// (the notifications module's host action) has set up the Android module; until then, and for good when
// the run failed, every call does nothing. A child "LocalNotificationsEventsHandler" of the host object
// tells the module when the application pauses and resumes.

#include <memory>

#include "app/host/IAppHost.h"
#include "engine/scene/Component.h"
#include "services/notifications/LocalNotification.h"

namespace wf::services {

class LocalNotificationsService final {
public:
    static constexpr const char* kRunFailedMessage = "Failed to run LocalNotificationsService.\n{0}";
    static constexpr const char* kEventsHandlerName = "LocalNotificationsEventsHandler";

    static LocalNotificationsService& Instance();

    bool IsReady() const { return _isReady; }
    ILocalNotificationsServiceModule* Module() const { return _module.get(); }

    // Makes the Android module and runs it, becomes ready, makes the events handler under the host's
    // object (when there is one), calls OnForeground once and, when the configuration asks, cancels every
    // scheduled notification. A failure is logged; the service then stays not ready. Runs once.
    Task<void> RunAsync(const LocalNotificationsServiceConfig& config, CancellationToken token,
                        app::IAppHost* host = nullptr);

    // The module's answer; NotDetermined without a module.
    LocalNotificationsPermission Permission() const;
    // Forwarded while ready; otherwise nothing (the request then completes at once).
    Task<void> RequestPermissionAsync(CancellationToken token);
    void AddNotification(LocalNotification& notification);
    void RemoveNotification(const LocalNotification& notification);
    void RemoveNotification(int id);
    void RemoveAllNotifications();
    void OpenNotificationSettings();
    // Forwarded whenever there is a module.
    void OnBackground();
    void OnForeground();

    // Tests: back to the state of a fresh process.
    static void ResetForTests();

private:
    LocalNotificationsService() = default;
    Task<void> RunCoreAsync(LocalNotificationsServiceConfig config, CancellationToken token,
                            app::IAppHost* host);

    bool _isReady = false;
    bool _running = false;
    std::shared_ptr<ILocalNotificationsServiceModule> _module;
};

// Hears the application's pause and resume for the service.
class LocalNotificationsEventsHandler final : public Component {
public:
    void OnApplicationPause(bool paused) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace wf::services
