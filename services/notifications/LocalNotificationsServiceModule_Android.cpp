/*
 * Translates the service's calls into calls on the platform's NotificationCenter. Every
 * notification goes out on one default channel, which RunAsync registers and which must therefore
 * exist before the first one is added. The module keeps no list of its own; the id stored in the
 * record is the link for cancelling later.
 */
#include "services/notifications/LocalNotificationsServiceModule_Android.h"

#include "platform/notifications/NotificationCenter.h"

namespace wf::services {

using platform::NotificationCenter;

Task<void> LocalNotificationsServiceModule_Android::RunAsync(const LocalNotificationsServiceConfig&,
                                                             CancellationToken) {
    // An existing channel is left as it is, so running again does not register it twice.
    if (!NotificationCenter::GetNotificationChannel(DefaultChannelId)) {
        NotificationCenter::RegisterNotificationChannel(
            {DefaultChannelId, DefaultChannelName, DefaultChannelDescription, DefaultChannelImportance});
    }
    return CompletedTask();
}

void LocalNotificationsServiceModule_Android::AddNotification(LocalNotification& notification) {
    platform::PlatformNotification platformNotification;
    platformNotification.title = notification.Title;
    platformNotification.text = notification.Text;
    // The platform record takes universal time, so callers may hand over local times, as long as
    // the DateTime knows its kind.
    platformNotification.fireTime = notification.FireTime.ToUniversalTime();
    platformNotification.shouldAutoCancel = true;
    // An empty icon name or an absent badge number leaves the platform record's own default in
    // place.
    if (!notification.SmallIconId.empty()) platformNotification.smallIcon = notification.SmallIconId;
    if (!notification.LargeIconId.empty()) platformNotification.largeIcon = notification.LargeIconId;
    if (notification.BadgeNumber) platformNotification.number = *notification.BadgeNumber;
    if (notification.Id) {
        NotificationCenter::SendNotificationWithExplicitID(platformNotification, DefaultChannelId,
                                                           *notification.Id);
    } else {
        // The assigned id is written back into the caller's record; without it RemoveNotification
        // could not tell which notification to cancel.
        notification.Id = NotificationCenter::SendNotification(platformNotification, DefaultChannelId);
    }
}

void LocalNotificationsServiceModule_Android::RemoveNotification(const LocalNotification& notification) {
    // A record without an id was never given one by a send, so there is nothing to cancel.
    if (notification.Id) NotificationCenter::CancelNotification(*notification.Id);
}

void LocalNotificationsServiceModule_Android::RemoveNotification(int id) {
    NotificationCenter::CancelNotification(id);
}

void LocalNotificationsServiceModule_Android::RemoveAllNotifications() {
    NotificationCenter::CancelAllNotifications();
}

void LocalNotificationsServiceModule_Android::OpenNotificationSettings() {
    NotificationCenter::OpenNotificationSettings();
}

}  // namespace wf::services
