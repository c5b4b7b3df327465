// The plays that show the economy's and the session's pieces where a player meets them in the sample
// world: each runs twice on fresh data and must repeat exactly; the lines that show the piece are checked
// in order.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/serialization/Serialization.h"
#include "engine/testing/TestSupport.h"
#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// The grove's plank mill saws every log on its own timer: the hero fells the three grove trees (twelve
// wood), empties the bag at the mill's log deposit one log a tick, and each log starts at once beside the
// others; a plank takes the designer data's 6 s (ten a minute), so the twelve come out 6 s after their
// logs went in, one a tick, and the mill's pick-up place hands each to the hero waiting there.
TEST(EconomyPlacesPlayTest, TheGrovePlankMillSawsEveryLogAtOnceAndHandsOutThePlanks) {
    const std::string log = PlayTwice("first-plank-mill.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"HUD: the bag button reads 12 / 20", "PlankMill takes in 1 Wood, holds 1",
                      "PlankMill starts one Wood into WoodenPlank (0 in the works before it)",
                      "PlankMill starts one Wood into WoodenPlank (11 in the works before it)",
                      "PlankPickup starts handing over", "PlankMill output gets 1 WoodenPlank, holds 1",
                      "PlankMill finishes one WoodenPlank (11 still in the works)",
                      "PlankPickup hands over 1 WoodenPlank, holds 0",
                      "PlankMill finishes one WoodenPlank (0 still in the works)",
                      "Play: the bag holds WoodenPlank 12 of 20 places"}));
    EXPECT_EQ(Count(log, "PlankMill starts one Wood"), 12u) << log;
    EXPECT_EQ(Count(log, "PlankMill finishes one WoodenPlank"), 12u) << log;
    // Twelve logs are sawn side by side: the first plank comes out 6 s after its log, before the last log
    // went in plus 6 s, and nothing waits for the plank before it.
    const std::size_t first = log.find("PlankMill starts one Wood");
    const std::size_t last = log.find("(11 in the works before it)");
    const std::size_t plank = log.find("PlankMill finishes one WoodenPlank");
    const std::size_t lastPlank = log.find("(0 still in the works)");
    ASSERT_NE(lastPlank, std::string::npos) << log;
    EXPECT_NEAR(TimeOf(log, plank) - TimeOf(log, first), 6.0, 0.05) << log;
    EXPECT_NEAR(TimeOf(log, lastPlank) - TimeOf(log, last), 6.0, 0.05) << log;
    EXPECT_LT(TimeOf(log, lastPlank) - TimeOf(log, plank), 1.5) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The gold smelter's furnace fire burns only while a cycle runs: it shows at each cycle's start and goes
// out when the bar is made, 30 s later.
TEST(EconomyPlacesPlayTest, TheGoldSmeltersFurnaceBurnsWhileACycleRuns) {
    const std::string log = PlayTwice("first-smelter.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"GoldSmelter starts a cycle", "GoldSmelter's FurnaceFire shows",
                              "GoldSmelter finishes processing", "GoldSmelter's FurnaceFire hides",
                              "GoldSmelter starts a cycle", "GoldSmelter's FurnaceFire shows",
                              "GoldSmelter finishes processing", "GoldSmelter's FurnaceFire hides"}));
    const std::size_t shows = log.find("GoldSmelter's FurnaceFire shows");
    const std::size_t hides = log.find("GoldSmelter's FurnaceFire hides", shows);
    ASSERT_NE(hides, std::string::npos) << log;
    EXPECT_NEAR(TimeOf(log, hides) - TimeOf(log, shows), 30.0, 0.1) << log;
}

// The portal grove plays its own music, the forest walk, from its first frame (its clip comes with the
// grove's content), and nothing else for as long as the hero stays.
TEST(EconomyPlacesPlayTest, TheGrovePlaysItsForestMusic) {
    const std::string log = PlayTwice("grove-dummies.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"Session: level \"PortalGrove\" loaded", "the music plays ForestWalk\n", "the hero rises up"}));
    EXPECT_EQ(Count(log, "the music "), 1u) << log;
}

