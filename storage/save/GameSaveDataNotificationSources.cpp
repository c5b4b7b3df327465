// The save as the reminders' sources: its special mines (farm group), storages and idle patrol.

#include "storage/save/GameSaveData.h"
#include "storage/save/PatrolRecords.h"

namespace wf::storage {

// The base class is named explicitly because an unqualified call would resolve to this same method
// and recurse without end. The two methods below do it for the same reason.
bool GameSaveData::IsSpecialResourceMineActive(const std::string& storageId) {
    return SaveFarmMembers::IsSpecialResourceMineActive(storageId);
}

ResourceMineContainer& GameSaveData::GetResourceMineContainer(const std::string& storageId) {
    return SaveFarmMembers::GetResourceMineContainer(storageId);
}

int GameSaveData::GetAvailablePlace(settings::ResourceType type, const std::string& storageId) {
    return SaveStorageMembers::GetAvailablePlace(type, storageId);
}

// The patrol answers come from the record that AfkPatrol() returns, so nothing is cached here.
bool GameSaveData::IsAfkPatrolAvailable() {
    return AfkPatrol().IsAfkPatrolAvailable();
}

bool GameSaveData::IsAfkPatrolStarted() {
    return AfkPatrol().IsAfkPatrolStarted();
}

DateTime GameSaveData::StartPatrolLocalTime() {
    return AfkPatrol().StartPatrolLocalTime();
}

bool GameSaveData::IsQuickEarningCooldownStarted() {
    return AfkPatrol().IsQuickEarningCooldownStarted();
}

DateTime GameSaveData::AfkPatrolSkippetsSpentLocalTime() {
    return AfkPatrol().AfkPatrolSkippetsSpentLocalTime();
}

// Null when the registered save is missing or of another type. The result shares ownership, so a
// caller that keeps it holds on to the old save after another is registered.
std::shared_ptr<ILocalNotificationsSaveSources> RegisteredNotificationSources() {
    return GameSaveData::Instance();
}

}  // namespace wf::storage
