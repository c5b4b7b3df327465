// The plays that show a bought plot on the island: each runs twice on fresh data and must repeat exactly;
// the lines that show the plot are checked in order.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// The sapling plot west of the first tree is bought with two of the first wood; its two saplings stand at
// once and fall to one stroke each, and with both harvested the plot is for sale again. The hero, still on
// it with wood, buys it again; the saplings regrow ten seconds later and the round repeats.
TEST(PlayRunTest, TheSaplingPlotIsForSaleAgainOnceBothItsSaplingsAreHarvested) {
    const std::string log = PlayTwice("regrow-the-plot.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: site Level_1_sapling_plot takes 1 Wood, paid 1 of 2\n",
                              "s: site Level_1_sapling_plot is paid\n", "s: Saplings is built and shown\n",
                              "s: hit Level-2600-Sapling1-0, health 0\n", "s: drop 1 Wood (collect_drop)\n",
                              "s: hit Level-1640-Sapling2-1, health 0\n", "s: drop 1 Wood (collect_drop)\n",
                              "s: site Level_1_sapling_plot is for sale again\n", "s: Saplings is hidden\n",
                              "s: site Level_1_sapling_plot is paid\n", "s: Saplings is built and shown\n",
                              "33.617 s: hit Level-2600-Sapling1-0, health 0\n",
                              "s: site Level_1_sapling_plot is for sale again\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