// In the grove's training corner each strike on a dummy raises a damage number over it: the hero walks
// there and watches the demonstrators' blood arrows (6 points) and rain of arrows (3 points a hit).
TEST(EconomyPlacesPlayTest, DamageNumbersRiseOverTheGrovesTrainingDummies) {
    const std::string log = PlayTwice("grove-dummies.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"BloodArrows hits DemoDummy", "a damage number \"-6\" rises over (-17.00, 1.00, -14.00)",
              "ArrowRain hits RainDummy", "a damage number \"-3\" rises over (-12.00, 1.00, -20.00)",
              "Play: the hero ends at (-8.00, 0.08, -16.00)"}));
    // One number for every strike, none for anything else, and none of the arena's kind outside an arena.
    EXPECT_EQ(Count(log, "a damage number \"-6\" rises over (-17.00, 1.00, -14.00)"),
              Count(log, "BloodArrows hits DemoDummy"))
        << log;
    EXPECT_EQ(Count(log, "a damage number \"-3\" rises over (-12.00, 1.00, -20.00)"),
              Count(log, "ArrowRain hits RainDummy"))
        << log;
    EXPECT_EQ(Count(log, "a damage number"),
              Count(log, "BloodArrows hits DemoDummy") + Count(log, "ArrowRain hits RainDummy"))
        << log;
    EXPECT_EQ(log.find("the arena's kind"), std::string::npos) << log;
    for (std::size_t at = log.find("hits DemoDummy"); at != std::string::npos;
         at = log.find("hits DemoDummy", at + 1)) {
        const std::size_t number = log.find("a damage number", at);
        ASSERT_NE(number, std::string::npos) << log;
        EXPECT_NEAR(TimeOf(log, number) - TimeOf(log, at), 0.0, 0.04) << log;
    }
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The distant island's two teleports are a pair: the jetty's sends the hero to the lookout on the north-west
// rise (the pair's target, which remembers the jetty as the way back), and the lookout's, once the hero
// has stepped off it and on again, sends him back to the jetty, each after the settings' 0.5 s.
TEST(EconomyPlacesPlayTest, TheDistantIslandsTeleportPairTakesTheHeroToTheLookoutAndBack) {
    const std::string log = PlayTwice("distant-teleport.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"Session: level \"DistantIsland_46_Fishing\" loaded",
                      "Lookout: the way back leads to teleport jetty", "the hero arrives at teleport lookout",
                      "hero at (-14.00, 0.08, 14.00)", "hero at (-11.50, 0.08, 14.00)",
                      "the hero arrives at teleport jetty", "Play: the hero ends at (-10.00, 0.08, 8.00)"}));
    // No screen to choose from with only two teleports, and the lookout is told once as the way back.
    EXPECT_EQ(log.find("teleport screen opens"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "the way back leads to"), 1u) << log;
    const std::size_t entered = log.find("the way back leads to teleport jetty");
    const std::size_t arrived = log.find("the hero arrives at teleport lookout");
    ASSERT_NE(arrived, std::string::npos) << log;
    EXPECT_NEAR(TimeOf(log, arrived) - TimeOf(log, entered), 0.55, 0.05) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The save's locations as the written save holds them (its other members are skipped).
struct SavedLocations {
    std::string _currentLocation;
    std::string _lastIslandLocation;
    WF_SERIALIZABLE(SavedLocations, WF_FIELD(_currentLocation), WF_FIELD(_lastIslandLocation))
};

