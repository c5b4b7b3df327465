/*
 * Runs real monument descriptors against a populated save through the view, then checks the
 * outcome in the save's own member groups, so a view that only remembered its changes would fail.
 * The fixture reprices one upgrade before each test. The tests cover spending and recording,
 * mission locks with fossil drops, and a view that outlives its save.
 */
#include "storage/save/SaveMonumentProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/Serialization.h"
#include "settings/MonumentSettings.h"
#include "storage/save/PopulatedSaveTestSupport.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::storage {
namespace {

using settings::ResourceType;
constexpr const char* Player = "PlayerStorage";

// The sample world's monuments, the timber monument's upgrade paid in stone: money is the registered
// save's currency, and this save is not registered.
constexpr const char* StonePricedUpgrade = R"({"_upgradePrice": {"_type": "Stone", "_count": 15},
    "_requiredFossils": {"_price": [{"_type": "FossilTool1", "_count": 5}]}})";

class SaveMonumentProgressTest : public testing::PopulatedSaveTest {
protected:
    // The base set-up has to come first, because the loop below already reads Settings().
    void SetUp() override {
        PopulatedSaveTest::SetUp();
        // The whole monument list is written out again and handed to Configure, with a single
        // upgrade changed in it.
        nlohmann::json monuments = nlohmann::json::array();
        for (const settings::MonumentDescriptor& monument : Settings().MonumentDescriptors())
            monuments.push_back(ser::ToJson(monument));
        // Both positions matter: monument 1 must be the timber one, and its upgrade 1 is the step
        // from level 1 to level 2. Reordering the sample world would put the stone price on
        // something else.
        monuments[1]["_upgrades"][1] = nlohmann::json::parse(StonePricedUpgrade);
        Configure(
            nlohmann::json{{"_monumentSettings", {{"_monumentDescriptors", monuments}}}}.dump().c_str());
    }
    const settings::MonumentDescriptor& Timber() const {
        return *Settings().GetMonumentDescriptor(std::string_view("monument_timber"));
    }
    // Reads the save directly and not through the view, so the expected amounts do not depend on
    // the code under test.
    int Held(ResourceType type) const { return testing::Storage(*_save).GetResource(Player, type); }
    void Give(ResourceType type, int count) const {
        testing::Storage(*_save).AddResource(Player, type, count, "test", true);
    }
};

// The timber monument: a blueprint of 3 fossils and 200 wood, then one upgrade of 5 fossils and 15 stone.
// Crafting and upgrading through the save's view spend and record in the save itself.
TEST_F(SaveMonumentProgressTest, CraftAndUpgradeSpendAndRecordInTheSave) {
    SaveMonumentProgress progress(_save);
    const settings::MonumentDescriptor& timber = Timber();
    // The list is compared with its state before the craft, so fossils the populated save already
    // lists do not matter.
    const std::vector<ResourceType> usedBefore = testing::Missions(*_save).UsedFossils();

    EXPECT_TRUE(timber.IsMonumentAvailable(progress)) << "no mission lock";
    EXPECT_EQ(progress.GetUpgradeLevel("monument_timber"), 0);
    EXPECT_FALSE(timber.TryCraftBlueprint(progress, nullptr, nullptr)) << "no fossils held";
    EXPECT_FALSE(testing::Products(*_save).IsProductBlueprintPurchased("monument_timber"));

    // Exactly the 3 fossils of the price are given, so the craft must leave 0. Wood is given with
    // 50 to spare and counted afterwards, which keeps the check right whatever the save held
    // before.
    Give(ResourceType::FossilTool1, 3);
    Give(ResourceType::Wood, 250);
    const int wood = Held(ResourceType::Wood);
    ASSERT_TRUE(timber.TryCraftBlueprint(progress, nullptr, nullptr));
    EXPECT_TRUE(testing::Products(*_save).IsProductBlueprintPurchased("monument_timber"));
    EXPECT_EQ(testing::Patrols(*_save).Monuments().GetUpgradeLevel("monument_timber"), 1);
    EXPECT_EQ(Held(ResourceType::Wood), wood - 200);
    EXPECT_EQ(Held(ResourceType::FossilTool1), 0);
    std::vector<ResourceType> used = usedBefore;
    used.push_back(ResourceType::FossilTool1);  // one entry per fossil kind paid
    EXPECT_EQ(testing::Missions(*_save).UsedFossils(), used);

    Give(ResourceType::FossilTool1, 5);
    const int stone = Held(ResourceType::Stone);
    // No stone is given here: the 15 must come from the populated save. The assertion stops the
    // test at this cause and not at a puzzling failed upgrade.
    ASSERT_GE(stone, 15);
    ASSERT_TRUE(timber.TryUpgrade(progress, nullptr, "test", nullptr));
    EXPECT_EQ(testing::Patrols(*_save).Monuments().GetUpgradeLevel("monument_timber"), 2);
    EXPECT_EQ(Held(ResourceType::Stone), stone - 15);
    EXPECT_EQ(Held(ResourceType::FossilTool1), 0);
    // The boost index reads 1 while the monument's level reads 2, so the two must not be compared
    // as equals.
    EXPECT_EQ(testing::Inventory(*_save).GetBoostProductLevelIndex("monument_timber"), 1);
    EXPECT_TRUE(progress.GetMonumentLastUpgradeTime("monument_timber").has_value());
    EXPECT_TRUE(progress.MonumentsLastUpgradeTime().contains("monument_timber"));
    EXPECT_TRUE(progress.MonumentsLastUpgradeTime().contains("monument_1")) << "the populated save's own";
    // Level 2 is the last one, so a further upgrade is refused.
    EXPECT_TRUE(timber.IsMaxLevel(progress));
    EXPECT_FALSE(timber.TryUpgrade(progress, nullptr, "test", nullptr));
}

