/*
 * Grants rewards through RewardUtils under the mail screen placement and reads the amounts back
 * from the save's "PlayerStorage". Both grants run on the same save, so the second expectation
 * builds on the 25 Wood the first one left.
 */
#include "mailoffers/mail/RewardUtils.h"

#include <gtest/gtest.h>

#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::mailoffers {
namespace {

using settings::ResourceType;

class RewardUtilsTest : public storage::testing::RegisteredSaveTest {};

TEST_F(RewardUtilsTest, TheMailScreenGrantsEveryResourceBeyondTheBagAndNothingElse) {
    auto& storages = SaveOf<storage::SaveStorageMembers>();
    storages.SetResourcesLimit("PlayerStorage", 10);
    // Money is compared with this reading, so its starting amount doesn't matter; Wood is compared
    // with 25 outright, so it has to start at 0.
    const int money = storages.GetResource("PlayerStorage", ResourceType::Money);
    storage::Rewards rewards(
        std::vector<storage::ResourceIntPair>{{ResourceType::Wood, 25}, {ResourceType::Money, 7}},
        std::nullopt, std::vector<std::string>{"backpack2"}, std::nullopt, std::nullopt);
    RewardUtils::GiveReward(rewards, RewardUtils::kMailScreenPlacement);
    EXPECT_EQ(storages.GetResource("PlayerStorage", ResourceType::Wood), 25) << "beyond the capacity of 10";
    EXPECT_EQ(storages.GetResource("PlayerStorage", ResourceType::Money), money + 7);

    // The string list stays but the resources are none, so Wood must still be 25.
    storage::Rewards none(std::nullopt, std::nullopt, std::vector<std::string>{"backpack2"}, std::nullopt,
                          std::nullopt);
    RewardUtils::GiveReward(none, RewardUtils::kMailScreenPlacement);
    EXPECT_EQ(storages.GetResource("PlayerStorage", ResourceType::Wood), 25);
}

}  // namespace
}  // namespace wf::mailoffers
