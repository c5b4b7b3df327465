#pragma once
// A headless stand-in of Android's notification centre. There is no device, so the centre keeps the
// channels it was given and the notifications that are scheduled, as the platform would across launches:
// in "notifications.json" in the persistent data folder (rewritten on every change, read on first use for
// that folder; a first file that holds only channels is written when the application quits). The program
// and its tests read what is scheduled. Main thread only.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace wf::platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    // The platform's importance levels; 3 is its default.
    int importance = 3;
    bool operator==(const NotificationChannel&) const = default;
};

// What the game hands the centre.
struct PlatformNotification {
    std::string title;
    std::string text;
    // Universal time.
    DateTime fireTime;
    bool shouldAutoCancel = false;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> number;
    bool operator==(const PlatformNotification&) const = default;
};

struct ScheduledNotification {
    int id = 0;
    std::string channel;
    PlatformNotification notification;
};

class NotificationCenter {
public:
    static constexpr const char* StateFileName = "notifications.json";
    // The first id the centre hands out for a notification sent without one.
    static constexpr int FirstAssignedId = 1;

    static std::optional<NotificationChannel> GetNotificationChannel(const std::string& id);
    // Registers or replaces the channel with that id.
    static void RegisterNotificationChannel(const NotificationChannel& channel);
    static std::vector<NotificationChannel> Channels();

    // Schedules the notification on the channel under a new id, which it returns.
    static int SendNotification(const PlatformNotification& notification, const std::string& channel);
    // Schedules it under the given id, replacing a pending notification with that id.
    static void SendNotificationWithExplicitID(const PlatformNotification& notification,
                                               const std::string& channel, int id);
    static void CancelNotification(int id);
    static void CancelAllNotifications();
    static void OpenNotificationSettings();
    static int NotificationSettingsOpened();

    // The pending notifications by id.
    static std::map<int, ScheduledNotification> Scheduled();
    static std::optional<ScheduledNotification> Find(int id);

    // Tests: forgets everything in memory (the file stays, and a first file left for the quit is not
    // written) and reads the folder's file again on next use.
    static void Reset();
};

}  // namespace wf::platform
