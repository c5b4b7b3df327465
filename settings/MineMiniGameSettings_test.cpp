/*
 * Checks the mine mini-game settings: their defaults, the lookups by kind and name, and the
 * repetition of the last depth rewards. Most tests start from kMine, and some lay a second JSON
 * text over it to change one value. The remote configuration test takes the same text through
 * GameSettingsData, so it also covers how a partial section is merged.
 */
#include "settings/MineMiniGameSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/GameSettingsData.h"

namespace wf::settings {
namespace {

using MineMiniGame::CellType;
using MineMiniGame::SpecialContentType;

// Stone has two health entries, and the first decides. The four distances differ, so a distance
// tells which reward a lookup picked.
constexpr const char* kMine = R"({
    "_cellHealthValues": [{"_type": "Stone", "_count": 2}, {"_type": "Rock", "_count": 4},
                          {"_type": "Stone", "_count": 9}],
    "_cellResourceGroups": [{"_name": "common", "_resources": [
        {"_type": "Stone", "_weight": 3, "_countMin": 2, "_countMax": 5}]}],
    "_specialContentChests": [{"_type": "AncientChest", "_chestId": "royal_chest",
                               "_unlockPrice": {"_type": "Gold", "_count": 25}, "_unlockByVideo": true}],
    "_toolExchangeRates": [{"_toolType": "MineMiniGameToolPickaxe", "_exchangeRates": [
        {"_isByReward": true, "_receivedResourceCount": 10},
        {"_receivedResourceCount": 50, "_price": {"Type": "Gold", "Value": 20}}]}],
    "_deprecatedChunks": ["Mine_Old_1"],
    "_distanceRewards": [{"_distance": 10}, {"_distance": 20}, {"_distance": 30}, {"_distance": 40}],
    "_cellResourceGroupPlacementSettings": {"_groups": [{"_name": "common", "_minCount": 3, "_maxCount": 6}],
                                            "_maxNumberPerRow": 2}
})";

// Keys missing from the extra text keep their values from kMine, so a test can change the loop
// alone and still have the four rewards.
MineMiniGameSettings Mine(const std::string& extra = "") {
    MineMiniGameSettings mine;
    ser::FromJsonText(kMine, mine);
    if (!extra.empty()) ser::FromJsonText(extra, mine);
    return mine;
}

// The distance of the reward the index gives, or -1 for none.
int DistanceAt(const MineMiniGameSettings& mine, int index) {
    const MineMiniGameDistanceReward* reward = mine.GetDistanceReward(index);
    return reward ? reward->Distance() : -1;
}

TEST(MineMiniGameSettings, ConstructorDefaults) {
    const MineMiniGameSettings mine;
    EXPECT_TRUE(mine.MineMiniGameEnabled());
    EXPECT_EQ(mine.PickaxeToolCountLimit(), 100);
    EXPECT_EQ(mine.PickaxeToolMineTimeInMinutes(), 3);
    EXPECT_EQ(mine.DistanceRewardLoop(), 1);
    EXPECT_EQ(mine.MaxResourceIconCountInRewardVfx(), 5);
    EXPECT_EQ(mine.CellResourceGroupPlacementSettings().MaxNumberPerRow(), 100);
    EXPECT_EQ(mine.CellResourceGroupPlacementSettings().MaxNumberPerColumn(), 100);
    EXPECT_EQ(mine.GetDistanceReward(0), nullptr) << "no rewards";
}

TEST(MineMiniGameSettings, DistanceRewardsLoopOverTheLastEntries) {
    struct Case {
        int loop;
        std::vector<int> indices;
        std::vector<int> distances;
    };
    // The list has 4 rewards, so indices 0 to 3 name their own entry and the loop matters from 4
    // on. With a loop of 2, index 5 gives position 2 + 1 % 2 = 3, which is distance 40.
    const Case cases[] = {
        {1, {0, 3, 4, 10}, {10, 40, 40, 40}},
        {2, {2, 3, 4, 5, 6, 7}, {30, 40, 30, 40, 30, 40}},
        {3, {4, 5, 6, 7}, {20, 30, 40, 20}},
        {4, {4, 5, 8}, {10, 20, 10}},
    };
    for (const Case& c : cases) {
        const MineMiniGameSettings mine = Mine(R"({"_distanceRewardLoop": )" + std::to_string(c.loop) + "}");
        std::vector<int> distances;
        for (int index : c.indices) distances.push_back(DistanceAt(mine, index));
        EXPECT_EQ(distances, c.distances) << "loop " << c.loop;
    }
}

