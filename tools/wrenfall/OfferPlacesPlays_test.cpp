// The plays that show the offers' features where a player meets them in the sample world: each runs twice
// on fresh data and must repeat exactly; the lines that show the feature are checked in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    EXPECT_TRUE(InOrder(
        log, {"s: site DistantIsland_46_fisher_hut is paid\n",
              "s: a resource chest appears (product_unlock_spawn_chest)\n", "s: the resource chest opens\n",
              "s: a resource chest is picked up\n", "s: the resource chest drops 3 Fish in 3 pickups\n",
              "s: HUD: the bag button reads 3 / 20\n"}))
        << log;
    EXPECT_EQ(Count(log, "a resource chest appears"), 1u) << log;
    EXPECT_EQ(log.find("a coin chest"), std::string::npos) << "the island's chest is its resource chest\n"
                                                           << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// After the store's packs, the wardrobe puts its pink outfit bundle on offer as it opens: its offer button
// shows the bundle's name and time left and opens the bundle screen, whose card lists the pink dress and
// the gems and shows the dressed princess (wearing the bundle's dress, not the player's) before its card
// first poses it; in the store's Special section the outfit card shows among the special products, its
// princess in the card pose.
TEST(OfferPlacesPlayTest, TheWardrobesPinkOutfitOfferShowsItsDressedPrincessOnTheBundleCards) {
    const std::string log = PlayTwiceAfter({"store-packs.json"}, "wardrobe-outfit-offer.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: wardrobe opens\n",
         "s: wardrobe: the PinkOutfitPack offer button shows \"Pink outfit\", 2 days left\n",
         "s: the bundle screen opens (source \"iap_timer_offer_button\"): fashionpackpink \"Pink outfit "
         "bundle\" "
         "(outfit dress_pink, Gold 50) lines \"\", \"50\" ends in 2 days $3.99\n",
         "s: the bundle card fashionpackpink shows the 3D icon PinkOutfitPack (Princess, Dresser), its "
         "character "
         "wears dress_pink, not posed yet\n",
         "s: the bundle screen closes: nothing bought\n", "s: wardrobe closes\n",
         "s: the store's special section shows VIP, the no-ads pack, the pass \"Battle pass: season 1\" "
         "(Season 1, "
         "6 days 23 hours), fashionpackpink \"Pink outfit bundle\" (outfit dress_pink, Gold 50) lines \"\", "
         "\"50\" ends in 2 days $3.99, the special offers",
         "s: the bundle card fashionpackpink shows the 3D icon PinkOutfitPack (Princess, Dresser), its "
         "character "
         "wears dress_pink and stands in its Pose pose (trigger Pose)\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
