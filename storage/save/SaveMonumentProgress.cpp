/*
 * Each call locks the weak save for its own duration, picks the member group that owns the data
 * and forwards the arguments unchanged. Nothing is cached, so a change made through one method is
 * seen by the next read, and the save can disappear between two calls. Storage, mission, product,
 * patrol and inventory members each answer for their own part.
 */
#include "storage/save/SaveMonumentProgress.h"

#include <utility>

#include "storage/save/PatrolRecords.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage {

int SaveMonumentProgress::GetResource(const std::string& storageId, settings::ResourceType type) {
    auto save = _save.lock();
    return save ? SaveGroup<SaveStorageMembers>(*save).GetResource(storageId, type) : 0;
}

// Returns nothing, so a caller that has to know whether enough is held asks GetResource first.
void SaveMonumentProgress::RemoveResource(const std::string& storageId, settings::ResourceType type,
                                          int count, const std::string& placement) {
    if (auto save = _save.lock())
        SaveGroup<SaveStorageMembers>(*save).RemoveResource(storageId, type, count, placement);
}

bool SaveMonumentProgress::IsMissionCompleted(const std::string& missionId) const {
    auto save = _save.lock();
    // The && stops at a null save, so the group is not built over one.
    return save && SaveGroup<SaveMissionMembers>(*save).IsMissionCompleted(missionId);
}

void SaveMonumentProgress::PurchaseBlueprintProduct(const std::string& id) {
    if (auto save = _save.lock()) SaveGroup<SaveProductMembers>(*save).PurchaseBlueprintProduct(id);
}

void SaveMonumentProgress::AddUsedFossil(settings::ResourceType type) {
    // Appends without looking for an earlier entry: a type paid twice is listed twice.
    if (auto save = _save.lock()) SaveGroup<SaveMissionMembers>(*save).UsedFossils().push_back(type);
}

int SaveMonumentProgress::GetUpgradeLevel(const std::string& id) {
    auto save = _save.lock();
    // 0 is also the level of a monument not crafted yet, so callers cannot tell that case from a
    // lost save.
    return save ? SaveGroup<SavePatrolMembers>(*save).Monuments().GetUpgradeLevel(id) : 0;
}

void SaveMonumentProgress::Upgrade(const std::string& id) {
    if (auto save = _save.lock()) SaveGroup<SavePatrolMembers>(*save).Monuments().Upgrade(id);
}

void SaveMonumentProgress::TrackMonumentsUpgradeTime(const std::string& id) {
    if (auto save = _save.lock())
        SaveGroup<SavePatrolMembers>(*save).Monuments().TrackMonumentsUpgradeTime(id);
}

std::optional<DateTime> SaveMonumentProgress::GetMonumentLastUpgradeTime(const std::string& id) const {
    auto save = _save.lock();
    if (!save) return std::nullopt;
    return SaveGroup<SavePatrolMembers>(*save).Monuments().GetMonumentLastUpgradeTime(id);
}

std::optional<DateTime> SaveMonumentProgress::GetMonumentUpgradeStartAvailableTime(
    const std::string& id) const {
    auto save = _save.lock();
    if (!save) return std::nullopt;
    return SaveGroup<SavePatrolMembers>(*save).Monuments().GetMonumentUpgradeStartAvailableTime(id);
}

std::map<std::string, DateTime> SaveMonumentProgress::MonumentsLastUpgradeTime() const {
    auto save = _save.lock();
    if (!save) return {};
    // The map is returned by value, so it stays usable after the lock ends and the save is
    // released.
    return SaveGroup<SavePatrolMembers>(*save).Monuments().MonumentsLastUpgradeTime();
}

void SaveMonumentProgress::IncrementProductBoost(const std::string& id) {
    if (auto save = _save.lock()) SaveGroup<SaveInventoryMembers>(*save).IncrementProductBoost(id);
}

}  // namespace wf::storage
