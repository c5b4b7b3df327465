// The plays that show the creatures a player meets off the main roads: each runs twice on fresh data and
// must repeat exactly; the lines that show the creature are checked in order.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/TestSupport.h"
#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// In the cave's south-east yard the archer tower shoots the hero as soon as he stands within its sight,
// every two seconds, each arrow taking the tower's 4 health points; struck down by the sword it drops its
// loot, and nothing shoots after it fell.
TEST(PlayRunTest, TheCaveTowerShootsTheHeroUntilHisSwordBringsItDown) {
    const std::string log = PlayTwice("tower-yard.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: step 12 (release at 18.9 s)\n", "s: ArcherTower shoots Arrow_OrcsTower from (24.81, -8.35)\n",
         "s: ArcherTower hits PlayerCharacter, health 95\n",
         "s: ArcherTower shoots Arrow_OrcsTower from (24.81, -8.35)\n",
         "s: ArcherTower hits PlayerCharacter, health 90\n",
         "s: PlayerCharacter hits ArcherTower, health 34\n",
         "s: PlayerCharacter hits ArcherTower, health 0\n", "s: loot 3 Money (enemy_building_kill_drop)\n",
         "s: ArcherTower is defeated\n"}));
    // The tower holds its fire until the hero is within its sight.
    EXPECT_GT(log.find("ArcherTower shoots"), log.find("s: step 12 (release at 18.9 s)")) << log;
    const std::size_t fell = log.find("s: ArcherTower is defeated");
    EXPECT_EQ(log.find("ArcherTower shoots", fell), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The skeleton archer keeps the cave's far south-west corner, out of sight of the way through the cave. When
// the hero comes within its sight it lays its aim strip on the ground through each wind-up and then
// shoots; struck, it runs off, and brought down it hands over the red portal stone it carried, which goes
// straight into the bag.
TEST(PlayRunTest, TheCaveArcherAimsShootsAndGivesUpTheRedPortalStone) {
    const std::string log = PlayTwice("cave-archer.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: SkeletonArcher comes out at (-10.00, -9.00)\n", "s: step 11 (stick (-1, 0) at 14.166 s)\n",
              "s: SkeletonArcher aims: its aim strip shows on the ground\n",
              "s: SkeletonArcher shoots Arrow from (-9.38, -9.06)\n",
              "s: SkeletonArcher hits PlayerCharacter, health 94.8\n",
              "s: SkeletonArcher aims: its aim strip shows on the ground\n",
              "s: SkeletonArcher shoots Arrow from (-9.38, -9.06)\n",
              "s: PlayerCharacter hits SkeletonArcher, health 30.2\n",
              "s: PlayerCharacter hits SkeletonArcher, health 0\n", "s: SkeletonArcher is defeated\n",
              "Play: the bag holds PortalStoneRed 1 of 20 places\n"}));
    // Every shot is warned of: each shot follows a strip shown since the shot before it.
    std::size_t from = 0, shots = 0;
    for (std::size_t shot = log.find("SkeletonArcher shoots", from); shot != std::string::npos;
         shot = log.find("SkeletonArcher shoots", from)) {
        const std::size_t strip = log.rfind("SkeletonArcher aims: its aim strip shows", shot);
        EXPECT_TRUE(strip != std::string::npos && strip >= from) << log;
        from = shot + 1;
        ++shots;
    }
    EXPECT_GE(shots, 3u) << log;
    // It stays where it stands until the hero comes by: the way through the cave is out of its sight.
    EXPECT_GT(log.find("SkeletonArcher shoots"), log.find("s: step 11 (stick (-1, 0) at 14.166 s)")) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The evil mage keeps the cave's north-west corner. A hero within its sight sees its star of six aim strips