// The sword monument waits for a mission; the view asks the save's missions, and the fossil drop over
// the installed view follows them.
TEST_F(SaveMonumentProgressTest, AvailabilityAndDropsFollowTheSavesMissions) {
    const settings::MonumentDescriptor& sword =
        *Settings().GetMonumentDescriptor(std::string_view("monument_sword_in_stone"));
    SaveMonumentProgress progress(_save);
    // Completed in the save after the view was made: the view must pick up the change without
    // being rebuilt.
    testing::Missions(*_save).SetMissionCompleted(sword.MissionLock());
    EXPECT_TRUE(sword.IsMonumentAvailable(progress));
    EXPECT_TRUE(progress.IsMissionCompleted(sword.MissionLock()));
    EXPECT_FALSE(progress.IsMissionCompleted("no_such_mission"));

    // Has to be checked before SetMonumentProgress below, since it covers the state with no view
    // installed.
    EXPECT_EQ(Settings().GetAvailableFossilForDrop(), ResourceType::None) << "no progress installed";
    Settings().SetMonumentProgress(std::make_shared<SaveMonumentProgress>(_save));
    const std::vector<ResourceType> fossils{ResourceType::FossilDagger1, ResourceType::FossilDagger2,
                                            ResourceType::FossilTool1};
    // Draws may differ, so each one is checked for membership in the allowed set and not against
    // one value.
    for (int draw = 0; draw < 20; ++draw) {
        const ResourceType fossil = Settings().GetAvailableFossilForDrop();
        EXPECT_NE(std::find(fossils.begin(), fossils.end(), fossil), fossils.end())
            << static_cast<int>(fossil);
    }
    // Takes the view out again, so the settings do not keep this test's view after it ends.
    Settings().SetMonumentProgress(nullptr);
}

// A view whose save is gone reads a player without progress, so nothing can be crafted.
TEST_F(SaveMonumentProgressTest, AViewOfAGoneSaveReadsAPlayerWithoutProgress) {
    // A save of its own, since the test must drop the last owner and the fixture keeps holding
    // _save.
    auto save = testing::NewGameSave();
    SaveMonumentProgress progress(save);
    testing::Storage(*save).AddResource(Player, ResourceType::Wood, 10, "test", true);
    // Shows that the view works first; otherwise the 0 after the reset would prove nothing.
    EXPECT_EQ(progress.GetResource(Player, ResourceType::Wood), 10);
    save.reset();
    EXPECT_EQ(progress.GetResource(Player, ResourceType::Wood), 0);
    EXPECT_EQ(progress.GetUpgradeLevel("monument_timber"), 0);
    EXPECT_FALSE(progress.IsMissionCompleted("any"));
    EXPECT_FALSE(progress.GetMonumentLastUpgradeTime("monument_timber").has_value());
    EXPECT_TRUE(progress.MonumentsLastUpgradeTime().empty());
    EXPECT_FALSE(Timber().TryCraftBlueprint(progress, nullptr, nullptr));
}

}  // namespace
}  // namespace wf::storage
