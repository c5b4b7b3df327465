#pragma once
// The game's reminders: the start-up configuration of the notifications service, and on each trip to the
// background the three reminders (gems from the special mines ready, the patrol's quick reward ready
// again, the patrol's full reward ready) replaced. A reminder that would fire at night is dropped.

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "services/notifications/LocalNotification.h"
#include "storage/save/ILocalNotificationsSaveSources.h"

namespace wf::services {

// The save's special mines and idle patrol, as the reminders read them; the save implements it.
using storage::ILocalNotificationsSaveSources;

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

    // Sources read instead of the registered save (tools and tests); null: the registered save again.
    // Without a save no reminder is scheduled.
    static void SetSaveSources(std::shared_ptr<ILocalNotificationsSaveSources> sources);
};

}  // namespace wf::services
