/*
 * Turns the state of the save into up to three scheduled reminders whenever the application goes
 * to the background. Each TryAdd method fetches the save sources afresh, gives up unless
 * CanSchedule passes, works out a fire time, and either hands one of the constant Reminder records
 * to Schedule or leaves its reminder removed. Schedule resolves the texts and passes the finished
 * record to LocalNotificationsService. The methods share no results, so one reminder being skipped
 * does not affect the others. The only state kept here is the override of the save sources.
 */
#include "services/notifications/LocalNotificationsHelper.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

#include "app/save/NimboGameSaveData.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "services/localization/LocalizationService.h"
#include "services/notifications/LocalNotificationsService.h"
#include "settings/AfkPatrolSettings.h"
#include "settings/GameSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "storage/save/BlankText.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveGroups.h"

namespace wf::services {
namespace {

// Holder of the override, returned by reference so that SetSaveSources can assign to it. As a
// function-local static it is built on first use and does not depend on the initialization order
// of other files. The shared pointer keeps the given sources alive until they are replaced.
std::shared_ptr<ILocalNotificationsSaveSources>& SourcesOverride() {
    static std::shared_ptr<ILocalNotificationsSaveSources> sources;
    return sources;
}

// Looked up on each trip to the background: the save in use may have been replaced since the last one
// (a cloud save applied).
std::shared_ptr<ILocalNotificationsSaveSources> Sources() {
    if (SourcesOverride()) return SourcesOverride();
    return storage::RegisteredNotificationSources();
}

// The fixed part of a reminder. The title and text are localization keys, resolved only when the
// reminder is scheduled, while the icons are passed on as they are. The pointers are stored
// without a copy, so they must point to strings that outlive the record, as literals do.
struct Reminder {
    int id;
    const char* titleKey;
    const char* textKey;
    const char* smallIcon;
    const char* largeIcon;
};

constexpr Reminder kGemsReady{LocalNotificationsHelper::GemsReadyNotificationId,
                              "gems_ready_notification_header_key", "gems_ready_notification_body_key",
                              "notification_small_0", "notification_large_0"};
// Both patrol reminders use the same icons but have their own ids, so one can be pending, replaced
// or removed without touching the other.
constexpr Reminder kPatrolQuickRewardsReady{
    LocalNotificationsHelper::PatrolQuickRewardsReadyNotificationId, "patrol_quick_rewards_ready_header_key",
    "patrol_quick_rewards_ready_body_key", "notification_small_1", "notification_large_1"};
constexpr Reminder kPatrolRewardsReady{LocalNotificationsHelper::PatrolRewardsReadyNotificationId,
                                       "patrol_rewards_ready_header_key", "patrol_rewards_ready_body_key",
                                       "notification_small_1", "notification_large_1"};

// The save, the designer settings and the localization service exist and the service is ready.
bool CanSchedule(const std::shared_ptr<ILocalNotificationsSaveSources>& sources) {
    // Callers dereference the sources and GameSettings::Instance() right after this check, so it
    // has to come first. The readiness of the notifications service matters too, since it ignores
    // additions and removals until then.
    return sources && storage::SaveGroup<app::NimboGameSaveData>() && settings::GameSettings::Instance() &&
           LocalizationService::Instance().IsReady() && LocalNotificationsService::Instance().IsReady();
}

// Schedules the reminder under its id, replacing a pending one. A text the tables cannot give is logged
// and nothing is scheduled.
void Schedule(const Reminder& reminder, const DateTime& fireTime) {
    LocalNotification notification;
    // The fixed id makes the platform module send under this number instead of assigning a new
    // one. That is what lets a later trip to the background find the same reminder again.
    notification.Id = reminder.id;
    // Both texts are resolved before anything is sent, so a missing text never leads to a
    // half-filled notification. The exception ends here, and the remaining reminders still get
    // their turn.
    try {
        const LocalizationService& localization = LocalizationService::Instance();
        notification.Title = localization.GetLocalizedString(reminder.titleKey);
        notification.Text = localization.GetLocalizedString(reminder.textKey);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("Local notification ") + std::to_string(reminder.id) +
                        " is not scheduled: " + error.what());
        return;
    }
    notification.FireTime = fireTime;
    notification.SmallIconId = reminder.smallIcon;
    notification.LargeIconId = reminder.largeIcon;
    LocalNotificationsService::Instance().AddNotification(notification);
}

}  // namespace

void LocalNotificationsHelper::Configure(LocalNotificationsServiceConfig& config) {
    config.RequestPermissionOnStart = true;
    // Clears at start what earlier sessions left pending, which is not the default of the
    // configuration. The service does the clearing itself, once it is ready.
    config.RemoveAllNotificationsOnStart = true;
}

void LocalNotificationsHelper::OnEnterBackground() {
    TryAddGemsReadyNotification();
    TryAddPatrolQuickRewardsReadyNotification();
    TryAddPatrolRewardsReadyNotification();
}

