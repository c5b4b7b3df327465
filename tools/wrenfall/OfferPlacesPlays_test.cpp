// The plays that show the offers' pieces where a player meets them in the sample world: each runs twice
// on fresh data and must repeat exactly; the lines that show the piece are checked in order.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// The distant island's fisher hut, once paid, leaves a resource chest behind it a second later; the hero
// walks up to it and it opens, spilling the zone's chest sets: the Fish set that always drops, two or
// three, which the hero picks up.
TEST(OfferPlacesPlayTest, TheFisherHutLeavesAResourceChestThatSpillsTheZonesSets) {
    const std::string log = PlayTwice("resource-chest.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: site DistantIsland_46_fisher_hut is paid\n",
                              "s: a resource chest appears (product_unlock_spawn_chest)\n",
                              "s: the resource chest opens\n", "s: a resource chest is picked up\n",
                              "s: the resource chest drops 3 Fish in 3 pickups\n",
                              "s: HUD: the bag button reads 3 / 20\n"}))
        << log;
    EXPECT_EQ(Count(log, "a resource chest appears"), 1u) << log;
    EXPECT_EQ(log.find("a coin chest"), std::string::npos) << "the island's chest is its resource chest\n"
                                                           << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