// on the ground for half a second, then three volleys of six magic bolts a second apart, the bolts that
// pass near him bending toward him. It chants as it lays each star. It heals 2 health a second, so each of
// his 0.9 s blows of 12 takes only 10.2 off; his sword brings it down all the same.
TEST(PlayRunTest, TheCaveMageLaysItsStarOfAimStripsAndFiresThreeVolleysACycle) {
    const std::string log = PlayTwice("cave-mage.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: EvilMage comes out at (-10.00, 8.00)\n", "s: step 11 (stick (-1, 0) at 13.966 s)\n",
         "s: EvilMage aims: 6 aim strips show on the ground\n",
         "s: EvilMage shoots 6 Magic from (-9.40, 8.00)\n", "s: EvilMage hits PlayerCharacter, health 96\n",
         "s: EvilMage shoots 6 Magic from (-9.40, 8.00)\n", "s: EvilMage shoots 6 Magic from (-9.40, 8.00)\n",
         "s: EvilMage aims: 6 aim strips show on the ground\n",
         "s: PlayerCharacter hits EvilMage, health 0\n", "s: EvilMage is defeated\n"}));
    // A cycle is the strips, then three volleys a second apart.
    auto timeOf = [&log](std::size_t at) {
        return std::strtod(log.c_str() + log.rfind("Play ", at) + 5, nullptr);
    };
    const std::size_t strips = log.find("s: EvilMage aims: 6 aim strips");
    ASSERT_NE(strips, std::string::npos) << log;
    std::size_t volley = strips;
    double previous = timeOf(strips);
    for (const double gap : {0.5, 1.0, 1.0}) {
        volley = log.find("s: EvilMage shoots 6 Magic", volley + 1);
        ASSERT_NE(volley, std::string::npos) << log;
        EXPECT_NEAR(timeOf(volley) - previous, gap, 0.02) << log;
        previous = timeOf(volley);
    }
    std::vector<double> left;
    const std::string blow = "s: PlayerCharacter hits EvilMage, health ";
    for (std::size_t at = log.find(blow); at != std::string::npos; at = log.find(blow, at + 1))
        left.push_back(std::strtod(log.c_str() + at + blow.size(), nullptr));
    ASSERT_GE(left.size(), 3u) << log;
    for (std::size_t i = 1; i + 1 < left.size(); ++i) EXPECT_NEAR(left[i - 1] - left[i], 10.2, 0.05) << log;
    EXPECT_EQ(left.back(), 0) << log;
    EXPECT_EQ(log.find("EvilMage shoots", log.find("s: EvilMage is defeated")), std::string::npos) << log;
    // Its chant sounds with every star, in the frame the strips show.
    const std::string chant = "s: EvilMage winds up its attack: MageChant sounds\n";
    std::size_t chants = 0;
    for (std::size_t at = log.find("s: EvilMage aims: 6 aim strips"); at != std::string::npos;
         at = log.find("s: EvilMage aims: 6 aim strips", at + 1), ++chants) {
        const std::size_t heard = log.find(chant, at);
        ASSERT_NE(heard, std::string::npos) << log;
        EXPECT_DOUBLE_EQ(timeOf(heard), timeOf(at)) << log;
    }
    EXPECT_GE(chants, 2u) << log;
    EXPECT_EQ(log.find("s: EvilMage strikes:"), std::string::npos) << "its blows are its bolts\n" << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The bomber keeps the cave's north-east corner and lobs its grenades where the hero stands: the grenade
// lies there and bursts 1.2 s later, hurting him only if he is still within its blast; one he steps away
// from bursts harmlessly. With the hero at its side it strikes instead of throwing, its strike line warning
// of the blow; brought down, it drops its loot.
TEST(PlayRunTest, TheCaveBomberLobsGrenadesThatBurstWhereTheHeroStood) {
    const std::string log = PlayTwice("cave-bomber.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: Bomber comes out at (26.00, 8.00)\n", "s: Bomber throws GrenadeBomber at (20.00, 9.50)\n",
         "s: Bomber hits PlayerCharacter, health 91\n", "s: Bomber throws GrenadeBomber at (20.00, 9.50)\n",
         "s: step 13 (stick (-1, 0) at 21.766 s)\n", "s: Bomber throws GrenadeBomber at (23.97, 7.26)\n",
         "s: PlayerCharacter hits Bomber, health 0\n", "s: Bomber is defeated\n",
         "s: loot 7 Money (enemy_kill_drop)\n"}));
    auto timeOf = [&log](std::size_t at) {
        return std::strtod(log.c_str() + log.rfind("Play ", at) + 5, nullptr);
    };
    // The first grenade bursts on the hero after its fuse; the second finds him gone.
    const std::size_t first = log.find("s: Bomber throws GrenadeBomber");
    const std::size_t hit = log.find("s: Bomber hits PlayerCharacter", first);
    ASSERT_NE(hit, std::string::npos) << log;
    EXPECT_NEAR(timeOf(hit) - timeOf(first), 1.2, 0.05) << log;
    const std::size_t second = log.find("s: Bomber throws GrenadeBomber", first + 1);
    const std::size_t third = log.find("s: Bomber throws GrenadeBomber", second + 1);
    ASSERT_NE(third, std::string::npos) << log;
    EXPECT_EQ(log.substr(second, third - second).find("Bomber hits PlayerCharacter"), std::string::npos)
        << log;
    // Once the hero stands within its reach it strikes instead, with no grenade thrown, and the strip it lays
    // ahead of itself warns of the blow through the 0.4 s wind-up.
    const std::size_t close = log.find("s: PlayerCharacter hits Bomber, health 10\n");
    const std::size_t strike = log.find("s: Bomber hits PlayerCharacter, health 76\n", close);
    ASSERT_NE(strike, std::string::npos) << log;
    EXPECT_EQ(log.substr(close, strike - close).find("Bomber throws"), std::string::npos) << log;
    const std::size_t warned = log.find("s: Bomber aims: its aim strip shows on the ground\n", close);
    ASSERT_LT(warned, strike) << log;
    EXPECT_NEAR(timeOf(strike) - timeOf(warned), 0.4, 0.03) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The portal grove is a shared place: AI players walk in at its north-west gate or its south-west exit
