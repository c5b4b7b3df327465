#pragma once
// Grants a reward bundle's resources to the hero (a letter's attachment from the mail message screen,
// under the placement "mail_screen"): each resource in the bundle's order into "PlayerStorage", beyond
// the bag's capacity. Equipment, backpacks, wardrobe items and chests of the bundle are not touched.

#include <string>

#include "storage/save/Rewards.h"

namespace wf::mailoffers {

class RewardUtils {
public:
    static constexpr const char* kMailScreenPlacement = "mail_screen";
    // Nothing without a save or without resources in the bundle.
    static void GiveReward(const storage::Rewards& rewards, const std::string& placement);
};

}  // namespace wf::mailoffers
