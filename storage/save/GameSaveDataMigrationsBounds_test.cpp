#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonText.h"
#include "engine/system/Log.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/GameSaveDataMigrationsTestSupport.h"
#include "storage/service/IDataSerializer.h"
#include "storage/service/Stream.h"

// The migrations over stored values a player's file may hold at their extremes: tutorial ids no mission
// record can carry, experience near the largest int, backpack counts at the smallest one. Each step
// checks what it looks up and keeps its arithmetic in range, and the migrated save can be written again.

namespace wf::storage {
namespace {

using testing::GameSaveDataMigrationsTest;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A new island curve far steeper than the old one, so that the old experience maps past the largest int.
class SteepCurveMigrationTest : public GameSaveDataMigrationsTest {
protected:
    std::string SettingsJson() const override {
        return R"({"_xpSettings": {"_levelProgressDescriptor": [0, 100000]}})";
    }
};

// Written as BSON, which refuses what it cannot hold (a NUL in a key), and read back.
void ExpectWritableAsBson(const GameSaveData& save) {
    BsonDataSerializer bson;
    MemoryWriteStream out;
    ASSERT_NO_THROW(bson.Serialize(out, save));
    MemoryReadStream in(out.Bytes());
    EXPECT_NE(bson.Deserialize<GameSaveData>(in), nullptr);
}

TEST_F(GameSaveDataMigrationsTest, TutorialEntriesNoMissionCanCarryAreDroppedWithALoggedError) {
    // Empty and NUL-holding ids in every tutorial list of a save older than the mission records.
    LogCapture log;
    auto save = Loaded(ser::ParseJsonText<nlohmann::json>(R"({
        "DataVersion": 10,
        "_completedTutorials": ["", "DI_01_Start"],
        "_trackedTutorials": ["", "bad\u0000id"],
        "_tutorialStates": {"": 2, "DI_05_Build": 3},
        "_tutorialAdditionalStates": {"": 1}
    })"));
    EXPECT_EQ(save->Missions().size(), 2u);
    EXPECT_TRUE(save->IsMissionCompleted("DI_01_Start"));
    EXPECT_EQ(save->GetMissionStateValue("DI_05_Build"), 3);
    EXPECT_EQ(save->DataVersion(), 17);
    EXPECT_TRUE(log.Contains("dropped the tutorial entry \"bad\\u0000id\""));
    int dropped = 0;
    for (const std::string& message : log.Messages(LogType::Error))
        dropped += message.find("dropped the tutorial entry") != std::string::npos;
    EXPECT_EQ(dropped, 5);
    ExpectWritableAsBson(*save);
}

TEST_F(SteepCurveMigrationTest, IslandExperienceSaturatesAtTheLargestInt) {
    for (std::int32_t xp : {kMax, kMax - 1000}) {
        auto save = Loaded(
            ser::ParseJsonText<nlohmann::json>(R"({"DataVersion": 5, "_xp": )" + std::to_string(xp) + "}"));
        EXPECT_EQ(save->XP(), kMax) << xp;
    }
    // In range, the step still moves experience onto the new curve: level 1 of the old curve begins at 0.
    auto save = Loaded(ser::ParseJsonText<nlohmann::json>(R"({"DataVersion": 5, "_xp": 50})"));
    EXPECT_EQ(save->XP(), 50);
}

TEST_F(GameSaveDataMigrationsTest, BackpackCountsAtTheSmallestIntCollectOnlyTheCurrentBackpack) {
    auto save = Loaded(ser::ParseJsonText<nlohmann::json>(R"({
        "DataVersion": 5,
        "_playerCharacterBackpack": 13,
        "_playerBackpackGetSkinCount": -2147483648,
        "_newPlayerBackpackGetSkinCount": -2147483648
    })"));
    // The kitty (13) came ninth in the old order; counts below one took nothing earlier than it.
    EXPECT_EQ(save->GetActivePlayerBackpack(), "bag_kitty");
    EXPECT_TRUE(save->IsBackpackOwned("bag_kitty"));
    EXPECT_FALSE(save->IsBackpackOwned("bag_forester"));
    EXPECT_FALSE(save->IsBackpackOwned("bag_unicorn"));
    ExpectWritableAsBson(*save);
}

}  // namespace
}  // namespace wf::storage
