#include "session/gameplay/IGameplaySources.h"

#include "settings/GameSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::session {

settings::IUpgradeDescriptor* GameplaySaveSources::GetUpgradeDescriptor(settings::UpgradeType upgradeType,
                                                                        std::string_view id) {
    settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings ? &settings->GetUpgradeDescriptor(upgradeType, id) : nullptr;
}

float GameplaySaveSources::ApplyBoostStats(StatType /*stat*/, float value, float decrement) {
    // The save keeps no inventory or product boost tables yet: no bonus and no multiplier to add.
    return value - decrement;
}

EventConnection GameplaySaveSources::SubscribeBoostRecalculationEvent(StatType /*stat*/,
                                                                      std::function<void()> /*callback*/) {
    // The save raises no boost-recalculation events yet (no boost tables to recalculate).
    return {};
}

EventConnection GameplaySaveSources::SubscribeDedicatedUpgradeLevel(
    const std::string& /*id*/, settings::UpgradeType /*type*/, std::function<void(std::int32_t)> callback) {
    if (!storage::SaveGroup<storage::SaveCoreMembers>()) return {};
    // The save keeps no dedicated upgrade levels yet: every record reads as a new one, at level index 0.
    callback(0);
    return {};
}

int GameplaySaveSources::PlayerXPLevel() {
    auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    return save ? save->PlayerXPLevel() : 1;
}

storage::XPUpdateEvent* GameplaySaveSources::PlayerXPUpdated() {
    auto save = storage::SaveGroup<storage::SaveExperienceMembers>();
    return save ? &save->PlayerXPUpdated : nullptr;
}

float GameplaySaveSources::GetHealthIncrement(int /*levelIndex*/) {
    // The settings have no player level boost set yet: no health per level.
    return 0.f;
}

float GameplaySaveSources::GetDamageIncrement(int /*levelIndex*/) {
    // The settings have no player level boost set yet: no damage per level.
    return 0.f;
}

void GameplaySaveSources::RecalculateBoosts() {
    // RecalculateProductBonus, RecalculateInventoryBonus and RecalculateStoreScreenRewardStep: the save has
    // no product or inventory boost tables nor store reward step yet.
}

void GameplaySaveSources::ValidateAfterInitialize() {
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!save) return;
    // ValidateSpecialResourceMines and ValidateQuests: the save has no special mines nor quest checks yet.
    save->RecalculateStorageResources("PlayerStorage");
}

}  // namespace wf::session