// An island of the map counts as an island by the designer data the game reads: a run on the distant
// island leaves it as the last island, the one a cave's way back and the island's own caves go by, where
// the base island stayed the last island before.
TEST(EconomyPlacesPlayTest, ARunOnTheDistantIslandLeavesItAsTheLastIsland) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto output = dir / "run.log";
    ASSERT_EQ(Play(data, wf::testing::DataRoot() / "plays" / "distant-teleport.json", output), 0)
        << Read(output);
    const std::string save = Read(data / "gamesave.json");
    SavedLocations locations;
    ser::FromBson(std::span(reinterpret_cast<const std::uint8_t*>(save.data()), save.size()), locations);
    EXPECT_EQ(locations._currentLocation, "DistantIsland_46_Fishing");
    EXPECT_EQ(locations._lastIslandLocation, "DistantIsland_46_Fishing");
}

// The grove's HUD header keeps its counters in step with the bag: money always shows (the 100 a new player
// starts with, then the trader's 5 coins for the wood), the tickets while there are any, the gems and the
// scrolls once the player has had some; a new player has none of the three, so they stay hidden.
TEST(EconomyPlacesPlayTest, TheGrovesHudHeaderCountsTheMoneyAndHidesWhatThePlayerHasNone) {
    const std::string log = PlayTwice("first-quarry.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"HUD header: the Ticket counter is hidden", "HUD header: the Scroll counter is hidden",
                      "HUD header: the Gold counter is hidden", "HUD header: the Money counter reads 100",
                      "WoodTrader buys 10 Wood for 5 coins", "HUD header: the Money counter reads 105",
                      "Play: money 105"}));
    EXPECT_EQ(Count(log, "HUD header: "), 5u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The grove's monument goes up in two stages of 4 wood each: the scaffold stands while the first stage is
// being paid, the plinth shows with the first stage and the statue with the second, and each stage drops
// its reward of coins at the hero (10, then 25); the second stage's price is taken only once the first is
// counted, after the site's second of rest. Its builders come with it: the digger while the first wood is
// being laid, the mason from the first stage on (the digger leaves), the carver joining him at the second.
TEST(EconomyPlacesPlayTest, TheGrovesMonumentGoesUpInTwoStagesEachWithItsPartAndReward) {
    const std::string log = PlayTwice("grove-monument.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: site PortalGrove_monument takes 1 Wood, paid 1 of 4\n", "s: GroveMonument's Scaffold shows\n",
         "s: GroveMonument's Digger shows\n", "s: site PortalGrove_monument is paid\n",
         "s: GroveMonument goes up to stage 1 of 2\n", "s: GroveMonument's Plinth shows\n",
         "s: GroveMonument's Scaffold hides\n", "s: GroveMonument's Digger hides\n",
         "s: GroveMonument's Mason shows\n", "s: HUD header: the Money counter reads 110\n",
         "s: site PortalGrove_monument takes 1 Wood, paid 1 of 4\n", "s: site PortalGrove_monument is paid\n",
         "s: GroveMonument goes up to stage 2 of 2\n", "s: GroveMonument's Statue shows\n",
         "s: GroveMonument's Carver shows\n", "s: HUD header: the Money counter reads 135\n",
         "Play: the bag holds Wood 4 of 20 places\n", "Play: money 135\n"}));
    EXPECT_EQ(log.find("GroveMonument's Mason hides"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "GroveMonument's Digger shows"), 1u) << log;
    const std::size_t first = log.find("s: GroveMonument goes up to stage 1 of 2\n");
    const std::size_t next = log.find("s: site PortalGrove_monument takes 1 Wood, paid 1 of 4\n", first);
    ASSERT_NE(next, std::string::npos) << log;
    EXPECT_NEAR(TimeOf(log, next) - TimeOf(log, first), 1.0, 0.05) << log;
    EXPECT_EQ(Count(log, "GroveMonument goes up"), 2u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// Each stage of the grove's monument is marked as it goes up: the missions are told the stage, a poof
// bursts at the part the stage raised (the plinth, then the statue), and the stage is reported as a part of
// the monument's first round of two.
TEST(EconomyPlacesPlayTest, EachStageOfTheGrovesMonumentBurstsAtItsPartAndIsToldAndReported) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto output = dir / "run.log";
    ASSERT_EQ(Play(data, wf::testing::DataRoot() / "plays" / "grove-monument.json", output), 0)
        << Read(output);
    const std::string log = Read(output);
    EXPECT_TRUE(InOrder(log, {"s: the missions hear that GroveMonument is up to stage 1\n",
                              "s: GroveMonument goes up to stage 1 of 2\n",
                              "s: a FxFirePoof effect bursts at GroveMonument's Plinth\n",
                              "s: the missions hear that GroveMonument is up to stage 2\n",
                              "s: GroveMonument goes up to stage 2 of 2\n",
                              "s: a FxFirePoof effect bursts at GroveMonument's Statue\n"}))
        << log;
    EXPECT_EQ(Count(log, "effect bursts at GroveMonument"), 2u) << log;
    const std::string analytics = Read(data / "analytics.jsonl");
    EXPECT_TRUE(InOrder(analytics,
                        {R"("name":"big_moonument_stage_built","params":{"eventParam1":1,"eventParam2":1})",
                         R"("name":"big_moonument_stage_built","params":{"eventParam1":2,"eventParam2":1})"}))
        << analytics;
    EXPECT_EQ(Count(analytics, "big_moonument_stage_built"), 2u) << analytics;
}

