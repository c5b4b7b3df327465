#include "storage/save/SaveArenaRewardProgress.h"

#include <gtest/gtest.h>

#include <vector>

#include "settings/ArenaSettings.h"
#include "storage/save/ManadedRandomContainer.h"
#include "storage/save/PopulatedSaveTestSupport.h"
#include "storage/save/SaveArenaMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::storage {
namespace {

using settings::ResourceType;

// Sphere drops: uncommon orbs by weight, a rare one guaranteed every third draw; the bonus loot: wood
// always, one lucky gold entry.
constexpr const char* ArenaJson = R"({"_arenaSettings": {
    "_defaultArenaReward": {"_sphereCount": {"Min": 3, "Max": 3}, "_dustCount": {"Min": 0, "Max": 0},
                            "_runeCount": {"Min": 0, "Max": 0}},
    "_sphereDropData": [{"weight": 1, "period": 0, "range": 0, "resourceType": "OrbUncommon"},
                        {"weight": 0, "period": 3, "range": 0, "resourceType": "OrbRare"}],
    "_bonusLootSetup": {"_resources": [{"_resource": "Wood", "_count": {"Min": 1, "Max": 1}}],
                        "_resourcesQueue": [{"_resource": "Gold", "_count": {"Min": 1, "Max": 1},
                                             "_chance": 0}]}}})";

class SaveArenaRewardProgressTest : public testing::PopulatedSaveTest {
protected:
    void SetUp() override {
        PopulatedSaveTest::SetUp();
        Configure(ArenaJson);
        ManadedRandomContainer::SetRandomSource([] { return 0.5f; });
        Settings().SetArenaRewardProgress(std::make_shared<SaveArenaRewardProgress>(_save));
    }
    void TearDown() override {
        Settings().SetArenaRewardProgress(nullptr);
        ManadedRandomContainer::SetRandomSource(nullptr);
        PopulatedSaveTest::TearDown();
    }
};

// The arena reward over the installed view draws its spheres with the save's managed draw, whose counters
// live in the save and carry over from one reward to the next.
TEST_F(SaveArenaRewardProgressTest, SpheresComeFromTheSavesManagedDraw) {
    testing::Arena(*_save).SphereDropContainer() = {};
    std::vector<ResourceType> spheres;
    for (int reward = 0; reward < 2; ++reward) {
        const settings::ArenaReward drawn = Settings().GetArenaReward(0, 0);
        spheres.insert(spheres.end(), drawn.Spheres().begin(), drawn.Spheres().end());
    }
    EXPECT_EQ(spheres, (std::vector<ResourceType>{ResourceType::OrbUncommon, ResourceType::OrbUncommon,
                                                  ResourceType::OrbRare, ResourceType::OrbUncommon,
                                                  ResourceType::OrbUncommon, ResourceType::OrbRare}));
}

// The first bonus loot ever puts the first lucky entry in front and the save remembers it; later loot
// draws the lucky entries by chance (0 here).
TEST_F(SaveArenaRewardProgressTest, TheFirstBonusLootIsRememberedInTheSave) {
    testing::Arena(*_save).SetIsBonusLootCollected(false);
    SaveArenaRewardProgress progress(_save);
    const settings::LootSetup& loot = Settings().BonusLootSetup();
    const std::vector<settings::LootData> first = loot.GetLootData(&progress);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Resource(), ResourceType::Gold);
    EXPECT_TRUE(testing::Arena(*_save).IsBonusLootCollected());
    const std::vector<settings::LootData> later = loot.GetLootData(&progress);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].Resource(), ResourceType::Wood);
}

// Once the save is gone no sphere can be drawn through it and the first bonus loot counts as given.
TEST_F(SaveArenaRewardProgressTest, AViewOfAGoneSaveDrawsNothing) {
    auto save = testing::NewGameSave();
    SaveArenaRewardProgress progress(save);
    EXPECT_FALSE(progress.IsBonusLootCollected());
    save.reset();
    EXPECT_EQ(progress.GetNextSphereDrop(), ResourceType::None);
    EXPECT_TRUE(progress.IsBonusLootCollected());
    const settings::ArenaReward reward = Settings().GetArenaReward(0, 0, &progress);
    EXPECT_TRUE(reward.Spheres().empty()) << "no None spheres";
}

}  // namespace
}  // namespace wf::storage
