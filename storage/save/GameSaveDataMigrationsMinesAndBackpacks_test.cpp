#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonText.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/GameSaveDataMigrationsTestSupport.h"

// The migration steps of the owned things: the old resource mine grades spread over the four mines, and
// the old backpack kinds turned into backpack ids.

namespace wf::storage {
namespace {

using settings::ResourceType;
using testing::GameSaveDataMigrationsTest;

TEST_F(GameSaveDataMigrationsTest, ResourceMinesGradesSpreadOverTheFourMines) {
    const ResourceType types[] = {ResourceType::Crystal, ResourceType::Ruby, ResourceType::Emerald,
                                  ResourceType::Sapphire};
    // grades level -> per type, {production, speed, capacity}
    const std::pair<int, std::vector<std::tuple<int, int, int>>> rows[] = {
        {10, {{3, 3, 3}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {50, {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}, {3, 3, 3}}},
        {2, {{1, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const auto& [grades, expected] : rows) {
        SCOPED_TRACE("grades " + std::to_string(grades));
        // A stale level on a record is reset before the grades are counted.
        auto save = Loaded({{"DataVersion", 16},
                            {"_resourceMinesGradesLevel", grades},
                            {"_specialMineSpeed", {{"_levels", {{"Sapphire", 7}}}}}});
        for (int t = 0; t < 4; ++t) {
            SCOPED_TRACE(t);
            EXPECT_EQ(save->SpecialMineProduction().GetLevelIndex(types[t]), std::get<0>(expected[t]));
            EXPECT_EQ(save->SpecialMineSpeed().GetLevelIndex(types[t]), std::get<1>(expected[t]));
            EXPECT_EQ(save->SpecialMineCapacity().GetLevelIndex(types[t]), std::get<2>(expected[t]));
        }
        EXPECT_EQ(save->ResourceMinesGradesLevel(), -1);
    }
}

TEST_F(GameSaveDataMigrationsTest, OldBackpacksAreCollectedDownTheOldOrder) {
    const struct {
        int type, count, newCount;
        std::vector<std::string> owned;
        std::string active;
    } rows[] = {
        // Kitty is eighth in the old order: the two backpacks before it come along.
        {13, 3, 2, {"bag_default", "bag_kitty", "bag_forester", "bag_kitty_02"}, "bag_kitty"},
        {0, 1, 1, {"bag_default"}, "bag_default"},
        // Unicorn is first: nothing before it.
        {2, 5, 0, {"bag_default", "bag_unicorn"}, "bag_unicorn"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("type " + std::to_string(row.type));
        auto save = Loaded({{"DataVersion", 11},
                            {"_playerCharacterBackpack", row.type},
                            {"_playerBackpackGetSkinCount", row.count},
                            {"_newPlayerBackpackGetSkinCount", row.newCount}});
        EXPECT_EQ(save->GetBackpacksInventory(), row.owned);
        EXPECT_EQ(save->GetActivePlayerBackpack(), row.active);
        EXPECT_TRUE(save->ForceWardrobeOffers());
    }
    // A count of 16 or more gives every old backpack.
    auto all = Loaded(ser::ParseJsonText<nlohmann::json>(
        R"({"DataVersion": 11, "_playerCharacterBackpack": 13, "_playerBackpackGetSkinCount": 16})"));
    EXPECT_EQ(all->GetBackpacksInventory().size(), 17u);
}

TEST_F(GameSaveDataMigrationsTest, BackpackNamesOfTheOldKinds) {
    const std::pair<BackpackType, const char*> rows[] = {
        {BackpackType::Chacker, "bag_checker"},         {BackpackType::Avacado, "bag_avocado"},
        {BackpackType::Kitty_02, "bag_kitty_02"},       {BackpackType::NASA, "bag_nasa"},
        {BackpackType::Default, "bag_default"},         {BackpackType::Count, "bag_default"},
        {static_cast<BackpackType>(99), "bag_default"},
    };
    for (const auto& [type, name] : rows) EXPECT_EQ(GameSaveData::GetNewBackpackName(type), name);
}

}  // namespace
}  // namespace wf::storage