// Back in the grove after the monument, the hero pays the 3 wood of the museum's site on the way east, and
// the museum, once paid, opens the monument screen by itself; its tutorial dismissed and the screen
// closed, nothing opens it again while the hero stands on the paid site.
TEST(EconomyPlacesPlayTest, TheGrovesMuseumOpensTheMonumentScreenOnceItsSiteIsPaid) {
    const std::string log = PlayTwiceAfter({"grove-monument.json"}, "grove-museum.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: site PortalGrove_museum takes 1 Wood, paid 1 of 3\n",
                      "s: site PortalGrove_museum takes 1 Wood, paid 3 of 3\n",
                      "s: site PortalGrove_museum is paid\n", "s: the monument screen opens\n",
                      "s: the monument screen shows 2 cards", "s: the tutorial popup is dismissed for good\n",
                      "s: the monument screen closes\n", "Play: the bag holds Wood 1 of 20 places\n"}));
    EXPECT_EQ(Count(log, "the monument screen opens"), 1u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The grove's lighthouse, on the hero's way from the spawn after the museum, sells one coin for the hero's
// last wood, dropped beside it and picked up at once; its site then closes for the products settings' map
// purchase timeout (300 s) and opens again for the next sale.
TEST(EconomyPlacesPlayTest, TheGrovesLighthouseSellsACoinAndClosesUntilTheMapPurchaseTimeoutHasPassed) {
    const std::string log =
        PlayTwiceAfter({"grove-monument.json", "grove-museum.json"}, "grove-lighthouse.json");
    ASSERT_FALSE(log.empty());
    const std::string closes = "s: site PortalGrove_lighthouse closes until its next sale\n";
    const std::string opens = "s: site PortalGrove_lighthouse opens for its next sale\n";
    EXPECT_TRUE(InOrder(log, {"s: site PortalGrove_lighthouse takes 1 Wood, paid 1 of 1\n",
                              "s: site PortalGrove_lighthouse is paid\n", closes.c_str(),
                              "s: HUD header: the Money counter reads 136\n", opens.c_str(),
                              "Play: the bag holds nothing", "Play: money 136\n"}));
    const std::size_t closed = log.find(closes);
    const std::size_t opened = log.find(opens);
    ASSERT_NE(opened, std::string::npos) << log;
    EXPECT_NEAR(TimeOf(log, opened) - TimeOf(log, closed), 300.0, 0.05) << log;
    EXPECT_EQ(Count(log, "is paid"), 1u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// East of the spawn after the lighthouse, the grove's land cell takes the hero's 10 coins; paid, it shows its
// turf, sinks flat under the ground and grows back up to its full height in 0.3 s over its unlock effect.
TEST(EconomyPlacesPlayTest, TheGrovesLandCellRisesOutOfTheGroundOnceItIsPaid) {
    const std::string log = PlayTwiceAfter(
        {"grove-monument.json", "grove-museum.json", "grove-lighthouse.json"}, "grove-land-cell.json");
    ASSERT_FALSE(log.empty());
    const std::string paid = "s: site PortalGrove_land_cell is paid\n";
    const std::string rises = "s: GroveLandCell rises out of the ground from height -";
    const std::string stands = "s: GroveLandCell stands risen at height 0.00, its full height\n";
    EXPECT_TRUE(InOrder(
        log, {"s: site PortalGrove_land_cell takes 1 Money, paid 1 of 10\n",
              "s: site PortalGrove_land_cell takes 1 Money, paid 10 of 10\n", paid.c_str(),
              "s: Turf is built and shown\n", rises.c_str(),
              "s: a FxCellUnlock effect bursts under GroveLandCell\n", stands.c_str(), "Play: money 126\n"}))
        << log;
    // Seen one frame into the rise: still deep under the ground and nearly flat.
    const std::size_t rise = log.find(rises);
    ASSERT_NE(rise, std::string::npos) << log;
    const double depth = std::stod(log.substr(rise + rises.size()));
    EXPECT_GT(depth, 1.0) << log;
    EXPECT_NEAR(TimeOf(log, log.find(stands)) - TimeOf(log, log.find(paid)), 0.3, 0.05) << log;
    EXPECT_EQ(Count(log, "rises out of the ground"), 1u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The distant island's vegetable bed gives its bed bonus once a round of its two plants' harvests, and only
// to a gardener: cut bare before the hero wears the gardener's apron found beyond it, the bed drops nothing
// more; with the apron worn (2 more vegetables a bed), each round's first harvest leaves 2 more beside the
// plant's own one, and the second harvest of the round none.
TEST(EconomyPlacesPlayTest, TheVegetableBedGivesItsBonusOnceARoundToTheHeroInTheGardenersApron) {
    const std::string log = PlayTwice("vegetable-bed.json");
    ASSERT_FALSE(log.empty());
    const std::string plant1 = "s: hit DistantIsland_46_Fishing-15876-VegetablePlant1-0, health 0\n";
    const std::string plant2 = "s: hit DistantIsland_46_Fishing-12995-VegetablePlant2-1, health 0\n";
    const std::string bonus = "s: VegetableBed drops its bonus of 2 Vegetable at VegetablePlant2\n";
    const std::size_t worn = log.find("s: the hero wears gardener_apron as Armor\n");
    ASSERT_NE(worn, std::string::npos) << log;
    EXPECT_EQ(log.rfind("drops its bonus", worn), std::string::npos) << log;
    EXPECT_EQ(Count(log.substr(0, worn), "VegetablePlant"), 2u) << log;
    std::size_t from = worn;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::size_t first = log.find(plant2, from);
        const std::size_t dropped = log.find(bonus, first);
        const std::size_t second = log.find(plant1, first);
        ASSERT_NE(second, std::string::npos) << log;
        EXPECT_LT(dropped, second) << log;
        from = second;
    }
    EXPECT_EQ(Count(log, "drops its bonus"), 3u) << log;
    // The first harvest with the apron: the 2 cut bare before it, the plant's own 1 and the bonus of 2.
    EXPECT_TRUE(InOrder(log, {"s: the hero wears gardener_apron as Armor\n", bonus.c_str(),
                              "s: HUD: the bag button reads 5 / 20\n"}));
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The cave's dead tree keeps its health from the hero's fall to the next visit: cut to 50 on the way to the
// archer tower, it is kept at 50 when the hero falls there and the run ends on the island; walking in again,
// the hero finds it at 50 (the cave no longer keeps it) and the next cut takes it on from there, to 25.
TEST(EconomyPlacesPlayTest, TheCavesDeadTreeKeepsItsHealthFromTheHerosFallToTheNextVisit) {
    const std::string log = PlayTwiceAfter({"first-cave.json"}, "cave-dead-tree.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"Start Cave_First_1\n", "s: DeadTree stands in the cave at health 100\n",
         "s: hit Cave_First_1-4000-DeadTree-1, health 75\n",
         "s: hit Cave_First_1-4000-DeadTree-1, health 50\n", "s: PlayerCharacter is defeated\n",
         "s: the cave keeps DeadTree at health 50 for the next visit\n", "Session: level \"Level\" loaded",
         "Start Cave_First_1\n", "s: DeadTree stands in the cave at health 50\n",
         "s: DeadTree takes back the health the cave kept: health 50\n",
         "s: hit Cave_First_1-4000-DeadTree-1, health 25\n"}));
    EXPECT_EQ(Count(log, "the cave keeps DeadTree"), 1u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The north camp is a zone with two dig holes, of which its respawn manager shows one at a time: the
// designer's first hole is there from the start and the other stays hidden. The hero walks onto it and
// digs it out (the first dug hole gives the first inventory item), which clears the zone's choice; when
// the holes' respawn time (300 s) has passed the zone chooses again, and its other hole is there instead.
TEST(EconomyPlacesPlayTest, TheNorthCampShowsOneDigHoleAtATimeAndChoosesAgainOnceTheDugOneIsCleared) {
    const std::string log = PlayTwice("north-camp-holes.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"0.250 s: the dig hole CampHole1 is there in NorthCampZone", "CampHole1Mound-0, health 0",
              "CampHole1 is dug out: NorthCampZone waits for its next dig hole",
              "the hero collects lumberjack_axe (Common, level 1) from \"collect_drop\"",
              "300.233 s: the dig hole CampHole1 is gone in NorthCampZone",
              "300.233 s: the dig hole CampHole2 is there in NorthCampZone", "Play: holes dug 1 (saved)"}))
        << log;
    const std::size_t respawn = log.find("300.233 s: the dig hole CampHole1 is gone");
    ASSERT_NE(respawn, std::string::npos) << log;
    EXPECT_EQ(log.substr(0, respawn).find("CampHole2 is there"), std::string::npos)
        << "one hole of the zone at a time\n"
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The chickens south of the island's farm go into the sack on the hero's back, one place each, and the
// sack swells a quarter a chicken; at the coop's door the two empty pens take one chicken each, the
// oldest first, and the third stays in the sack. Each pen lays its egg after the designer data's 10 s
// (six a minute) and keeps it, and a chicken comes out into the yard as each pen finishes. The hero then
// runs at the two new chickens and catches one of them into the sack beside the chicken still in it.
TEST(EconomyPlacesPlayTest, TheChickenCoopsPensTakeTheSackChickensAndLayEggs) {
    const std::string log = PlayTwice("chicken-coop.json");
    ASSERT_FALSE(log.empty());
    // The two pens take their chickens in one frame, and lay in one frame: each pen's own story is in order.
    EXPECT_TRUE(InOrder(
        log, {"s: The sack on the hero's back shows Chicken\n", "s: The hero catches a Chicken and carries 1",
              "s: The hero's sack looks 0.25 full",
              "s: The sack on the hero's back shows Chicken, Chicken, Chicken\n",
              "s: The hero catches a Chicken and carries 3", "s: The hero's sack looks 0.75 full",
              "s: CoopPen1 takes in 1 Chicken, holds 1", "s: The sack on the hero's back shows Chicken\n",
              "s: The hero's sack looks 0.25 full", "s: CoopPen1 output gets 1 Egg, holds 1",
              "s: A Chicken comes to the meadow at (22.5, -24.0)", "stored in ChickenCoopPen1Output: Egg 1",
              "stored in ChickenCoopPen2Output: Egg 1"}))
        << log;
    EXPECT_TRUE(
        InOrder(log, {"s: The hero's sack looks 0.75 full", "s: CoopPen2 takes in 1 Chicken, holds 1",
                      "s: The sack on the hero's back shows Chicken\n",
                      "s: CoopPen2 output gets 1 Egg, holds 1", "stored in ChickenCoopPen2Output: Egg 1"}))
        << log;
    // Two pens, three chickens: one stays with the hero, so the sack is never put away.
    EXPECT_EQ(Count(log, "takes in 1 Chicken"), 2u) << log;
    EXPECT_EQ(log.find("The sack on the hero's back is put away"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "A Chicken comes to the meadow"), 2u) << log;
    // A chicken the coop lets out can be caught like any other: it has a body the catch zone touches.
    const std::size_t out = log.find("s: A Chicken comes to the meadow");
    ASSERT_NE(out, std::string::npos) << log;
    EXPECT_TRUE(
        InOrder(log.substr(out),
                {"sees a threat and runs off", "s: The sack on the hero's back shows Chicken, Chicken\n",
                 "s: The hero catches a Chicken and carries 2", "s: The hero's sack looks 0.50 full"}))
        << log;
    const std::size_t in = log.find("s: CoopPen1 takes in 1 Chicken");
    const std::size_t egg = log.find("s: CoopPen1 output gets 1 Egg");
    ASSERT_NE(egg, std::string::npos) << log;
    EXPECT_NEAR(TimeOf(log, egg) - TimeOf(log, in), 10.0, 0.05) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The fishing island's farmstead, south of its vegetable bed: the hero shakes the nest box and the corn
// stack. Each egg pops up in a puff where it dropped and can be taken 0.4 s later; each corn cob is thrown
// the designer's 2 m in an arc, each its own way, and can be taken 1.1 s after it dropped (0.8 s of flight
// and 0.3 s of delay).
TEST(EconomyPlacesPlayTest, TheFarmsteadsEggsPopUpAndItsCornIsThrown) {
    const std::string log = PlayTwice("farmstead.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: drop 1 Egg (collect_drop)\n",
                              "s: an Egg pick-up pops up in a puff at (-12.00, 0.00, -11.00)\n",
                              "s: HUD: the bag button reads 1 / 20\n", "s: drop 1 Corn (collect_drop)\n",
                              "s: a Corn pick-up is thrown 2.0 away and lands at ",
                              "Play: the bag holds Egg 2 Corn 3 of 20 places"}));
    const std::size_t egg = log.find("s: drop 1 Egg");
    const std::size_t pop = log.find("pick-up pops up in a puff");
    const std::size_t corn = log.find("s: drop 1 Corn");
    const std::size_t thrown = log.find("pick-up is thrown");
    ASSERT_NE(pop, std::string::npos) << log;
    ASSERT_NE(thrown, std::string::npos) << log;
    EXPECT_NEAR(TimeOf(log, pop) - TimeOf(log, egg), 0.4, 0.02) << log;
    EXPECT_NEAR(TimeOf(log, thrown) - TimeOf(log, corn), 1.1, 0.03) << log;
    // Every cob thrown comes down the same distance from where it dropped, and not all in one place.
    EXPECT_EQ(Count(log, "pick-up is thrown 2.0 away"), 3u) << log;
    EXPECT_EQ(Count(log, "pick-up is thrown"), 3u) << log;
    const std::size_t second = log.find("pick-up is thrown", thrown + 1);
    auto landing = [&log](std::size_t at) {
        const std::size_t from = log.find(" lands at ", at);
        return log.substr(from, log.find('\n', from) - from);
    };
    EXPECT_NE(landing(thrown), landing(second)) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// After the first trade the wood worker brings its wood to the storehouse, which then holds its twelve
// places, fills its bag again and waits with it; the hero walking up to the worker sees the worker's tip that
// the storehouse is full, beside the worker's button, and walking away takes both. (A worker whose
// storehouse has room shows no such tip: the first worker type's play checks it.)
TEST(EconomyPlacesPlayTest, AWorkerOfAFullStorehouseTellsTheHeroWhoWalksUp) {
    const std::string log = PlayTwiceAfter({"first-trade.json"}, "storehouse-full-tip.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: storage Storehouse takes in 1 Wood from a worker: it holds 12\n",
                              "s: worker SettlementWorker_0 (WoodCollector) carries 4 Wood of 4 at ",
                              "s: an info tip (Base) shows over WorkerChoiceZone/StorehouseTipAnchor: \"The "
                              "storehouse is full\"\n",
                              "s: the worker button floats over the worker of Settlement_House_1",
                              "step 6 (stick (1, 0)", "s: the worker button hides\n",
                              "s: the info tip over WorkerChoiceZone/StorehouseTipAnchor is gone\n"}))
        << log;
    EXPECT_EQ(Count(log, "\"The storehouse is full\""), 1u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The fishing island's cave entrance leads into "Cave_Fish_1" while the winter festival runs. The cave's
// shore zone chooses its first sheep spot and a sheep comes out there, and the festival lays its three
// candy at the zone's first candy spot; the hero picks them up, which empties the pile and leaves the zone
// waiting for the next. The cave's pool holds its three Fish2 whatever is caught: each catch is replaced.
// Once grown, the sheep is caught, which frees its spot, and carried into the shearing shed's pen; the
// shed's fluffy walks to its eat pose at the cycle's start and to its produce pose before the wool comes
// out. The way back leads to the fishing island.
TEST(EconomyPlacesPlayTest, TheFishingCavesShoreBringsASheepForItsShedAndTheFestivalsCandy) {
    const std::string log = PlayTwice("fish-cave.json");
    ASSERT_FALSE(log.empty());
    const std::size_t started = log.find("Event UI Content download completed");
    ASSERT_NE(started, std::string::npos) << log;
    EXPECT_TRUE(InOrder(log,
                        {"Start DistantIsland_46_Fishing",
                         "Start Cave_Fish_1",
                         "the animal spot SheepSpot1 is chosen in ShoreZone",
                         "3 Candy lie at CandySpot1 in ShoreZone (tier 0)",
                         "A Sheep comes to the meadow at (8.0, -6.0)",
                         "3 fish swim at CavePool (Fish2 x3)",
                         "Event: Candy +1 (1 held)",
                         "CandySpot1: its event pile is picked up; ShoreZone waits for the next",
                         "the hero catches a Fish2 (1 Fish2) at CavePool, which never runs out",
                         "the hero catches a Fish2 (1 Fish2) at CavePool, which never runs out",
                         "the animal spot SheepSpot1 has lost its animal: ShoreZone waits for the next",
                         "The hero catches a Sheep and carries 1",
                         "ShearingShed takes in 1 Sheep, holds 1",
                         "ShearingShed starts a cycle",
                         "the Fluffy of ShearingShed goes to eat",
                         "the Fluffy of ShearingShed has eaten at (-7.5, -5.5)",
                         "the Fluffy of ShearingShed goes to produce",
                         "the Fluffy of ShearingShed has produced at (-4.5, -5.5)",
                         "ShearingShed output gets 1 Wool, holds 1",
                         "Start DistantIsland_46_Fishing",
                         "the bag: Wood 4, Fish2 3, Candy 3 (20 places)",
                         "stored in CaveShearingShedOutput: Wool 1"},
                        started))
        << log;
    const std::size_t cave = log.find("Start Cave_Fish_1");
    ASSERT_NE(cave, std::string::npos) << log;
    EXPECT_EQ(Count(log.substr(cave), "Event: Candy +1"), 3u) << log;
    // One spot of each family is chosen: the zone's second spots stay empty.
    EXPECT_EQ(log.find("SheepSpot2"), std::string::npos) << log;
    EXPECT_EQ(log.find("CandySpot2"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "A Sheep comes to the meadow"), 1u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
