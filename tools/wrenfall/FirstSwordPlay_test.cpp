// The first weapon of a new save: laid at the hero's feet as the level starts, found, worn through the hero
// screen's hints and shown in the hero's hand; the fight after it strikes as hard as the designer's first
// attack level means. The lumberjack's axe dug up later is worn in the artifact slot.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

TEST(PlayRunTest, ANewHeroFindsWearsAndShowsTheFirstSwordAndStrikesWithIt) {
    const std::string log = PlayTwice("first-sword.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"Camp: the hero takes up arms: health 100, strikes of 7 within 1.5 m every 1 s with bare hands\n",
         "s: an equipment pick-up wooden_sword_new lies at (0.00, 0.00)\n",
         "s: the hero collects wooden_sword_new (Common, level 1) from \"unlock_inventory\"\n",
         "s: the tapping hand points at HeroButton\n",
         "s: hero screen opens\n",
         "s: hero screen: worn: nothing; empty: Helmet, Armor, Cape, Weapon, Shield, Artifact\n",
         "s: hero screen: the summary reads attack 7, health 100\n",
         "s: the tapping hand points at InventoryItemCard\n",
         "s: item info opens for wooden_sword_new (Common, level 1)",
         "s: the tapping hand points at ItemInfoActionButton\n",
         "s: the hero wears wooden_sword_new as Weapon\n",
         "s: the hero's model shows wooden_sword_new as Weapon\n",
         "s: the Sword in the hero's hand flashes 1 trail\n",
         "s: hero screen: the summary reads attack 12, health 100; a counter flies \"+5\" over attack\n",
         "s: hero screen closes\n",
         "s: PlayerCharacter hits Goblin, health 24\n",
         "s: PlayerCharacter hits Goblin, health 12\n",
         "s: PlayerCharacter hits Goblin, health 0\n",
         "s: Goblin is defeated\n",
         "s: the hero collects lumberjack_axe (Common, level 1) from \"collect_drop\"\n",
         "s: the hero wears lumberjack_axe as Artifact\n",
         "s: hero screen: worn: Weapon wooden_sword_new (Common, level 1), Artifact lumberjack_axe (Common, "
         "level 1); empty: Helmet, Armor, Cape, Shield\n",
         "  equipment: wooden_sword_new (Common, level 1, worn as Weapon), lumberjack_axe (Common, level 1, "
         "worn as Artifact)\n"}))
        << log;
    // One sword: the hero holding it is given none again.
    EXPECT_EQ(log.find("pick-up wooden_sword_new", log.find("pick-up wooden_sword_new") + 1),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace wf::tools
