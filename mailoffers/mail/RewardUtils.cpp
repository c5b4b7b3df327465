/*
 * Passes a bundle's resources to the save one pair at a time, so a type listed twice is added
 * twice; HasResources is checked first because the list is dereferenced.
 */
#include "mailoffers/mail/RewardUtils.h"

#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::mailoffers {

void RewardUtils::GiveReward(const storage::Rewards& rewards, const std::string& placement) {
    if (!rewards.HasResources()) return;
    auto save = storage::RegisteredSave();
    if (!save) return;
    auto& storages = storage::SaveGroup<storage::SaveStorageMembers>(*save);
    for (const storage::ResourceIntPair& pair : *rewards.Resources())
        storages.AddResource("PlayerStorage", pair.Type(), pair.Value(), placement, true);
}

}  // namespace wf::mailoffers