// every few seconds, no more than three at a time, and walk out again. In its south-west corner two
// demonstrators show the settings' demonstration abilities at their training dummies, 5 s after they take
// their places and every 6 s after: one shoots the blood arrows, the other calls down a rain of arrows
// around itself, some of which strike its dummy.
TEST(PlayRunTest, AIPlayersVisitTheGroveAndTheDemonstratorsCastTheirAbilitiesAtTheDummies) {
    const std::string log = PlayTwice("grove-visitors.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: an AI player walks in at (-21.00, 20.00) on a way of 4 points\n",
                      "s: an AI player takes its place at (-17.00, -18.00) to show BloodArrows\n",
                      "s: an AI player takes its place at (-12.00, -21.00) to show ArrowRain\n",
                      "s: BloodArrows shoots BloodArrow from (-17.00, -17.50)\n",
                      "s: an AI player casts BloodArrows\n", "s: an AI player casts ArrowRain\n",
                      "s: BloodArrows hits DemoDummy, health ", "s: ArrowRain hits RainDummy, health ",
                      "s: an AI player leaves at ", "s: an AI player walks in at "}));
    auto timeOf = [&log](std::size_t at) {
        return std::strtod(log.c_str() + log.rfind("Play ", at) + 5, nullptr);
    };
    auto count = [&log](const std::string& line) {
        std::size_t n = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    };
    std::vector<double> casts;
    for (std::size_t at = log.find("s: an AI player casts BloodArrows"); at != std::string::npos;
         at = log.find("s: an AI player casts BloodArrows", at + 1))
        casts.push_back(timeOf(at));
    ASSERT_GE(casts.size(), 5u) << log;
    EXPECT_NEAR(casts[0] - timeOf(log.find("s: an AI player takes its place")), 5.0, 0.05) << log;
    for (std::size_t i = 1; i < casts.size(); ++i) EXPECT_NEAR(casts[i] - casts[i - 1], 6.0, 0.05) << log;
    // Each blood arrow strikes its dummy; each rain of 12 arrows covers the disc round its caster.
    EXPECT_EQ(count("s: BloodArrows hits DemoDummy"), casts.size()) << log;
    EXPECT_EQ(count("s: an AI player casts ArrowRain"), casts.size()) << log;
    // (the last rain may still be falling when the play ends)
    EXPECT_GE(count("s: ArrowRain shoots ArrowRain"), 12 * (casts.size() - 1)) << log;
    EXPECT_LE(count("s: ArrowRain shoots ArrowRain"), 12 * casts.size()) << log;
    EXPECT_GE(count("s: ArrowRain hits RainDummy"), casts.size()) << log;
    // Never more than three walk the grove at once.
    int walking = 0, most = 0;
    for (std::size_t at = log.find("s: an AI player "); at != std::string::npos;
         at = log.find("s: an AI player ", at + 1)) {
        if (log.compare(at, 26, "s: an AI player walks in a") == 0) most = std::max(most, ++walking);
        if (log.compare(at, 22, "s: an AI player leaves") == 0) --walking;
    }
    EXPECT_EQ(most, 3) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
