#pragma once
// What the game's reminders (services/notifications) read of the save's special mines and idle patrol.
// The save implements it (GameSaveDataNotificationSources.cpp); it lives beside the save because the
// notifications sit above the save's layer.

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {

class ResourceMineContainer;

class ILocalNotificationsSaveSources {
public:
    virtual ~ILocalNotificationsSaveSources() = default;
    virtual bool IsSpecialResourceMineActive(const std::string& storageId) = 0;
    // The mine's container, made when missing.
    virtual ResourceMineContainer& GetResourceMineContainer(const std::string& storageId) = 0;
    virtual int GetAvailablePlace(settings::ResourceType type, const std::string& storageId) = 0;
    virtual bool IsAfkPatrolAvailable() = 0;
    virtual bool IsAfkPatrolStarted() = 0;
    virtual DateTime StartPatrolLocalTime() = 0;
    virtual bool IsQuickEarningCooldownStarted() = 0;
    virtual DateTime AfkPatrolSkippetsSpentLocalTime() = 0;
};

// The registered save (GameSaveData::Instance()) as the reminders' sources, sharing its ownership; null
// while there is none.
std::shared_ptr<ILocalNotificationsSaveSources> RegisteredNotificationSources();

}  // namespace wf::storage
