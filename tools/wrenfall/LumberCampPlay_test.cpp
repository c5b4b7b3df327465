// The lumber camp beyond the fishing cave: a worker of no house, kept alive by the camp's worker spot, cuts
// the camp's tree and carries the wood to the camp's store, the camp's goblin shows one of its looks, which
// the body it leaves shows too, the hero takes its coins one after another, and the camp's visitors swim
// across its brook. Each play runs twice on fresh data and must repeat exactly.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// The path at the cave's east end leads into the camp. The camp's spot gives it one wood worker, which
// comes out at the spot, fills its bag of twelve at the tree (the bag of a worker without a house is the
// workers' bag upgrade's, whatever island it works on), empties it into the store and goes back to the tree.
TEST(PlayRunTest, TheLumberCampsSpotKeepsAWorkerThatFillsTheCampsStore) {
    const std::string log = PlayTwice("lumber-camp.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"the game starts in the level 'Cave_Fish_1'", "Start LumberCamp",
                      "s: worker SettlementWorker_0 (WoodCollector) walks from (2.00, 0.08, 2.00) to ",
                      "s: worker SettlementWorker_0 (WoodCollector) carries 1 Wood of 12 at ",
                      "s: worker SettlementWorker_0 (WoodCollector) carries 12 Wood of 12 at ",
                      "s: worker SettlementWorker_0 (WoodCollector) walks from ",
                      "s: storage LumberCampStore takes in 1 Wood from a worker: it holds 1\n",
                      "s: storage LumberCampStore takes in 2 Wood from a worker: it holds 12\n",
                      "s: worker SettlementWorker_0 (WoodCollector) walks from (-1.99, 0.08, 4.00) to ",
                      "s: worker SettlementWorker_0 (WoodCollector) carries 1 Wood of 12 at ",
                      "stored in LumberCampStore: Wood 12\n"}))
        << log;
    const std::size_t camp = log.find("Start LumberCamp");
    ASSERT_NE(camp, std::string::npos) << log;
    // One spot, one worker: it comes out once, and no second worker is made.
    EXPECT_EQ(Count(log.substr(camp), "walks from (2.00, 0.08, 2.00)"), 1u) << log;
    EXPECT_EQ(log.find("SettlementWorker_1"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The camp's goblin picks one of its three looks as it is made; the hero walks up and brings it down, and
// the body it leaves shows the same look (the other two stay hidden on both).
TEST(PlayRunTest, TheLumberCampsGoblinShowsOneOfItsLooksAndItsBodyTheSame) {
    const std::string log = PlayTwice("lumber-camp.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"Start LumberCamp", "s: Goblin comes out at (4.00, -5.00)\n",
                      "s: Goblin shows Helmet (look 2 of 3)\n", "s: PlayerCharacter hits Goblin, health 0\n",
                      "s: Goblin is defeated\n", "s: the body GoblinBody shows Helmet (look 2 of 3)\n"}))
        << log;
    EXPECT_EQ(Count(log, " shows Helmet (look 2 of 3)"), 2u) << log;
}

// The camp's visitors walk between its entrance and its far points across the brook, which runs from
// x 12.5 to 14.5: each swims from where it steps into the brook and walks on from where it steps out, both
// at the brook's banks (a visitor's body reaches 0.4 beyond its middle).
TEST(PlayRunTest, TheLumberCampsVisitorsSwimAcrossItsBrook) {
    const std::string log = PlayTwice("lumber-camp.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"Start LumberCamp", "s: an AI player walks in at (-9.00, -8.00) on a way of ",
              "s: an AI player swims into the water at (", "s: an AI player walks out of the water at ("}))
        << log;
    std::size_t swims = 0;
    std::size_t outs = 0;
    for (const char* what :
         {"s: an AI player swims into the water at (", "s: an AI player walks out of the water at ("}) {
        const std::string text(what);
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
            const double x = std::atof(log.c_str() + at + text.size());
            EXPECT_GE(x, 11.9) << log.substr(at, 80);
            EXPECT_LE(x, 15.1) << log.substr(at, 80);
            ++(text.find("swims") != std::string::npos ? swims : outs);
        }
    }
    EXPECT_GE(swims, 2u) << log;
    EXPECT_GE(outs, 2u) << log;
}

// The hero's pickup zone in the camp takes one pick-up at a time. The goblin's seven coins fall as five
// pick-ups at once where it dies, beside the hero: the zone passes the first on and the others only after
// it, each once the one before has flown in, so their counters rise one after another (at least a
// collect flight apart) and every coin reaches the purse.
TEST(PlayRunTest, TheLumberCampsHeroTakesTheGoblinsCoinsOneAfterAnother) {
    const std::string log = PlayTwice("camp-goblin-loot.json");
    ASSERT_FALSE(log.empty());
    const std::size_t loot = log.find("s: loot 7 Money (enemy_kill_drop)\n");
    ASSERT_NE(loot, std::string::npos) << log;
    const char* passes = "s: the one-at-a-time pickup zone of PlayerCharacter passes on a pick-up of ";
    const char* counter = "s: a counter rises over PlayerCharacter: +";
    std::vector<double> at;
    std::size_t from = loot;
    for (int amount : {2, 2, 1, 1, 1}) {
        const std::string pass = passes + std::to_string(amount) + " Money\n";
        const std::string rise = counter + std::to_string(amount) + "\n";
        const std::size_t passed = log.find(pass, from);
        ASSERT_NE(passed, std::string::npos) << "missing: " << pass << log.substr(loot);
        const std::size_t rose = log.find(rise, passed);
        ASSERT_NE(rose, std::string::npos) << "missing: " << rise << log.substr(loot);
        // Nothing else is passed on before this one's counter rises.
        EXPECT_GT(log.find(passes, passed + 1), rose) << log.substr(passed, rose - passed);
        at.push_back(TimeOf(log, rose));
        from = rose;
    }
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 0.2 - 1e-6) << "coin " << i;
    EXPECT_EQ(Count(log, passes), 5u) << log;
    EXPECT_EQ(Count(log, counter), 5u) << log;
    EXPECT_TRUE(InOrder(log, {"Start LumberCamp", "s: Goblin is defeated\n", "Play: money 107\n"})) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
