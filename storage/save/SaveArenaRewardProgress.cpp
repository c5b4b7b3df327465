/*
 * Each call locks the weak pointer only for its own duration and forwards to the save's arena
 * group, so the fallback is decided anew per call and the view never keeps the save alive.
 */
#include "storage/save/SaveArenaRewardProgress.h"

#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::storage {

settings::ResourceType SaveArenaRewardProgress::GetNextSphereDrop() {
    auto save = _save.lock();
    return save ? SaveGroup<SaveArenaMembers>(*save).GetNextSphereDrop() : settings::ResourceType::None;
}

bool SaveArenaRewardProgress::IsBonusLootCollected() const {
    auto save = _save.lock();
    return !save || SaveGroup<SaveArenaMembers>(*save).IsBonusLootCollected();
}

void SaveArenaRewardProgress::SetBonusLootCollected() {
    if (auto save = _save.lock()) SaveGroup<SaveArenaMembers>(*save).SetIsBonusLootCollected(true);
}

}  // namespace wf::storage