bool LocalNotificationsHelper::IsNightTime(const DateTime& time) {
    // The night spans midnight, so the two tests are joined with "or": 22:59 and 09:00 pass as
    // day, 23:00 and 08:59 count as night. The hour is taken as it stands in the given time, with
    // no zone conversion, so the result depends on the clock the caller used.
    return time.Hour() > 22 || time.Hour() < 9;
}

void LocalNotificationsHelper::SetSaveSources(std::shared_ptr<ILocalNotificationsSaveSources> sources) {
    SourcesOverride() = std::move(sources);
}

void LocalNotificationsHelper::TryAddGemsReadyNotification() {
    const std::shared_ptr<ILocalNotificationsSaveSources> sources = Sources();
    if (!CanSchedule(sources)) return;
    ILocalNotificationsSaveSources& save = *sources;
    const settings::GameSettings& settings = *settings::GameSettings::Instance();
    const bool developmentLog = settings.IsDevelopmentBuild();

    // The shortest wait in seconds among the mines that qualify; it stays empty when none does.
    // With remaining times of 150 and 20 the result is 20, so the reminder follows the first mine
    // to finish.
    std::optional<float> wait;
    std::string log;
    for (const settings::ResourceMineDescriptor& mine : settings.SpecialMineFactories()) {
        const std::string& storageId = mine.StorageId();
        if (storage::IsBlank(storageId) || !save.IsSpecialResourceMineActive(storageId)) continue;
        storage::ResourceMineContainer& container = save.GetResourceMineContainer(storageId);
        // Processing comes before the free place and the timer are read, so that both are taken
        // from the container after this update. It is also why the save is held by a non-const
        // reference.
        container.ProcessMineResources(storageId, mine.ResourceType(), EnterBackgroundPlacement);
        // A mine whose storage has no room for even one more unit gives no reason for a reminder.
        if (save.GetAvailablePlace(mine.ResourceType(), storageId) < 1) continue;
        // An interval of 600 and a timer of 450 leave 150. A timer already past its interval would
        // give a negative number; it is raised to 0 and then ignored by the test for a positive
        // wait below.
        const float remaining = std::max(0.0f, container.Interval() - container.Timer());
        if (developmentLog) {
            log += "____________________\n" + storageId +
                   "\ninterval: " + std::to_string(container.Interval()) +
                   "\ntimer: " + std::to_string(container.Timer()) +
                   "\nremaining: " + std::to_string(remaining) + "\n";
        }
        if (remaining > 0.0f && (!wait || remaining < *wait)) wait = remaining;
    }
    if (developmentLog) Debug::Log(log + "gems ready wait: " + (wait ? std::to_string(*wait) : "none"));
    if (!wait) return;

    const DateTime fireTime = DeviceClock::UtcNow().AddSeconds(*wait);
    // Judged by the universal hour, whatever the device's time zone.
    if (IsNightTime(fireTime)) {
        LocalNotificationsService::Instance().RemoveNotification(GemsReadyNotificationId);
    } else {
        Schedule(kGemsReady, fireTime);
    }
}

void LocalNotificationsHelper::TryAddPatrolQuickRewardsReadyNotification() {
    const std::shared_ptr<ILocalNotificationsSaveSources> sources = Sources();
    if (!CanSchedule(sources)) return;
    ILocalNotificationsSaveSources& save = *sources;
    const int cooldownHours =
        settings::GameSettings::Instance()->AFKPatrolSettings().PatrolInstantRewardCooldownTimeInHrs();
    const DateTime fireTime = save.AfkPatrolSkippetsSpentLocalTime().AddHours(cooldownHours);
    // Removed before the conditions are tested, so a reminder from an earlier trip does not stay
    // pending when the patrol is unavailable, no cooldown runs or the new time falls at night.
    // With a cooldown of 8 hours, quick rewards spent at 14:30 give 22:30, which is scheduled;
    // spent at 15:30 they give 23:30, which is dropped.
    LocalNotificationsService::Instance().RemoveNotification(PatrolQuickRewardsReadyNotificationId);
    if (save.IsAfkPatrolAvailable() && save.IsQuickEarningCooldownStarted() && !IsNightTime(fireTime))
        Schedule(kPatrolQuickRewardsReady, fireTime);
}

void LocalNotificationsHelper::TryAddPatrolRewardsReadyNotification() {
    const std::shared_ptr<ILocalNotificationsSaveSources> sources = Sources();
    if (!CanSchedule(sources)) return;
    ILocalNotificationsSaveSources& save = *sources;
    const int maxMinutes = settings::GameSettings::Instance()->AFKPatrolSettings().PatrolMaxTime();
    // The patrol's limit is in minutes, unlike the cooldown above, which is in hours. A start at
    // 08:00 with a limit of 480 gives 16:00; a start at 17:30 gives 01:30 and no reminder.
    const DateTime fireTime = save.StartPatrolLocalTime().AddMinutes(maxMinutes);
    LocalNotificationsService::Instance().RemoveNotification(PatrolRewardsReadyNotificationId);
    if (save.IsAfkPatrolAvailable() && save.IsAfkPatrolStarted() && !IsNightTime(fireTime))
        Schedule(kPatrolRewardsReady, fireTime);
}

}  // namespace wf::services