TEST(MineMiniGameSettings, ARemoteLoopThatNamesNoRewardNeverDividesByZero) {
    struct Case {
        int loop;
        int distanceAt5;
    };
    // Taken as the nearest loop that exists: 1 below the list, the whole list above it.
    for (const Case& c : {Case{0, 40}, Case{-3, 40}, Case{9, 20}}) {
        GameSettingsData settings;
        app::RemoteConfigUtils::ApplyRemoteConfig(settings,
                                                  std::string(R"({"_mineMiniGameSettings": )") + kMine + "}");
        // This second configuration carries the loop alone. The rewards of the first one have to
        // survive it, or the lookups below would find an empty list.
        app::RemoteConfigUtils::ApplyRemoteConfig(
            settings,
            R"({"_mineMiniGameSettings": {"_distanceRewardLoop": )" + std::to_string(c.loop) + "}}");
        const MineMiniGameSettings& mine = settings.GetMineMiniGameSettings();
        // The stored value stays as it was sent; GetDistanceReward corrects it anew at each lookup
        // that runs past the list.
        ASSERT_EQ(mine.DistanceRewardLoop(), c.loop);
        // Must exist before the lookup that logs, and the count is checked right after that single
        // lookup.
        LogCapture capture;
        EXPECT_EQ(DistanceAt(mine, 5), c.distanceAt5) << c.loop;
        EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);
        EXPECT_EQ(DistanceAt(mine, 2), 30) << "inside the list the loop is not read";
    }
}

TEST(MineMiniGameSettings, LookupsByKind) {
    const MineMiniGameSettings mine = Mine();
    struct HealthCase {
        CellType type;
        int health;
    };
    // Ground and None have no entry and give 0, which a caller cannot tell from an entry with a
    // count of 0.
    for (const HealthCase& c : {HealthCase{CellType::Stone, 2}, HealthCase{CellType::Rock, 4},
                                HealthCase{CellType::Ground, 0}, HealthCase{CellType::None, 0}})
        EXPECT_EQ(mine.GetCellHealth(c.type), c.health) << ser::NameOrNumber(c.type);

    ASSERT_NE(mine.GetCellResourceGroup("common"), nullptr);
    EXPECT_EQ(mine.GetCellResourceGroup("common")->Resources().at(0).CountMax(), 5);
    EXPECT_EQ(mine.GetCellResourceGroup("Common"), nullptr) << "names are case-sensitive";

    const SpecialContentChest* ancient = mine.GetSpecialContentChest(SpecialContentType::AncientChest);
    ASSERT_NE(ancient, nullptr);
    EXPECT_EQ(ancient->ChestId(), "royal_chest");
    EXPECT_EQ(ancient->UnlockPrice(), ResourceSet(ResourceType::Gold, 25));
    EXPECT_TRUE(ancient->UnlockByVideo());
    EXPECT_EQ(mine.GetSpecialContentChest(SpecialContentType::Chest), nullptr);

    // The offers keep the order of the JSON, which the indices below rely on. The price is a pair
    // read from the keys "Type" and "Value", unlike the "_type" and "_count" of a ResourceSet.
    const auto* rates = mine.GetToolExhcangeRates(ResourceType::MineMiniGameToolPickaxe);
    ASSERT_NE(rates, nullptr);
    ASSERT_EQ(rates->size(), 2u);
    EXPECT_TRUE((*rates)[0].IsByReward());
    EXPECT_EQ((*rates)[1].Price(), storage::ResourceIntPair(ResourceType::Gold, 20));
    EXPECT_EQ(mine.GetToolExhcangeRates(ResourceType::MineMiniGameToolDrill), nullptr);

    EXPECT_TRUE(mine.IsDeprecatedChunk("Mine_Old_1"));
    EXPECT_FALSE(mine.IsDeprecatedChunk("Mine_Start_1"));
    EXPECT_TRUE(mine.IsDeprecatedChunk(TextAsset{"Mine_Old_1", "{}"})) << "an asset counts by its name";
    // The deprecated name stands in the second field here, and that field is not compared.
    EXPECT_FALSE(mine.IsDeprecatedChunk(TextAsset{"Mine_New", "Mine_Old_1"}));

    // The row limit comes from kMine, while the column limit is left out of the nested object and
    // keeps its default of 100.
    EXPECT_EQ(mine.CellResourceGroupPlacementSettings().MaxNumberPerRow(), 2);
    EXPECT_EQ(mine.CellResourceGroupPlacementSettings().MaxNumberPerColumn(), 100);
    EXPECT_EQ(mine.CellResourceGroupPlacementSettings().Groups().at(0).MaxCount(), 6);
}

}  // namespace
}  // namespace wf::settings
