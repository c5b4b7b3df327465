#include "session/gameplay/IGameplaySources.h"

#include "settings/GameSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::session {

settings::IUpgradeDescriptor* GameplaySaveSources::GetUpgradeDescriptor(settings::UpgradeType upgradeType,
                                                                        std::string_view id) {
    settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings ? &settings->GetUpgradeDescriptor(upgradeType, id) : nullptr;
}

float GameplaySaveSources::ApplyBoostStats(StatType stat, float value, float decrement) {
    // The worn equipment's and the bought products' boosts of the stat.
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    return inventory ? inventory->ApplyBoostStats(stat, value, decrement) : value - decrement;
}

EventConnection GameplaySaveSources::SubscribeBoostRecalculationEvent(StatType stat,
                                                                      std::function<void()> callback) {
    std::shared_ptr<storage::SaveInventoryMembers> inventory =
        storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory || stat == StatType::None) return {};
    const SubscriptionId id = inventory->SubscribeBoostRecalculationEvent(stat, std::move(callback));
    std::weak_ptr<storage::SaveInventoryMembers> owner = inventory;
    return EventConnection(owner, [owner, stat, id] {
        if (auto live = owner.lock()) live->UnsubscribeBoostRecalculationEvent(stat, id);
    });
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
    if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>()) {
        inventory->RecalculateProductBonus();
        inventory->RecalculateInventoryBonus();
    }
    if (auto store = storage::SaveGroup<storage::SaveStoreMembers>())
        store->RecalculateStoreScreenRewardStep();
}

void GameplaySaveSources::ValidateAfterInitialize() {
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!save) return;
    // ValidateSpecialResourceMines and ValidateQuests: the save has no special mines nor quest checks yet.
    save->RecalculateStorageResources("PlayerStorage");
}

}  // namespace wf::session
