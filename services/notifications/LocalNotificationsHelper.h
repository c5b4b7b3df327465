#pragma once
// The game's reminders: the start-up configuration of the notifications service, and on each trip to the
// background the three reminders (gems from the special mines ready, the patrol's quick reward ready
// again, the patrol's full reward ready) replaced. A reminder that would fire at night is dropped.

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "services/notifications/LocalNotification.h"
#include "settings/SettingsEnums.h"
#include "storage/save/ResourcePairs.h"

namespace wf::services {

// What the reminders read of the save's special mines and idle patrol.
// Waits for the save's gem-mine and patrol groups: GameSaveData answers these once they exist.
class ILocalNotificationsSaveSources {
public:
    virtual ~ILocalNotificationsSaveSources() = default;
    virtual bool IsSpecialResourceMineActive(const std::string& storageId) = 0;
    // The mine's container, made when missing.
    virtual storage::ResourceMineContainer& GetResourceMineContainer(const std::string& storageId) = 0;
    virtual int GetAvailablePlace(settings::ResourceType type, const std::string& storageId) = 0;
    virtual bool IsAfkPatrolAvailable() = 0;
    virtual bool IsAfkPatrolStarted() = 0;
    virtual DateTime StartPatrolLocalTime() = 0;
    virtual bool IsQuickEarningCooldownStarted() = 0;
    virtual DateTime AfkPatrolSkippetsSpentLocalTime() = 0;
};

class LocalNotificationsHelper {
public:
    static constexpr int GemsReadyNotificationId = 1000;
    static constexpr int PatrolQuickRewardsReadyNotificationId = 2000;
    static constexpr int PatrolRewardsReadyNotificationId = 3000;
    static constexpr const char* EnterBackgroundPlacement = "enter_background";

    // Asks for the permission and for every pending notification to be removed at start.
    static void Configure(LocalNotificationsServiceConfig& config);
    // The game manager calls it each time the application goes to the background.
    static void OnEnterBackground();
    // True from 23:00 to 08:59.
    static bool IsNightTime(const DateTime& time);

    static void TryAddGemsReadyNotification();
    static void TryAddPatrolQuickRewardsReadyNotification();
    static void TryAddPatrolRewardsReadyNotification();

    // The save's side; without one no reminder is scheduled.
    static void SetSaveSources(std::shared_ptr<ILocalNotificationsSaveSources> sources);
};

}  // namespace wf::services
