#pragma once
// The records of local notifications and the platform module the service runs over.

#include <optional>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/DateTime.h"

namespace wf::services {

class LocalNotification {
public:
    // Absent: the platform assigns one on sending and it is stored back here.
    std::optional<int> Id;
    // Not used on Android.
    std::string PlatformId;
    std::string Title;
    std::string Text;
    std::optional<int> BadgeNumber;
    // Not used on Android.
    std::string Subtitle;
    DateTime FireTime;
    // Names of icons of the application's resources.
    std::string SmallIconId;
    std::string LargeIconId;
};

struct LocalNotificationsServiceConfig {
    bool RequestPermissionOnStart = true;
    bool RemoveAllNotificationsOnStart = false;
};

enum class LocalNotificationsPermission { NotDetermined = 0, NotRequired = 1, Granted = 2, Denied = 3 };

class ILocalNotificationsServiceModule {
public:
    virtual ~ILocalNotificationsServiceModule() = default;
    virtual LocalNotificationsPermission Permission() const = 0;
    virtual Task<void> RunAsync(const LocalNotificationsServiceConfig& config, CancellationToken token) = 0;
    virtual Task<void> RequestPermissionAsync(CancellationToken token) = 0;
    virtual void OnBackground() = 0;
    virtual void OnForeground() = 0;
    virtual void AddNotification(LocalNotification& notification) = 0;
    virtual void RemoveNotification(const LocalNotification& notification) = 0;
    virtual void RemoveNotification(int id) = 0;
    virtual void RemoveAllNotifications() = 0;
    virtual void OpenNotificationSettings() = 0;
};

}  // namespace wf::services
