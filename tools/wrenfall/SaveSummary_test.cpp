#include "tools/wrenfall/SaveSummary.h"

#include <gtest/gtest.h>

#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::tools {
namespace {

// The summary reads the save's own records: a bought building with its site's paid storage, another
// storage with something in it, an empty one left out, and only the completed missions named.
TEST(SaveSummaryTest, SaysWhatTheSaveHoldsBuildingsWithWhatTheyWerePaid) {
    storage::testing::FreshSave save;
    storage::testing::ReadSaveJsonText(R"({
        "_currentLocation": "DistantIsland_46_Fishing",
        "_purchasedProducts": ["Woodshed"],
        "_resourceStorages": {
            "PlayerStorage": {"r": {"Wood": 2}, "rl": 20},
            "Woodshed": {"r": {"Wood": 4}},
            "Storehouse": {"r": {"Stone": 3}},
            "Empty": {"r": {}}},
        "_missions": {"Level_1_mission_1": {"c": true, "tr": true}, "Level_1_mission_2": {"c": false, "tr": true}}
    })",
                                       save);
    const std::vector<std::string> lines = DescribeWhatThePlayerHas(save);
    ASSERT_EQ(lines.size(), 5u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("on the island \"DistantIsland_46_Fishing\""), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "  the bag: Wood 2 (20 places)");
    EXPECT_EQ(lines[2], "  buildings: Woodshed (paid Wood 4)");
    EXPECT_EQ(lines[3], "  stored in Storehouse: Stone 3");
    EXPECT_EQ(lines[4], "  missions done: 1 (Level_1_mission_1)");
}

// A farm plot's bought planting purchase holds the plot's price even when the plot started planted with
// nothing paid: it is told as a plot planted, not as a building paid; a plot not planted is not told.
TEST(SaveSummaryTest, AFarmPlotBoughtIsToldPlantedApartFromTheBuildings) {
    storage::testing::FreshSave save;
    storage::testing::ReadSaveJsonText(R"({
        "_purchasedProducts": ["FarmPlot", "Woodshed"],
        "_resourceStorages": {"FarmPlot": {"r": {"Wood": 2}}, "Woodshed": {"r": {"Wood": 4}}}
    })",
                                       save);
    const std::vector<std::string> lines = DescribeWhatThePlayerHas(save, {"FarmPlot", "NorthPlot"});
    ASSERT_GE(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[2], "  buildings: Woodshed (paid Wood 4); farm plots planted: FarmPlot");
    const std::vector<std::string> onlyPlots = DescribeWhatThePlayerHas(save, {"FarmPlot", "Woodshed"});
    EXPECT_EQ(onlyPlots[2], "  buildings: none; farm plots planted: FarmPlot, Woodshed");
}

}  // namespace
}  // namespace wf::tools
