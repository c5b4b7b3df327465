/*
 * Keeps the single service instance and guards the way to the platform module. RunAsync lets one
 * run through at a time; RunCoreAsync creates the module, waits for it and then opens the gate by
 * setting _isReady. Requests about notifications pass only through that gate, while the permission
 * query and the pause and resume calls need just a module.
 */
#include "services/notifications/LocalNotificationsService.h"

#include <exception>

#include "app/host/AppHostObject.h"
#include "app/core/Logging.h"
#include "engine/core/Format.h"
#include "engine/system/Log.h"
#include "services/notifications/LocalNotificationsServiceModule_Android.h"

namespace wf::services {
namespace {

std::unique_ptr<LocalNotificationsService>& Slot() {
    static std::unique_ptr<LocalNotificationsService> instance;
    return instance;
}

}  // namespace

LocalNotificationsService& LocalNotificationsService::Instance() {
    auto& slot = Slot();
    // Built with new because the constructor is private and out of reach of std::make_unique.
    if (!slot) slot.reset(new LocalNotificationsService());
    return *slot;
}

void LocalNotificationsService::ResetForTests() {
    // Destroys the instance, so references obtained earlier from Instance() must not be used
    // afterwards. The next call builds a new one.
    Slot().reset();
}

Task<void> LocalNotificationsService::RunAsync(const LocalNotificationsServiceConfig& config,
                                               CancellationToken token, app::IAppHost* host) {
    // A call made while another run is in progress gets a completed task at once, so completion
    // alone does not mean the service is ready; ask IsReady() for that.
    if (_isReady || _running) return CompletedTask();
    _running = true;
    return RunCoreAsync(config, token, host);
}

// The configuration is taken by value because the coroutine reads it again after the wait, when
// the caller's object may be gone.
Task<void> LocalNotificationsService::RunCoreAsync(LocalNotificationsServiceConfig config,
                                                   CancellationToken token, app::IAppHost* host) {
    std::exception_ptr failure;
    try {
        _module = std::make_shared<LocalNotificationsServiceModule_Android>();
        auto run = _module->RunAsync(config, token);
        co_await run;
        // Set before the steps below because RemoveAllNotifications does nothing while the service
        // is not ready.
        _isReady = true;
        if (host && host->HostObject()) {
            app::AppHostObjectExtensions::CreateChild<LocalNotificationsEventsHandler>(*host->HostObject(),
                                                                                       kEventsHandlerName);
        }
        // The events handler reports only later changes, so the module gets its first foreground
        // call from here.
        OnForeground();
        if (config.RemoveAllNotificationsOnStart) RemoveAllNotifications();
    } catch (...) {
        failure = std::current_exception();
    }
    _running = false;
    if (failure) {
        // Needed because a failure after the wait, such as in creating the handler, arrives with
        // the flag already true.
        _isReady = false;
        Debug::LogError(Format(kRunFailedMessage, app::ExceptionText(failure)));
    }
}

LocalNotificationsPermission LocalNotificationsService::Permission() const {
    return _module ? _module->Permission() : LocalNotificationsPermission::NotDetermined;
}

Task<void> LocalNotificationsService::RequestPermissionAsync(CancellationToken token) {
    if (!_isReady) return CompletedTask();
    return _module->RequestPermissionAsync(token);
}

void LocalNotificationsService::AddNotification(LocalNotification& notification) {
    // Readiness is set only after the module exists, so this flag also covers the null check here
    // and in the methods below. While not ready, a notification without an id stays without one.
    if (_isReady) _module->AddNotification(notification);
}

void LocalNotificationsService::RemoveNotification(const LocalNotification& notification) {
    if (_isReady) _module->RemoveNotification(notification);
}

void LocalNotificationsService::RemoveNotification(int id) {
    if (_isReady) _module->RemoveNotification(id);
}

void LocalNotificationsService::RemoveAllNotifications() {
    if (_isReady) _module->RemoveAllNotifications();
}

void LocalNotificationsService::OpenNotificationSettings() {
    if (_isReady) _module->OpenNotificationSettings();
}

void LocalNotificationsService::OnBackground() {
    if (_module) _module->OnBackground();
}

void LocalNotificationsService::OnForeground() {
    if (_module) _module->OnForeground();
}

void LocalNotificationsEventsHandler::OnApplicationPause(bool paused) {
    if (paused) {
        // The instance is looked up on each event, so the handler holds no pointer to a service
        // that may have been replaced.
        LocalNotificationsService::Instance().OnBackground();
    } else {
        LocalNotificationsService::Instance().OnForeground();
    }
}

}  // namespace wf::services
