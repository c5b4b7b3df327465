// Runs the executable with play files: a play repeats exactly, and a play that cannot be played says why.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentTestServer.h"
#include "engine/serialization/Serialization.h"
#include "engine/testing/TestSupport.h"
#include "online/OnlineEndpoints.h"
#include "online/nakama/GameServerKey.h"
#include "storage/save/IslandStepData.h"
#include "tools/wrenfall/LoopbackServerProcess.h"
#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

TEST(PlayRunTest, TheSamePlayOnTheSameDataGivesTheSameLogAndTheSameSaveBytes) {
    const std::string log = PlayTwice("joystick-check.json");
    ASSERT_FALSE(log.empty());
    // What the player sees: each step as it is delivered and the joystick's reports.
    EXPECT_NE(log.find("s: step 1 ("), std::string::npos) << log;
    EXPECT_NE(log.find("joystick pressed"), std::string::npos) << log;
    EXPECT_NE(log.find("joystick direction (1, 0) length 1"), std::string::npos) << log;
    EXPECT_NE(log.find("joystick direction (0.5, 0) length 0.5"), std::string::npos) << log;
    EXPECT_NE(log.find("joystick swipe"), std::string::npos) << log;
    EXPECT_NE(log.find("joystick released"), std::string::npos) << log;
    EXPECT_EQ(log.find("Play: 0 of"), std::string::npos) << log;
    // The hero walks past the rock outside its reach: only its pick-up zone, a sensor it carries and not
    // its body, comes near, so the rock asks for no pickaxe.
    EXPECT_EQ(log.find("the hero needs a Pickaxe for Level-2500-Stone-3"), std::string::npos) << log;
}

// The number after "prefix" in the last line that has it, or NaN.
double LastNumberAfter(const std::string& log, const std::string& prefix, std::size_t* at = nullptr) {
    const auto found = log.rfind(prefix);
    if (found == std::string::npos) return std::nan("");
    if (at) *at = found;
    return std::strtod(log.c_str() + found + prefix.size(), nullptr);
}

TEST(PlayRunTest, TheHeroWalksAroundTheRockToItsPointTheSameWayOnEveryRun) {
    // With the start-up's log, which tells of the level's navigation mesh.
    const std::string log = PlayTwice("first-steps.json", "--verbose");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.find(">> Build NavMesh"), std::string::npos) << log;
    EXPECT_NE(log.find("s: hero at ("), std::string::npos) << log;
    // Stopped by the rock's south face (z 7, the hero's radius 0.5 off), then past it on the east and
    // back to the middle north of it.
    std::size_t at = 0;
    const double endX = LastNumberAfter(log, "Play: the hero ends at (", &at);
    ASSERT_FALSE(std::isnan(endX)) << log;
    const double endZ = std::strtod(log.c_str() + log.find(", ", log.find(", ", at) + 2) + 2, nullptr);
    EXPECT_NEAR(endX, 0, 0.5) << log;
    EXPECT_NEAR(endZ, 12.5, 0.6) << log;
    EXPECT_EQ(log.find("Play: the level has no hero"), std::string::npos) << log;
}

// The island step records as the written save holds them (its other members are skipped).
struct IslandRecords {
    storage::IslandStepData _islandStepData;
    storage::IslandQuestStepData _islandInfoData;
    storage::IslandQuestStepData _islandQuestStepData;
    WF_SERIALIZABLE(IslandRecords, WF_FIELD(_islandStepData), WF_FIELD(_islandInfoData),
                    WF_FIELD(_islandQuestStepData))
};

// The hero walks to the first tree and stands at it: four hits fell it, each breaking one part that drops
// one wood; the wood lies by the tree until the hero's pickup zone takes it into the bag, and the save
// keeps the tree's regrowth time.
TEST(PlayRunTest, TheFirstHarvestFellsATreeAndBagsItsWood) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto output = dir / "run.log";
    // The play's own length lets the last wood land and fly into the bag.
    ASSERT_EQ(Play(data, wf::testing::DataRoot() / "plays" / "first-harvest.json", output), 0)
        << Read(output);
    const std::string log = Read(output);
    const std::string tree = "Level-5200-Tree-0";
    std::vector<std::string> hits;
    int drops = 0;
    for (std::size_t at = log.find("s: hit " + tree); at != std::string::npos;
         at = log.find("s: hit " + tree, at + 1))
        hits.push_back(log.substr(log.find("health", at), log.find('\n', at) - log.find("health", at)));
    for (std::size_t at = log.find("s: drop 1 Wood (collect_drop)"); at != std::string::npos;
         at = log.find("s: drop 1 Wood (collect_drop)", at + 1))
        ++drops;
    EXPECT_EQ(hits, (std::vector<std::string>{"health 75", "health 50", "health 25", "health 0"})) << log;
    EXPECT_EQ(drops, 4) << log;
    EXPECT_NE(log.find("Play: the bag holds Wood 4 of"), std::string::npos) << log;
    // The HUD's bag button counts each wood in.
    std::vector<std::string> counts;
    for (std::size_t at = log.find("HUD: the bag button reads "); at != std::string::npos;
         at = log.find("HUD: the bag button reads ", at + 1))
        counts.push_back(log.substr(at + 26, log.find('\n', at) - at - 26));
    EXPECT_EQ(counts, (std::vector<std::string>{"0 / 20", "1 / 20", "2 / 20", "3 / 20", "4 / 20"})) << log;
    EXPECT_NE(log.find("Play: " + tree + " grows back in"), std::string::npos) << log;
    // The written save keys the regrowth by the tree's id.
    const std::string save = Read(data / "gamesave.json");
    EXPECT_NE(save.find(tree), std::string::npos);
    // The level's recorders counted the run: its session went out with the island step of the first
    // mission, and the quest record the save keeps holds it too (the info recorder shares its flag).
    IslandRecords records;
    ser::FromBson(std::span(reinterpret_cast<const std::uint8_t*>(save.data()), save.size()), records);
    EXPECT_EQ(records._islandQuestStepData.sessionCount, 1);
    EXPECT_EQ(records._islandInfoData.sessionCount, 0);
    const std::string analytics = Read(data / "analytics.jsonl");
    const auto step = analytics.find("\"name\":\"island_step\"");
    ASSERT_NE(step, std::string::npos) << analytics;
    const std::string line = analytics.substr(step, analytics.find('\n', step) - step);
    EXPECT_NE(line.find("\\\"sessionCount\\\":1"), std::string::npos) << line;
}

// The hero stays at the first tree through four regrowths: the bag button counts every wood in, shows the
// full bag's total highlighted, and shakes when the next wood finds no room.
TEST(PlayRunTest, TheFullBagPlayFillsTheBagAndTheBagButtonShowsIt) {
    const std::string log = PlayTwice("full-bag.json");
    ASSERT_FALSE(log.empty());
    const auto full = log.find("HUD: the bag button reads 20 / 20 (full: the total highlighted)");
    const auto noRoom = log.find("the bag has no room for 1 Wood");
    // A golden regrowth's fives may find no room before the bag is full: each refusal shakes the button.
    const auto shake = log.find("HUD: the bag button shakes: no room", noRoom);
    ASSERT_NE(full, std::string::npos) << log;
    EXPECT_NE(log.find("HUD: the bag button reads 19 / 20\n"), std::string::npos) << log;
    ASSERT_NE(noRoom, std::string::npos) << log;
    ASSERT_NE(shake, std::string::npos) << log;
    EXPECT_LT(full, noRoom);
    EXPECT_LT(noRoom, shake);
    EXPECT_NE(log.find("Play: the bag holds Wood 20 of 20 places"), std::string::npos) << log;
}

// The hero fells the tree and brings its wood to the sawmill, which saws two wood into a plank cycle by
// cycle; the game goes away for ten minutes in the middle of the second cycle and comes back to the
// caught-up plank, which the hero then takes from the sawmill's pick-up place.
TEST(PlayRunTest, TheFirstFactorySawsPlanksCycleByCycleAndCatchesUpTheTimeAway) {
    const std::string log = PlayTwice("first-factory.json");
    ASSERT_FALSE(log.empty());
    const auto first = log.find("Sawmill starts a cycle: 2 Wood in");
    const auto live = log.find("Sawmill output gets 1 WoodenPlank, holds 1");
    const auto away = log.find("(away for 600 s at 37.4 s)");
    const auto caughtUp = log.find("Sawmill output gets 1 WoodenPlank, holds 2");
    ASSERT_NE(first, std::string::npos) << log;
    ASSERT_NE(live, std::string::npos) << log;
    ASSERT_NE(away, std::string::npos) << log;
    ASSERT_NE(caughtUp, std::string::npos) << log;
    EXPECT_LT(first, live);
    EXPECT_LT(live, away);
    EXPECT_LT(away, caughtUp) << "the plank of the cut-short cycle comes from the catch-up";
    // The live cycle lasts the designer's interval: ten planks a minute.
    EXPECT_NEAR(
        LastNumberAfter(log.substr(0, live), "Play ") - LastNumberAfter(log.substr(0, first), "Play "), 6.0,
        0.2);
    EXPECT_NE(log.find("Play: the bag holds WoodenPlank 2 of"), std::string::npos) << log;
}

// The hero catches the sheep east of the spawn point and carries it into the shearing shed's pen; then
// it fells the farm plot's grown tree, pays the plot again with the wood, and after a minute away the
// plot has grown anew and is harvested and replanted.
TEST(PlayRunTest, TheFirstFarmDeliversASheepAndGrowsAFarmPlotAgain) {
    const std::string log = PlayTwice("first-farm.json");
    ASSERT_FALSE(log.empty());
    const std::vector<std::string> order = {"The hero catches a Sheep and carries 1",
                                            "ShearingShed takes in 1 Sheep, holds 1",
                                            "The hero's hands are empty again",
                                            "FarmPlot is harvested and empty again",
                                            "FarmPlot is planted",
                                            "FarmPlot grows to stage 2",
                                            "FarmPlot has grown: harvest it",
                                            "hit Level-46400-FarmTree-0, health 0"};
    std::size_t at = 0;
    for (const std::string& line : order) {
        const auto found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << log;
        at = found;
    }
}

// On the hunting meadow the wild farm puts a sheep on each of its three points, one a frame, the hunting
// place a bird on one of its four points and a boar on its point; the hero walks past the birds, which
// fly off, and into the sheep, which run; a second bird comes after the respawn delay.
TEST(PlayRunTest, TheFirstHuntFillsTheMeadowAndItsAnimalsFleeFromTheHero) {
    const std::string log = PlayTwice("first-hunt.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"Play 0.250 s: A Sheep comes to the meadow", "A WildBoar comes to the meadow",
                              "A Sheep comes to the meadow", "A bird perches on BirdPoint",
                              "Play 0.267 s: A Sheep comes to the meadow", "sees a threat",
                              "A bird flies from", "The Sheep at", "Play 30.267 s: A bird perches on"}));
}

// In the portal grove the hero walks into the player's chest, whose lid opens throwing its sparkles (an
// event of the opening animation starts them) and whose container screen opens and closes by its button;
// walks into a teleport, whose screen offers the grove's three points, and picks the one by the crystal
// portal, where it arrives; breaks the three crystal rocks beside it for their portal stones and brings them
// to the portal, which flies the camera to itself with the HUD faded out, shows the stones in their sockets
// and opens; last, the barrier beside the portal blocks the way and shows the trident's tip while the hero
// stands at it, and the hero raid portal past it opens its start screen, which the hero closes without
// entering. All the while the portal's fireflies circle it.
TEST(PlayRunTest, TheFirstPortalsOpenTheChestTheTeleportScreenAndTheCrystalPortal) {
    const std::string log = PlayTwice("first-portals.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"Play 0.250 s: crystal portal CrystalPortal: 0 of 3 stones in their sockets",
                              "barrier CthulhuBarrier blocks the way", "container screen opens on the bag",
                              "s: the LidSparkles of PlayerContainer play from an event of its animation\n",
                              "tap \"CloseButton\"", "container screen closes",
                              "teleport screen opens at spring on PortalGrove: spring (here), portal, cliff",
                              "tap \"Point-portal\"", "teleport screen closes: to portal",
                              "the hero arrives at teleport portal", "hero at (0.00, 0.08, 10.00)"}));
    EXPECT_TRUE(InOrder(log, {"drop 1 PortalStoneGreen", "drop 1 PortalStoneBlue", "drop 1 PortalStoneRed",
                              "site PortalGrove_crystal_portal is paid",
                              "crystal portal CrystalPortal: the camera flies to it and the HUD fades out",
                              "crystal portal CrystalPortal: 3 of 3 stones in their sockets",
                              "crystal portal CrystalPortal opens",
                              "crystal portal CrystalPortal: the camera is back and the HUD shows again",
                              "the trident's tip shows over the hero at barrier CthulhuBarrier",
                              "hero raid start screen opens for raid 1", "tap \"HeroRaidCloseButton\"",
                              "hero raid start screen closes without an entry"}));
    // The fireflies about the portal keep circling it, rising and sinking between their two heights.
    EXPECT_NE(log.find("s: the Fireflies circle CrystalPortal: 2.4 turns in 10 s, 1.08 from it, 1.54 to 2.46 "
                       "above it\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Failed to load the screen scene"), std::string::npos) << log;
    EXPECT_EQ(log.find("has no shake of type"), std::string::npos) << log;
}

// The raid hub's shops south of the grove's spawn: the orb shards shop opens as the hero walks in, its
// video gives 25 shards and counts down, the small pack the hero cannot pay opens the store at its bank;
// the heal shop's zone waits for its keeper's talk and opens once it is held; its video gives a potion and
// counts down, its small pack sells one for Money and never does.
// At the hero raid portal, the start screen's information button shows the recommended hero level. The
// information zone stays off: hero raids are not unlocked on a new save.
TEST(PlayRunTest, TheRaidHubShopsSellForAVideoAndOpenTheStoreForAPackThePlayerCannotPay) {
    const std::string log = PlayTwice("first-raid-shops.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"the orb shards shop's zone is open\n",
         "the heal shop's zone is closed: its keeper has not been talked to\n",
         "the hero raid information zone is off: hero raids are not unlocked yet\n",
         "the orb shards shop's button shows\n",
         "the orb shards shop opens: x25 for a video or a ticket; x125 for 20 Gold; x600 for 90 Gold\n",
         "tap \"ShardsVideoButton\"",
         "the orb shards shop gives 25 OrbsShards (shards_video_pack); the bag holds 25\n",
         "the orb shards shop: the video offer cools down, x25 for a video or a ticket, again in 05:59\n",
         "buy button ShardsSmallPackButton refuses: 20 Gold missing\n",
         "the store opens (source \"orbs_shards_shop\") on its Bank section",
         "the store closes: nothing bought\n",
         "the orb shards shop closes\n",
         "the orb shards shop's button goes\n",
         "story bubble SmugglerHealer (Left): \"Off to the raids?",
         "story screen closes\n",
         "the heal shop's zone is open\n",
         "the heal shop's button shows\n",
         "the heal shop opens: x1 for a video or a ticket; x1 for 15 Money; x3 for 40 Money\n",
         "the heal shop gives 1 HealthPotion (health_potion_video_pack); the bag holds 1\n",
         "the heal shop: the video offer cools down",
         "buy button PotionsSmallPackButton pays 15 Money\n",
         "the heal shop gives 1 HealthPotion (health_potion_small_pack); the bag holds 2\n",
         "the heal shop closes\n",
         "hero raid start screen opens for raid 1",
         "tap \"HeroRaidInfoButton\"",
         "the hero raid information opens: recommended hero level 20\n",
         "the hero raid information closes\n",
         "hero raid start screen closes without an entry"}))
        << log;
    EXPECT_EQ(log.find("Failed to load the screen scene"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("the heal shop: the small pack cools down"), std::string::npos) << log;
}

// The glyph selection with no glyph to place: a press on a slot opens the glyphs hint, whose raids portal
// row closes it and the glyph screen with that answer; the camera flies from the hero to the portal and
// back.
TEST(PlayRunTest, TheGlyphsHintShowsTheRaidsPortalWithTheCamera) {
    const std::string log = PlayTwice("first-hub-hint.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"glyph screen opens: 0 common and 0 special glyphs", "tap \"GlyphSlot1\"",
              "the hub hint screen GlyphsHintScreen opens: it shows the way to the raids portal; "
              "no battle pass shows",
              "tap \"GlyphsHintRaidsPortalButton\"",
              "the hub hint screen closes: the player asks for the raids portal",
              "the hint points to ArenaPortal at (11.50, 0.00, 24.00)", "glyph screen closes with the hint 1",
              "the camera flies from the hero to the hint's place",
              "the camera is back on the hero after the hint"}));
    EXPECT_EQ(log.find("Failed to load the screen scene"), std::string::npos) << log;
}

// The glyph screen over the level's HUD: its close button, which sits where the HUD's woodshed button does,
// takes the tap and closes the screen; the HUD below gets nothing (the level's HUD draws behind the
// screens, not over them).
TEST(PlayRunTest, TheGlyphScreensCloseButtonTakesItsTapOverTheHudsBuyButton) {
    const std::string log = PlayTwice("glyph-close.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"glyph screen opens:", "tap \"GlyphCloseButton\"", "glyph screen closes without entering"}));
    EXPECT_EQ(log.find("lands on"), std::string::npos) << log;
    EXPECT_EQ(log.find("buy button BuyWoodshedButton refuses"), std::string::npos) << log;
}

// In the portal grove the hero fells the three trees beside the path for 12 wood, sells 10 of them at the
// wood trader for 5 coins, then stands at the stone quarry, which hands over what it mined before the hero
// came and, after that, each stone as it comes (one every 5 s). The trader buys before the quarry:
// the first stone in the bag switches the trader off for good (the game's multi-converter rule).
TEST(PlayRunTest, TheFirstQuarryMinesStoneByItselfAndTheWoodTraderBuysWoodForCoins) {
    const std::string log = PlayTwice("first-quarry.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"hit PortalGrove-10100-GroveTree1-0, health 0", "HUD: the bag button reads 12 / 20",
                      "WoodTrader buys 10 Wood for 5 coins", "HUD: the bag button reads 2 / 20",
                      "StoneQuarry starts handing over", "StoneQuarry hands over 1 Stone, holds 0",
                      "Play 30.300 s: StoneQuarry hands over 1 Stone, holds 0",
                      "the bag holds Wood 2 Stone 9 of 20 places", "money 105"}));
    EXPECT_EQ(log.find("WoodTrader buys", log.find("StoneQuarry starts handing over")), std::string::npos)
        << "the trader is off once the bag holds stone";
}

// In the portal grove the game is away long enough for the stone quarry and the iron pit to fill; the
// hero takes 12 stone and 8 iron ore and brings them to the gold smelter, whose cycle takes 3 of each: two
// cycles of 30 s (two bars a minute) come out at its pick-up place, and the third waits for iron ore with
// stone to spare. The smelter's ore row and bar rack show what waits in its storages.
TEST(PlayRunTest, TheFirstSmelterMakesGoldBarsFromIronOreAndStoneTogether) {
    const std::string log = PlayTwice("first-smelter.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"StoneQuarry handed over 12", "IronPit starts handing over", "IronPit handed over 8",
                      "GoldSmelter takes in 1 IronOre, holds 1", "GoldSmelter takes in 1 Stone, holds 1",
                      "GoldSmelter starts a cycle: 3 IronOre and 3 Stone in, waiting 3 IronOre, 3 Stone",
                      "GoldSmelter output gets 1 GoldBar, holds 1", "SmelterPickup hands over 1 GoldBar",
                      "GoldSmelter starts a cycle: 3 IronOre and 3 Stone in, waiting 5 IronOre, 9 Stone",
                      "Play: the bag holds GoldBar 2 of 20 places", "stored in GoldSmelterOre: IronOre 2",
                      "stored in GoldSmelterStone: Stone 6"}));
    const auto first = log.find("GoldSmelter starts a cycle");
    const auto bar = log.find("GoldSmelter output gets 1 GoldBar");
    ASSERT_NE(bar, std::string::npos) << log;
    EXPECT_NEAR(LastNumberAfter(log.substr(0, bar), "Play ") - LastNumberAfter(log.substr(0, first), "Play "),
                30.0, 0.2);
    EXPECT_EQ(log.find("GoldSmelter starts a cycle", log.find("waiting 5 IronOre")), std::string::npos)
        << "two iron ore are too few for a third cycle";
    // Its board shows the recipe: the output's indicator, and one cloned beside it per input.
    EXPECT_NE(log.find("GoldSmelter's board reads x3 Stone, x3 IronOre, x1 GoldBar"), std::string::npos)
        << log;
    // The ore row shows one lump per waiting ore, and the bar rack fills by the bars waiting (12 places).
    EXPECT_TRUE(
        InOrder(log, {"OreRow shows 3 of 6", "GoldSmelter starts a cycle", "OreRow shows 0 of 6",
                      "OreRow shows 5 of 6", "GoldSmelter output gets 1 GoldBar", "BarRack fills to 0.08",
                      "SmelterPickup hands over 1 GoldBar", "BarRack fills to 0.00", "OreRow shows 2 of 6"}));
    // The counter over the deposit reads the stone waiting against its 12 places.
    EXPECT_TRUE(InOrder(log, {"StoneCounter reads 3/12", "StoneCounter reads 0/12", "StoneCounter reads 9/12",
                              "StoneCounter reads 6/12"}));
}

// The grove's west meadow is a zone whose respawn managers lay one shell and show one big tree at a time:
// the hero picks up the first shell on its way in and fells the big tree (six parts of wood), which goes a
// second later; when the shells' respawn period (120 s) has passed the zone lays its next shell at one of
// its spots, drawn at random, and the hero standing by picks it up too. On the way in the hero also takes the
// oyster that always lies at the meadow's oyster bed.
TEST(PlayRunTest, TheWestMeadowLaysItsShellsAndShowsItsBigTreeOneAtATime) {
    const std::string log = PlayTwice("first-shells.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"lies at ShellSpot1 in WestMeadowZone", "the big tree BigTree1 stands in WestMeadowZone",
         "ShellSpot1: its shell is picked up", "HUD: the bag button reads 2 / 20",
         "hit PortalGrove-31400-BigTree1Trunk-0, health 0", "the big tree BigTree1 is gone in WestMeadowZone",
         "lies at ShellSpot", ": its shell is picked up", "Play: the bag holds Wood 6 Shell"}));
    EXPECT_EQ(log.find("BigTree2"), std::string::npos) << "one big tree stands in the zone at a time";
    const auto second = log.find("lies at ShellSpot", log.find("the big tree BigTree1 is gone"));
    ASSERT_NE(second, std::string::npos) << log;
    EXPECT_NEAR(LastNumberAfter(log.substr(0, second), "Play "), 120.2, 0.5)
        << "the shells come back after 120 s";
    EXPECT_EQ(log.find("lies at ShellSpot", second + 1), std::string::npos)
        << "one shell lies in the zone at a time";
    // The oyster bed by the path always has an oyster lying; the next comes 60 s after the hero took it.
    EXPECT_TRUE(InOrder(log, {"an Oyster lies at OysterBed", "OysterBed: its pick-up is taken",
                              "an Oyster lies at OysterBed", "Oyster 1 of 20 places"}));
    const auto taken = log.find("OysterBed: its pick-up is taken");
    const auto again = log.find("an Oyster lies at OysterBed", taken);
    ASSERT_NE(again, std::string::npos) << log;
    EXPECT_NEAR(
        LastNumberAfter(log.substr(0, again), "Play ") - LastNumberAfter(log.substr(0, taken), "Play "), 60.0,
        0.2);
}

// The worker house's button opens the worker type selection screen: the stone worker replaces the
// unemployed one, the name field opens, the worker power's second level is bought, and the button comes
// back over the new worker once the screen has closed; the house's upgrade popup then buys its bag level.
TEST(PlayRunTest, TheFirstWorkerTypeHiresAStoneWorkerAndRaisesTheHousesWorkerPower) {
    const std::string log = PlayTwice("first-worker-type.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"the worker button floats over the worker of Settlement_House_1, showing the unemployed icon",
         "tap \"WorkerControlButton\"",
         "the worker type selection screen opens for Settlement_House_1: the worker is called \"WOODROW\"; "
         "it offers WoodCollector, StoneCollector",
         "worker type StoneCollector offered, workers 0/3",
         "worker upgrade Worker power: Level 1, 1 > 1.2, the next for 50 Money",
         "worker upgrade Worker bag capacity: Level 1, 4 > 6, the next for 50 Money",
         "tap \"WorkerTypeButton_StoneCollector\"", "worker house Settlement_House_1 hires a StoneCollector",
         "worker type StoneCollector selected, workers 1/3", "tap \"WorkerNameChangeButton\"",
         "the worker's name field takes typing", "tap \"WorkerPowerPriceButton\"",
         // what the level cost, though the button already asks the next level's price
         "buy button WorkerPowerPriceButton pays 50 Money",
         "worker upgrade Worker power: Level 2, 1.2 > 1.5, the next for 120 Money",
         "the worker type selection screen closes",
         "the worker button floats over the worker of Settlement_House_1, showing the Stone icon"}));
    // The house's own upgrade zone beside it: the popup's row buys the bag's second level.
    EXPECT_TRUE(InOrder(
        log, {"the upgrade button floats over WorkerHouse", "tap \"UpgradeControlButton\"",
              "the dedicated upgrade popup opens over WorkerHouse for Settlement_House_1: Worker bag "
              "capacity: Level 1, 4 > 6, the next for 50 Money",
              "tap \"DedicatedUpgradePriceButton\"", "buy button DedicatedUpgradePriceButton pays 50 Money",
              "the dedicated upgrade popup shows Worker bag capacity: Level 2, 6 > 8, the next for 120 Money",
              "the dedicated upgrade popup closes", "money 0"}));
    EXPECT_EQ(log.find("IronOreCollector"), std::string::npos) << "the island has no iron to gather";
    EXPECT_EQ(log.find("The storehouse is full"), std::string::npos)
        << "the hero stands at the worker while the storehouse has room: no tip\n"
        << log;
}

// A hired wood worker fells its tree and carries the wood to the storehouse; the first ship is bought,
// its berth asks for wood, the hero pays it into the order place (whose storage goes by an id made of the
// berth's, the island's and the place's), the ship sails off and, after ten minutes away, comes back with
// money that the reward button pays into the bag at once.
TEST(PlayRunTest, TheFirstTradeHiresAWoodWorkerAndFillsAndPaysATradePortOrder) {
    const std::string log = PlayTwice("first-trade.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"worker house Settlement_House_1 has its worker SettlementWorker_0 (UnemployedCollector)",
              "tap \"HireWoodWorkerButton\"", "worker house Settlement_House_1 hires a WoodCollector",
              "hit Level-39700-WorkerTree-3, health 0",
              "worker SettlementWorker_0 (WoodCollector) carries 4 Wood of 4",
              "storage Storehouse takes in 1 Wood from a worker: it holds 4"}));
    EXPECT_TRUE(InOrder(
        log, {"buy button BuyShipButton pays 50 Money", "the trade port has 1 ship",
              "berth Port_Ship_1 orders Wood 4", "berth Port_Ship_1: the order place shows",
              "site Order_Port_Ship_1_Level_(60 00 130) is paid",
              "berth Port_Ship_1: the ship is away with the order", "(away for 600 s at 37.4 s)",
              "berth Port_Ship_1: the ship is back", "berth Port_Ship_1: the ship-reward button shows",
              "tap \"ShipRewardButton\"", "the ship's reward shows: Money x5", "tap \"ShipRewardTakeButton\"",
              "a trade-port order is completed",
              "berth Port_Ship_1 pays out Money 5 to the hero, who now has Money 55",
              "berth Port_Ship_1 orders Wood 4"}));
    EXPECT_NE(log.find("stored in Storehouse: Wood"), std::string::npos) << log;
    // The first ship in is explained once; the waiting screen shows the delivery's time and the skip's price.
    EXPECT_TRUE(InOrder(
        log,
        {"the trade port has 1 ship", "the trade port info screen opens", "tap \"TradePortInfoNextButton\"",
         "the trade port info screen closes", "berth Port_Ship_1: the ship-waiting button shows",
         "berth Port_Ship_1: the ship-waiting button's timer reads 09:59", "tap \"ShipWaitingButton\"",
         "the ship waiting screen opens", "the ship waits: 09:58 left; the skip costs 19 Gold",
         "the ship waiting screen closes", "(away for 600 s at 37.4 s)"}));
}

// East of the farm house the research lab's button opens the lab, which lists the island's one blueprint
// mission's blueprint, locked while no blueprint mission is current (the fill at minus one item); north of it
// the museum shows its tutorial popup once, the sword monument's card asking for the fossils the player does
// not have, the timber's card one tap to the right; the need-fossils button asks the hint flow and closes the
// screen; the monument button floating over the museum opens it again, and walking back in opens the screen
// without the popup.
TEST(PlayRunTest, TheLabListsItsLockedBlueprintAndTheMuseumExplainsItselfOnce) {
    const std::string log = PlayTwice("first-research.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the ResearchLab button floats over ResearchLab",
              "tap \"ResearchLabButton\"",
              "s: the research lab opens",
              "s: the research lab lists 1 blueprints; active place -1, the fill -280 high; "
              "Level_1_workshop Locked",
              "tap \"ResearchLabCloseButton\"",
              "s: the research lab closes",
              "s: the monument button pops up over Museum",
              "s: the monument screen opens",
              "s: the monument screen shows 2 cards, card 1 selected: monument_sword_in_stone \"Sword in the "
              "stone\", "
              "locked; FossilDagger1 0/2 (search); FossilDagger2 0/1 (search); price 500; buttons: find "
              "fossils; right "
              "arrow",
              "s: the tutorial popup shows: \"Monuments\\nCraft a monument's blueprint from fossils",
              "tap \"MuseumTutorialOkButton\"",
              "s: the tutorial popup is dismissed for good",
              "tap \"MonumentRightButton\"",
              "card 2 selected: monument_timber \"Timber monument\"",
              "FossilTool1 0/3 (search); price 200; buttons: find fossils; left arrow",
              "tap \"MonumentNeedFossilsButton\"",
              "s: the monument screen closes",
              "tap \"MonumentWorldButton\"",
              "s: the monument screen opens",
              "s: the tutorial popup stays hidden: it was dismissed before",
              "tap \"MonumentCloseButton\"",
              "s: the monument screen closes",
              "s: the monument button goes",
              "s: the monument button pops up over Museum",
              "s: the monument screen opens",
              "s: the tutorial popup stays hidden: it was dismissed before"}))
        << log;
}

// East of the research lab the crystal mine's upgrade zone opens the gem mine screen at the mine: no tabs,
// its rows with the Speed row in hours, the timer of the running cycle and both skips for Gold. The first
// production level is bought and logged; south of it the library opens the same screen with the gem tabs,
// Crystal first, and a tab switches to Sapphire; north of it the museum's button opens the monuments.
TEST(PlayRunTest, TheGemMineScreenOpensAtTheCrystalMineAndFromTheLibrary) {
    const std::string log = PlayTwice("first-gem-mine.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"the upgrade button floats over CrystalMineUpgradeZone", "tap \"UpgradeControlButton\"",
         "the gem mine screen opens at a mine (placement rare_gems_upgrade_screen): tabs none",
         "gem mine Crystal selected",
         "gem mine row Production: Level 1, Gems per cycle: 2 > 4, the next for 60 Money",
         "gem mine row Speed: Level 1, Cycle: 60h > 45h, the next for 1500 Money",
         "gem mine row Capacity: Level 1, Storage: 10 > 20, the next for 800 Money",
         "the gem mine timer reads 59:59, the next gems on their way",
         "the gem mine offers to finish the cycle for 270 Gold",
         "the gem mine offers \"Skip 30 min\" for 2 Gold", "tap \"GemsMineProductionPriceButton\"",
         "buy button GemsMineProductionPriceButton pays 60 Money",
         "gem mine row Production: Level 2, Gems per cycle: 4 > 6, the next for 10 Gold",
         "the gameplay event log notes UpgradeCrystalMine \"Crystal\" (Production)",
         // a richer mine asks more for the rest of its cycle
         "the gem mine offers to finish the cycle for 280 Gold", "tap \"GemsMineCloseButton\"",
         "the gem mine screen closes",
         // still in the zone: its button is back
         "the upgrade button floats over CrystalMineUpgradeZone", "the Library button floats over Library",
         "tap \"LibraryButton\"",
         "the gem mine screen opens from the library (placement library): tabs Crystal, Sapphire, Emerald, "
         "Ruby",
         "gem mine Crystal selected", "gem mine row Production: Level 2", "tap \"GemsMineTab_Sapphire\"",
         "gem mine Sapphire selected", "the gem mine offers no skip of the whole cycle",
         "the gem mine screen closes", "the Museum button floats over MuseumEntrance", "tap \"MuseumButton\"",
         "the monument screen opens"}))
        << log;
}

// The hero walks into the trade port's upgrade zone east of the port: the first ship is for sale for the
// 50 Money of a new game, the second locked behind it. Bought, the screen closes, the ship sails in and the
// port explains itself once; back in the zone, the bought ship's card offers its capacity's next level,
// which the hero cannot pay, and the second ship is for sale. Then on to the farm house.
TEST(PlayRunTest, TheFirstShipIsBoughtAtTheTradePortScreenWhichThenOffersItsCapacity) {
    const std::string log = PlayTwice("first-trade-port.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: the trade port upgrade screen opens",
                      "s: ship card 1: ship_sloop \"Ship 1\", for sale for 50 Money",
                      "s: ship card 2: ship_brig \"Ship 2\", locked: \"Buy ship 1 first\"",
                      "tap \"TradePortShipBuyButton\"",
                      "s: the ship ship_sloop is bought",
                      "s: the trade port has 1 ship",
                      "s: the trade port upgrade screen closes",
                      "berth Port_Ship_1: the ship stops at",
                      "s: the trade port info screen opens",
                      "tap \"TradePortInfoNextButton\"",
                      "s: the trade port info screen closes",
                      "s: the trade port upgrade screen opens",
                      "s: ship card 1: ship_sloop \"Ship 1\", bought; capacity level 1 of 3, 2 segments lit, "
                      "\"Capacity: 4 → 20\", next level for 500 Money",
                      "s: ship card 2: ship_brig \"Ship 2\", for sale for 5000 Money",
                      "tap \"TradePortInfoButton\"",
                      "s: the trade port info screen opens",
                      "tap \"TradePortCapacityButton\"",
                      "buy button TradePortCapacityButton refuses: 450 Money missing",
                      "tap \"TradePortCloseButton\"",
                      "s: the trade port upgrade screen closes"}));
    EXPECT_NE(log.find("money 50"), std::string::npos) << log;
    // East of the zone the farm house offers its dairy for 1000 Gold, which a new game does not have, and
    // its apiary only to VIP players.
    EXPECT_TRUE(InOrder(log, {"tap \"TradePortCloseButton\"", "s: the farm house opens",
                              "s: farm row Level_1_DedicatedDairy, for sale for 1000 Gold",
                              "s: farm row Level_1_DedicatedApiary, for VIP players",
                              "buy button FarmHouseUnlockButton refuses: 1000 Gold missing",
                              "tap \"FarmHouseCloseButton\"", "s: the farm house closes"}));
    // The settlement's one worker shows as a workforce of three on the HUD.
    EXPECT_NE(log.find("s: HUD: the workers counter reads 3"), std::string::npos) << log;
}

// The hero fells the tree, walks east to the woodshed's site and stands in it: the four wood go in one per
// tick and the paid site shows its woodshed. The site shows how far it is paid two ways: its product card's
// shade shrinks by a quarter with each wood paid, and its construction comes up in the stated ranges of
// progress, the stakes at a quarter, then the frame at three quarters in their place, until the paid
// woodshed itself is shown; its price board names the price and turns to the camera. The next run on the
// same data finds the woodshed standing at once, pays nothing, and shows no card and no construction part.
TEST(PlayRunTest, TheFirstBuildPaysTheWoodshedTickByTickAndTheNextRunFindsItBuilt) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto play = wf::testing::DataRoot() / "plays" / "first-build.json";
    const auto first = dir / "first.log";
    ASSERT_EQ(Play(data, play, first), 0) << Read(first);
    const std::string log = Read(first);
    std::size_t at = 0;
    double previous = 0;
    for (int paid = 1; paid <= 4; ++paid) {
        at = log.find("s: site Level_1_woodshed takes 1 Wood, paid " + std::to_string(paid) + " of 4", at);
        ASSERT_NE(at, std::string::npos) << "tick " << paid << "\n" << log;
        // Each tick comes one exchange interval (0.1 s) after the last.
        const double time = std::strtod(log.c_str() + log.rfind("Play ", at) + 5, nullptr);
        if (paid > 1) {
            EXPECT_NEAR(time - previous, 0.1, 0.02) << "tick " << paid;
        }
        previous = time;
    }
    const auto paidAt = log.find("s: site Level_1_woodshed is paid", at);
    ASSERT_NE(paidAt, std::string::npos) << log;
    EXPECT_NE(log.find("s: Woodshed is built and shown", paidAt), std::string::npos) << log;
    EXPECT_EQ(log.find("Woodshed stands built"), std::string::npos) << log;
    EXPECT_NE(log.find("Play: the bag holds nothing"), std::string::npos) << log;
    EXPECT_TRUE(InOrder(
        log,
        {"the site Level_1_woodshed shows its product card with the icon Products/woodshed",
         "the card of Level_1_woodshed is shaded 1.00 (what is still unpaid)",
         "Stakes of Construction is a construction part for 0.25 to 0.50 paid\n",
         "Frame of Construction is a construction part for 0.75 to 0.99 paid\n",
         "site Level_1_woodshed takes 1 Wood, paid 1 of 4", "the card of Level_1_woodshed is shaded 0.75",
         "Stakes comes up", "site Level_1_woodshed takes 1 Wood, paid 2 of 4",
         "the card of Level_1_woodshed is shaded 0.50", "site Level_1_woodshed takes 1 Wood, paid 3 of 4",
         "the card of Level_1_woodshed is shaded 0.25", "Stakes goes", "Frame comes up",
         "site Level_1_woodshed takes 1 Wood, paid 4 of 4", "the card of Level_1_woodshed is shaded 0.00",
         "Frame goes"}));
    // The paid woodshed itself shows in the frame the last construction part goes.
    const std::size_t frameGoes = log.find("Frame goes");
    const std::size_t built = log.find("Woodshed is built and shown");
    ASSERT_NE(built, std::string::npos) << log;
    EXPECT_EQ(TimeOf(log, built), TimeOf(log, frameGoes)) << log;
    EXPECT_EQ(Count(log, "Stakes comes up"), 1u) << log;
    EXPECT_EQ(Count(log, "Frame comes up"), 1u) << log;
    EXPECT_TRUE(InOrder(log, {"PriceCanvas names the price of Level_1_woodshed: 4 Wood",
                              "PriceCanvas faces the camera: its front points (0.00, 0.71, -0.71)"}));
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

    const auto second = dir / "second.log";
    ASSERT_EQ(Play(data, WithoutFirstSessionTaps(play, dir / "again.json"), second), 0) << Read(second);
    const std::string again = Read(second);
    EXPECT_NE(again.find("s: Woodshed stands built"), std::string::npos) << again;
    EXPECT_EQ(again.find("Level_1_woodshed takes"), std::string::npos) << again;
    EXPECT_EQ(again.find("Woodshed is built and shown"), std::string::npos) << again;
    EXPECT_EQ(again.find("product card"), std::string::npos) << again;
    EXPECT_EQ(again.find(" comes up"), std::string::npos) << again;
}

// A tap on the woodshed's buy button with no wood opens the resources hint screen for the four missing
// Wood; the island's trees are its one source, so the screen chooses it at once and the camera flies to the
// nearest tree and back, the same way on every run.
TEST(PlayRunTest, TheWoodshedUnpaidPointsTheCameraAtTheNearestTree) {
    const std::string log = PlayTwice("first-not-enough.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: buy button BuyWoodshedButton refuses: 4 Wood missing",
              "s: the resources hint screen opens for 4 Wood (for Woodshed, store not offered): "
              "cards Emitter; one source, chosen at once",
              "s: the hint chosen for Wood is Emitter: it points to Tree at (4.00, 0.00, 3.00)",
              "s: the resources hint screen closes with Emitter", "s: the camera has reached the source",
              "s: the camera's look at the source ends", "s: the camera is back on the hero"}));
}

// The sample level has fog: the first walk clears some of it around the hero's path, and a run that
// continues the save starts with that much already clear and clears no less.
TEST(PlayRunTest, TheWalkClearsTheFogAndTheNextRunStartsWithItCleared) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto first = dir / "first.log";
    ASSERT_EQ(Play(data, wf::testing::DataRoot() / "plays" / "first-steps.json", first), 0) << Read(first);
    const std::string walk = Read(first);
    EXPECT_TRUE(InOrder(walk, {"Fog: covers 'Level' (1024 px mask), nothing cleared yet",
                               "Fog: 5% cleared around the hero's path"}));
    EXPECT_TRUE(std::filesystem::exists(data / "Level.png"));

    const auto second = dir / "second.log";
    ASSERT_EQ(Play(data, wf::testing::DataRoot() / "plays" / "fog-after-walk.json", second), 0)
        << Read(second);
    const std::string after = Read(second);
    const std::string with = "Fog: covers 'Level' (1024 px mask) with ";
    const std::size_t at = after.find(with);
    ASSERT_NE(at, std::string::npos) << after;
    const int percent = std::atoi(after.c_str() + at + with.size());
    EXPECT_GE(percent, 5) << after;
    EXPECT_NE(after.find("% already cleared by earlier walks", at), std::string::npos) << after;
    EXPECT_EQ(after.find("nothing cleared yet"), std::string::npos) << after;
}

// The water west of the hut is closed without the swimming tool: the hero stops at its edge and the
// swimming tool's icon tip shows over the hero until it boards; at the moored boat the boarding button shows,
// the hero boards, sails north and back, and steps ashore at the shore zone's point nearest to the boat once
// the stick is let go.
TEST(PlayRunTest, TheFirstBoatSailsFromTheClosedWaterAndLandsAtTheNearestShorePoint) {
    const std::string log = PlayTwice("first-boat.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line :
         {"the water is closed: the tip shows the SwimmingTool",
          "an info tip (Icon) shows over PlayerCharacter/MessageAnchor: \"\"", "the boarding button shows",
          "hero at (-19.00, 0.08, 0.00)", "the hero boards the boat at (-22.50, 0.08, 0.00)",
          "the boarding button hides", "the info tip over PlayerCharacter/MessageAnchor is gone",
          "the boat sails at (-22.50, 0.08, 11.16), speed 6.00",
          "the hero steps ashore at (-17.50, 0.08, 4.00), the boat at (-21.00, 0.08, 4.29)",
          "Play: the hero ends at (-17.50, 0.08, 4.00)"}) {
        const std::size_t at = log.find(line, seen);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
        seen = at;
    }
    EXPECT_EQ(log.find("the hero swims"), std::string::npos) << "closed water never lets the hero in\n"
                                                             << log;
}

// The first session's HUD: hidden until the first move, then its groups show in their order with the
// inventory button and the hero button, whose hint points at it: the first weapon lay at the hero's feet
// and is in the inventory from the start. The counters show the wood as it comes in, the helmet west of the
// spawn point is picked up later, and the store stays closed.
TEST(PlayRunTest, TheFirstSessionsHudShowsItsGroupsCountersAndTheButtonsTheWorldAllows) {
    const std::string log = PlayTwice("first-hud.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line :
         {"HUD: the level has counters for HalloweenHat, KtulhuCoin, Map, TradeCoin, Energy, Clockspring, "
          "Coil, "
          "Block, Rope, Wood, WoodenPlank, Stone, Token (each hidden at 0)",
          "the hero collects wooden_sword_new (Common, level 1) from \"unlock_inventory\"",
          "Play 9.583 s: the tapping hand points at HeroButton",
          "Play 9.583 s: HUD: the groups show: ButtonsRoot, TaskCardsRoot, ResourceCounters, OffersRoot",
          "HUD: buttons on: InventoryButton, HeroButton; off: StoreButton (the store is not open yet)",
          "HUD: InventoryButton pops in", "HUD: HeroButton pops in", "HUD: the counters show Wood 1",
          "HUD: the counters show Wood 4",
          "the hero collects ranger_hood (Uncommon, level 1) from \"island_find\""}) {
        const std::size_t at = log.find(line, seen);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
        seen = at;
    }
    const std::size_t first = log.find("HUD: the groups show");
    const std::string prefix = "Play 9.583 s: ";
    ASSERT_GE(first, prefix.size());
    EXPECT_EQ(log.substr(first - prefix.size(), prefix.size()), prefix)
        << "nothing shows before the first move\n"
        << log;
    EXPECT_EQ(log.find("StoreButton pops in"), std::string::npos) << log;
}

// The helmet lying west of the spawn point: the hero walks to it, picks it up, wears it at once (auto-equip)
// and its model shows it; the save holds the item, worn; the next run finds it owned and lays no helmet.
TEST(PlayRunTest, TheFirstEquipmentIsAHelmetTheHeroPicksUpAndWearsAtOnce) {
    const std::string log = PlayTwice("first-equipment.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line :
         {"an equipment pick-up ranger_hood lies at (-8.00, 1.00)",
          "the hero collects ranger_hood (Uncommon, level 1) from \"island_find\"",
          "the hero's model shows ranger_hood as Helmet",
          "  equipment: wooden_sword_new (Common, level 1, worn as Weapon), ranger_hood (Uncommon, level 1, "
          "worn as Helmet)"}) {
        const std::size_t at = log.find(line, seen);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
        seen = at;
    }
    EXPECT_NE(log.find("the hero wears ranger_hood as Helmet"), std::string::npos) << log;

    wf::testing::TempDir dir;
    const auto data = dir / "data";
    ASSERT_EQ(Play(data, wf::testing::DataRoot() / "plays" / "first-equipment.json", dir / "first.log"), 0);
    const auto again = WithoutFirstSessionTaps(wf::testing::DataRoot() / "plays" / "first-equipment.json",
                                               dir / "again.json");
    ASSERT_EQ(Play(data, again, dir / "second.log"), 0) << Read(dir / "second.log");
    const std::string second = Read(dir / "second.log");
    EXPECT_EQ(second.find("an equipment pick-up ranger_hood lies"), std::string::npos) << second;
    EXPECT_NE(
        second.find("  equipment: wooden_sword_new (Common, level 1, worn as Weapon), ranger_hood (Uncommon, "
                    "level 1, worn as Helmet)"),
        std::string::npos)
        << second;
}

// The hood's health counts from the moment it is worn, not from the next level load: picked up west of the
// spawn point it raises the hero's maximum to 112 while the health the hero has stays 100, and in the camp's
// fight right after, the goblin's first blow leaves 94 of 112 on the bar. Taken off on the hero screen the
// maximum falls back to 100; worn again it is 112 once more.
TEST(PlayRunTest, TheHoodsHealthCountsInTheFightRightAfterItIsWorn) {
    const std::string log = PlayTwice("hood-in-the-fight.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the hero wears ranger_hood as Helmet\n", "s: the hero's health reads 100 of 112\n",
              "s: Goblin hits PlayerCharacter, health 94\n",
              "s: the Player health bar over PlayerCharacter shows at 0.84\n", "s: Goblin is defeated\n"}))
        << log;
    const std::string screen = PlayTwice("hero-screen.json");
    ASSERT_FALSE(screen.empty());
    EXPECT_TRUE(InOrder(
        screen, {"s: the hero's health reads 100 of 112\n", "s: the hero takes off its Helmet\n",
                 "s: the hero's health reads 100 of 100\n", "s: the hero wears ranger_hood as Helmet\n",
                 "s: the hero's health reads 100 of 112\n"}))
        << screen;
}

// The hero screen over the sample scenes: the worn hood in its slot and the summary as it opens; taken off
// through its slot and the item popup, the health falls by the hood's bonus with a minus counter and the
// hood moves into the list; put on again from its card, the health rises with a plus counter; the backpack
// card opens the collection, which closes without a change; the tabs show the backpacks page (the model
// turns to 35 degrees) and the materials page (back to -155) and the items page again, whose sorting
// button opens the list of the four orders (by name chosen, descending), and the screen closes. Both runs
// give the same log and save.
TEST(PlayRunTest, TheHeroScreenTakesTheHoodOffAndPutsItOnAgain) {
    const std::string log = PlayTwice("hero-screen.json");
    ASSERT_FALSE(log.empty());
    const std::string minus = "\xE2\x88\x92";
    std::size_t seen = 0;
    for (const std::string& line :
         {std::string("s: hero screen opens\n"),
          std::string("s: hero screen: worn: Helmet ranger_hood (Uncommon, level 1), Weapon wooden_sword_new "
                      "(Common, "
                      "level 1); empty: Armor, Cape, Shield, Artifact\n"),
          std::string("s: hero screen: the summary reads attack 12, health 112\n"),
          std::string("s: hero screen: the item list shows nothing in 5 cards\n"),
          std::string(
              "s: item info opens for ranger_hood (Uncommon, level 1): \"Ranger's hood\", Uncommon; 12 "
              "(unlocked); the button reads \"Take off\"\n"),
          std::string("s: the hero takes off its Helmet\n"),
          std::string(
              "s: hero screen: worn: Weapon wooden_sword_new (Common, level 1); empty: Helmet, Armor, "
              "Cape, Shield, Artifact\n"),
          "s: hero screen: the summary reads attack 12, health 100; a counter flies \"" + minus +
              "12\" over health\n",
          std::string("s: hero screen: the item list shows ranger_hood (Uncommon, level 1) in 5 cards\n"),
          std::string("the button reads \"Equip\"\n"),
          std::string("s: the hero wears ranger_hood as Helmet\n"),
          std::string("s: hero screen: the summary reads attack 12, health 112; a counter flies \"+12\" over "
                      "health\n"),
          std::string(
              "s: backpack collection opens: backpack_leather (owned, worn), backpack_explorer (unknown), "
              "backpack_fisher (unknown)\n"),
          std::string("s: backpack collection closes: no backpack added, the worn one unchanged\n"),
          std::string("s: hero screen: the Backpacks page is up: backpack_leather (worn)\n"),
          std::string("s: hero screen: the hero model faces (0, 35, 0)\n"),
          std::string("s: hero screen: the Materials page is up: nothing\n"),
          std::string("s: hero screen: the hero model faces (0, -155, 0)\n"),
          std::string("s: hero screen: the Items page is up\n"),
          std::string(
              "s: hero screen: the sorting list opens: by name (chosen), by type, by rarity, by level; "
              "the arrow points up (descending)\n"),
          std::string("s: hero screen closes\n"),
          std::string(
              "  equipment: wooden_sword_new (Common, level 1, worn as Weapon), ranger_hood (Uncommon, "
              "level 1, worn as Helmet)\n")}) {
        const std::size_t at = log.find(line, seen);
        ASSERT_NE(at, std::string::npos) << line << " in order\n" << log;
        seen = at;
    }
}

// Once the woodshed's mission unlocks the explorer backpack, the player buys it for real money from the
// collection: the store's dialog asks its price, a cancel shows "Purchase failed." and grants nothing, and
// a paid purchase adds its ten bag places.
TEST(PlayRunTest, TheExplorerBackpackIsBoughtThroughTheStoresDialogAfterACancel) {
    const std::string log = PlayTwice("buy-backpack.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: mission completed Level_1_mission_2\n",
              "s: backpack collection opens: backpack_leather (owned, worn), backpack_explorer (for sale), "
              "backpack_fisher (unknown)\n",
              "s: the store's purchase dialog asks $2.99 for backpack2\n",
              "s: a loading indicator shows \"Please wait...\"\n",
              "s: the player answers the purchase dialog for backpack2: cancel\n",
              "s: the purchase of backpack2 ends: UserCancelled, not bought\n",
              "s: a message shows \"Purchase failed.\"\n",
              "s: the store's purchase dialog asks $2.99 for backpack2\n",
              "s: the player answers the purchase dialog for backpack2: success\n",
              "s: the purchase of backpack2 ends: Ok, bought\n", "s: HUD: the bag button reads 0 / 30\n",
              "s: backpack collection closes: backpacks may have been added",
              "Play: the bag holds nothing of 30 places\n"}));
    EXPECT_GT(log.find("s: HUD: the bag button reads 0 / 30"), log.find("ends: Ok, bought"))
        << "nothing is granted before the paid purchase\n"
        << log;
}

// Offline the offers service has no source of offers and stays off; a purchase paid for real money is
// still written to the purchases journal, which the publisher's back end reads when it computes offers.
TEST(PlayRunTest, OfflineTheOffersStayOffAndAPaidPurchaseIsJournalled) {
    const std::string log = PlayTwice("offers-sync.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"Offers: no game-server client in this run; the offers service has no provider\n",
                      "s: the offers service runs switched off: no offers\n",
                      "s: the purchase of backpack2 ends: Ok, bought\n",
                      "s: the purchases journal records backpack2: bought 1 time\n"}));
    EXPECT_EQ(log.find("the offers synchronise"), std::string::npos) << log;
}

// Signed in to the loopback game server, whose offers answer holds the sample starter pack: the pack's
// screen opens by itself when the first sync brings it and pops its parts in, the player closes it, opens it
// again from its HUD button and buys it; the pack's money and wood arrive, the offer is used up and its
// button goes. The server's answers arrive a frame or two apart from run to run, so two runs, each against a
// server of its own, are compared by what they tell of the offers and the purchase, in order, and by what the
// player has at the end.
TEST(PlayRunTest, TheSampleRemoteOfferOpensOnReceiveAndIsBoughtFromItsHudButton) {
    if (online::nakama::BuildServerKey().empty()) GTEST_SKIP() << "the build has no game-server key";
    const std::string offers = Read(wf::testing::DataRoot() / "plays" / "offers" / "remote-offer.json");
    const auto play = wf::testing::DataRoot() / "plays" / "remote-offer.json";
    std::string logs[2];
    for (int run = 0; run < 2; ++run) {
        wf::testing::TempDir dir;
        testing::LoopbackServerProcess server(dir.Path(), "--offers '" + offers + "'");
        ASSERT_TRUE(server.Url().starts_with("http://127.0.0.1:")) << server.Said();
        const auto output = dir / "run.log";
        ASSERT_EQ(Play(dir / "data", play, output, "--game-server " + server.Url()), 0) << Read(output);
        logs[run] = Read(output);
        logs[run] = logs[run].substr(logs[run].find('\n'));
    }
    auto offerStory = [](const std::string& log) {
        std::istringstream lines(log);
        std::string kept;
        bool summary = false;
        for (std::string line; std::getline(lines, line);) {
            summary = summary || line.starts_with("What the player has: ");
            const bool told = line.find("remote offer") != std::string::npos ||
                              line.find("offer1") != std::string::npos ||
                              line.find("starter-pack") != std::string::npos;
            if (!summary && (!told || line.find("(no change)") != std::string::npos)) continue;
            const std::size_t at = line.find(" s: ");
            kept +=
                (line.starts_with("Play ") && at != std::string::npos ? line.substr(at + 4) : line) + "\n";
        }
        return kept;
    };
    EXPECT_EQ(offerStory(logs[0]), offerStory(logs[1]));
    EXPECT_NE(offerStory(logs[0]).find("What the player has: "), std::string::npos) << logs[0];
    EXPECT_TRUE(InOrder(
        logs[0],
        {"s: the offers are synchronised (changed): starter-pack Added\n",
         "s: the HUD gets the remote offer button of starter-pack\n",
         "s: the remote offer starter-pack opens: \"STARTER PACK\", time 23 hours; rewards Money 500, Wood "
         "30; "
         "offer1 for $4.99\n",
         "s: the remote offer starter-pack pops in: its titles, time, 2 cards and price, then its -50% badge "
         "outlined in #8C1A1A\n",
         "s: step 20 (tap \"RemoteOfferCloseButton\"", "s: the remote offer screen closes, not bought\n",
         "s: step 21 (tap \"RemoteOfferButton_starter-pack\"",
         "s: the remote offer starter-pack opens: ", "s: the purchase of offer1 ends: Ok, bought\n",
         "s: the purchases journal records offer1: bought 1 time (a server offer)\n",
         "s: the offer starter-pack is used up\n", "s: the remote offer screen closes, bought\n",
         "s: the HUD drops the remote offer button of starter-pack\n", "Play: money 600\n"}))
        << logs[0];
    EXPECT_NE(logs[0].find("Play: the bag holds Wood 30 of 20 places\n"), std::string::npos) << logs[0];
}

// Offline the mail still brings the game's own letters: at the first start the update-info letter arrives
// about a tenth of a second after the level is in (a sync the on-device provider asks for itself) and the
// mailbox shows it unread; the next start finds it kept in the mail service's state file and puts no second
// one in.
TEST(PlayRunTest, OfflineTheUpdateInfoLetterArrivesOnceAndIsKeptForTheNextStart) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto plays = wf::testing::DataRoot() / "plays";
    std::string logs[2];
    const char* files[] = {"mail-sync.json", "mail-next-start.json"};
    for (int run = 0; run < 2; ++run) {
        const auto output = dir / ("run" + std::to_string(run) + ".log");
        ASSERT_EQ(Play(data, plays / files[run], output), 0) << Read(output);
        logs[run] = Read(output);
    }
    EXPECT_TRUE(InOrder(
        logs[0],
        {"Mail: no game-server client in this run; only the game's own letters arrive\n",
         "s: the mail service runs with LocalMailProvider; letters: none\n", "s: the mail synchronises\n",
         "s: the mail is synchronised (changed): \"A big update has arrived!\" Added\n",
         "s: the mailbox shows 1 unread letter\n"}));
    EXPECT_TRUE(std::filesystem::exists(data / "mail-service.json"));
    EXPECT_TRUE(
        InOrder(logs[1], {"s: the mail service runs with LocalMailProvider; letters: \"A big update has "
                          "arrived!\"\n",
                          "s: the mailbox shows 1 unread letter\n"}));
    EXPECT_EQ(logs[1].find("the mail synchronises"), std::string::npos) << logs[1];
}

// The HUD's menu offers the map: it opens with one cell per marker of the island, the ship gate's and the
// buildings' at 19 screen units per world unit of their places on the ground, and its close button
// closes it before the menu is closed.
TEST(PlayRunTest, TheMenusMapShowsTheIslandsMarkersWhereTheyStand) {
    const std::string log = PlayTwice("map-screen.json");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_TRUE(InOrder(log, {"s: the HUD's menu opens\n", "tap \"PopupMenuMapButton\"",
                              "s: the map opens with 6 cells; gate at (0, -190); building at (114, 247); ",
                              "building at (418, 114); building at (418, 190); ", "tap \"MapCloseButton\"",
                              "s: the map closes\n", "s: the HUD's menu closes\n"}))
        << log;
}

// The HUD's mail button wears its badge once the update-info letter has arrived and opens the mail list
// with the letter's row; the row opens the update information (read and claimed at once: the badge goes and
// the row is done), whose next button turns its three pages and closes it after the last, and the list
// closes; the menu button opens the HUD's menu, whose close button hides it. A second start finds the letter
// done in the list and no badge.
TEST(PlayRunTest, TheMailButtonOpensTheListAndTheUpdateLetterShowsItsPages) {
    const std::string log = PlayTwice("mail-screen.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the mailbox shows 1 unread letter\n", "s: the mail button wears its badge\n",
              "s: step 5 (tap \"MailButton\"", "s: the mail list opens: \"A big update has arrived!\" of ",
              "s: step 6 (tap \"MailLetterButton\"",
              "s: the letter \"A big update has arrived!\" (read) is opened\n",
              "s: the letter \"A big update has arrived!\" (claimed) is done: it has nothing attached\n",
              "s: the mail button has no badge\n", " (done)\n",
              "s: the update information opens to page 1 of 3: \"New islands\"\n",
              "s: the update information turns to page 2 of 3: \"New heroes' gear\"\n",
              "s: the update information turns to page 3 of 3: \"Mail\"\n",
              "s: the update information closes\n", "s: the mail list closes\n",
              "s: step 11 (tap \"MenuButton\"", "s: the HUD's menu opens\n", "s: the HUD's menu closes\n"}));
    EXPECT_EQ(log.find("the letter opens"), std::string::npos) << log;

    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto plays = wf::testing::DataRoot() / "plays";
    ASSERT_EQ(Play(data, plays / "mail-screen.json", dir / "first.log"), 0) << Read(dir / "first.log");
    const auto again = Write(dir / "again.json", R"({"start": "continue", "until": 4, "steps": [
        {"at": 2.0, "do": "tap", "name": "MailButton"}]})");
    ASSERT_EQ(Play(data, again, dir / "again.log"), 0) << Read(dir / "again.log");
    const std::string next = Read(dir / "again.log");
    EXPECT_TRUE(InOrder(next, {"s: the mail button has no badge\n",
                               "s: the mail list opens: \"A big update has arrived!\" of "}));
    EXPECT_NE(next.find("arrived!\" of 01/01/2026 (done)\n"), std::string::npos) << next;
    EXPECT_EQ(next.find("wears its badge"), std::string::npos) << next;
}

// The player mutes the music, switches to the next language and reads the update letter of the on-device
// mail, which has nothing attached and is done once read; the next start keeps all of it: the music off,
// Russian, the letter done.
TEST(PlayRunTest, TheSettingsAndTheMailKeepWhatThePlayerChoseForTheNextStart) {
    const std::string log = PlayTwice("first-settings.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the settings open titled \"Settings\": music on", "tap \"SettingsMusicToggle\"",
              "s: the settings now read music off", "tap \"SettingsNextLanguageButton\"",
              "language ru-RU (rus)", "s: the settings close", "tap \"MailLetterButton\"",
              "s: the letter \"A big update has arrived!\" (claimed) is done: it has nothing attached\n",
              "s: the update information closes\n", "s: the mail list closes\n"}))
        << log;
    const std::string next = PlayTwiceAfter({"first-settings.json"}, "first-settings-kept.json");
    ASSERT_FALSE(next.empty());
    EXPECT_TRUE(
        InOrder(next, {"language ru-RU: \"Играть\"",
                       "s: the settings open titled \"Настройки\": music off, sounds on, vibration on; "
                       "language ru-RU (rus)",
                       "s: the mail list opens: \"A big update has arrived!\" of 01/01/2026 (done)\n"}))
        << next;
    EXPECT_EQ(next.find("[error]"), std::string::npos) << next;
}

// The HUD's settings button opens the settings (the switches as the save has them, the language's flag, the
// sign-in button's caption, the version); music is switched off, the next language is Russian (the caption
// follows) and the previous one English again; offline the sign-in fails with its message and the overlay
// goes, so the close button closes the screen with the game's time running. The save keeps the music off.
TEST(PlayRunTest, TheSettingsSwitchTheMusicOffAndStepTheLanguageBothWays) {
    const std::string log = PlayTwice("settings.json");
    ASSERT_FALSE(log.empty());
    const std::string signIn = "; the sign-in button reads \"Sign in to save in the cloud\"";
    const std::string open =
        "s: the settings open titled \"Settings\": music on, sounds on, vibration on; "
        "language en-US (eng)" +
        signIn + "; version \"v1.0.0.1\"; the game's time runs at 1\n";
    const std::string off =
        "s: the settings now read music off, sounds on, vibration on; language en-US (eng)" + signIn + "\n";
    const std::string russian =
        "s: the settings now read music off, sounds on, vibration on; language ru-RU (rus); the sign-in "
        "button reads \"\xD0\x92\xD0\xBE\xD0\xB9\xD1\x82\xD0\xB8 \xD0\xB8 "
        "\xD1\x81\xD0\xBE\xD1\x85\xD1\x80\xD0\xB0\xD0\xBD\xD1\x8F\xD1\x82\xD1\x8C \xD0\xB2 "
        "\xD0\xBE\xD0\xB1\xD0\xBB\xD0\xB0\xD0\xBA\xD0\xB5\"\n";
    EXPECT_TRUE(InOrder(
        log, {"s: step 5 (tap \"SettingsButton\"", open.c_str(), off.c_str(), russian.c_str(), off.c_str(),
              "s: step 9 (tap \"SettingsSignInButton\"", "s: a message shows \"Failed to authenticate.\"\n",
              "s: the settings close; the game's time runs at 1\n"}));
    EXPECT_EQ(log.find("covers it"), std::string::npos) << log;

    wf::testing::TempDir dir;
    const auto data = dir / "data";
    ASSERT_EQ(Play(data, wf::testing::DataRoot() / "plays" / "settings.json", dir / "first.log"), 0);
    const auto again = Write(dir / "again.json", R"({"start": "continue", "until": 4, "steps": [
        {"at": 2.0, "do": "tap", "name": "SettingsButton"}]})");
    ASSERT_EQ(Play(data, again, dir / "again.log"), 0) << Read(dir / "again.log");
    EXPECT_NE(Read(dir / "again.log").find("the settings open titled \"Settings\": music off, sounds on"),
              std::string::npos)
        << Read(dir / "again.log");
}

// A save's first purchase offers the cloud-save sign-in seven seconds later; offline the sign-in fails with
// its message, and the offer closes once the button's overlay has gone (two seconds after the tap).
TEST(PlayRunTest, TheFirstPurchaseOffersTheSignInWhichClosesAfterAnAttempt) {
    const std::string log = PlayTwice("first-purchase-sign-in.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the purchase of backpack2 ends: Ok, bought\n",
              "59.967 s: the sign-in offer opens: its button reads \"Sign in to save in the cloud\"\n",
              "s: step 37 (tap \"SocialLoginSignInButton\"",
              "s: a message shows \"Failed to authenticate.\"\n", "s: the sign-in offer closes\n"}));
    EXPECT_EQ(log.find("covers it"), std::string::npos) << log;
}

// The sixth mission offers VIP: the VIP store opens by itself with its cards and texts, "vipmonth" is bought,
// the day's tickets come at once and the store closes; a day later the daily gift gives the next day's (the
// first purchase's cloud-save sign-in offer, over it meanwhile, is closed first).
TEST(PlayRunTest, TheVipStoreOpensAfterItsMissionAndASubscriptionBringsTheDailyTickets) {
    const std::string log = PlayTwice("vip-subscription.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: mission completed Level_1_mission_6\n",
         "s: the VIP store opens (source \"mission_manager\"): vipweek \"Week\" $6.99, vipmonth \"Month\" "
         "$6.99, vipyear \"Year\" $6.99; \"30 tickets every day\", \"+1000 places in the bag\"\n",
         "s: the store's purchase dialog asks $6.99 for vipmonth\n",
         "s: the purchase of vipmonth ends: Ok, bought\n", "s: tickets: 30 (+30 under \"VipDailyReward\")\n",
         "s: the purchases journal records vipmonth: bought 1 time\n", "s: the VIP store closes: purchased\n",
         "s: the VIP subscription starts, until ", "s: the VIP daily gift shows \"x30\"\n",
         "s: tickets: 60 (+30 under \"VipDailyReward\")\n", "s: the VIP daily gift closes\n",
         "Play: the bag holds Wood"}));
    EXPECT_EQ(log.find("the VIP daily gift shows", log.find("the VIP store closes")),
              log.rfind("the VIP daily gift shows"))
        << "the purchase's own gift stamps the day: no second gift before the day away\n"
        << log;
    // The VIP dedicated factories come with the subscription: the island's apiary is given and built.
    EXPECT_TRUE(
        InOrder(log, {"s: the purchase of vipmonth ends: Ok, bought\n",
                      "s: site Level_1_DedicatedApiary is paid\n", "s: Apiary is built and shown\n"}));
}

// Once three missions are done the HUD's store button opens the store on its bank: the packs (the starter
// pack) and the special section (VIP, the no-ads pack) are new, the daily section's tab, with nothing to
// sell, is locked and a tap on it changes nothing, and the tickets card bought grants its tickets and closes
// the store. The HUD's no-ads button then opens the no-ads pack, whose purchase grants its tickets and is
// journaled once.
TEST(PlayRunTest, TheStoreButtonOpensTheBankAndTheNoAdsButtonSellsThePack) {
    const std::string log = PlayTwice("store-screen.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the store opens (source \"iap_store_button\") on its Bank section; tabs: Bank selected, Packs "
         "normal (new), DailyWeekly locked, Special normal (new)\n",
         "s: the store's bank shows tickets1 \"20\" shining $1.99, tickets2 \"50\" shining $1.99, coins1 "
         "\"2000\" shining $0.99\n",
         "s: step 31 (tap \"StoreTab_Daily\" at 48.4 s)\n",
         "s: the store's purchase dialog asks $1.99 for tickets1\n",
         "s: tickets: 20 (+20 under \"IAPStore\")\n",
         "s: the purchases journal records tickets1: bought 1 time\n", "s: the store closes: purchased\n",
         "s: the no-ads pack opens (source \"hud\"): noads with tickets \"x10\" $2.99\n",
         "s: the store's purchase dialog asks $2.99 for noads\n",
         "s: tickets: 30 (+10 under \"IAPStoreNoAdsPackScreen\")\n",
         "s: the purchases journal records noads: bought 1 time\n", "s: the no-ads pack closes\n"}));
    EXPECT_EQ(log.find("the store switches to its"), std::string::npos) << "a locked tab switches nothing\n"
                                                                        << log;
    EXPECT_EQ(log.find("the purchases journal records noads: bought 2 times"), std::string::npos)
        << "the live no-ads button does not journal the pack's purchase again\n"
        << log;
    // Every resource a card shows has its icon (the shells among them).
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// Once the sixth mission is done, its bundle offer and the seventh mission's ocean offer wait behind the VIP
// store: the ocean offer's card lists its three rewards and its purchase closes it, then the bundle screen
// shows its two-colour caption, its lines and the winter pack's 3D picture, and its purchase closes it too.
// The store's packs then list the starter pack (with its own picture) and the offers shown, the latest
// first, then the default one (the daily tab, with the seventh
// mission's daily products, is open and new); the starter pack bought there
// credits its money and backpack and closes the store. Reopened, its Special section shows the running
// season's pass button with the time left and the two special offers (gems and tickets), and the button
// opens the pass screen.
TEST(PlayRunTest, TheBundleScreenTheResourceOfferAndThePacksSellWhatTheyShow) {
    const std::string log = PlayTwice("store-packs.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the VIP store closes: nothing bought\n",
         "s: the resource offer opens (source \"mission_manager\"): oceanoffer \"OCEAN OFFER\" (Wood 300, "
         "Stone 200, Money 50) $1.99\n",
         "s: the resource offer's card stands 1300 high, 3 reward lines\n",
         "s: the player answers the purchase dialog for oceanoffer: success\n",
         "s: the purchases journal records oceanoffer: bought 1 time\n",
         "s: the resource offer closes: purchased\n",
         "s: the bundle screen opens (source \"mission_manager\"): winterpack \"WINTER BUNDLE\" (Money 3000, "
         "Wood 400) lines \"3000\", \"400\" $4.99\n",
         "s: the bundle card winterpack shows the 3D icon WinterPack (Sled, Snowman)\n",
         "s: the player answers the purchase dialog for winterpack: success\n",
         "s: the bundle screen closes: purchased\n",
         "tabs: Bank selected, Packs normal (new), DailyWeekly normal (new), Special normal (new)\n",
         "s: the store's packs show bundles starterpacknew \"Starter bundle\" (Money 5000, backpack_explorer "
         "+10) lines \"5000\", \"1\" over \"+10 capacity\" sale \"50%\" $4.99; offers oceanoffer \"OCEAN "
         "OFFER\" (Wood 300, Stone 200, Money 50) $1.99; winteroffer "
         "\"WINTER "
         "OFFER\" (Wood 500) $1.99\n",
         "s: the bundle card starterpacknew shows the 3D icon StarterPackNew (Crate, Backpack)\n",
         "s: the player answers the purchase dialog for starterpacknew: success\n",
         "s: the purchases journal records starterpacknew: bought 1 time\n",
         "s: the store closes: purchased\n",
         "s: the store switches to its Special section\n",
         "s: the store's special section shows VIP, the no-ads pack, the pass \"Battle pass: season 1\" "
         "(Season 1, 6 days 23 hours), the special offers gold3 \"150\" $2.99, tickets3 \"25\" $1.99\n",
         "s: Battle pass: the pass screen opens on season bp_season_1, 1 of 7 days reached",
         "s: Battle pass: the pass screen closes\n",
         "Play: the bag holds Wood 704 Stone 200 of 30 places\n",
         "Play: money 8150\n"}));
}

// The seventh mission's ocean offer closed unbought leaves its timed button on the HUD: it fades in with
// the offer's small 3D icon, outlined in the button's stage, and the time left of its two hours; tapped,
// it opens the offer again as the button's.
TEST(PlayRunTest, AnUnboughtTimedOfferWaitsOnTheHudWithItsOutlinedIcon) {
    const std::string log = PlayTwice("timed-offer.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the resource offer opens (source \"mission_manager\"): oceanoffer",
              "s: the resource offer closes: nothing bought\n",
              "s: HUD: the timed-offer button shows oceanoffer with its 3D icon outlined, 01:59:55 left\n",
              "s: step 30 (tap \"TimedOfferButton\" at 45.9 s)\n",
              "s: the resource offer opens (source \"iap_offer_button\"): oceanoffer \"OCEAN OFFER\"",
              "s: the resource offer closes: nothing bought\n"}))
        << log;
    EXPECT_EQ(log.find("HUD: the timed-offer button goes"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The store opened from the HUD sells the bank's coins with a scripted success, granted at once (the money
// is in the save the next run loads). A purchase paid while the game is gone before it hears of it (the
// store's "next-start") is delivered by the store at the next start and granted once: the explorer
// backpack's ten bag places arrive with the continued save, and a third run finds nothing left to grant.
// The same runs give the same logs and saves.
TEST(PlayRunTest, APurchasePaidButNeverHeardOfIsGrantedOnceAtTheNextStart) {
    wf::testing::TempDir dir;
    const auto plays = wf::testing::DataRoot() / "plays";
    std::string logs[2][3], saves[2];
    for (int series = 0; series < 2; ++series) {
        const auto data = dir / "data";
        std::filesystem::remove_all(data);
        const char* files[] = {"first-purchase.json", "first-purchase-next-start.json",
                               "first-purchase-next-start.json"};
        for (int run = 0; run < 3; ++run) {
            const auto output = dir / ("run" + std::to_string(series) + std::to_string(run) + ".log");
            ASSERT_EQ(Play(data, plays / files[run], output), 0) << Read(output);
            logs[series][run] = Read(output);
        }
        saves[series] = Read(data / "gamesave.json");
    }
    for (int run = 0; run < 3; ++run) EXPECT_EQ(logs[0][run], logs[1][run]) << run;
    EXPECT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
    EXPECT_TRUE(InOrder(
        logs[0][0],
        {"s: step 30 (tap \"StoreButton\"",
         "s: the store opens (source \"iap_store_button\") on its Bank section",
         "coins1 \"2000\" shining $0.99\n", "s: step 31 (tap \"StoreCoinsBuyButton\"",
         "s: the player answers the purchase dialog for coins1: success\n",
         "Content unlocked for product 'coins1'\n", "s: the purchase of coins1 ends: Ok, bought\n",
         "s: the purchases journal records coins1: bought 1 time\n", "s: the store closes: purchased\n",
         "s: the store's purchase dialog asks $2.99 for backpack2\n",
         "s: a loading indicator shows \"Please wait...\"\n",
         "s: the player answers the purchase dialog for backpack2: next-start\n",
         "Play: the bag holds nothing of 20 places\n", "Play: money 2100\n"}));
    EXPECT_EQ(logs[0][0].find("backpack2 ends: Ok, bought"), std::string::npos) << logs[0][0];
    EXPECT_TRUE(InOrder(logs[0][1], {"money 2100, current location \"Level\"",
                                     "Process unfinished transaction. Product id = 'backpack2'\n",
                                     "Content unlocked for product 'backpack2'\n",
                                     "s: the purchase of backpack2 ends: Ok, bought (delivered by the store "
                                     "unasked)\n",
                                     "Play: the bag holds nothing of 30 places\n"}));
    EXPECT_EQ(logs[0][2].find("backpack2"), std::string::npos) << logs[0][2];
    EXPECT_NE(logs[0][2].find("Play: the bag holds nothing of 30 places\n"), std::string::npos) << logs[0][2];
}

// The HUD's buttons on a new save: the hero button, once the hood is picked up, opens the hero screen; the
// bag button opens the carried resources screen with the bag's counter; the wardrobe button, shown from the
// start, opens the wardrobe; each closes again (by its close button or the back button), in this order.
TEST(PlayRunTest, TheHudButtonsOpenTheHeroScreenTheCarriedResourcesAndTheWardrobe) {
    const std::string log = PlayTwice("hud-buttons.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line :
         {"s: HUD: HeroButton pops in\n", "s: hero screen opens\n", "s: hero screen closes\n",
          "s: carried resources screen opens: it reads 0 / 20\n", "s: carried resources screen closes\n",
          "s: wardrobe opens\n", "s: wardrobe closes\n"}) {
        const std::size_t at = log.find(line, seen);
        ASSERT_NE(at, std::string::npos) << line << " in order\n" << log;
        seen = at;
    }
    EXPECT_EQ(log.find("Failed to load the screen scene"), std::string::npos) << log;
}

// South of the camp the hero pays the new farmer house's 10 coins; the paid house's upgrade zone then shows
// the upgrade button, whose popup offers the dairy, for more gold than a new game has, and closes again
// by its close button, the button coming back while the hero stays.
TEST(PlayRunTest, TheNewFarmerHouseOffersTheDairysUpgradeOnceItIsPaid) {
    const std::string log = PlayTwice("farmer-house-upgrade.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: site Level_1_SettlementFarmerHouse takes 1 Money, paid 1 of 10",
              "s: site Level_1_SettlementFarmerHouse is paid", "s: FarmerHouse is built and shown",
              "s: the upgrade button floats over FarmerHouse", "tap \"UpgradeControlButton\"",
              "s: the upgrade button hides",
              "s: the factory upgrade popup opens over FarmerHouse: farm row "
              "Level_1_DedicatedDairy, for sale for 1000 Gold",
              "tap \"FarmHouseUnlockButton\"", "buy button FarmHouseUnlockButton refuses: 1000 Gold missing",
              "tap \"FactoryUpgradeCloseButton\"", "s: the factory upgrade popup closes",
              "s: the upgrade button floats over FarmerHouse"}))
        << log;
    EXPECT_NE(log.find("buildings: SettlementFarmerHouseNewPurchase (paid Money 10)"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Play: money 90\n"), std::string::npos) << log;
}

// The wardrobe opens on the princess; the switch button shows the hero's model, which wears the saved hair
// as an object of the model and the saved tunic as a swap of its body's material.
TEST(PlayRunTest, TheWardrobesHeroModelWearsTheSavedTunicAsItsBodysMaterial) {
    const std::string log = PlayTwice("wardrobe-tunics.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line :
         {"s: wardrobe opens\n", "s: step 6 (tap \"SwitchButton\" at 6.8 s)\n",
          "s: wardrobe: the Hero model wears hair_short, tunic_green\n", "s: wardrobe closes\n"}) {
        const std::size_t at = log.find(line, seen);
        ASSERT_NE(at, std::string::npos) << line << " in order\n" << log;
        seen = at;
    }
    EXPECT_EQ(log.find("model wears no outfit"), std::string::npos) << log;
    EXPECT_EQ(log.find("Failed to find outfit item"), std::string::npos) << log;
    EXPECT_EQ(log.find("Missing material resource"), std::string::npos) << log;
}

// The carried resources screen's guide tab: the known wood for every tier and for tier 1, nothing for tier
// 2, the info popup, and the wood's tile flying the camera to a tree while the screen steps aside; the
// Common tab shows the bag again with the wood gathered meanwhile.
TEST(PlayRunTest, TheResourcesGuideShowsTheKnownWoodByTierAndFliesTheCameraToATree) {
    const std::string log = PlayTwice("resources-guide.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line :
         {"s: carried resources screen opens: it reads 4 / 20\n",
          "s: carried resources screen: the bag's cells show Wood 4 and 15 empty cells\n",
          "s: carried resources screen: the resources guide (every tier) shows \"Wood\" and 8 empty cells\n",
          "s: carried resources screen: the resources guide (tier 2) shows nothing and 9 empty cells\n",
          "s: carried resources screen: the resources guide (tier 1) shows \"Wood\" and 8 empty cells\n",
          "s: carried resources screen: the resources guide (every tier) shows \"Wood\" and 8 empty cells\n",
          "s: carried resources screen: the guide's info popup opens\n",
          "s: carried resources screen: the guide's info popup closes\n",
          "s: the resources hint screen opens for 0 Wood (for ResourcesGuide, store not offered)",
          "s: carried resources screen steps aside while the camera flies\n",
          "s: the camera has reached the source\n", "s: carried resources screen is back\n",
          "s: carried resources screen: the bag's cells show Wood 8 and 15 empty cells\n",
          "s: carried resources screen closes\n"}) {
        const std::size_t at = log.find(line, seen);
        ASSERT_NE(at, std::string::npos) << line << " in order\n" << log;
        seen = at;
    }
}

// The hero walks up to the pig waiting south-east of the spawn point, takes it for free in the pet screen
// and rides it, in its outfit, to the distant island and back; on the first island the rental runs out,
// the hero walks again and the pig sleeps at its spawn point for its cooldown.
TEST(PlayRunTest, TheFirstPetIsRentedAtItsSpawnPointAndFollowsTheHeroAcrossLevels) {
    const std::string log = PlayTwice("first-pet.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line :
         {"s: the pet screen offers Pig/0 for 1 min, free this time\n",
          "s: the pet Pig/0 is rented for 60 s\n",
          "s: the hero rides Pig/0 (PigMount, speed 6.00), wearing hair_short, tunic_green\n",
          "Session: level \"DistantIsland_46_Fishing\" loaded",
          "s: the hero rides Pig/0 (PigMount, speed 6.00), wearing hair_short, tunic_green\n",
          "Session: level \"Level\" loaded",
          "s: the hero rides Pig/0 (PigMount, speed 6.00), wearing hair_short, tunic_green\n",
          "s: the rental of Pig/0 runs out; its cooldown is 120 s\n",
          "s: the hero gets off the pet and walks (speed 5.00)\n",
          "s: the pet Pig/0 is back at its spawn point, asleep for 120 s\n"}) {
        seen = log.find(line, seen);
        ASSERT_NE(seen, std::string::npos) << line << " in order\n" << log;
        ++seen;
    }
    EXPECT_EQ(log.find("PetTrigger: Pet is not initialized."), std::string::npos) << log;
    // The distant island's HUD has the pet's timer icon too.
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The hero walks east of the spawn point into the golden axe stand, takes the golden axe for a watched
// video, picks up its axe and fells the tree north-east of the spawn point with it, each tree at one hit;
// the stand stands empty through the boost and its cooldown, and the boost ends after its minute.
TEST(PlayRunTest, TheGoldenAxeStandGivesTheBoostForAVideoUntilItsMinuteIsOver) {
    const std::string log = PlayTwice("first-world-offer.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line :
         {"s: a golden Axe stand shows its tool\n",
          "s: the golden Axe stand's popup opens: \"Golden Axe\", \"For 1 min\", for a video\n",
          "s: the golden Axe stand's popup goes\n", "s: the golden Axe boost starts for 60 s\n",
          "s: the golden Axe stand hides its tool\n", "s: hit Level-5200-Tree-0, health 0\n",
          "s: the golden Axe cooldown starts for 120 s\n", "s: the golden Axe boost ends\n"}) {
        seen = log.find(line, seen);
        ASSERT_NE(seen, std::string::npos) << line << " in order\n" << log;
        ++seen;
    }
    EXPECT_EQ(log.find("the golden Axe stand shows its tool again"), std::string::npos)
        << "the cooldown outlasts the play\n"
        << log;
}

// The hero fells the first tree, walks east into the wood resource offer, which its four units of wood have
// opened, takes it for a watched video and picks up what it spills; then walks on to the wood pack crate,
// takes its 25 wood for a video, and the crate bounces, spills and goes away for its 600 s.
TEST(PlayRunTest, TheWoodOfferAndTheWoodPackCrateGiveTheirWoodForAVideoAndThenRest) {
    const std::string log = PlayTwice("first-resource-offer.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line :
         {"s: a Wood resource offer waits for 4 units gained\n",
          "s: the Wood pack crate WoodPackCrate_1 stands, offering +25\n", "s: drop 1 Wood (collect_drop)\n",
          "s: the Wood resource offer's button shows \"+10\", for a video\n",
          "s: the Wood resource offer is taken; the next one comes in 60 s\n",
          "s: the Wood resource offer's button goes\n",
          "s: 10 Wood spill in 6 pick-ups under \"resource_offer\"\n",
          "s: the Wood pack crate WoodPackCrate_1's button shows \"+25\", for a video\n",
          "s: the pack crate WoodPackCrate_1 is taken; it rests for 600 s\n",
          "s: the Wood pack crate WoodPackCrate_1 bounces\n",
          "s: the Wood pack crate WoodPackCrate_1 is gone; it comes back in 600 s\n",
          "s: 25 Wood spill in 16 pick-ups under \"resource_pack_offer\"\n"}) {
        seen = log.find(line, seen);
        ASSERT_NE(seen, std::string::npos) << line << " in order\n" << log;
        ++seen;
    }
    EXPECT_NE(log.find("Play: the bag holds Wood 20 of 20 places"), std::string::npos)
        << "the offer's ten are picked up, the crate's fill the bag\n"
        << log;
    EXPECT_EQ(log.find("offering +75"), std::string::npos) << "the crate stays away through the play\n"
                                                           << log;
}

// The woodshed, once paid, leaves a coin chest beside it that spills the chest's 50 coins when the hero
// takes it; the woodshed's mission is the one offers wait for, so the hero's later felling drops a golden
// axe offer at the tree, which the hero takes up: the offer screen offers the axe for a minute, and a
// watched video starts the boost, after which the tree falls at one hit.
TEST(PlayRunTest, TheWoodshedsChestSpillsItsCoinsAndAFelledTreeDropsTheGoldenAxeOffer) {
    const std::string log = PlayTwice("first-tool-offer.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: site Level_1_woodshed is paid\n", "s: a coin chest appears (product_unlock_spawn_chest)\n",
              "s: a coin chest is picked up\n", "s: the chest spills 50 Money in 20 pickups\n",
              "s: a golden Axe offer appears (collect_drop_offer)\n", "s: a golden Axe offer is picked up\n",
              "s: the golden tool offer screen offers the Axe for 1 min\n",
              "s: the golden Axe boost starts for 60 s\n", "s: hit Level-5200-Tree-0, health 0\n"}))
        << log;
    EXPECT_TRUE(InOrder(log, {"s: mission completed Level_1_mission_2\n",
                              "s: a golden Axe offer appears (collect_drop_offer)\n"}))
        << "offers wait for the woodshed's mission\n"
        << log;
    EXPECT_EQ(log.find("offer appears", log.find("a golden Axe offer is picked up")), std::string::npos)
        << "one offer item at a time, and none while the boost runs\n"
        << log;
    EXPECT_NE(log.find("Play: money 150"), std::string::npos) << log;
}

TEST(PlayRunTest, TheFirstVoyageSailsToTheSecondIslandThroughTheMapAndBack) {
    const std::string log = PlayTwice("first-voyage.json");
    ASSERT_FALSE(log.empty());
    // The gate's start line reaches the console without its colour tags.
    EXPECT_EQ(log.find("<color="), std::string::npos) << log;
    const std::size_t out = log.find("\nStart DistantIsland_46_Fishing\n");
    const std::size_t there = log.find("Session: level \"DistantIsland_46_Fishing\" loaded");
    const std::size_t back = log.find("\nStart Level\n");
    const std::size_t home =
        log.find("Session: level \"Level\" loaded", back == std::string::npos ? 0 : back);
    ASSERT_NE(out, std::string::npos) << log;
    ASSERT_NE(there, std::string::npos) << log;
    ASSERT_NE(back, std::string::npos) << log;
    ASSERT_NE(home, std::string::npos) << log;
    EXPECT_LT(out, there);
    EXPECT_LT(there, back);
    EXPECT_LT(back, home);
    // What the player sees of the chart: the ship's gate opens the map over its sea background (its
    // texture across the chart's 1600 width once, so 1.5 times down its 2400) with the home harbour at its
    // foot, the island's popup asks for the price, the map closes with the island chosen; on the way home
    // the map, opened away from the home island, shows no home harbour and closes with the first island.
    const char* background =
        "s: the islands map's chart background ChartBackground (1600 x 2400) spans its texture once across "
        "and "
        "1.5 times down\n";
    std::size_t seen = 0;
    for (const char* line :
         {"s: islands map opens with 3 islands\n", "s: the map's HomeHarbour shows at (0, 120)\n", background,
          "s: island info opens: the trip costs 50 Money\n", "s: island info closes: go\n",
          "s: islands map closes: sail to DistantIsland_46_Fishing\n",
          "s: islands map opens with 3 islands\n", "s: the map's HomeHarbour is hidden on this island\n",
          background, "s: islands map closes: sail to Level\n"}) {
        seen = log.find(line, seen);
        ASSERT_NE(seen, std::string::npos) << line << " in order\n" << log;
    }
    EXPECT_LT(log.find("s: islands map closes: sail to DistantIsland_46_Fishing"), out);
    // The trip out cost the island's price, 50 of the 100 starting money (the camp's goblin left 6 more), on
    // the island info popup; both
    // trips are counted in the save; the trip home started the distant islands' cool-down; the hero stands
    // again at the first ship's return point, where no goblin meets it: the camp's goblin, beaten on the
    // way out, comes back only after the camp's respawn time.
    EXPECT_EQ(log.find("s: Goblin comes out at (2.00, -10.00)", home), std::string::npos) << log;
    EXPECT_EQ(log.find("s: loot ", home), std::string::npos) << log;
    EXPECT_NE(log.find("Play: 2 trips by ship (saved), now on \"Level\"; money 56; the distant islands open "
                       "again in 54 s"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Play: the hero ends at (0.00, 0.08, -6.00)"), std::string::npos) << log;
}

// On the fishing island the hero walks through the fishing place: the school comes as it enters, two fish
// are caught, the school swims away when the hero leaves and the 13 fish not caught come back with it.
// The first hole the hero digs gives the designer's first inventory item, whatever else holes give; the
// save counts the hole.
TEST(PlayRunTest, TheFirstDugHoleGivesTheFirstInventoryItem) {
    const std::string log = PlayTwice("first-dig.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line : {"s: dig Level-39200-DigHole-10, health 0\n",
                             "s: an equipment pick-up lumberjack_axe lies at (14.00, 14.00)\n",
                             "s: the hero collects lumberjack_axe (Common, level 1) from \"collect_drop\"\n",
                             "Play: holes dug 1 (saved)\n",
                             "  equipment: wooden_sword_new (Common, level 1, worn as Weapon), "
                             "lumberjack_axe (Common, level 1)\n"}) {
        seen = log.find(line, seen);
        ASSERT_NE(seen, std::string::npos) << line << " in order\n" << log;
    }
}

// Standing on the hole, the hero digs it again once it has grown back (the designer's 300 s): the second
// dig drops a fossil, which the level's pick-up factory has a template for, so it lands in the bag (no
// factory error, no exception).
TEST(PlayRunTest, AHoleDugAgainOnceItGrowsBackDropsAFossilIntoTheBag) {
    wf::testing::TempDir dir;
    const auto output = dir / "run.log";
    ASSERT_EQ(Play(dir / "data", wf::testing::DataRoot() / "plays" / "second-dig.json", output, {}), 0);
    const std::string log = Read(output);
    EXPECT_TRUE(
        InOrder(log, {"s: dig Level-39200-DigHole-10, health 0\n",
                      "s: the hero collects lumberjack_axe (Common, level 1) from \"collect_drop\"\n",
                      "322.700 s: dig Level-39200-DigHole-10, health 0\n",
                      "Play: the bag holds FossilArmor1 1 of 20 places\n", "Play: holes dug 2 (saved)\n"}));
    EXPECT_EQ(log.find("has no prefab with index"), std::string::npos) << log;
    EXPECT_EQ(log.find("[exception]"), std::string::npos) << log;
}

// The hero walks south-west of the spawn point into the smuggler's corner: the smuggler's talk plays as a
// story chat of two lines, and once it closes the talk's wood drops there and flies into the bag pick-up
// by pick-up, which completes the first mission's collecting.
TEST(PlayRunTest, TheFirstVisitorsTalkHandsItsWoodToTheHero) {
    const std::string log = PlayTwice("first-visitors.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line :
         {"s: story bubble Smuggler (Left): \"Psst, over here! Nobody sails past this corner without a word "
          "with me.\"\n",
          "s: story bubble Player (Right): \"Fine, a word then. What do you want?\"\n",
          "s: story screen closes\n", "s: HUD: the bag button reads 1 / 20\n",
          "s: task card \"Collect 4 wood\", 4 of 4\n", "s: HUD: the bag button reads 4 / 20\n",
          "Play: the bag holds Wood 4 of 20 places\n"}) {
        seen = log.find(line, seen);
        ASSERT_NE(seen, std::string::npos) << line << " in order\n" << log;
    }
}
// The woodshed, once bought, speaks its purchase message letter by letter until the hero walks on; the
// forge site wants iron ore the hero has none of, so its zone shows a tip telling where it is found, and
// the tip goes when the hero walks out. The first wood bagged shows its first-find tip over the hero.
TEST(PlayRunTest, TheFirstTipsTypeTheWoodshedsBubbleAndShowTheForgesTipOnlyWhileTheHeroStandsThere) {
    const std::string log = PlayTwice("first-tips.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line :
         {"s: site Level_1_woodshed is paid\n",
          "s: a speech bubble pops in over WoodshedSite/MessageAnchor\n",
          "s: the speech bubble over WoodshedSite/MessageAnchor has typed out \"The woodshed will keep our "
          "wood "
          "dry!\" in 36 steps over 0.60 s\n",
          "s: step 20 (stick (-0.707, -0.707) at 29.8 s)\n",
          "s: the speech bubble over WoodshedSite/MessageAnchor is gone\n",
          "s: an info tip (BaseButton) shows over ForgeSite/TipAnchor: \"Found deep underground\"\n",
          "s: step 22 (stick (1, 0) at 33.6 s)\n", "s: the info tip over ForgeSite/TipAnchor is gone\n"}) {
        seen = log.find(line, seen);
        ASSERT_NE(seen, std::string::npos) << line << " in order\n" << log;
    }
    const std::size_t first = log.find("an info tip (BaseButton)");
    EXPECT_EQ(log.find("an info tip (BaseButton)", first + 1), std::string::npos) << "one tip for one stay\n"
                                                                                  << log;
    // The first wood ever bagged is told over the hero for a while.
    const std::size_t found = log.find(
        "s: an info tip (Base) shows over PlayerCharacter/MessageAnchor: \"Wood You found wood!\"\n");
    ASSERT_NE(found, std::string::npos) << log;
    EXPECT_NE(log.find("s: the info tip over PlayerCharacter/MessageAnchor is gone\n", found),
              std::string::npos)
        << log;
}

// The place's water reaches 9 m round it, beyond where its fish flee while a catch runs, so the Fish1 the
// hero walks after stays in reach for its 1.5 s catch and is caught, as the Fish2 are.
TEST(PlayRunTest, TheFirstFishingCatchesFishAndThePlaceRemembersTheRest) {
    const std::string log = PlayTwice("first-fishing.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line :
         {"s: 15 fish swim at FishingPlace (Fish1 x3, Fish2 x10, Fish3 x2)\n",
          "s: the hero catches a Fish2 (1 Fish2) at FishingPlace; 14 remembered\n",
          "s: the fish of FishingPlace swim away; it remembers Fish1 x3, Fish2 x9, Fish3 x2\n",
          "s: 14 fish swim at FishingPlace (Fish1 x3, Fish2 x9, Fish3 x2)\n",
          "s: the hero catches a Fish2 (1 Fish2) at FishingPlace; 13 remembered\n",
          "s: the hero catches a Fish1 (1 Fish) at FishingPlace; 12 remembered\n",
          "Play: the bag holds Fish 1 Fish2 2 of 20 places\n"}) {
        seen = log.find(line, seen);
        ASSERT_NE(seen, std::string::npos) << line << " in order\n" << log;
    }
    EXPECT_NE(log.find("s: a Fish3 shows its lock: fisher level 2 needed\n"), std::string::npos) << log;
    // The locked Fish3 is never caught.
    EXPECT_EQ(log.find("catches a Fish3"), std::string::npos) << log;
    // Each catch shows its bar over the fish, full at first and empty as the fish is caught.
    EXPECT_TRUE(InOrder(
        log, {"s: the catch bar over a Fish2 shows at 1\n", "s: the catch bar over a Fish2 goes at 0\n",
              "s: the hero catches a Fish2 (1 Fish2) at FishingPlace; 14 remembered\n"}));
}

// The hero sails to the distant island and walks into the mine's gate north of the landing: the mine
// screen opens on a new shaft with the designer's first tools. A drill bores down the rock-free first
// column, shaking the view, and the window moves down a row, the dynamite blasts its area around a cell
// and the stones lying open there fly off one by one, each counted over the cell and paid as it lands; the
// spent dynamite's button offers more on the tool shortage screen, closed again; the second drill and a run
// of pickaxe hits down the first column reach 10 m, where the first depth reward's chest flies in after the
// scroll, throwing its sparkles as its lid opens, and its loot screen pays its own 100 coins as it closes; a
// chest uncovered beside the column is broken free and opened the same way; the ancient chest dug out of the
// column asks 25 gold the player lacks and is closed unopened, which loses it; the help is paged through to
// its end, and the close button leaves the mine. The money held counts the 6 coins of the camp's goblin
// the armed hero beats on its way to the ship.
TEST(PlayRunTest, TheFirstMineDigsBlastsOpensAChestAndPaysTheDepthReward) {
    const std::string log = PlayTwice("first-mine.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line :
         {"s: the mine opens at 0 m with 30 pickaxes, 2 drills and 1 dynamite; the depth reward reads 0/10\n",
          "s: the mine's row 0: .  .  .  .  .  . \n",
          "s: the mine's row 4: g  R  g  g  s  g \n",
          "s: the mine's treasures hint pops up\n",
          "s: the mine's drill is selected\n",
          "s: the mine's drill bores down column 0\n",
          "s: the mine's view shakes\n",
          "s: the mine spends a drill (1 left)\n",
          "s: the mine's cell (0, 0) breaks\n",
          "s: the mine's pickaxe is selected\n",
          "s: the mine's cell (0, 6) breaks\n",
          "s: the mine's StoneHit effect plays at (0, 6)\n",
          "s: the shaft moves down a row\n",
          "s: the mine is 7 m deep\n",
          "s: the mine's dynamite is selected\n",
          "s: the mine's UseDynamite effect plays at (1, 2)\n",
          "s: the mine spends a dynamite (0 left)\n",
          "s: the mine's cell (1, 2) breaks: 3 Stone lie open\n",
          "s: the mine's DynamiteExplosion effect plays at (1, 2)\n",
          "s: the mine's pickaxe is selected\n",
          "s: the mine's view shakes\n",
          "s: the mine's cell (1, 2) shows no centre and no sides; Stone lies outside\n",
          "s: the mine's 3 resource icons fly off\n",
          "s: the mine's counter rises over the cell: +1\n",
          "s: the mine's tool shortage screen opens: x3 for 15 Gold; the pack gives 5 "
          "MineMiniGameToolDynamite\n",
          "s: the mine pays 1 Stone (\"MineMiniGame\"; 1 held)\n",
          "s: the mine pays 1 Stone (\"MineMiniGame\"; 3 held)\n",
          "s: the mine's tool shortage screen closes\n",
          "s: the mine spends a drill (0 left)\n",
          "s: the mine spends a pickaxe (29 left)\n",
          "s: the depth reward of 10 m is reached\n",
          "s: the mine is 10 m deep\n",
          "s: the depth reward reads 10/35\n",
          "s: the mine's reward chest flies in and opens\n",
          "s: the mine's reward chest throws its sparkles as its lid opens\n",
          "s: loot screen opens: \"Your reward\": 100 Money\n",
          "s: the mine's reward chest is gone\n",
          "s: the mine pays 100 Money (\"MineMiniGameDistanceReward\"; 156 held)\n",
          "s: loot screen closes\n",
          "s: the mine's cell (0, 6) shows a broken Stone centre and no sides; an AncientChest lies inside\n",
          "s: the mine's cell (0, 6) breaks: an AncientChest lies open\n",
          "s: the mine's cell (1, 5) breaks: a Chest lies open\n",
          "s: the mine's cell (1, 5) shows no centre and no sides; a Chest lies outside\n",
          "s: the mine's CollectChest effect plays at (1, 5)\n",
          "s: the mine's reward chest flies in and opens\n",
          "s: the mine's reward chest throws its sparkles as its lid opens\n",
          "s: loot screen opens: \"Your reward\": 200 Money, 1 Gold\n",
          "s: the mine pays 200 Money (\"MineMiniGameDistanceReward\"; 356 held)\n",
          "s: the mine pays 1 Gold (\"MineMiniGameDistanceReward\"; 1 held)\n",
          "s: the mine's locked chest opens: it opens for a price\n",
          "s: buy button MineMiniGameLockedChestPriceButton asks 25 Gold, more than the player has\n",
          "s: the mine's locked chest closes: nothing won\n",
          "s: the mine's cell (0, 4) breaks\n",
          "s: the mine's help opens on page 1 of 3\n",
          "s: the mine's help turns to page 2\n",
          "s: the mine's help turns to page 3\n",
          "s: the mine's help closes\n",
          "s: the mine closes\n",
          "Play: money 356\n"}) {
        seen = log.find(line, seen);
        ASSERT_NE(seen, std::string::npos) << line << " in order\n" << log;
    }
    // Once the dynamite is selected, the press on a cell blasts it: it is never asked for.
    EXPECT_EQ(log.find("The mine has no"), std::string::npos) << log;
}

// The sample arena starts the play: the chain is laid out from the first room set, and the first weapon
// lies where the hero stands in the entering chunk, not where the hero's factory made it. Found, it brings
// the hero button with its hint, which goes once the button opens the hero screen, where the first-sword
// hint leads to the weapon's card and the popup's action that puts it on; the sword's ability shows on the
// HUD. The room's wave spawns as the hero walks in and shuts the doors, which open once the wave is beaten;
// the boss room does the same with its boss. Once the boss is dead the hero opens the boss chest, whose
// arena drop the loot log adds up; the charged ability is fired, and the hero leaves through the opened
// exit gate back to the island. Both runs lay out the same chunks and draw the same waves.
TEST(PlayRunTest, TheFirstArenaIsLaidOutFromItsSeedAndFoughtRoomByRoom) {
    const std::string log = PlayTwice("first-arena.json");
    ASSERT_FALSE(log.empty());
    // A room of one wave needs no wave counter on the HUD.
    EXPECT_EQ(log.find("the arena's wave counter"), std::string::npos) << log;
    std::size_t seen = 0;
    for (const char* line :
         {"Play: the game starts in the level 'Arena_First_1'\n",
          "s: the arena is laid out in 7 chunks, 3 corridor doors\n",
          "s:   Entering (EnteringChunk) at (0.00, 0.00, 5.00)\n",
          "s:   HorizontalCorridor (HorizontalCorridor) at (7.00, 0.00, 5.00)\n",
          "s:   Dealer (DealerChunk) at (13.00, 0.00, 5.00), tier 1\n",
          "s:   Room4x4 (RoomChunk) at (27.00, 0.00, 5.00), tier 1, wave 1: Soldier, Soldier\n",
          "s:   Exit (ExitChunk) at (45.00, 0.00, 5.00), tier 1, the boss room\n",
          "s: an equipment pick-up wooden_sword_new lies at (0.00, 5.00)\n",
          "s: the hero collects wooden_sword_new (Common, level 1) from \"unlock_inventory\"\n",
          "s: the tapping hand points at HeroButton\n", "s: the tapping hand goes away\n",
          "s: hero screen opens\n",
          "s: hero screen: the item list shows wooden_sword_new (Common, level 1) in 5 cards\n",
          "s: the tapping hand points at InventoryItemCard\n",
          "s: the tapping hand points at ItemInfoActionButton\n",
          "s: the hero wears wooden_sword_new as Weapon\n",
          // The sword's ability shows on the HUD, charges in the fights and is fired once full.
          "s: HUD: the ability button shows FireRing, its charge empty\n",
          "s: hero screen: the summary reads attack 12, health 100; a counter flies \"+5\" over attack\n",
          "s: hero screen closes\n", "s: the hero walks into RoomChunk: its fight of 1 wave starts\n",
          "s: wave 1 spawns in RoomChunk: 2 enemies\n", "s: the arena's doors shut\n",
          "s: wave 1 of RoomChunk is beaten\n", "s: the arena's doors open\n",
          "s: the hero walks into ExitChunk: the boss fight starts\n", "s: the arena's doors shut\n",
          "s: the StoneGolem health bar over Golem shows at 1\n",
          "s: the boss Golem appears in ExitChunk at ", "s: Golem is defeated\n",
          "s: the StoneGolem health bar over Golem goes at 0\n", "s: the boss chest is ready at ",
          "s: the arena boss is killed\n", "s: the arena's doors open\n", "s: the boss chest opens\n",
          "s: the exit gate opens\n", "s: the loot log holds ",
          "s: step 20 (tap \"AbilityAttackButton\" at 52.966 s)\n",
          "s: HUD: the ability button fires FireRing\n",
          // Leaving the arena shows its loot; a watched video gives the bonus loot in its place, a tap on
          // the screen shows the arena's result, and its next button goes on to the island.
          "s: loot screen opens: \"Loot\": wooden_sword_new (Common, level 1), 3 OrbUncommon, 1 RuneShield, "
          "1 RuneWeaponArrow, 3 OrbsShards; the bonus loot button shows\n",
          "s: step 23 (tap \"VideoButton\" at 56.966 s)\n",
          "s: loot screen shows \"Bonus loot\": 25 Money, 2 OrbsShards\n",
          "s: step 24 (tap \"LootTouchBlocker\" at 67.966 s)\n", "s: loot screen closes\n",
          "s: result screen opens: no reward, the next button\n",
          "s: step 25 (tap \"ResultNextButton\" at 69.466 s)\n", "Start Level\n",
          "s: result screen closes: 0 coins credited\n", "Session: level \"Level\" loaded",
          "Play: money 325\n", "What the player has: on the island \"Level\""}) {
        seen = log.find(line, seen);
        ASSERT_NE(seen, std::string::npos) << line << " in order\n" << log;
    }
    EXPECT_LT(log.find("s: HUD: the ability button is charged\n"),
              log.find("s: step 20 (tap \"AbilityAttackButton\""))
        << "the fights charge the ability before it is fired\n"
        << log;
    // The boss fight grows the boss's bar, which is shown first.
    EXPECT_EQ(log.find("GrowHealthBar needs a shown health bar"), std::string::npos) << log;
}

// The arena's boss brings the hero's experience to level 2: the level-up screen waits for the arena's doors
// to open, shows the new level, how health and attack grew and the level's rewards, and the tap that goes
// on drops them at the hero, who picks them up.
TEST(PlayRunTest, TheHerosNewLevelShowsOnceTheArenasDoorsOpenAndDropsItsRewards) {
    const std::string log = PlayTwice("level-up.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: the arena boss is killed\n", "s: the arena's doors open\n",
                              "s: level-up screen opens: level 2; health, attack ",
                              "s: step 13 (tap \"LevelUpTouchBlocker\" at 37.466 s)\n",
                              "s: level-up screen closes: 200 Money, ",
                              " drop at the hero; the game goes on\n", "Play: money 325\n"}));
}

// Two hours away from the island: coming back, the welcome-back screen shows what was earned meanwhile
// (12 coins and 6 wood an hour), and its take button drops it at the hero, who picks it up.
TEST(PlayRunTest, AReturnAfterTwoHoursAwayIsWelcomedWithWhatWasEarnedMeanwhile) {
    const std::string log = PlayTwice("in-play-screens.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: step 5 (away for 7200 s at 10 s)\n",
              "s: welcome back screen opens: earned while away 24 Money, 12 Wood\n",
              "s: step 6 (tap \"WelcomeBackTakeButton\" at 12 s)\n", "s: welcome back screen closes\n",
              "Play: the bag holds Wood 12 of 20 places\n", "Play: money 124\n"}))
        << log;
}

// The sample cave over two runs on one data folder. The first breaks the barrel, kills the golem boss and
// leaves through the way back, which stores the boss's health (0); the second walks from the island into
// the cave again, which kept the boss dead and the barrel broken, so the chest is ready at once; it offers
// its coins tripled for a video, which the player watches; it opens, the exit opens, and leaving through it
// completes the cave and shuts the entrances for 60 s; with the boss dead the cave's fog goes as the second
// run comes in. Back on the island the hero steps into the shut entrance's skip zone, whose button's rewarded
// video, watched to the end, opens the entrance at once. Both pairs of runs give the same logs and save
// bytes.
TEST(PlayRunTest, TheSampleCaveKeepsItsBossAndBarrelUntilItIsCompleted) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto plays = wf::testing::DataRoot() / "plays";
    std::string logs[2], saves[2];
    for (int run = 0; run < 2; ++run) {
        std::filesystem::remove_all(data);
        const auto first = dir / ("first" + std::to_string(run) + ".log");
        const auto again = dir / ("again" + std::to_string(run) + ".log");
        ASSERT_EQ(Play(data, plays / "first-cave.json", first), 0) << Read(first);
        ASSERT_EQ(Play(data, plays / "first-cave-again.json", again), 0) << Read(again);
        logs[run] = Read(first) + Read(again);
        saves[run] = Read(data / "gamesave.json");
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(saves[0], saves[1]);
    EXPECT_TRUE(InOrder(
        logs[0],
        {"Play: the game starts in the level 'Cave_First_1'\n", "s: PlayerCharacter hits Barrel, health 0\n",
         "s: loot ", "s: Golem is defeated\n", "s: the boss chest is ready at (14.00, 0.00, 3.00)\n",
         "Start Level\n", "Session: level \"Level\" loaded",
         // the second run
         "Start Cave_First_1\n", "s: the cave keeps BossSpawnPoint at health 0: it stays dead\n",
         "s: the cave keeps Barrel broken\n", "s: the boss chest is ready at (14.00, 0.00, 3.00)\n",
         // the boss point reads its enemy dead: the cave's fog is lifted for good
         "Fog: covers 'Cave_First_1'", "Fog: gone\n",
         // the first mission's start asked for the multiplied chest: the video triples its coins
         "s: the chest offer opens: 50, or 150 (x3) for a video or a ticket\n",
         "s: the chest offer closes: the multiplied content is earned\n", "s: the boss chest opens\n",
         "s: the exit gate opens\n", "s: the chest spills 150 Money in 60 pickups\n", "Start Level\n",
         "s: the cave entrance is shut for 60 s\n", "s: the cave entrance's skip zone is armed\n",
         "s: a skip button (a ticket or a rewarded video) shows over the cave entrance's SkipZone\n",
         "tap \"SkipTimerVideoButton\"", "37.517 s: the cave entrance opens\n",
         "s: the cave entrance's skip zone is disarmed\n", "s: the cave entrance's skip button goes\n"}));
    const std::size_t second = logs[0].find("Start Cave_First_1\n");
    EXPECT_EQ(logs[0].find("Golem comes out", second), std::string::npos)
        << "the dead boss does not come back";
}

// A second cave trip: after the sample cave was completed and its entrance opened again, the hero walks in
// once more and the entrance leads to the other cave of the list, which the content has. That cave's own
// missions manager runs its list: its mission for a scroll flies the camera to the nearest of its two
// barrels, stands the hint arrow over it and tells it to drop a scroll (the far one is not); the hero
// breaks it, the arrow goes, the scroll drops and is picked up, and the mission is claimed on its card.
// Both runs give one log.
TEST(PlayRunTest, ASecondCaveTripLeadsToTheOtherCaveWhoseScrollMissionPointsAtTheNearestBarrel) {
    const std::string log = PlayTwiceAfter({"first-cave.json", "first-cave-again.json"}, "second-cave.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"Start Cave_1\n", "Session: level \"Cave_1\" loaded",
         "s: mission started Cave_1_mission_1 (Cave_1_001_Cave_1_mission_1), 0 of 1\n",
         "s: a hint arrow stands at (4.00, 0.00, 1.50)\n", "s: Barrel is to drop a scroll when it breaks\n",
         "s: the camera looks away from the hero\n", "s: task card \"Find 1 scroll\", 0 of 1\n",
         "s: PlayerCharacter hits Barrel, health 0\n", "s: Barrel is defeated\n", "s: the hint arrow goes\n",
         "s: a Scroll pick-up drops at (4.00, 0.02, 1.50)\n",
         "s: scrolls: 1 (+1 under \"enemy_resource_emitter\")\n", "s: task card \"Find 1 scroll\", 1 of 1\n",
         "s: task card done, its claim button TaskCardClaimButton shows\n",
         "s: mission completed Cave_1_mission_1\n", "s: XP 30\n",
         "Play: the save records mission Cave_1_mission_1 as done\n"}))
        << log;
    EXPECT_EQ(log.find("FarBarrel is to drop"), std::string::npos) << "only the nearest barrel drops it";
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The red portal stone adds the hard cave to the island entrance's draw. The archer gives the stone in the
// first cave; each later trip draws a cave the cycle has not offered yet, so after "Cave_1" the entrance
// leads into "Cave_Hard_1", with its guard beside the golem. The gate is asked for its cave both to fetch
// the level and to enter it: the hard cave drawn must be the one entered. Once both are beaten the hero
// walks back through the way back gate: the hard cave's HUD covers the screen with its loading splash in the
// normal look, faded in over half a second, and the island loads behind it; the splash goes with the
// cave's HUD.
TEST(PlayRunTest, TheRedPortalStoneOpensTheHardCaveOnceTheCycleReachesIt) {
    const std::string log = PlayTwice("hard-cave.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: SkeletonArcher is defeated\n", "s: Golem is defeated\n", "Start Level\n",
                      "Start Cave_1\n", "s: Golem is defeated\n", "Start Level\n", "Start Cave_Hard_1\n",
                      "Session: level \"Cave_Hard_1\" loaded", "s: Golem comes out at (12.00, 0.00)\n",
                      "s: Dogshark comes out at (8.00, -3.00)\n", "s: Golem is defeated\n",
                      "s: Dogshark is defeated\n", "Start Level\n",
                      "s: HUD: the loading splash covers the screen in the normal look: a #F2D98C pattern on "
                      "#337399\n",
                      "s: HUD: the loading splash has faded in after 0.4",
                      "s: HUD: the loading splash goes with its level, still covering the screen\n",
                      "Session: level \"Level\" loaded"}))
        << log;
    // Only the hard cave's HUD has the splash: the earlier trips change level without it.
    EXPECT_EQ(log.find("the loading splash covers", log.find("the loading splash covers") + 1),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("PortalStoneRed 1"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The gems offer opens once a cave was left through its exit: after the sample cave's two plays the HUD's
// gems button shows, opens the gems offer with its 500 gems, sale and time left, the buy button's dialog
// is answered paid, the gems arrive under the offer's placement and the offer closes. Both runs on fresh
// folders give the same log.
TEST(PlayRunTest, TheGemsOfferOpensFromItsHudButtonAfterACaveAndIsBought) {
    const std::string log =
        PlayTwiceAfter({"first-cave.json", "first-cave-again.json"}, "first-gems-offer.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"HUD: GemsOfferButton pops in\n", "step 3 (tap \"GemsOfferButton\" at 5 s)\n",
                              "the gems offer opens (source \"iap_offer_button\"): 500 gems as gold1 for ",
                              ", sale 60%, ", " left\n", "the store's purchase dialog asks ",
                              "the player answers the purchase dialog "
                              "for gold1: success\n",
                              "gems: 500 (+500 under \"IAPStoreGoldOffer\")\n",
                              "the purchase of gold1 ends: Ok, bought\n", "the gems offer closes\n"}))
        << log;
}

// With the gems the gems offer brought, the crystal mine's screen finishes its whole cycle: the price is
// paid under the screen's placement, the timer runs down to 00:00, the mine hands its crystals over and
// the loot screen counts them in before it closes on a tap. Both runs give one log.
TEST(PlayRunTest, TheCrystalMinesWholeCycleIsSkippedForGemsAndItsLootFliesIntoTheBag) {
    const std::string log = PlayTwiceAfter(
        {"first-cave.json", "first-cave-again.json", "first-gems-offer.json"}, "gem-mine-skip.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the upgrade button floats over CrystalMineUpgradeZone\n",
              "s: the gem mine screen opens at a mine (placement rare_gems_upgrade_screen)",
              "s: the gem mine offers to finish the cycle for 270 Gold\n", "(tap \"GemsMineSkipButton\"",
              "s: gems: 230 (-270 under \"rare_gems_upgrade_screen\")\n",
              "s: CrystalMine hands over 2 Crystal, holds 0\n",
              "s: the gem mine timer reads 00:00, the gems are ready\n", "s: the gem loot screen opens\n",
              "s: the gem loot screen shows Crystal 2\n", "(tap \"GemsMineLootTouchBlocker\"",
              "s: the gem loot screen closes\n", "s: the gem mine screen closes\n",
              "Play: the bag holds Wood 2 Meat 1 Crystal 2"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// After the sample cave's two plays the gems window is open and the gems trader by the cave's path stands
// in the world: the hero walks up, the trader's button opens the gems offer with the trader as its source,
// and once it is bought the trader goes away until the window opens again. The VIP trader a few steps on
// opens the VIP store from his button; it is closed unbought. Both runs give one log.
TEST(PlayRunTest, TheGemsTraderSellsTheGemsOfferAndGoesAwayUntilTheNextWindow) {
    const std::string log =
        PlayTwiceAfter({"first-cave.json", "first-cave-again.json"}, "first-gems-trader.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the gems offer trader is away\n", "s: the gems offer trader shows himself\n",
         "s: the gems offer trader's button shows\n", "step 3 (tap \"ShopOfferButton\" at 5.5 s)\n",
         "s: the gems offer opens (source \"offer_traider\"): 500 gems as gold1 for ",
         "s: the player answers the purchase dialog for gold1: success\n",
         "s: gems: 500 (+500 under \"IAPStoreGoldOffer\")\n",
         "s: the gems offer trader goes away until the gems window opens again in 43200 s\n",
         "s: the gems offer trader's button goes\n", "s: the gems offer closes\n",
         "s: the VIP trader's button shows\n", "s: the VIP store opens (source \"offer_traider\"): vipweek",
         "s: the VIP store closes: nothing bought\n"}))
        << log;
}

// With the gems the trader sold, the hero walks into the raid hub trader's zone: the spheres store opens
// with its two products and a gems counter, the rare orb bought twice reaches its limit and its place
// folds over to the next free product; closed, the zone's button opens it again, and walking out takes
// the button away.
TEST(PlayRunTest, TheSpheresStoreSellsAnOrbToItsLimitAndPutsTheNextProductInItsPlace) {
    const std::string log = PlayTwiceAfter(
        {"first-cave.json", "first-cave-again.json", "first-gems-trader.json"}, "first-spheres-store.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the spheres store's button shows\n",
         "s: the spheres store opens: OrbRare x1 for 50 Gold (0/2), a limit per Day; OrbUncommon x3 for 20 "
         "Gold (0/3), a limit per Week; counters: Gold\n",
         "s: gems: 450 (-50 under \"hub_exchange_store\")\n",
         "s: the spheres store sells OrbRare x1 for 50 Gold (1/2), a limit per Day\n",
         "s: the spheres store sells OrbRare x1 for 50 Gold (2/2), a limit per Day\n",
         "s: the spheres store's place 1 now sells Diamond x5 for 30 Gold (0/1), with no time limit\n",
         "s: the spheres store closes\n", "step 6 (tap \"SpheresStoreButton\" at 11.5 s)\n",
         "s: the spheres store opens: Diamond x5", "s: the spheres store closes\n",
         "s: the spheres store's button goes\n"}))
        << log;
    EXPECT_NE(log.find("OrbRare 2"), std::string::npos) << log;
}

// With gems left from the spheres store, the hero walks onto the reborn plate: the plate opens with its two
// prices and the rolls left to a rare and an epic sphere; one roll takes 30 gems and puts its sphere in the
// bag at once; the runes circle goes round once per colour, blinks three times and settles on the sphere's
// colour with its icon; the result shows the sphere in the fifth of five places. Both close, and the next
// zone's button shows and its item ascension screen opens.
TEST(PlayRunTest, TheRebornPlateRollsASphereThroughTheRunesCircleAndTheAscensionZoneOpensItsScreen) {
    const std::string log = PlayTwiceAfter(
        {"first-cave.json", "first-cave-again.json", "first-gems-trader.json", "first-spheres-store.json"},
        "first-sphere-reborn.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the sphere reborn plate's button shows\n",
         "s: the sphere reborn opens: Reborn x1 for 30 Gold; Reborn x10 for 250 Gold; \"A rare sphere in 10 "
         "rolls\"; \"An epic sphere in 30 rolls\"\n",
         "s: gems: 370 (-30 under \"sphere_reborn\")\n",
         "s: the sphere reborn takes its price: Reborn x1 for 30 Gold\n",
         "s: the sphere reborn rolls OrbUncommon, in the bag already (spheres: OrbUncommon 1 OrbRare 2)",
         "s: the runes circle has gone round 8 times in 96 steps\n", "s: the runes circle blinks in colour",
         "s: the runes circle blinks in colour",
         "s: the runes circle blinks a last time in colour 0 and fades; sphere icon 3 shows; \"A rare sphere "
         "in 9 rolls\"; \"An epic sphere in 29 rolls\"\n",
         "s: the reborn result shows OrbUncommon \"Uncommon\" in place 5 of 5\n",
         "s: the reborn result closes\n", "s: the sphere reborn closes\n",
         "s: the sphere reborn plate's button goes\n", "s: the item ascension's button shows\n",
         "s: the item ascension opens\n"}))
        << log;
}

// At home the princess wears the dress and the hair the save keeps for her: in a new save the settings'
// default of each kind, and no other of her items.
TEST(PlayRunTest, ThePrincessAtHomeWearsTheDressAndHairTheSaveKeeps) {
    const std::string log = PlayTwice("first-home.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"Session: level \"Home\" loaded", "s: the NPC Princess appears at ",
                              "s: the princess wears princess_dress_default, princess_hair_default\n"}))
        << log;
    EXPECT_EQ(Count(log, "s: the princess wears "), 1u) << log;
}

// The island's door takes the hero home, into the first room with its furniture (the lamp stands on the
// table); the second room is locked and for sale at its door, whose Place button asks the home upgrade
// price. Paid, the home level rises, both rooms open and the button goes; the hero walks into the new
// room and back, and the exit door takes him to the island, in front of the door he came in by.
TEST(PlayRunTest, TheHeroGoesHomeBuysTheSecondRoomAtItsDoorAndLeavesForTheIsland) {
    const std::string log = PlayTwice("first-home.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: a home door (HomeEntering) stands at (-4, 15)\n", "s: the house's label reads \"LV 1\"\n",
              "Session: level \"Home\" loaded", "s: the home opens at home level 0 with 2 rooms\n",
              "s: room DefaultRoom is open (floor Floor_Wooden, walls Wall_Plaster)\n",
              "s: room RightRoom is locked, for sale at its door (floor Floor_Locked, walls Wall_Locked)\n",
              "s: the hero walks into room DefaultRoom\n",
              "s: room DefaultRoom holds Wooden_Table, Shell_Lamp (on the Wooden_Table), Wooden_Chair, "
              "Vintage_Carpet_Round\n",
              "s: a Place button shows at the room door: 80 Money (\"Home_Place\")\n",
              "s: the home level rises to 1\n",
              "s: room RightRoom is open (floor Floor_Wooden, walls Wall_Plaster)\n",
              "s: the room door's button goes\n", "s: the hero walks into room RightRoom\n",
              "s: the hero walks into room DefaultRoom\n", "Session: level \"Level\" loaded",
              "Play: the hero ends at (-4.00, 0.08, 13.00)\n", "Play: money 20\n"}))
        << log;
    // The locked room is drawn in the one dark material whatever its locked floor and walls would wear;
    // bought, it wears its own floor's and walls' materials, as the open room does from the start.
    EXPECT_TRUE(
        InOrder(log, {"s: room DefaultRoom is drawn in WoodenFloor, PlasterWall\n",
                      "s: room RightRoom is drawn in HomeRoomDark\n", "s: the home level rises to 1\n",
                      "s: room RightRoom is drawn in WoodenFloor, PlasterWall\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// A new save starting in the home: the small shop place is paid in with 5 coins and shows its first
// product at once, whose buy button asks its price; bought, ten coins fly to the place, the product comes
// out as a pick-up the hero collects (new in the editor), and the place counts down its 4 hours behind a
// skip button. In the upgrade zone the home upgrade screen shows the road at level 1 and asks 80 coins;
// paid, the home level rises and the screen moves on to level 2 and its price. The console's house button
// then animates the house to its second stage, and the vase bought is placed in the room through the
// editor's Decor tab and saved there. Two runs agree.
TEST(PlayRunTest, TheHeroBuysAShopPlaceAndItsProductThenUpgradesTheHomeOnItsScreen) {
    const std::string log = PlayTwice("first-home-shop.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the shop place shop_place_small is not bought yet (5 Money to pay in)\n",
         "s: the house shows stage 1 of 3\n",
         "s: room DefaultRoom is cleaned: its last trash heap is gone\n",
         "s: site Home_shop_place_small is paid\n",
         "s: the shop place shop_place_small shows the Coral_Vase for 15 Money\n",
         "s: a Product button: 15 Money (\"Home_Product\") shows at the shop place shop_place_small\n",
         "s: step 13 (tap \"HomeProductPayButton\" at 14.625 s)\n",
         "s: ten coins fly from the hero to the shop place shop_place_small\n",
         "s: the gameplay event log notes HomeProductPurchase \"Coral_Vase\"",
         "15.650 s: a puff: the Coral_Vase is handed over as a pick-up\n",
         "s: the shop place shop_place_small is empty behind its countdown\n",
         "s: the shop place shop_place_small's countdown reads 03:59:59\n",
         "s: a SkipTimer button (a ticket or a rewarded video) shows at the shop place shop_place_small\n",
         "s: the Coral_Vase pick-up is collected; the editor lists it as new: yes\n",
         "s: the home upgrade screen opens: level 1, \"Cosy hut\", \"Next: level 2\"; the road: 1 Active, 2 "
         "Locked (\"Opens a new room\"), 3 Locked; the upgrade button asks 80 Money "
         "(\"home_upgrade\")\n",
         "s: buy button HomeUpgradeButton pays 80 Money\n",
         "s: the home level rises to 1\n",
         "s: the home upgrade screen shows level 2, \"Wooden house\", \"Next: level 3\"; the road: 1 Active, "
         "2 Active, 3 Locked (\"Opens a new room\"); the upgrade button asks 5000 Money "
         "(\"home_upgrade\")\n",
         "s: the home upgrade screen closes\n",
         "s: the developer console opens\n",
         "s: step 20 (tap \"HomeDesignUpgradeHouseButton\" at 24.625 s)\n",
         "s: the house shows stage 2 of 3\n",
         "s: the developer console closes\n",
         "s: the house's stage 2 has grown; 1 stage shown\n",
         "s: the Decor tab lists Coral_Vase\n",
         "s: the player picks the Coral_Vase\n",
         "s: the Coral_Vase is put down at (5.5, 0, 1.5) facing 0°\n",
         "s: the save keeps room DefaultRoom: Coral_Vase at (5.5, 0, 1.5) facing 0°",
         "Play: money 0\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[exception]"), std::string::npos) << log;
}

// The home's first room holds a trash heap: walking in, the hero is told to clean up, and the editor button
// stays hidden; one hit clears the heap, the room is cleaned, the next tip sends the player to the editor
// and, once it is read (the stick moves), the hand points at the button, which now shows. It opens the
// editor on the Interior tab with the gameplay view hidden (the princess, who walks the hero's room, hides
// with him). A drag that starts on the table picks it and moves it onto the grid up to the room's front wall,
// the turn button turns it, the place button puts it down and closing saves the room with the table (and the
// lamp on it) where it was put; the gameplay view comes back. The next run, on that save, finds the table
// there. Two chains of runs leave the same logs and saves.
TEST(PlayRunTest, TheHomeEditorMovesTurnsAndPlacesTheTableAndTheNextRunFindsItThere) {
    const auto plays = wf::testing::DataRoot() / "plays";
    std::string logs[2][2], saves[2];
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    for (int chain = 0; chain < 2; ++chain) {
        std::filesystem::remove_all(data);
        const char* files[] = {"first-home-editor.json", "first-home-editor-again.json"};
        for (int run = 0; run < 2; ++run) {
            const auto output = dir / ("run" + std::to_string(run) + ".log");
            ASSERT_EQ(Play(data, plays / files[run], output), 0) << Read(output);
            logs[chain][run] = Read(output);
        }
        saves[chain] = Read(data / "gamesave.json");
    }
    EXPECT_EQ(logs[0][0], logs[1][0]);
    EXPECT_EQ(logs[0][1], logs[1][1]);
    EXPECT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
    const std::string& editor = logs[0][0];
    EXPECT_TRUE(InOrder(
        editor,
        {"s: room DefaultRoom has 1 trash heap to clear\n",
         "s: the hero walks into room DefaultRoom\n",
         "s: an info tip (Base) shows over nothing: \"Clean up the room before you furnish it\"\n",
         "s: the princess walks to ",
         "s:   the Wooden_Table stands at (3, 0, 2) facing 0°\n",
         "s: room DefaultRoom is cleaned: its last trash heap is gone\n",
         "s: an info tip (Base) shows over nothing: \"The room is clean! Tap the editor to furnish it\"\n",
         "s: the editor button shows\n",
         "s: the tapping hand points at HomeEditorButton\n",
         "s: step 23 (tap \"HomeEditorButton\" at 25.9 s)\n",
         "s: the princess hides with the hero\n",
         "s: the home editor opens on the Interior tab; the HUD hides, the hero is hidden, the camera is "
         "free to "
         "pan\n",
         "s: the editor's full icon atlas has arrived\n",
         "s: the Floor tab lists Floor_Wooden (in use)\n",
         "s: the Wall tab lists Wall_Plaster (in use)\n",
         "s: the player picks the Wooden_Table\n",
         "s: the player drags the Wooden_Table\n",
         "s: the Wooden_Table stands at (5.5, 0, 6) facing 0°\n",
         "s: the Wooden_Table stands at (5.5, 0, 6) facing 90°\n",
         "s: the Wooden_Table is put down at (5.5, 0, 6) facing 90°\n",
         "s: the home editor closes\n",
         "s: the save keeps room DefaultRoom: Shell_Lamp at (5.5, 1, 6) facing 90°, Vintage_Carpet_Round at "
         "(5, 0, "
         "0) facing 0°, Wooden_Chair at (6.5, 0, 3) facing 0°, Wooden_Table at (5.5, 0, 6) facing 90°\n",
         "s: the princess is back beside the hero\n",
         "s: the HUD shows again, the hero is back, the camera follows the hero\n",
         "Session: level \"Level\" loaded"}))
        << editor;
    EXPECT_EQ(editor.find("[error]"), std::string::npos) << editor;
    const std::string& again = logs[0][1];
    EXPECT_TRUE(InOrder(again, {"Session: level \"Home\" loaded", "s: the editor button shows\n",
                                "s:   the Wooden_Table stands at (5.5, 0, 6) facing 90°\n"}))
        << again;
    EXPECT_EQ(again.find("[error]"), std::string::npos) << again;
}

// The building skins: the content downloads at the start, the HUD's skins button opens the switch screen
// on the hut with its two skins and three empty cells; choosing the winter hut and, one step right, the red
// sawmill changes both buildings at once, and the next start shows them so. Two series of runs agree.
TEST(PlayRunTest, TheSkinsScreenDressesTheHutAndTheSawmillAndTheNextStartKeepsTheirLooks) {
    wf::testing::TempDir dir;
    const auto plays = wf::testing::DataRoot() / "plays";
    std::string logs[2][2];
    for (int series = 0; series < 2; ++series) {
        const auto data = dir / "data";
        std::filesystem::remove_all(data);
        const char* files[] = {"first-skin.json", "first-skin-next-start.json"};
        for (int run = 0; run < 2; ++run) {
            const auto output = dir / ("run" + std::to_string(series) + std::to_string(run) + ".log");
            ASSERT_EQ(Play(data, plays / files[run], output), 0) << Read(output);
            logs[series][run] = Read(output);
        }
    }
    for (int run = 0; run < 2; ++run) EXPECT_EQ(logs[0][run], logs[1][run]) << run;
    const std::string& first = logs[0][0];
    EXPECT_TRUE(InOrder(
        first, {"Buildings Content download starting\n", "Buildings Content download completed\n",
                "s: Building skins: the content is here, the skins button shows\n",
                "s: Building skins: the hut shows hut\n", "s: Building skins: the sawmill shows sawmill\n",
                "(tap \"BuildingViewSwitchButton\" at 37.4 s)",
                "s: Building skins screen: the hut's skins hut (highlighted), hut_winter and 3 empty "
                "cells; the carousel holds hut shown, sawmill hidden, hut shown\n",
                "s: Building skins: the hut wears hut_winter from now on\n",
                "s: Building skins: the hut now shows hut_winter\n",
                "s: Building skins: the sawmill wears sawmill_red from now on\n",
                "s: Building skins: the sawmill now shows sawmill_red\n"}))
        << first;
    EXPECT_EQ(first.find("download failed"), std::string::npos) << first;
    const std::string& next = logs[0][1];
    EXPECT_TRUE(InOrder(next, {"s: Building skins: the hut shows hut_winter\n",
                               "s: Building skins: the sawmill shows sawmill_red\n"}))
        << next;
    EXPECT_EQ(next.find("Building skins: the hut wears"), std::string::npos)
        << "nothing is selected again: " << next;
}

// The sample kraken lair starts the play: the fight puts the boss's health bar on the HUD, and waves of three
// goblins alternate with tentacles at the lair's two points, never the same twice in a row. The north one
// slams onto the hero standing at its edge, who takes the designer's tentacle damage and falls; the south one
// misses and is killed, which drops the head into reach until one of its two eyes breaks. The second eye ends
// the kraken; the princess is freed and saved as escaped before the story, the kraken as defeated once it
// closes, and she stands on the main island.
TEST(PlayRunTest, TheKrakenIsFoughtWaveByWaveUntilThePrincessIsFreeAndTheGameGoesHome) {
    const std::string log = PlayTwice("first-kraken.json");
    ASSERT_FALSE(log.empty());
    std::size_t seen = 0;
    for (const char* line :
         {"Play: the game starts in the level 'Kraken_Lair'\n",
          "s: the kraken fight starts: the camera shows the captive princess, then the fight\n",
          "s: the HUD shows the boss's health bar (100 %)\n",
          "s: the kraken calls a wave of enemies\n",
          "s: Goblin is defeated\n",
          "s: Goblin is defeated\n",
          "s: Goblin is defeated\n",
          "s: tentacle 1 rises at TentaclePointNorth (6.00, 0.00, 1.20)\n",
          "s: its warning blinks on the ground\n",
          "s: KrakenTentacle hits PlayerCharacter, health 90\n",
          "s: the tentacle slams down onto the hero\n",
          "s: the hero can walk\n",
          "s: the kraken calls a wave of enemies\n",
          "s: tentacle 2 rises at TentaclePointSouth (6.00, 0.00, -3.00)\n",
          "s: the tentacle slams down and misses\n",
          "s: the tentacle lies on the ground: it can be hit\n",
          "s: the tentacle is killed\n",
          "s: the kraken's head drops into reach\n",
          "s: an eye of the kraken breaks (1 of 2 still whole)\n",
          "s: PlayerCharacter hits KrakenHead, health 12\n",
          "s: tentacle 3 rises at TentaclePointNorth",
          "s: tentacle 4 rises at TentaclePointSouth",
          "s: the kraken's head drops into reach\n",
          "s: an eye of the kraken breaks (0 of 2 still whole)\n",
          "s: the kraken dies and sinks\n",
          "s: the tentacle lets the princess go\n",
          "s: the NPC Princess appears at (11.00, 0.08, 3.50)\n",
          "s: the save: the princess has escaped\n",
          "s: the story of the escape opens\n",
          "s: story bubble Princess (Right): \"The tentacle let go of me! You beat the kraken!\"\n",
          "s: story bubble Player (Left): \"Princess! Are you all right?\"\n",
          "s: story bubble Princess (Right): \"Yes, take me home to Wrenfall!\"\n",
          "s: the story closes: the game goes home to \"Level\"\n",
          "s: the save: the kraken is defeated\n",
          "s: the NPC Princess appears at (-3.00, 0.08, 3.00)\n",
          "What the player has: on the island \"Level\""}) {
        seen = log.find(line, seen);
        ASSERT_NE(seen, std::string::npos) << line << " in order\n" << log;
    }
    EXPECT_EQ(log.find("tentacle 5 rises"), std::string::npos) << "two exposures end a two-eyed head\n"
                                                               << log;
    // The wave's goblins and the hero find their bars in the lair's factory, beside the boss's bar.
    EXPECT_EQ(log.find("Factory HealthBarFactory has no prefab"), std::string::npos) << log;
    EXPECT_NE(log.find("s: the Player health bar over PlayerCharacter shows at "), std::string::npos) << log;
}

// A new save walks south-east across the island: the field's sign pops in on the side the hero comes
// from, the equipment upgrade zone opens the merge screen, which closes as the hero walks on out of it,
// and the island flag's zone leaves its button, which opens the flag editor for the island: a blue
// background on the first tab, a red emblem on the emblem colour tab, the name field opened, and on
// closing the HUD's flag and name redraw; the button goes when the hero walks back west. The idle raider's
// stand is hidden: its patrol is not open on a new save.
TEST(PlayRunTest, TheEquipmentZoneOpensTheMergeScreenAndTheFlagZoneOpensTheFlagEditor) {
    const std::string log = PlayTwice("first-zones.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the idle raider's stand is hidden: the patrol is not open yet\n",
              "s: the view zone FieldSignZone's sign pops in to the northwest\n",
              "s: the equipment merge opens\n",
              "s: the island flag's button shows\n",
              "s: the equipment merge closes\n",
              "tap \"FlagNameWorldButton\"",
              "s: the flag editor opens for the island \"Level\": Green, emblem Emblem_0 in White, pattern "
              "Pattern1 in Red; the name field reads \"",
              "s: the flag editor's Color tab is chosen\n",
              "tap \"Choice_Blue\"",
              "s: the flag editor's flag: Blue, emblem Emblem_0 in White, pattern Pattern1 in Red\n",
              "tap \"TabEmblemColor\"",
              "s: the flag editor's EmblemColor tab is chosen\n",
              "tap \"Choice_Red\"",
              "s: the flag editor's flag: Blue, emblem Emblem_0 in Red, pattern Pattern1 in Red\n",
              "tap \"RenameButton\"",
              "s: the flag editor's name field opens for typing\n",
              "tap \"FlagCloseButton\"",
              "s: the flag editor closes\n",
              "s: the HUD's flag LevelFlag shows Blue, emblem Emblem_0 in Red, pattern Pattern1 in Red\n",
              "s: the HUD's island name reads \"",
              "s: the island flag's button goes\n",
              "s: the equipment merge opens\n",
              "s: the equipment merge closes\n",
              "s: the view zone FieldSignZone's sign shrinks away\n"}))
        << log;
    EXPECT_EQ(log.find("the idle raider's patrol opens"), std::string::npos) << log;
    EXPECT_EQ(log.find("VezoderuScreenTrigger"), std::string::npos) << "no warning or error of the zone\n"
                                                                    << log;
}

// The water worker east of the island flag: walking up to it opens its hire screen (a video for 10
// minutes, 5 Gold for 60); closing it leaves the hire button, which opens the screen again; the video hires
// the worker, whose hired time shows as a timer on the HUD.
TEST(PlayRunTest, TheWaterWorkerIsHiredWithAVideoAndItsTimeShowsOnTheHud) {
    const std::string log = PlayTwice("first-water-worker.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the water worker's hire screen opens: a video hires it for 10 min; 5 Gold hire it for 60 min\n",
         "tap \"WaterWorkerCloseButton\"", "s: the water worker's hire screen closes\n",
         "s: the water worker's hire button shows\n", "tap \"WaterWorkerWorldButton\"",
         "s: the water worker's hire button goes\n", "s: the water worker's hire screen opens: a video",
         "tap \"WaterWorkerVideoButton\"", "s: the water worker's hire screen closes\n",
         "s: the water worker WaterWorker is hired: 600 s of work left\n",
         "s: a water worker's timer shows on the HUD: 600 s left\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// Once hired, the water worker walks to the well beside its spot, waits there while the well is built and
// fills its bag there, a bag of the water worker's own ten places; with a watering's water and more it
// crosses the stream on the way to the water bed, swimming through it, and waters the bed until its price
// is paid: the bed's sprouts come up, and with them the farmer who tends the bed. He walks between his two
// poses beside it and at the end of each walk turns into the pose's own orientation: the west pose faces
// east (90 degrees), the east pose west.
TEST(PlayRunTest, TheHiredWaterWorkerWatersTheBedAndItsFarmerTakesEachOfHisPoses) {
    const std::string log = PlayTwiceAfter({"first-water-worker.json"}, "water-worker-at-work.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: worker WaterWorker (WaterCollector) walks from (28.00, 0.08, -8.20) to (26.00, 0.08, -3.20)\n",
         "s: site Level_1_water_well is paid\n", "s: WaterWell is built and shown\n",
         "s: WaterWell hands over 1 Water, holds ",
         "s: worker WaterWorker (WaterCollector) carries 1 Water of 10 at (26.00, 0.08, -3.20)\n",
         "s: worker WaterWorker (WaterCollector) carries 5 Water of 10 at (26.00, 0.08, -3.20)\n",
         "s: worker WaterWorker (WaterCollector) walks from (26.00, 0.08, -3.20) to (20.00, "
         "0.08, -3.20)\n",
         "s: worker WaterWorker (WaterCollector) swims at ",
         "s: worker WaterWorker (WaterCollector) walks out of the water at ",
         "s: site Level_1_water_bed takes 1 Water, paid ", "s: site Level_1_water_bed is paid\n",
         "s: Sprouts is built and shown\n", "s: the farmer Farmer walks from ", " to (21.50, 0.08, -5.20)\n",
         "s: the farmer Farmer stands at (21.50, 0.08, -5.20) facing 270 degrees\n",
         "s: the farmer Farmer walks from ", " to (18.50, 0.08, -5.20)\n"}))
        << log;
    EXPECT_EQ(log.rfind("s: the farmer ", log.find("s: Sprouts is built and shown\n")), std::string::npos)
        << "the farmer comes with the sprouts\n"
        << log;
    // Every pose taken is one of the two, in its place and its orientation: none is left half-turned.
    std::size_t poses = 0;
    for (std::size_t at = log.find("s: the farmer Farmer stands at "); at != std::string::npos;
         at = log.find("s: the farmer Farmer stands at ", at + 1), ++poses) {
        const std::string line = log.substr(at, log.find('\n', at) - at);
        float x = 0, y = 0, z = 0, facing = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "s: the farmer Farmer stands at (%f, %f, %f) facing %f degrees",
                              &x, &y, &z, &facing),
                  4)
            << line;
        const bool west = std::abs(x - 18.5f) < 0.05f && facing == 90;
        const bool east = std::abs(x - 21.5f) < 0.05f && facing == 270;
        EXPECT_TRUE(west || east) << line;
        EXPECT_NEAR(z, -5.2f, 0.05f) << line;
    }
    EXPECT_GE(poses, 3u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// Once the eighth mission is done the idle raider's stand is there: walking in opens its patrol screen and
// leaves the raid button, which opens the screen again after it was closed; walking out takes the button.
// From the patrol screen the quick earning opens with the designer's first take and closes untaken.
TEST(PlayRunTest, TheIdleRaidersZoneOpensThePatrolAndLeavesItsRaidButton) {
    const std::string log = PlayTwiceAfter(
        {"first-missions.json", "finish-the-missions.json", "first-blueprint.json"}, "first-afk-raid.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the idle raider's stand is there\n", "s: the idle raider's raid button shows\n",
              "s: the idle raider's patrol opens\n", "tap \"QuickEarningButton\"",
              "s: quick earning screen opens: the next take gives 500 Money, 50 Wood\n",
              "tap \"QuickEarningCloseButton\"", "s: quick earning screen closes\n", "tap \"CloseButton\"",
              "s: the idle raider's patrol closes\n", "tap \"AfkRaidWorldButton\"",
              "s: the idle raider's patrol opens\n", "tap \"CloseButton\"",
              "s: the idle raider's patrol closes\n", "s: the idle raider's raid button goes\n"}))
        << log;
}

// The hero walking east through the castle yard passes its three intro zones, and on the fourth island's
// pier its zones 7 and 8; each is reported once, though the hero walks back through the yard's.
TEST(PlayRunTest, TheIntroZonesReportTheHeroPassingThemOnce) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto output = dir / "run.log";
    ASSERT_EQ(Play(data, wf::testing::DataRoot() / "plays" / "first-intro.json", output), 0) << Read(output);
    const std::string analytics = Read(data / "analytics.jsonl");
    for (const char* zone :
         {"Intro_Level_Zone_1_Passed", "Intro_Level_Zone_2_Passed", "Intro_Level_Zone_3_Passed",
          "intro_4_island_pier_zone_7_passed", "intro_4_island_pier_zone_8_passed"}) {
        const std::string name = std::string("\"name\":\"") + zone + "\"";
        const std::size_t first = analytics.find(name);
        EXPECT_NE(first, std::string::npos) << zone << "\n" << analytics;
        EXPECT_EQ(analytics.find(name, first + 1), std::string::npos) << zone;
    }
}

// A new save starts in the first intro level: the castle yard's escort walks off, the gates lead through
// the other intro levels to the ship, whose waves, deck tentacle and giant tentacle the hero goes through,
// the ship level's gate leads to the pier, the boat is wrecked by the last of three tentacles and the logo
// screen covers the switch to the first island, where the opening story is told.
TEST(PlayRunTest, TheIntroLevelsAndTheShipLeadANewSaveToTheFirstIsland) {
    const std::string log = PlayTwice("first-intro.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"Play: the game starts in the level 'Intro_1'\n",
                      "s: the intro scene of Intro_1 begins\n",
                      "s: Octopulus walks out of sight\n",
                      "s: Sharkman walks out of sight\n",
                      "Start Intro_Ship\n",
                      "s: the ship: the first wave climbs aboard\n",
                      "s: Goblin is defeated\n",
                      "s: the ship: a tentacle breaks through the deck hatch\n",
                      "s: DeckTentacle is defeated\n",
                      "s: the ship: the second wave climbs aboard\n",
                      "s: Goblin is defeated\n",
                      "s: Goblin is defeated\n",
                      "s: the ship: a giant tentacle rises beside the ship\n",
                      "s: the ship: the giant tentacle waits for the hero\n",
                      "s: the ship: the giant tentacle smashes the ship, the hero floats among the bodies\n",
                      "Start Intro_5\n",
                      "s: the intro scene of Intro_5 begins\n",
                      "s: the hero steps into PierTrigger\n",
                      "s: OctopulusWithPrincess walks out of sight\n",
                      "s: the hero steps into JettyTrigger\n",
                      "s: the hero boards the boat at",
                      "s: the boat reaches WreckTrigger\n",
                      "s: a tentacle rises from the sea at",
                      "s: a tentacle rises from the sea at",
                      "s: a tentacle rises from the sea at",
                      "s: the boat breaks apart at",
                      "s: the logo screen covers the way to the first island\n",
                      "Start Level\n",
                      "s: the logo screen is gone\n",
                      "s: story bubble Princess (Right):",
                      "s: story screen closes\n",
                      "What the player has: on the island \"Level\"",
                      "  the bag: empty"}));
    EXPECT_EQ(log.find("[error]", log.find("Start Intro_Ship")), std::string::npos) << log;
}

// The health left after each of the lines "<who>, health N", in order.
std::vector<double> HealthsAfterHits(const std::string& log, const std::string& who) {
    std::vector<double> left;
    const std::string prefix = "s: " + who + ", health ";
    for (auto at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1))
        left.push_back(std::strtod(log.c_str() + at + prefix.size(), nullptr));
    return left;
}

// A fight with the camp's goblin as the numbers make it. The goblin's descriptor (health 30, strikes of 5)
// at the sample island's enemy level (x 1.2): health 36, strikes of 6. The hero strikes for 12, 36 when
// critical, until the goblin falls; the goblin falls long before the hero's 100 run out.
void ExpectTheHeroWinsByTheNumbers(const std::string& log) {
    const std::vector<double> onGoblin = HealthsAfterHits(log, "PlayerCharacter hits Goblin");
    const std::vector<double> onHero = HealthsAfterHits(log, "Goblin hits PlayerCharacter");
    ASSERT_FALSE(onGoblin.empty()) << "the hero never struck\n" << log;
    double goblin = 36;
    for (double left : onGoblin) {
        EXPECT_TRUE(left == std::max(0.0, goblin - 12) || left == std::max(0.0, goblin - 36)) << left << "\n"
                                                                                              << log;
        goblin = left;
    }
    EXPECT_EQ(goblin, 0) << log;
    double hero = 100;
    for (double left : onHero) {
        EXPECT_EQ(left, hero - 6) << log;
        hero = left;
    }
    EXPECT_NE(log.find("s: Goblin is defeated"), std::string::npos) << log;
    EXPECT_EQ(log.find("s: PlayerCharacter is defeated"), std::string::npos) << log;
}

TEST(PlayRunTest, TheHeroWalksIntoTheCampAndTheGoblinAndTheHeroTradeHitsUntilTheGoblinFallsAndDropsItsLoot) {
    const std::string log = PlayTwice("first-fight.json");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.find("Camp: the hero takes up arms"), std::string::npos) << log;
    // The north zone's surface enemy set brings out its two goblins at its own spot, far from the fight.
    int raiders = 0;
    const std::string raider = "s: Goblin comes out at (-14.00, 24.00)";
    for (auto at = log.find(raider); at != std::string::npos; at = log.find(raider, at + 1)) ++raiders;
    EXPECT_EQ(raiders, 2) << log;
    const std::vector<double> onHero = HealthsAfterHits(log, "Goblin hits PlayerCharacter");
    const std::vector<double> onGoblin = HealthsAfterHits(log, "PlayerCharacter hits Goblin");
    ASSERT_FALSE(onHero.empty()) << log;
    ASSERT_FALSE(onGoblin.empty()) << log;
    // Each hit takes health away; the hero's last strike leaves the goblin at 0.
    for (std::size_t i = 1; i < onHero.size(); ++i) EXPECT_LT(onHero[i], onHero[i - 1]) << log;
    for (std::size_t i = 1; i < onGoblin.size(); ++i) EXPECT_LT(onGoblin[i], onGoblin[i - 1]) << log;
    EXPECT_GT(onHero.back(), 0) << log;
    EXPECT_EQ(onGoblin.back(), 0) << log;
    const auto defeat = log.find("s: Goblin is defeated");
    ASSERT_NE(defeat, std::string::npos) << log;
    const auto loot = log.find(" (enemy_kill_drop)", defeat);
    EXPECT_NE(loot, std::string::npos) << "the loot falls after the death\n" << log;
    EXPECT_NE(log.rfind("s: loot ", loot), std::string::npos) << log;
    EXPECT_EQ(log.find("s: PlayerCharacter is defeated"), std::string::npos) << log;
}

// A hero that never stands still never strikes: the goblin wears it down, the revive screen comes 1.5 s
// after the fall, its countdown runs out, and 2 s after it closed the level starts again with the hero at
// its spawn point.
// Having cut wood at the tree by the spawn point, the hero fights at the camp, takes the goblin's health
// drop, walks through the thorns east of the camp, stands in the fountain until it heals to full and
// strikes the training dummy, which never falls.
TEST(PlayRunTest, AWoundedHeroHealsFromAPickupAndAtTheFountainAndStrikesTheDummy) {
    const std::string log = PlayTwice("first-heal.json");
    ASSERT_FALSE(log.empty());
    const auto pickup = log.find("s: PlayerCharacter picks up a health pick-up, health 100");
    const auto thorns = log.find("s: Thorns hits PlayerCharacter, health 90");
    const auto fountain = log.find("s: PlayerCharacter heals at the fountain, health 100");
    ASSERT_NE(pickup, std::string::npos) << log;
    ASSERT_NE(thorns, std::string::npos) << log;
    ASSERT_NE(fountain, std::string::npos) << log;
    EXPECT_LT(log.find("s: Goblin is defeated"), pickup) << log;
    EXPECT_LT(pickup, thorns) << log;
    EXPECT_LT(thorns, fountain) << log;
    const std::vector<double> onDummy = HealthsAfterHits(log, "PlayerCharacter hits TrainingDummy");
    EXPECT_GE(onDummy.size(), 3u) << log;
    for (double left : onDummy) EXPECT_GT(left, 2e9) << log;
    EXPECT_EQ(log.find("s: TrainingDummy is defeated"), std::string::npos) << log;
}

TEST(PlayRunTest, TheHeroFallsTheReviveCountdownRunsOutAndTheLevelRestarts) {
    const std::string log = PlayTwice("first-defeat.json");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.find("PlayerCharacter hits Goblin"), std::string::npos) << log;
    auto timeOf = [&log](std::size_t at) {
        const auto start = log.rfind("Play ", at);
        return std::strtod(log.c_str() + start + 5, nullptr);
    };
    const auto fall = log.find("s: PlayerCharacter is defeated");
    ASSERT_NE(fall, std::string::npos) << log;
    const auto opens = log.find("s: revive screen opens (Dungeon)", fall);
    ASSERT_NE(opens, std::string::npos) << log;
    EXPECT_NEAR(timeOf(opens) - timeOf(fall), 1.5, 0.1) << log;
    EXPECT_NE(log.find("a video (\"ad_rewarded_revive\") or a ticket (\"Revive\"), 2500 Money, 5 s to decide",
                       opens),
              std::string::npos)
        << log;
    const auto closes = log.find("s: revive screen closes without a revival", opens);
    ASSERT_NE(closes, std::string::npos) << log;
    EXPECT_GT(timeOf(closes) - timeOf(opens), 5.0) << log;
    // The level loads again (its first mission starts anew) and the new hero stands at the spawn point.
    const auto reloaded = log.find("s: mission started Level_1_mission_1", closes);
    ASSERT_NE(reloaded, std::string::npos) << log;
    const auto back = log.find("s: hero at (0.00, 0.08, 0.00)", reloaded);
    ASSERT_NE(back, std::string::npos) << log;
    EXPECT_NEAR(timeOf(back) - timeOf(closes), 2.5, 0.6) << log;
}

// West of the camp the ship gate's box stands between the hero and the goblin: a sensing volume, not a
// wall, so the standing hero sees the goblin through it and fights.
TEST(PlayRunTest, TheHeroStandingBeyondTheShipGateFightsTheGoblinThatComesToIt) {
    const std::string log = PlayTwice("stand-and-fight.json");
    ASSERT_FALSE(log.empty());
    // It takes up arms bare-handed and fights with the first sword, worn through the hero screen's hints.
    EXPECT_TRUE(InOrder(log, {"Camp: the hero takes up arms: health 100, strikes of 7 within 1.5 m every 1 s "
                              "with bare hands\n",
                              "s: the hero wears wooden_sword_new as Weapon\n",
                              "s: PlayerCharacter hits Goblin, health 24\n"}))
        << log;
    EXPECT_NE(log.find("Play: the hero ends at (-0.12, 0.08, -8.00)"), std::string::npos) << log;
    ExpectTheHeroWinsByTheNumbers(log);
}

// The hero walks round the camp at 7.5 m (out of the goblin's sight), then in to a point 3 m from the
// goblin's spawn point, and stands: wherever it stands, it fights.
TEST(PlayRunTest, AHeroStandingAnywhereAroundTheCampStrikesTheGoblinThatComesAndWinsByTheNumbers) {
    wf::testing::TempDir dir;
    const double campX = 2, campZ = -10, speed = 5, pi = std::acos(-1.0);
    for (int degrees = 0; degrees < 360; degrees += 45) {
        SCOPED_TRACE(degrees);
        const double angle = degrees * pi / 180;
        std::vector<std::pair<double, double>> points;
        const double start = std::atan2(-campZ, -campX);  // the hero's spawn point seen from the camp
        const double turn = std::remainder(angle - start, 2 * pi);
        const int legs = int(std::abs(turn) / (pi / 12)) + 1;
        for (int i = 0; i <= legs; ++i) {
            const double a = start + turn * i / legs;
            points.emplace_back(campX + 7.5 * std::cos(a), campZ + 7.5 * std::sin(a));
        }
        const std::pair<double, double> stand{campX + 3 * std::cos(angle), campZ + 3 * std::sin(angle)};
        points.push_back(stand);
        nlohmann::json steps = nlohmann::json::array();
        for (double at : {3.0, 3.4, 3.8, 4.2})
            steps.push_back({{"at", at}, {"do", "tap"}, {"name", "StoryNextButton"}});
        // The stick's first press starts the session; let go as the hero rises and pressed again once it can
        // walk (9.55 s), it brings the hero screen's first-weapon hints, which the player answers as the
        // new-save plays do before walking on: the hero fights with the first sword.
        const double firstLength = std::hypot(points[0].first, points[0].second);
        const nlohmann::json first = {points[0].first / firstLength, points[0].second / firstLength};
        steps.push_back({{"at", 7.5}, {"do", "stick"}, {"direction", first}});
        steps.push_back({{"at", 9.417}, {"do", "release"}});
        steps.push_back({{"at", 9.567}, {"do", "stick"}, {"direction", first}});
        steps.push_back({{"at", 9.683}, {"do", "release"}});
        double time = 11.083;
        for (const char* name :
             {"HeroButton", "InventoryItemCard", "ItemInfoActionButton", "HeroCloseButton"}) {
            steps.push_back({{"at", time}, {"do", "tap"}, {"name", name}});
            time += 1.5;
        }
        // The short press walked the hero 0.58 m along the first leg already.
        double x = 0.58 * first[0].get<double>(), z = 0.58 * first[1].get<double>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double dx = points[i].first - x, dz = points[i].second - z, length = std::hypot(dx, dz);
            steps.push_back({{"at", time}, {"do", "stick"}, {"direction", {dx / length, dz / length}}});
            time += length / speed;
            x = points[i].first;
            z = points[i].second;
        }
        steps.push_back({{"at", time}, {"do", "release"}});
        const nlohmann::json play = {{"start", "new"},
                                     {"stick", {{"area", "Joystick"}, {"radius", 90}}},
                                     {"until", time + 8},
                                     {"steps", steps}};
        const auto file = Write(dir / ("stand-" + std::to_string(degrees) + ".json"), play.dump());
        const auto data = dir / ("data-" + std::to_string(degrees));
        const auto output = dir / ("stand-" + std::to_string(degrees) + ".log");
        ASSERT_EQ(Play(data, file, output), 0) << Read(output);
        const std::string log = Read(output);
        std::size_t at = 0;
        const double endX = LastNumberAfter(log, "Play: the hero ends at (", &at);
        ASSERT_FALSE(std::isnan(endX)) << log;
        const double endZ = std::strtod(log.c_str() + log.find(", ", log.find(", ", at) + 2) + 2, nullptr);
        EXPECT_LT(std::hypot(endX - stand.first, endZ - stand.second), 0.6)
            << "the hero stood where planned\n"
            << log;
        ExpectTheHeroWinsByTheNumbers(log);
    }
}

// After the fight by the ship gate the touch stick still steers: the hero's own sensing volumes do not
// open the gate's map over the stick.
TEST(PlayRunTest, AfterTheFightTheHeroWalksAwayWithTheTouchStick) {
    const std::string log = PlayTwice("fight-then-walk.json");
    ASSERT_FALSE(log.empty());
    const auto defeat = log.find("s: Goblin is defeated");
    ASSERT_NE(defeat, std::string::npos) << log;
    EXPECT_EQ(log.find("Start DistantIsland"), std::string::npos) << log;
    const auto press = log.find("s: joystick pressed", defeat);
    ASSERT_NE(press, std::string::npos) << "the stick took no press after the fight\n" << log;
    // Where the hero stood when the stick was pressed, and where the walk ended.
    auto zAt = [&log](std::size_t from, const std::string& prefix) {
        const auto at = log.find(prefix, from);
        if (at == std::string::npos) return std::nan("");
        const auto comma = log.find(", ", log.find(", ", at + prefix.size()) + 2);
        return std::strtod(log.c_str() + comma + 2, nullptr);
    };
    const double fought = zAt(log.rfind("s: hero at (", press), "s: hero at (");
    const double ended = zAt(press, "Play: the hero ends at (");
    ASSERT_FALSE(std::isnan(fought) || std::isnan(ended)) << log;
    EXPECT_GT(ended - fought, 3.0) << log;
}

TEST(PlayRunTest, APlayThatCannotBePlayedEndsTheRunWithItsReason) {
    wf::testing::TempDir dir;
    struct Case {
        const char* name;
        const char* text;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", "[{", 2, "play file: not JSON"},
        {"an unknown kind", R"([{"at": 1, "do": "jump"}])", 2, "step 1 (jump at 1 s): unknown kind \"jump\""},
        {"time going backwards", R"([{"at": 2, "do": "back"}, {"at": 1, "do": "back"}])", 2,
         "step 2 (back at 1 s): its time goes backwards"},
        {"a name no object carries when its step falls due",
         R"([{"at": 4, "do": "tap", "name": "NoSuchButton"}])", 1,
         "play step 1 (tap \"NoSuchButton\" at 4 s): no live object is named \"NoSuchButton\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto play = dir / "play.json";
        std::ofstream(play) << c.text;
        const auto output = dir / "out.log";
        EXPECT_EQ(Play(dir / "data", play, output), c.exitCode) << Read(output);
        EXPECT_NE(Read(output).find(c.message), std::string::npos) << Read(output);
    }
    const auto output = dir / "missing.log";
    EXPECT_EQ(Play(dir / "data", dir / "none.json", output), 2);
    EXPECT_NE(Read(output).find("cannot read"), std::string::npos) << Read(output);
    std::ofstream(dir / "ok.json") << "[]";
    EXPECT_EQ(Play(dir / "data", dir / "ok.json", output, "--realtime"), 2);
    EXPECT_NE(Read(output).find("--play runs in simulated time"), std::string::npos) << Read(output);
}

// Each play says what it starts from; without --data-dir a play runs on a temporary data directory of
// its own, so one play after another on the default data folder each begins with the opening story and
// leaves neither a save in that folder nor its temporary directory behind; the same play again prints
// the same lines.
TEST(PlayRunTest, TwoDifferentPlaysInARowOnTheDefaultDataFolderBothStartFresh) {
    wf::testing::TempDir dir;
    std::filesystem::create_directories(dir / "tmp");
    const std::string environment =
        "env HOME='" + (dir / "home").string() + "' XDG_DATA_HOME= TMPDIR='" + (dir / "tmp").string() + "'";
    std::vector<std::string> logs;
    for (const char* name : {"first-harvest.json", "first-steps.json", "first-harvest.json"}) {
        SCOPED_TRACE(name);
        const auto output = dir / "run.log";
        const auto play = wf::testing::DataRoot() / "plays" / name;
        ASSERT_EQ(Wrenfall("--play '" + play.string() + "'", output, environment), 0) << Read(output);
        logs.push_back(Read(output));
        const std::string& log = logs.back();
        EXPECT_NE(log.find("persistent data in a temporary directory, removed when the run ends"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("Play: the clock starts at 2026-01-01T00:00:00.0000000Z on a new save"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("s: story screen closes"), std::string::npos) << log;
        EXPECT_EQ(log.find("Play: 0 of"), std::string::npos) << log;
    }
    EXPECT_EQ(logs[0], logs[2]);
    EXPECT_FALSE(std::filesystem::exists(dir / "home")) << "the default data folder was not used";
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp")) << "the temporary data directories are removed";
}

// The clock of a run continuing a save goes on where the save's last run ended: the tree felled in the
// first run grows back in what was left of its time less the second run's length. The pair repeats
// exactly on other data.
TEST(PlayRunTest, APlayContinuingASaveKeepsItsTimersAndRepeatsExactly) {
    wf::testing::TempDir dir;
    const auto idle = Write(dir / "idle.json", R"({"start": "continue", "until": 4, "steps": []})");
    std::string logs[2], saves[2];
    for (int pair = 0; pair < 2; ++pair) {
        const auto data = dir / ("data" + std::to_string(pair));
        const auto first = dir / "first.log";
        ASSERT_EQ(Play(data, wf::testing::DataRoot() / "plays" / "first-harvest.json", first), 0)
            << Read(first);
        const double regrowth = LastNumberAfter(Read(first), "Play: Level-5200-Tree-0 grows back in ");
        ASSERT_FALSE(std::isnan(regrowth)) << Read(first);
        const std::string ended = nlohmann::json::parse(Read(data / "runclock.json"))["ended"];

        const auto second = dir / "second.log";
        ASSERT_EQ(Play(data, idle, second), 0) << Read(second);
        logs[pair] = Read(second);
        saves[pair] = Read(data / "gamesave.json");
        EXPECT_NE(logs[pair].find("Play: the clock starts at " + ended + ", where the save's last run ended"),
                  std::string::npos)
            << logs[pair];
        EXPECT_NEAR(LastNumberAfter(logs[pair], "Play: Level-5200-Tree-0 grows back in "), regrowth - 4, 0.11)
            << logs[pair];
    }
    EXPECT_EQ(logs[0].substr(logs[0].find('\n')), logs[1].substr(logs[1].find('\n')));
    EXPECT_EQ(saves[0], saves[1]);

    // A record that is not one is said and not used: the run counts from the save's last write.
    Write(dir / "data0" / "runclock.json", "{\"ticks\": \"soon\"}");
    const auto output = dir / "third.log";
    ASSERT_EQ(Play(dir / "data0", idle, output), 0) << Read(output);
    EXPECT_NE(Read(output).find("runclock.json' holds no run's end; it is not used"), std::string::npos)
        << Read(output);
}

// A play whose start does not match the data directory is refused before anything runs, and the data
// stays as it was: a new start on a save, a continued one on no save.
TEST(PlayRunTest, APlayWhoseStartDoesNotMatchTheSaveIsRefusedAtOnce) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto play = wf::testing::DataRoot() / "plays" / "first-steps.json";
    const auto output = dir / "run.log";
    ASSERT_EQ(Play(data, play, output, "--seconds 3"), 0) << Read(output);
    const std::string save = Read(data / "gamesave.json");

    EXPECT_EQ(Play(data, play, output), 2);
    EXPECT_EQ(Read(output).find("Wrenfall "), std::string::npos) << "nothing ran\n" << Read(output);
    EXPECT_NE(Read(output).find("the play starts from a new save (\"start\": \"new\"), but '" +
                                data.string() + "' holds one (gamesave.json)"),
              std::string::npos)
        << Read(output);
    EXPECT_EQ(Read(data / "gamesave.json"), save);

    const auto empty = dir / "empty";
    EXPECT_EQ(Play(empty, Write(dir / "more.json", R"({"start": "continue", "steps": []})"), output), 2);
    EXPECT_NE(Read(output).find("the play continues a save (\"start\": \"continue\"), but '" +
                                empty.string() + "' holds none"),
              std::string::npos)
        << Read(output);
    EXPECT_FALSE(std::filesystem::exists(empty / "gamesave.json"));
}

// A step that fails when it falls due ends the run without the save: the one the run began with stays
// byte for byte, and so does the clock's record; on a new save none is left.
TEST(PlayRunTest, AStepThatFailsLeavesTheSaveAsItWas) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto output = dir / "run.log";
    ASSERT_EQ(Play(data, wf::testing::DataRoot() / "plays" / "first-harvest.json", output), 0)
        << Read(output);
    const std::string save = Read(data / "gamesave.json");
    const std::string clock = Read(data / "runclock.json");
    const auto failing = Write(dir / "failing.json", R"({"start": "continue", "steps": [
        {"at": 3, "do": "stick", "direction": [0, 1]},
        {"at": 6, "do": "tap", "name": "NoSuchButton"}]})");
    EXPECT_EQ(Play(data, failing, output), 1) << Read(output);
    EXPECT_NE(Read(output).find("the save is left as it was before the run"), std::string::npos)
        << Read(output);
    EXPECT_EQ(Read(data / "gamesave.json"), save);
    EXPECT_EQ(Read(data / "runclock.json"), clock);

    const auto fresh = dir / "fresh";
    EXPECT_EQ(
        Play(fresh, Write(dir / "tap.json", R"([{"at": 3, "do": "tap", "name": "NoSuchButton"}])"), output),
        1);
    EXPECT_FALSE(std::filesystem::exists(fresh / "gamesave.json"));
}

// What a run cannot play is refused before it starts, naming the file and the member; a bad name is
// quoted by its first 40 characters.
TEST(PlayRunTest, APlayOrRunBeyondItsLimitsIsRefusedWithItsReason) {
    wf::testing::TempDir dir;
    const std::string longName(100, 'x');
    const std::string cut = "\"" + longName.substr(0, 40) + "…\"";
    struct Case {
        std::string name;
        std::string play;  // the file's text; empty: the arguments alone
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"an end later than a run plays", R"({"until": 1e12, "steps": []})", "",
         "play.json: play file: \"until\" (1000000000000 s) is later than a run plays (at most 86400 s)"},
        {"a step later than a run plays", R"([{"at": 1e12, "do": "back"}])", "",
         "play.json: play file: step 1 (back at 1000000000000 s): \"at\" is later than a run plays"},
        {"a hold lasting past it", R"([{"at": 86000, "do": "key", "key": "a", "hold": 1000}])", "",
         "\"hold\" lasts beyond what a run plays"},
        {"a number no double holds, in a step", R"([{"at": 1, "do": "back"}, {"at": 1e400, "do": "back"}])",
         "", "play.json: play file: step 2 \"at\": the number 1e400 is out of the range of numbers"},
        {"a number no double holds, at the top", R"({"until": -1e400, "steps": []})", "",
         "play.json: play file: \"until\": the number -1e400 is out of the range of numbers"},
        {"an unknown key", R"([{"at": 1, "do": "key", "key": "fooKey"}])", "",
         "step 1 (key at 1 s): \"key\" \"fooKey\" is not a key of the keyboard"},
        {"an unknown gamepad control",
         R"([{"at": 1, "do": "gamepad", "tilt": [0, 1], "control": "leftTrigger"}])", "",
         "\"control\" \"leftTrigger\" is not a stick (leftStick, rightStick, dpad) or a button (buttonSouth, "
         "start, ...) of the gamepad"},
        {"a long unknown member", "{\"" + longName + "\": 1, \"steps\": []}", "",
         "play file: " + cut + " is not a member of a play"},
        {"a long unknown kind", "[{\"at\": 1, \"do\": \"" + longName + "\"}]", "",
         "unknown kind " + cut + " (known:"},
        {"an unknown start", R"({"start": "old", "steps": []})", "", "\"start\" is not \"new\""},
        {"a clock that is no UTC time", R"({"start": "new", "clock": "2026-12-21 10:00", "steps": []})", "",
         "\"clock\" is not a UTC date-time between the years 2000 and 9000"},
        {"a clock on a save", R"({"start": "continue", "clock": "2026-12-21T10:00:00Z", "steps": []})", "",
         "\"clock\" goes with \"start\": \"new\" only"},
        {"an unknown level", R"({"level": "Nowhere_Land", "steps": []})", "",
         "the play's \"level\" \"Nowhere_Land\" is no level of the content (its levels: Arena_First_1,"},
        {"seconds not a number", "", "--seconds nan",
         "--seconds is not a number of seconds from 0 up: \"nan\""},
        {"seconds beyond a day", "", "--seconds 1e12", "--seconds \"1e12\" is longer than a run simulates"},
        {"frames beyond a day", "", "--frames 10000000", "--frames 10000000 is longer than a run simulates"},
        {"a frame time not a number", "", "--frame-time nan",
         "--frame-time is not a number of seconds above 0"},
        {"a long unknown option", "", "--" + longName,
         "unknown option \"--" + longName.substr(0, 38) + "…\" (see --help)"},
        {"a device", "", "--play /dev/zero", "cannot read '/dev/zero': it is a device, not a regular file"},
        {"a game server address with a path", "", "--game-server http://host/v2?x=1",
         "--game-server \"http://host/v2?x=1\" cannot be used: the host may only hold letters, digits, '.' "
         "and '-'"},
        {"a game server of another scheme", "", "--game-server ftp://host",
         "the scheme must be http or https"},
        {"a publisher port out of range", "", "--publisher-api host:70000",
         "the port must be a number from 1 to 65535"},
        {"a FIFO no one writes to", "", "--play '" + (dir / "fifo").string() + "'",
         "fifo': it is a FIFO, not a regular file"},
    };
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string arguments = "--data-dir '" + (dir / "data").string() + "' " + c.arguments;
        if (!c.play.empty()) arguments += " --play '" + Write(dir / "play.json", c.play).string() + "'";
        const auto output = dir / "out.log";
        EXPECT_EQ(Wrenfall(arguments, output), 2) << Read(output);
        EXPECT_NE(Read(output).find(c.message), std::string::npos) << Read(output);
        EXPECT_LT(Read(output).size(), 400u) << "a message quotes only a prefix of what it refuses";
    }
    // Past the limit by a byte is refused too; the reader does not need the whole file.
    const auto large = dir / "large.json";
    {
        std::ofstream out(large, std::ios::binary);
        out << "[" << std::string(16 * 1024 * 1024, ' ') << "]";
    }
    const auto output = dir / "large.log";
    EXPECT_EQ(Play(dir / "data", large, output), 2);
    EXPECT_NE(Read(output).find("is larger than a play file may be (16 MB)"), std::string::npos)
        << Read(output);
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "gamesave.json"));
}

// The level's list gives the first missions: collecting wood starts with the level, the fourth wood
// performs it, its card claims the reward by itself and the next mission, building the woodshed, starts
// before the XP is added; paying the site's four wood completes it. The save records both missions as
// completed and tracked. The wood or stone gathered next and the hero's level follow.
TEST(PlayRunTest, TheFirstMissionsStartAndCompleteWithTheirXp) {
    const std::string log = PlayTwice("first-missions.json");
    ASSERT_FALSE(log.empty());
    const auto started1 =
        log.find("s: mission started Level_1_mission_1 (Level_001_Level_1_mission_1), 0 of 4");
    const auto completed1 = log.find("s: mission completed Level_1_mission_1");
    const auto started2 = log.find("s: mission started Level_1_mission_2 (Level_002_Level_1_mission_2)");
    const auto xp = log.find("s: XP 25", completed1);
    ASSERT_NE(started1, std::string::npos) << log;
    ASSERT_NE(completed1, std::string::npos) << log;
    ASSERT_NE(started2, std::string::npos) << log;
    ASSERT_NE(xp, std::string::npos) << log;
    EXPECT_LT(started1, completed1);
    EXPECT_LT(completed1, started2);
    EXPECT_LT(started2, xp);
    // Completed only once the fourth wood is in the bag.
    EXPECT_LT(log.rfind("s: drop 1 Wood (collect_drop)", completed1), completed1) << log;
    const auto paid = log.find("s: site Level_1_woodshed is paid", started2);
    const auto completed2 = log.find("s: mission completed Level_1_mission_2", started2);
    ASSERT_NE(paid, std::string::npos) << log;
    ASSERT_NE(completed2, std::string::npos) << log;
    EXPECT_LT(paid, completed2);
    EXPECT_NE(log.find("s: XP 55", completed2), std::string::npos) << log;
    EXPECT_NE(log.find("Play: the save records mission Level_1_mission_1 as done"), std::string::npos) << log;
    EXPECT_NE(log.find("Play: the save records mission Level_1_mission_2 as done"), std::string::npos) << log;
    // Then a resource set, counted from the wood gathered after it started, and the hero's level, done as
    // it starts; each claimed by a tap.
    EXPECT_TRUE(InOrder(log,
                        {
                            "s: mission started Level_1_mission_4 (Level_005_Level_1_mission_4), 0 of 3",
                            "s: task card \"Gather 3 wood or stone\", 3 of 3",
                            "s: mission completed Level_1_mission_4",
                            "s: mission started Level_1_mission_5 (Level_006_Level_1_mission_5), 1 of 1",
                            "s: mission completed Level_1_mission_5",
                        },
                        completed2));
}

// A play on the sample world's winter festival (its clock starts on 21 December): the event waits for its
// lock mission, the fifth; once it is done its screen content downloads and the event starts, its start
// screen's turn on the session shows it with the time it has left, and the tree the hero harvests drops candy
// into the bag.
TEST(PlayRunTest, TheWinterFestivalStartsAfterItsMissionAndAHarvestDropsItsCandy) {
    const std::string log = PlayTwice("first-event.json");
    ASSERT_FALSE(log.empty());
    const auto unlocked = log.find("s: mission completed Level_1_mission_4");
    ASSERT_NE(unlocked, std::string::npos) << log;
    EXPECT_EQ(log.rfind("Event:", unlocked), std::string::npos) << "nothing before the lock mission: " << log;
    // Its props content downloads from the start (the event is in its window), its screen content once it is
    // unlocked; both come from the embedded content.
    EXPECT_TRUE(
        InOrder(log, {"Event Props Content download starting", "Event Props Content download completed"}));
    EXPECT_EQ(log.find("download failed"), std::string::npos) << log;
    EXPECT_TRUE(
        InOrder(log,
                {"step 23 (tap \"TaskCardClaimButton\" at 35.4 s)", "Event UI Content download starting",
                 "Event UI Content download completed", "Event screen: opens by itself with the products",
                 "hit Level-5200-Tree-0", "Event: Candy +1 (1 held)"},
                unlocked));
    EXPECT_NE(log.find("the bag: Wood 18, Candy 2 (20 places)"), std::string::npos) << log;
    // The screen takes the festival's Blue scheme: the background its plain colour, the header's gradient the
    // main colour at both ends, the translucent end keeping its half alpha.
    EXPECT_TRUE(InOrder(log, {"Event screen: opens by itself",
                              "Event screen: its colours: Background (Background) #0F295C, HeaderBack (Main) "
                              "#296BC7 to #296BC7 at alpha 0.5\n"}))
        << log;
}

// The event screen that opens when the festival starts sells for candy: short of it, a press is refused;
// with it, the gift's card opens its chest's information, whose purchase flies the chest out, and the
// reveal shows the bought gift chest, flashes into its cards and commits on closing. The
// snowy hut, which the running festival sells for coins, shows locked on the skins screen and is only
// previewed there; once bought, it stands on the reveal's stage readied (underlay, opaque walls, its snow
// layer) and dresses the hut when the reveal closes.
TEST(PlayRunTest, TheEventStoreSellsAGiftChestForCandyAndAHutSkinThroughItsReveal) {
    const std::string log = PlayTwice("event-store.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"Event screen: opens by itself with the products winter_small_gift \"Small winter gift\" for 1 "
         "Candy, 1 left; winter_wood_pack \"Wood pack\" for 20 Candy, 3 left",
         "(tap \"EventProductCard_winter_wood_pack\"",
         "Event store: not enough Candy for the product",
         "Event: Candy +1 (1 held)",
         "(tap \"EventProductCard_winter_small_gift\"",
         "Event chest: opens with \"Small winter gift\", the chest winter_gift_preview, \"1 left\", for 1 "
         "Candy",
         "(tap \"EventChestInfoPurchaseButton\"",
         "Event chest: the chest winter_gift_preview flies out",
         "Event reveal: opens with the logo winter_festival_logo, the preview winter_gift_preview with "
         "\"A gift chest full of treasures\"",
         "Event reveal: the chest winter_gift_preview flies in",
         "(tap \"EventRevealTouchBlocker\"",
         "Event reveal: the white flash",
         "Event reveal: the cards Resource Money 500, Resource Gold 5",
         "(tap \"EventRevealTouchBlocker\"",
         "Event reveal: closes",
         "Event: Candy -1 (0 held)",
         "Event store: \"winter_small_gift\" bought (1 time), the pass at level 0 of 2 (0 of 30 points "
         "to the "
         "next)",
         "(tap \"EventScreenCloseButton\"",
         "Event screen: closes",
         "Event: \"winter_festival\" starts",
         "(tap \"BuildingViewSwitchButton\"",
         "Building skins screen: the hut's skins hut (highlighted), hut_winter, hut_snowy (locked) and 2 "
         "empty cells",
         "(tap \"BuildingSkinCell_hut_snowy\"",
         "Building skins: a preview of hut_snowy on the hut, nothing is kept",
         "(tap \"EventProductCard_winter_hut_skin\"",
         "Event reveal: opens with the logo winter_festival_logo, the preview HutSnowyPreview with \"A new "
         "look for your building\", no reward cards",
         "Event reveal: the skin's model HutSnowyPreview on the stage, its dark underlay shown, "
         "HutSnowyWalls (Instance) dithering 0, its Snowfall layer at weight 1",
         "(tap \"EventRevealTouchBlocker\"",
         "Event reveal: closes",
         "Building skins: the hut wears hut_snowy from now on",
         "Event store: \"winter_hut_skin\" bought (1 time)",
         "(tap \"EventScreenCloseButton\"",
         "Event screen: closes",
         "Event: \"winter_festival\" ends; what is left turns into 59 Money",
         "Event ended: opens with the reward 59, \"Claim\" to claim it and the counters Candy 2",
         "(tap \"EventEndedClaimButton\"",
         "Event ended: closes",
         "Event: \"winter_festival\" is over"}));
    // The snowy hut cost 50 of the 600 coins; the claim gives the 59 coins the two candies left (dropped by
    // the harvest after the gift was bought) turned into.
    EXPECT_NE(log.find("money 609"), std::string::npos) << log;
}

// The festival's screen opens by itself on its pass with the information on top, its tabs switch pages,
// its information button opens the information again, the HUD's event button opens the screen again, and
// once the festival is over its ended screen waits for the claim that turns the candy into coins.
TEST(PlayRunTest, TheEventScreenShowsItsTabsInformationAndPassAndTheEndedScreenClaimsTheReward) {
    const std::string log = PlayTwice("event-screen.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"HUD: GameEventButton pops in",
         "Event screen: opens by itself with the products winter_small_gift",
         "and the tabs Products, Offers, Pass",
         "Event screen: the Pass tab is selected",
         "Event screen: the pass shows level 1, 0/30",
         "Event information: opens with 2 rows under \"Collect candy during the festival and trade it for "
         "gifts!\"",
         "(tap \"EventInfoGotItButton\"",
         "Event information: closes",
         "(tap \"EventTab_Offers\"",
         "Event screen: the Offers tab is selected",
         "(tap \"EventTab_Products\"",
         "Event screen: the Products tab is selected",
         "(tap \"EventScreenInfoButton\"",
         "Event information: opens with 2 rows",
         "Event information: closes",
         "Event screen: closes",
         "Event: \"winter_festival\" starts",
         "(tap \"GameEventButton\"",
         "Event screen: opens with the products",
         "Event screen: closes",
         "Event: \"winter_festival\" ends; what is left turns into 34 Money",
         "Event ended: opens with the reward 34, \"Claim\" to claim it",
         "(tap \"EventEndedClaimButton\"",
         "Event ended: closes",
         "Event: \"winter_festival\" is over"}));
    EXPECT_EQ(log.find("lands on"), std::string::npos) << "every tap reaches its button: " << log;
    EXPECT_NE(log.find("money 134"), std::string::npos) << log;
}

// The festival's props arrive with their content and ring the hut's lantern bells; its screen's tab patterns
// line up with the screen's; the small gift's info button opens its chest: short of candy, the purchase is
// refused at once and the screen turns to its offers; with candy, the chest flies out, the reveal opens and
// the purchase commits once it closes.
TEST(PlayRunTest, TheChestInformationBuysTheGiftAfterItsChestFliesOutAndRefusesItShortOfCandy) {
    const std::string log = PlayTwice("event-chest.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"Event Props Content download starting",
              "Event Props Content download completed",
              "Event props: the festival's \"festival_bells\" sound plays (Audio/Sfx/FestivalBells)",
              "Event UI Content download starting",
              "Event UI Content download completed",
              "Event screen: opens by itself with the products winter_small_gift",
              "Event screen: the tab patterns against the screen's: Products in line, Offers in line, Pass "
              "in line",
              "(tap \"EventProductInfo_winter_small_gift\"",
              "Event chest: opens with \"Small winter gift\", the chest winter_gift_preview, \"1 left\", for "
              "1 Candy",
              "(tap \"EventChestInfoPurchaseButton\"",
              "Event store: not enough Candy for the product",
              "Event screen: the Offers tab is selected",
              "Event chest: closes",
              "Event: Candy +1 (1 held)",
              "(tap \"EventProductInfo_winter_small_gift\"",
              "Event chest: opens with \"Small winter gift\"",
              "(tap \"EventChestInfoPurchaseButton\"",
              "Event chest: the chest winter_gift_preview flies out",
              "Event reveal: opens with the logo winter_festival_logo, the preview winter_gift_preview",
              "Event chest: closes",
              "(tap \"EventRevealTouchBlocker\"",
              "Event reveal: the cards Resource Money 500, Resource Gold 5",
              "Event reveal: closes",
              "Event: Candy -1 (0 held)",
              "Event store: \"winter_small_gift\" bought (1 time)",
              "Event screen: closes",
              "Event: \"winter_festival\" starts"}));
    EXPECT_EQ(log.find("lands on"), std::string::npos) << "every tap reaches its button: " << log;
}

// The festival's screen lays its products on the grid (the gift chest two cells wide on the second row,
// the tunic beside it showing the hero posed in it),
// lists its bundle cards and its pass slots from the second level: an unreached premium reward says what to
// do, a card short of candy turns to the offers, and the video bundle's reveal gives its candy and leaves one
// for today.
TEST(PlayRunTest, TheEventScreensPagesShowTheProductsGridTheBundleCardsAndThePassSlots) {
    const std::string log = PlayTwice("event-pages.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"Event products: the grid holds winter_small_gift 1x1 293x327 at (147, -163); winter_wood_pack 1x1 "
         "293x327 at (450, -163), 3 left shown; winter_hut_skin 1x1 293x327 at (753, -163); winter_chest 2x1 "
         "597x327 at (298, -500); winter_tunic 1x1 293x327 at (753, -500)",
         "Event products: winter_tunic shows the Hero posed \"Wave\" wearing tunic_red",
         "Event offers: the bundle cards winter_bundle by in-app, 1 left today; winter_video by video, 2 "
         "left today",
         "Event pass: the slots level 2: free Money 300 Locked, premium Gold 5 Locked with its lock; level "
         "3: free "
         "Wood 80 Locked, premium Money 100 Locked with its lock; level 4: free Money 800 Locked, premium "
         "Gold 15 "
         "Locked with its lock",
         "(tap \"EventPassReward_2_Premium\"",
         "Event pass: EventPassReward_2_Premium is Locked and says \"Complete pass missions to reach this "
         "stage\"",
         "(tap \"EventProductCard_winter_wood_pack\"", "Event store: not enough Candy for the product",
         "Event screen: the Offers tab is selected", "(tap \"EventBundleCard_winter_video\"",
         "Event reveal: the cards Resource Candy 10", "(tap \"EventRevealTouchBlocker\"",
         "Event reveal: closes", "Event: Candy +10", "Event store: the bundle \"winter_video\" given",
         "Event offers: winter_video by video, 1 left today", "Event screen: closes"}));
    EXPECT_EQ(log.find("lands on"), std::string::npos) << "every tap reaches its button: " << log;
}

// A fresh start: the opening story over the game, tapped through bubble by bubble, then the first mission's
// card with its task, its claim button once done, the tapping hand on it, and the tap that claims it.
TEST(PlayRunTest, TheFirstSessionTellsTheStoryThenTheCardsHandPointsAtTheClaimThatCompletesTheMission) {
    const std::string log = PlayTwice("first-missions.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {
                                 "s: story bubble Princess (Right): \"Hero, can you hear me?",
                                 "s: step 1 (tap \"StoryNextButton\"",
                                 "s: story bubble Player (Left): \"Who are you?",
                                 "s: story bubble Princess (Right): \"I am the princess of Wrenfall.",
                                 "s: story bubble Princess (Right): \"Rebuild the island,",
                                 "s: step 4 (tap \"StoryNextButton\"",
                                 "s: story screen closes",
                                 "s: task card \"Collect 4 wood\", 4 of 4",
                                 "s: task card done, its claim button TaskCardClaimButton shows",
                                 "s: the tapping hand points at TaskCardClaimButton",
                                 "(tap \"TaskCardClaimButton\"",
                                 "s: mission completed Level_1_mission_1",
                                 "s: the tapping hand goes away",
                             }));
    // The HUD, the card with it, shows once the session runs: the first stick movement after the hero
    // has risen up.
    const std::size_t card = log.find("s: task card \"Collect 4 wood\", 0 of 4");
    EXPECT_LT(log.find("s: the hero can walk"), card) << log;
    int bubbles = 0;
    for (std::size_t b = log.find("s: story bubble "); b != std::string::npos;
         b = log.find("s: story bubble ", b + 1))
        ++bubbles;
    EXPECT_EQ(bubbles, 4) << log;
}

// The opening story is told once the start-up splash is gone: a tap on the splash (0.5 s) is the splash's
// and is said to be, a tap during the story's delay passes over the first bubble as soon as it shows, and
// each tap of a fast burst after it advances one bubble, so the story closes and the hero walks after it.
TEST(PlayRunTest, StoryTapsCountFromTheMomentTheStoryShowsOneBubbleEach) {
    wf::testing::TempDir dir;
    const auto play = Write(dir / "taps.json", R"({"start": "new", "until": 11, "steps": [
        {"at": 0.5, "do": "tap", "name": "StoryNextButton"},
        {"at": 2.2, "do": "tap", "name": "StoryNextButton"},
        {"at": 2.9, "do": "tap", "name": "StoryNextButton"},
        {"at": 2.95, "do": "tap", "name": "StoryNextButton"},
        {"at": 3.0, "do": "tap", "name": "StoryNextButton"},
        {"at": 6.0, "do": "stick", "direction": [0, 1]},
        {"at": 10.0, "do": "release"}]})");
    const auto output = dir / "run.log";
    ASSERT_EQ(Play(dir / "data", play, output), 0) << Read(output);
    const std::string log = Read(output);
    EXPECT_NE(log.find("Play 0.500 s: the tap on \"StoryNextButton\" lands on"), std::string::npos) << log;
    // Each bubble shows after the tap before it, the first after the splash and the delay.
    std::vector<double> bubbles;
    for (std::size_t at = log.find("s: story bubble "); at != std::string::npos;
         at = log.find("s: story bubble ", at + 1))
        bubbles.push_back(std::strtod(log.c_str() + log.rfind("Play ", at) + 5, nullptr));
    ASSERT_EQ(bubbles.size(), 4u) << log;
    EXPECT_GT(bubbles[0], 2.2) << "the delay began when the splash went\n" << log;
    EXPECT_LT(bubbles[1] - bubbles[0], 0.05) << "the tap during the delay passed over the first bubble";
    EXPECT_NEAR(bubbles[2], 2.9, 0.02) << log;
    EXPECT_NEAR(bubbles[3], 2.95, 0.02) << log;
    EXPECT_NE(log.find("s: story screen closes"), std::string::npos) << log;
    EXPECT_NE(log.find("s: the hero rises up"), std::string::npos) << log;
    EXPECT_EQ(log.find("Play: the hero ends at (0.00, 0.08, 0.00)"), std::string::npos) << log;
}

// Two different plays in a row on one data folder: the second continues what the first left (the bag's
// wood, the intro passed, the first mission done), so its first stick movement walks the hero at once,
// the site it walks into is paid from that wood, and what the player has at the end says so.
TEST(PlayRunTest, ASecondDifferentPlayOnTheSameDataGoesOnFromTheFirst) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto first = dir / "first.log";
    ASSERT_EQ(Play(data, wf::testing::DataRoot() / "plays" / "first-harvest.json", first), 0) << Read(first);
    const auto build = Write(dir / "build.json", R"({"start": "continue", "until": 9, "steps": [
        {"at": 2.5, "do": "stick", "direction": [0, 1]},
        {"at": 3.68, "do": "stick", "direction": [1, 0]},
        {"at": 5.46, "do": "release"}]})");
    const auto second = dir / "second.log";
    ASSERT_EQ(Play(data, build, second), 0) << Read(second);
    const std::string log = Read(second);
    EXPECT_EQ(log.find("story bubble"), std::string::npos) << log;
    EXPECT_EQ(log.find("the hero rises up"), std::string::npos) << log;
    EXPECT_NE(log.find("Play 3.000 s: hero at (0.00, 0.08, 2.50)"), std::string::npos) << log;
    EXPECT_NE(log.find("s: site Level_1_woodshed is paid"), std::string::npos) << log;
    EXPECT_NE(log.find("  missions done: 2 (Level_1_mission_1, Level_1_mission_2)"), std::string::npos)
        << log;
}

// A continued play that names a level starts there on a save past the intro, which a plain start sends
// back to its last island: the lair, the cave and the arena alike, with the bag the first play filled.
TEST(PlayRunTest, AContinuedPlayStartsInTheLevelItNames) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto plays = wf::testing::DataRoot() / "plays";
    nlohmann::json lair = nlohmann::json::parse(Read(plays / "continue-in-the-lair.json"));
    for (const std::string level : {"Kraken_Lair", "Cave_First_1", "Arena_First_1"}) {
        SCOPED_TRACE(level);
        std::filesystem::remove_all(data);
        const auto first = dir / "first.log";
        ASSERT_EQ(Play(data, plays / "first-harvest.json", first), 0) << Read(first);
        lair["level"] = level;
        const auto play = Write(dir / "continue.json", lair.dump());
        const auto output = dir / "continue.log";
        ASSERT_EQ(Play(data, play, output), 0) << Read(output);
        const std::string log = Read(output);
        EXPECT_TRUE(InOrder(log, {("Session: level \"" + level + "\" loaded").c_str(),
                                  "Play: the bag holds Wood 4 of 20 places",
                                  ("What the player has: on the island \"" + level + "\"").c_str()}));
        EXPECT_EQ(log.find("Session: level \"Level\""), std::string::npos) << log;
    }
}

// On the save whose workshop blueprint is bought, the next mission (the smuggler's talk) turns the camera to
// its corner as the level loads, and once the first touch starts the session its flight switches the stick
// off; the finger holds it all along, and once the camera is back the hero walks on without a new press,
// the press reported with the whole time it lasted.
TEST(PlayRunTest, AStickHeldThroughTheCamerasFlightWalksTheHeroOnceItIsBack) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto plays = wf::testing::DataRoot() / "plays";
    const auto first = dir / "first.log";
    ASSERT_EQ(Play(data, plays / "first-missions.json", first), 0) << Read(first);
    // The last two missions: the VIP store, the ocean offer and the winter pack their claim offers are
    // closed, four wood are brought.
    const auto rest = dir / "rest.log";
    ASSERT_EQ(Play(data, plays / "finish-the-missions.json", rest), 0) << Read(rest);
    EXPECT_TRUE(InOrder(
        Read(rest),
        {"s: mission completed Level_1_mission_6\n", "s: the VIP store opens (source \"mission_manager\")",
         "s: the VIP store closes: nothing bought\n", "s: the resource offer closes: nothing bought\n",
         "s: the bundle screen closes: nothing bought\n", "s: mission completed Level_1_mission_7\n"}));
    const auto blueprint = dir / "blueprint.log";
    ASSERT_EQ(Play(data, plays / "first-blueprint.json", blueprint), 0) << Read(blueprint);
    const auto output = dir / "held.log";
    ASSERT_EQ(Play(data, plays / "hold-through-the-flight.json", output), 0) << Read(output);
    const std::string log = Read(output);
    EXPECT_TRUE(InOrder(
        log,
        {"s: the camera looks away from the hero", "s: joystick pressed", "s: joystick released",
         "s: joystick pressed", "s: joystick direction (-1, 0)", "s: the camera is back on the hero",
         "Play 8.000 s: hero at (12.70, 0.08, 18.00)", "s: joystick swipe (-1, 0) length 1 after 6.5 s"}));
}

// On the save whose seventh mission is done, the free-or-paid offer has started with that
// mission; the first move shows the HUD's offer button and opens the offer by itself. Its first card is
// claimed for free and the paid one after it bought, each shown on the prize screen, and the session moves
// its window of cards on: the cards slide along the snake's slots while the arrows between the slots fade
// out and back. The third card, whose window already ends the list, keeps its place with its check mark;
// the header shows its lines in the style's colours; the close button closes it.
TEST(PlayRunTest, TheFreeOrPaidOfferGivesItsFreeCardSellsThePaidOneAndMovesItsCardsOn) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto plays = wf::testing::DataRoot() / "plays";
    const auto first = dir / "first.log";
    ASSERT_EQ(Play(data, plays / "first-missions.json", first), 0) << Read(first);
    const auto rest = dir / "rest.log";
    ASSERT_EQ(Play(data, plays / "finish-the-missions.json", rest), 0) << Read(rest);
    const auto output = dir / "offer.log";
    ASSERT_EQ(Play(data, plays / "free-or-paid.json", output), 0) << Read(output);
    const std::string log = Read(output);
    EXPECT_TRUE(InOrder(
        log,
        {"s: the free-or-paid offer opens by itself: free_paid_offer, ends in 1d 23h; card 0 (Wood 100) "
         "free, open; card 1 (Money 500, Stone 50) fpoffer1 $1.99, locked; card 2 (Stone 100) free, "
         "locked\n",
         "s: the free-or-paid header reads \"FREE OR PAID\" in #FFE678 on a #FFE678 ribbon; \"Take the cards "
         "one by one\" in #FFFFFF on a #FFFFFF ribbon\n",
         "s: the free-or-paid cards squash in: card 0 at (-431, 422), card 1 at (431, 422), card 2 at (431, "
         "0); the arrows between them point right, down\n",
         "s: the HUD shows the free-or-paid button, its badge calls for a free card\n",
         "Free-or-paid prize: the cards Resource Wood 100\n",
         "s: the player takes free-or-paid card 0 (Wood 100); the session moves on: last taken 0, first "
         "card 1, colour 1\n",
         "s: the free-or-paid cards move on: card 1 at (-431, 422), card 2 at (431, 422), card 3 at (431, "
         "0); the arrows between them point right, down\n",
         "s: the player answers the purchase dialog for fpoffer1: success\n",
         "s: the purchases journal records fpoffer1: bought 1 time\n",
         "Free-or-paid prize: the cards Resource Money 500, Resource Stone 50\n",
         "s: the player takes free-or-paid card 1 (Money 500, Stone 50); the session moves on: last taken "
         "1, first card 2, colour 2\n",
         "s: the free-or-paid cards move on: card 2 at (-431, 422), card 3 at (431, 422), card 4 at (431, "
         "0); the arrows between them point right, down\n",
         "Free-or-paid prize: the cards Resource Stone 100\n",
         "s: the player takes free-or-paid card 2 (Stone 100); the session moves on: last taken 2, first "
         "card 2, colour 2\n",
         "s: free-or-paid card 2 shows its check mark\n", "s: the free-or-paid offer closes\n"}));
}

// The same offer with the device offline: a free card cannot be taken without the internet, so its press
// shows the no-internet screen and gives nothing; once the connection is back the same press takes it.
TEST(PlayRunTest, OfflineAFreeCardShowsTheNoInternetScreenAndOnlineItIsTaken) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto plays = wf::testing::DataRoot() / "plays";
    const auto first = dir / "first.log";
    ASSERT_EQ(Play(data, plays / "first-missions.json", first), 0) << Read(first);
    const auto rest = dir / "rest.log";
    ASSERT_EQ(Play(data, plays / "finish-the-missions.json", rest), 0) << Read(rest);
    const auto output = dir / "offline.log";
    ASSERT_EQ(Play(data, plays / "free-or-paid-offline.json", output), 0) << Read(output);
    const std::string log = Read(output);
    EXPECT_TRUE(InOrder(
        log, {"Play 5.000 s: the device loses its internet connection\n", "s: no internet screen opens\n",
              "s: no internet screen closes\n", "Play 8.500 s: the device has its internet connection back\n",
              "Free-or-paid prize: the cards Resource Wood 100\n",
              "s: the player takes free-or-paid card 0 (Wood 100)", "s: the free-or-paid offer closes\n"}))
        << log;
    const auto offline = log.find("the device loses its internet connection");
    const auto online = log.find("the device has its internet connection back");
    ASSERT_NE(online, std::string::npos);
    EXPECT_EQ(log.substr(offline, online - offline).find("the player takes free-or-paid card"),
              std::string::npos)
        << "nothing is taken while offline";
}

// On the save whose seventh mission is done, the eighth's wood is cut and claimed; the exchanger's trader
// comes up from the sea and the blueprint mission sends the hero to the lab, where the workshop blueprint
// is unlocked for 5 gems the player has not got. The cave's boss chest offers to triple its coins for a
// video (the first mission asked for it); closed, it spills the plain coins, and the cave
// left through its exit opens the gems to the store's bank; 80 gems bought there pay the blueprint under
// "research_lab", which ends the mission and lifts the lock of the workshop's site, whose product needs that
// blueprint; the workshop's blueprint drops at the hero's feet, who picks it up; the lab celebrates it for
// 2.6 s and closes. Both runs give one log.
TEST(PlayRunTest, TheWorkshopBlueprintIsBoughtAtTheLabWithGemsTheCaveOpenedToTheStore) {
    const std::string log =
        PlayTwiceAfter({"first-missions.json", "finish-the-missions.json"}, "first-blueprint.json");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_TRUE(InOrder(
        log,
        {"s: task card \"Collect 3 wood\", 3 of 3\n",
         "s: mission completed Level_1_mission_8\n",
         "s: mission started Level_1_Blueprint_workshop",
         "s: task card \"Research the workshop\", 0 of 1\n",
         "s: story bubble Ktulhu (Right): \"Blub! I came up from the deep to trade with you.\"\n",
         "s: the research lab lists 1 blueprints; active place 0, the fill 0 high; Level_1_workshop "
         "Unlocked for 5 Gold\n",
         "s: buy button ResearchLabBuyButton refuses: 5 Gold missing\n",
         "s: a message shows ",
         "Start Cave_First_1\n",
         "s: the chest offer opens: 50, or 150 (x3) for a video or a ticket\n",
         "s: the chest offer closes: the plain content\n",
         "s: the boss chest opens\n",
         "s: the exit gate opens\n",
         "s: the chest spills 50 Money in 20 pickups\n",
         "Start Level\n",
         "s: the store's bank shows ",
         "gold2 \"80\" shining $2.99\n",
         "s: the player answers the purchase dialog for gold2: success\n",
         "s: gems: 80 (+80 under \"IAPStore\")\n",
         "s: the research lab opens\n",
         "s: buy button ResearchLabBuyButton asks 5 Gold\n",
         "s: gems: 75 (-5 under \"research_lab\")\n",
         "s: the lab celebrates the blueprint Level_1_workshop over turning rays: \"Workshop blueprint\"\n",
         "s: site Level_1_workshop has its blueprint and takes its price now\n",
         "s: a blueprint pick-up (Default) of Level_1_workshop drops at the hero\n",
         "s: the gameplay event log notes BlueprintPurchase \"Level_1_workshop\" on Level\n",
         "s: the hero picks up the blueprint Level_1_workshop\n",
         "s: the lab's celebration is over\n",
         "s: the research lab closes\n",
         "s: mission completed Level_1_Blueprint_workshop\n"}))
        << log;
    // The celebration holds the bought blueprint for 2.6 s (one frame either way), then the screen closes.
    const double celebrated = SecondsOf(log, "s: the lab celebrates the blueprint Level_1_workshop");
    const double over = SecondsOf(log, "s: the lab's celebration is over");
    ASSERT_GT(celebrated, 0) << log;
    EXPECT_NEAR(over - celebrated, 2.6, 0.05) << log;
    // The refused first visit leaves the site locked: only the paid blueprint lifts the lock, once.
    EXPECT_EQ(Count(log, "site Level_1_workshop has its blueprint"), 1u) << log;
    // Before the cave the store's bank sells no gems.
    const std::size_t cave = log.find("Start Cave_First_1\n");
    EXPECT_EQ(log.rfind("gold2", cave), std::string::npos) << log;
}

// Once the workshop blueprint is bought the island's missions go on, each shown by the camera at its place:
// the smuggler's talk in his corner is the action the first waits for, the camp's goblin beaten the second's
// kill, the flag editor closed the third's flag, the hole dug by the farm plot the fourth's, a stone worker
// chosen at the worker house the fifth's, a sheep bought at the farm the sixth's and the pig taken for free
// the seventh's; each card is claimed in turn, and the eighth (two goblins) starts. Both runs give one log.
TEST(PlayRunTest, TheIslandsLaterMissionsTakeTheHeroAroundTheIsland) {
    const std::string log = PlayTwiceAfter(
        {"first-missions.json", "finish-the-missions.json", "first-blueprint.json"}, "later-missions.json");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_TRUE(
        InOrder(log, {"s: mission started Level_1_mission_9 (Level_011_Level_1_mission_9), 0 of 1\n",
                      "s: a hint arrow stands at (-7.00, 0.00, -9.00)\n",
                      "s: task card \"Talk to the smuggler in his corner\", 0 of 1\n",
                      "s: story bubble Smuggler (Left): \"Psst, over here!",
                      "s: task card \"Talk to the smuggler in his corner\", 1 of 1\n",
                      "s: task card done, its claim button TaskCardClaimButton shows\n",
                      "s: mission completed Level_1_mission_9\n",
                      "s: task card \"Defeat an enemy\", 0 of 1\n",
                      "s: the camera looks away from the hero\n",
                      "s: the camera is back on the hero\n",
                      "s: Goblin is defeated\n",
                      "s: task card \"Defeat an enemy\", 1 of 1\n",
                      "s: mission completed Level_1_mission_10\n",
                      "s: task card \"Raise your island's flag\", 0 of 1\n",
                      "s: the flag editor opens for the island \"Level\"",
                      "s: the flag editor closes\n",
                      "s: task card \"Raise your island's flag\", 1 of 1\n",
                      "s: mission completed Level_1_mission_11\n",
                      "s: task card \"Dig up a treasure hole\", 0 of 1\n",
                      "s: dig Level-39200-DigHole-10, health 0\n",
                      "s: task card \"Dig up a treasure hole\", 1 of 1\n",
                      "s: mission completed Level_1_mission_12\n",
                      "s: task card \"Send a worker to gather stone\", 0 of 1\n",
                      "s: worker house Settlement_House_1 hires a StoneCollector\n",
                      "s: task card \"Send a worker to gather stone\", 1 of 1\n",
                      "s: mission completed Level_1_mission_13\n",
                      "s: task card \"Buy a sheep for the farm\", 0 of 1\n",
                      "s: buy button AnimalBuyButton pays 300 Money\n",
                      "s: the farm SheepFarm owns 1 Sheep of 4 (1 in the level)\n",
                      "s: task card \"Buy a sheep for the farm\", 1 of 1\n",
                      "s: mission completed Level_1_mission_14\n",
                      "s: task card \"Take your free pet\", 0 of 1\n",
                      "s: a hint arrow stands at (6.00, 0.00, -6.00)\n",
                      "s: task card \"Take your free pet\", 1 of 1\n",
                      "s: the pet Pig/0 is rented for 60 s\n",
                      "s: mission completed Level_1_mission_15\n",
                      "s: mission started Level_1_mission_16 (Level_018_Level_1_mission_16), 0 of 2\n",
                      "s: task card \"Defeat 2 goblins\", 0 of 2\n",
                      "Play: the save records mission Level_1_mission_15 as done\n",
                      "Play: the save records mission Level_1_mission_16 as started\n"}))
        << log;
}

// The island's next missions, each forced by the developer's mission key (the options key held) once
// the camera has shown its place, so every card shows its text and progress and is claimed: the goblins,
// the trade-port order, the sawmill's and the worker house's levels (started at their level of the save),
// the port's production (done once its info screen has been seen), the cave, the items, the runes, the
// home's furniture (a home-product chest dropped by the hero), stall and level, the fishing island, the
// kraken and the ship's trips; the farm plot's planting comes next. Both runs give one log.
TEST(PlayRunTest, TheIslandsNextMissionsShowTheirCardsUpToTheShipsTrips) {
    const std::string log = PlayTwiceAfter(
        {"first-missions.json", "finish-the-missions.json", "first-blueprint.json", "later-missions.json"},
        "later-mission-cards.json");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    const std::vector<std::pair<const char*, const char*>> cards = {
        {"Level_1_mission_16", "\"Defeat 2 goblins\", 2 of 2"},
        {"Level_1_mission_17", "\"Fill a trade-port order\", 1 of 1"},
        {"Level_1_mission_18", "\"Upgrade the sawmill to level 2\", 2 of 2"},
        {"Level_1_mission_19", "\"Give the worker house's workers bigger bags\", 2 of 2"},
        {"Level_1_mission_20", "\"Upgrade the trade port's production\", 1 of 1"},
        {"Level_1_mission_21", "\"Clear the cave\", 1 of 1"},
        {"Level_1_mission_22", "\"Upgrade a piece of equipment\", 1 of 1"},
        {"Level_1_mission_23", "\"Ascend a piece of equipment\", 1 of 1"},
        {"Level_1_mission_24", "\"Collect 2 runes\", 2 of 2"},
        {"Level_1_mission_25", "\"Place furniture in your home\", 1 of 1"},
        {"Level_1_mission_26", "\"Buy furniture in your home's shop\", 1 of 1"},
        {"Level_1_mission_27", "\"Open the small stall of your home's shop\", 1 of 1"},
        {"Level_1_mission_28", "\"Raise your home to level 2\", 1 of 1"},
        {"Level_1_mission_29", "\"Sail to the fishing island\", 1 of 1"},
        {"Level_1_mission_30", "\"Beat the kraken\", 1 of 1"},
        {"Level_1_mission_31", "\"Set sail from the island\", 1 of 1"},
        {"Level_1_mission_32", "\"Make 2 trips by ship\", 2 of 2"}};
    std::size_t from = 0;
    ASSERT_TRUE(CardsCompletedInOrder(log, cards, from));
    // The sawmill and the worker house start from the level the save holds; the port's production waits
    // for its info screen; the furniture mission drops a home-product chest by the hero.
    EXPECT_TRUE(
        InOrder(log, {"s: task card \"Upgrade the sawmill to level 2\", 1 of 2\n",
                      "s: task card \"Give the worker house's workers bigger bags\", 1 of 2\n",
                      "s: the trade port info screen opens\n", "s: the trade port info screen closes\n",
                      "s: task card \"Upgrade the trade port's production\", 1 of 1\n",
                      "s: task card \"Place furniture in your home\", 0 of 1\n",
                      "s: a home-product chest appears (spawn_offer_resource_tutorial)\n"}))
        << log;
    // The ship's trips lead on to the farm plot's planting, whose cards play island-mission-cards shows.
    EXPECT_TRUE(
        InOrder(log, {"s: mission completed Level_1_mission_32\n",
                      "s: mission started Level_1_mission_33 (Level_035_Level_1_mission_33), 0 of 1\n",
                      "s: task card \"Plant a tree in the farm plot\", 0 of 1\n"}))
        << log;
}

// On the save whose fifth mission unlocked the battle pass, the first move starts its season: the HUD's
// pass button shows and the pass screen opens by itself on day 1, rays turning behind the day's rewards
// (over a still glow: a pulse would draw from the world's random numbers).
// The free reward is claimed onto the loot screen (its rays go out where they have turned to at 30 degrees
// a second), the locked premium one only says what it waits for, the popup that buys the next day asks its
// price and is closed unpaid, and the HUD's button opens the screen again, the reward already claimed;
// buying the premium tier there crowns its cell and opens the day's premium reward to a claim.
TEST(PlayRunTest, TheBattlePassOpensOnItsFirstDayClaimsTheFreeRewardAndExplainsTheLockedOnes) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto plays = wf::testing::DataRoot() / "plays";
    const auto first = dir / "first.log";
    ASSERT_EQ(Play(data, plays / "first-missions.json", first), 0) << Read(first);
    const auto output = dir / "pass.log";
    ASSERT_EQ(Play(data, plays / "battle-pass.json", output), 0) << Read(output);
    const std::string log = Read(output);
    EXPECT_TRUE(InOrder(
        log, {"s: Battle pass: the pass screen opens on season bp_season_1, 1 of 7 days reached (0 "
              "bought), day 1: "
              "free Active premium Locked super-premium Locked; day 2: free Locked",
              "s: Battle pass: rays shine behind the day 1 free reward, turning 30 degrees a second\n",
              "(tap \"BattlePassReward_1_Free\"",
              "s: Battle pass: the day 1 free reward turns Claimed",
              "s: Battle pass: the rays behind the day 1 free reward go out, turned to 103 degrees\n",
              "s: loot screen opens: \"Season rewards\": 200 Money",
              "s: loot screen closes",
              "s: Battle pass: the day 1 premium reward says \"Buy the pass to unlock this reward\"",
              "s: Battle pass: the unlock popup opens, the next day for 50 Gold",
              "s: Battle pass: the unlock popup closes",
              "s: Battle pass: the pass screen closes",
              "(tap \"SeasonPassButton\"",
              "s: Battle pass: the pass screen opens on season bp_season_1, 1 of 7 days reached (0 "
              "bought), day 1: "
              "free Claimed",
              "s: Battle pass: the day 1 free reward says \"Reward already claimed\"",
              "(tap \"BattlePassBuyPremium\"",
              "s: the purchase of seasonpass1 ends: Ok, bought",
              "s: Battle pass: the premium tier is owned: its cell wears the crown",
              "s: Battle pass: the day 1 premium reward turns Active",
              "(tap \"BattlePassReward_1_Premium\"",
              "s: Battle pass: the day 1 premium reward turns Claimed",
              "s: Battle pass: the rays behind the day 1 premium reward go out, turned to 208 degrees\n",
              "s: loot screen opens: \"Season rewards\": 2 Gold",
              "s: Battle pass: the pass screen closes",
              "Play: money 300"}))
        << log;
    EXPECT_EQ(log.find("lands on"), std::string::npos) << "every tap reaches its button: " << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    // The screen's reports: each opening, each claim by day and tier, the tier bought once, in the purchase
    // context of the pass.
    const std::string analytics = Read(data / "analytics.jsonl");
    EXPECT_TRUE(InOrder(
        analytics,
        {R"("name":"season_open","params":{"eventParam":"bp_season_1"})",
         R"("name":"season_get_rewards","params":{"eventParam1":1,"eventParam2":0,"eventParam":"bp_season_1"})",
         R"("name":"season_open")", R"("eventParam3":"BattlePass")", R"("name":"season_premium_paid")",
         R"("name":"season_get_rewards","params":{"eventParam1":1,"eventParam2":1,"eventParam":"bp_season_1"})"}))
        << analytics;
    const std::size_t paid = analytics.find("season_premium_paid");
    EXPECT_EQ(analytics.find("season_premium_paid", paid + 1), std::string::npos) << "reported once";
}

// On the same save the farm pass starts with the battle pass: its coins mission is done by the battle
// pass's 200 coins, and once the pass screen closes the farm-pass screen opens by itself on its missions
// tab, the premium mission locked. Taking the mission's reward reaches stage 1: the screen turns to its
// rewards, the stage's free reward becomes claimable and goes onto the loot screen, the premium one says
// what it waits for, and the HUD's farm-pass button opens the screen again on the rewards, the mission
// shown as taken.
TEST(PlayRunTest, TheFarmPassMissionReachesAStageWhoseRewardIsTakenOntoTheLootScreen) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const auto plays = wf::testing::DataRoot() / "plays";
    const auto first = dir / "first.log";
    ASSERT_EQ(Play(data, plays / "first-missions.json", first), 0) << Read(first);
    const auto output = dir / "farm.log";
    ASSERT_EQ(Play(data, plays / "first-farm-pass.json", output), 0) << Read(output);
    const std::string log = Read(output);
    EXPECT_TRUE(InOrder(
        log,
        {"s: loot screen opens: \"Season rewards\": 200 Money", "s: Battle pass: the pass screen closes",
         "s: Farm pass: the screen opens on season fp_season_1 at its missions tab, stage 1, 90/100 points; "
         "stage 1: free Locked premium Locked (lock); stage 2: free Locked premium Locked (lock); missions: "
         "CollectCoins done, reward x10, premium CollectCoins done, reward x25, locked; the bonus chest at "
         "0/50; the premium cell sells farmpass",
         "(tap \"FarmPassMission_1\"", "s: Farm pass: the rewards tab shows",
         "s: Farm pass: mission 1 CollectCoins reward taken", "s: Farm pass: stage 2, 100/100 points",
         "s: Farm pass: the stage 1 free reward turns Active", "(tap \"FarmPassReward_1_Free\"",
         "s: Farm pass: the stage 1 free reward turns Claimed",
         "s: loot screen opens: \"Season rewards\": 40 Wood", "s: loot screen closes",
         "s: Farm pass: the stage 1 premium reward says \"Buy the season pass first\"",
         "s: Farm pass: the screen closes", "(tap \"FarmPassButton\"",
         "s: Farm pass: the screen opens on season fp_season_1 at its rewards tab, stage 2, 0/100 points; "
         "stage 1: "
         "free Claimed premium Locked (lock)",
         "missions: premium CollectCoins done, reward x25, locked, CollectCoins reward taken",
         "s: Farm pass: the missions tab shows", "s: Farm pass: the screen closes"}))
        << log;
    EXPECT_EQ(log.find("lands on"), std::string::npos) << "every tap reaches its button: " << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    const std::string analytics = Read(data / "analytics.jsonl");
    EXPECT_TRUE(InOrder(
        analytics,
        {R"("name":"fp_season_mission_done")", R"("name":"fp_season_mission_open")",
         R"("name":"fp_season_mission_claim_reward")", R"(\"is_manually_claimed\":1)",
         R"("name":"fp_season_rank_new","params":{"eventParam1":1,"eventParam2":"fp_season_1"})",
         R"("name":"fp_season_open")",
         R"("name":"fp_season_get_rewards","params":{"eventParam1":1,"eventParam2":0,"eventParam":"fp_season_1"})"}))
        << analytics;
    // The rewards tab the stage turned to is reported once: then once more when the screen opens again on it.
    std::size_t opened = 0;
    for (std::size_t at = analytics.find("\"fp_season_open\""); at != std::string::npos;
         at = analytics.find("\"fp_season_open\"", at + 1))
        ++opened;
    EXPECT_EQ(opened, 2u) << analytics;
}

// The hero walks into the first tree, past its middle and stops on its far side, still in its reach: it
// turns back to the tree and fells it there, as from the side it came from.
TEST(PlayRunTest, AHeroWhoStopsBeyondATreeGoesOnHarvestingIt) {
    const std::string log = PlayTwice("harvest-beyond-the-tree.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: hit Level-5200-Tree-0, health 75", "Play 19.000 s: hero at (2.50, 0.08, 5.80)",
                      "s: step 16 (release at 19.6 s)", "s: hit Level-5200-Tree-0, health 50",
                      "Play 20.000 s: hero at (5.50, 0.08, 5.80)", "s: hit Level-5200-Tree-0, health 25",
                      "s: hit Level-5200-Tree-0, health 0", "Play: the hero ends at (5.50, 0.08, 5.80)",
                      "Play: the bag holds Wood 4 of 20 places"}));
}

// The opening story told by the keyboard and by the gamepad: each enter or south button (the UI's submit)
// advances one bubble, as a tap does, and the fourth closes the story.
TEST(PlayRunTest, TheOpeningStoryIsAdvancedByTheSubmitKeyAndTheGamepadsSouthButton) {
    struct Case {
        const char* play;
        const char* first;
        const char* fourth;
    } cases[] = {
        {"story-by-keys.json", "s: step 1 (key \"enter\" at 3 s)", "s: step 4 (key \"enter\" at 4.2 s)"},
        {"story-by-gamepad.json", "s: step 1 (gamepad buttonSouth at 3 s)",
         "s: step 4 (gamepad buttonSouth at 4.2 s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        const std::string log = PlayTwice(c.play);
        ASSERT_FALSE(log.empty());
        EXPECT_TRUE(
            InOrder(log, {"s: story bubble Princess (Right)", c.first,
                          "Play 3.000 s: story bubble Player (Left)", "Play 3.400 s: story bubble Princess",
                          "Play 3.800 s: story bubble Princess", c.fourth, "s: story screen closes"}));
    }
}

// The developer console opens with Ctrl+D on the page "General"; its left arrow glides to the log page,
// which shows errors only by default (a clean start-up has none) and, once information is switched on,
// the start-up's lines from the host's first layer on; Ctrl+D closes it again.
TEST(PlayRunTest, TheHotKeyOpensTheConsoleAndItsLogPageListsTheStartUpsLines) {
    const std::string log = PlayTwice("console-log.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: step 2 (key \"d\" at 3.1 s)", "s: the developer console opens",
         "s: the console shows page 2 of 4 \"General\"", "s: step 3 (tap \"ConsoleLeftArrow\" at 3.6 s)",
         "s: the console shows page 1 of 4 \"Log\"", "s: the log page shows 0 lines (errors 0,",
         "s: step 4 (tap \"LogInfoToggle\" at 4.4 s)", "s:   log: [00:00:00] Save: created, data version",
         "s:   log: [00:00:01] BootstrapLogger (and ", "s: step 6 (key \"d\" at 5.1 s)",
         "s: the developer console closes"}));
    EXPECT_EQ(log.find("s: the developer console opens", log.find("s: step 1 (key \"leftCtrl\"")),
              log.find("s: the developer console opens"))
        << "the console opens once, after the hot key";
}

// The console opens on the page "General" with the game's windows in order; "Add" on the "Money" row of
// "Resources" adds its 100000 to the 100 the game starts with, under the console's placement, and the save
// keeps it after the console closed.
TEST(PlayRunTest, TheConsolesGeneralPageShowsTheGameWindowsAndItsResourcesWindowAddsMoney) {
    const std::string log = PlayTwice("console-gameplay.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the developer console opens", "s: the console shows page 2 of 4 \"General\"",
         "s:   window \"General\"", "s:     UI  [on]", "s:   window \"SPI\"", "s:   window \"Resources\"",
         "s:     Money  {100000}  [Remove]  [Add]", "s:   window \"Time Magic\"", "s:   window \"Gameplay\"",
         "s:     <MineMiniGameToolDrill>  {10}  [Add]  [Remove]", "s:   window \"HomeDesign\"",
         "s: step 3 (tap \"ResourcesMoneyAddButton\" at 4 s)",
         "s: the console changes Money: 100100 (+100000 under \"dev_console\")",
         "s: the developer console closes", "Play: money 100100"}));
}

// The console's "Mine Level Editor" button opens the editor on a new 6 x 50 field with its depth marks and
// the cell toolbar's ten buttons; stone and gold are painted, Ctrl+Z undoes the last press, the statistics
// count what is left, the five chunks and the field go into the maps folder, Close plays the edited rows in
// the mine and Play the saved game, each time coming back to the same field.
TEST(PlayRunTest, TheMineLevelEditorPaintsUndoesCountsExportsAndPlaysItsField) {
    const std::string log = PlayTwice("mine-editor.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s:     [Mine Level Editor]",
              "s: step 7 (tap \"MineLevelEditorButton\" at 6 s)",
              "s: the mine level editor opens: a field of 6 x 50 cells, depth marks 10 m, 20 m, 30 m, 40 m",
              "s: the editor's mark \"10 m\" stands 1500 units below the field's top",
              "s: the editor's palette shows the Cell toolbar: 10 buttons",
              "s: the editor's brush: Stone",
              "s: the editor's cell (0, 0) shows Stone (1 to undo)",
              "s: the editor's cell (2, 0) shows Stone (3 to undo)",
              "s: the editor's palette shows the Resource toolbar: 13 buttons",
              "s: the editor's brush: ResourceGold",
              "s: the editor's cell (1, 0) shows Stone holding Gold (4 to undo)",
              "s: the editor's cell (3, 1) shows Empty holding Gold (5 to undo)",
              "s: the editor's cell (3, 1) shows Empty (4 to undo)",
              "s: the editor's statistics show:",
              "s:   CellType.Stone : 3",
              "s:   CellType.Empty : 297",
              "s:   (an empty line)",
              "s:   ResourceType.Gold : 1",
              "s: the editor's statistics close",
              "The mine editor exported rows 40 to 49 as 'mineminigamelevelchunk_5.json' in its maps folder",
              "The mine editor saved the field as 'mineminigamelevel.json' in its maps folder",
              "s: the editor's file name reads 'Project/MineMiniGame/mineminigamelevel.json'",
              "s: the mine level editor closes: play the edited field",
              "s: the mine's row 0: s  s$ s  .  .  . ",
              "s: the mine closes",
              "s: the mine level editor opens: a field of 6 x 50 cells from "
              "'Project/MineMiniGame/mineminigamelevel.json'",
              "s: the mine level editor closes: play the saved game",
              "s: the mine's row 0: .  .  .  .  .  . ",
              "s: the mine closes",
              "s: the mine level editor opens"}));
    EXPECT_EQ(log.find("mineminigamelevelchunk_6"), std::string::npos);
    EXPECT_EQ(log.find("[error]"), std::string::npos);
}

// The raid calculator plays five raids from a new save's arena level 0 and writes the level and the XP; the
// second page lists its windows in order, the cloud-save service offline and the graphics lists with the
// screen's mode; the second test save's "Load" asks and No goes back, so does "Delete current save", and the
// first test save loaded with Yes ends the run.
TEST(PlayRunTest, TheConsolesWindowsCalculateRaidsListTheServicesAndLoadATestSave) {
    const std::string log = PlayTwice("console-windows.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: the console shows page 2 of 4 \"General\"",
                              "s:   window \"Gameplay\"",
                              "s:   window \"Raid Calculator\"",
                              "s:     Iterations  {0}",
                              "s:   window \"HomeDesign\"",
                              "s: step 3 (type \"5\" into \"RaidCalculatorIterationsField\" at 3.6 s)",
                              "s:     Iterations  {5}",
                              "s: step 4 (tap \"RaidCalculatorRecalculateButton\" at 3.8 s)",
                              "s: the save's arena level index is 5, the player's XP 500",
                              "s: the console shows page 3 of 4, untitled",
                              "s:   window \"Saves\"",
                              "s:     <Main>  <FreshStart>  [Load]",
                              "s:   window \"Addressables\"",
                              "s:   window \"Nakama Client\"",
                              "s:     Connection  N/A",
                              "s:   window \"Cloud Save\"",
                              "s:     Connected  False",
                              "s:     Can sync  False",
                              "s:     Can upload  False",
                              "s:     [Sync (disabled)]  [Upload (disabled)]  [Delete (disabled)]",
                              "s:   window \"Remote Offers\" (cannot be used)",
                              "s:   window \"Mail\"",
                              "s:   window \"Support\" (cannot be used)",
                              "s:   window \"Graphics\"",
                              "s:     Anti Aliasing  <Disabled> of Disabled | SMAA 2x | SMAA 4x | SMAA 8x",
                              "s:     Resolutions  <1920x1080 60Hz> of 1920x1080 60Hz",
                              "s:   window \"Crash\"",
                              "s: step 6 (pick option 1 of \"SavesDropdown\" at 5 s)",
                              "s:     <Main>  <Wealthy>  [Load]",
                              "s:     Load save 'Wealthy'?",
                              "s: step 8 (tap \"SavesNoButton\" at 5.4 s)",
                              "s:     <Main>  <Wealthy>  [Load]",
                              "s:     Delete current game save?",
                              "s: step 10 (tap \"SavesNoButton\" at 5.8 s)",
                              "s:     Load save 'FreshStart'?",
                              "s: step 13 (tap \"SavesYesButton\" at 6.6 s)",
                              "Play: 13 of 13 steps delivered",
                              "Wrenfall stopped after 396 frames (6.6 s)"}))
        << log;
}

// The console's "Debug Panels" button loads the panels beside the level: 25 of the first resource reach the
// bag a tenth of a second after the press under "chet", the first upgrade is unlocked, the first item comes
// in every rarity, the player's god mode turns its text green, the drop source drops 50 XP at its place,
// the hero is warped to the marked point and the frame-rate label shows the frames of its last second.
TEST(PlayRunTest, TheDebugPanelsSetAResourceUnlockGrantGodModeDropWarpAndShowTheFrameRate) {
    const std::string log = PlayTwice("debug-panels.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s:     [Debug Panels]", "s: step 3 (tap \"DebugPanelsButton\" at 4 s)",
         "s: the developer console closes",
         "s: the debug panels open: ResourcePanel, UpgradePanel, InventoryPanel, PetPanel, IslandCellPanel, "
         "ProgressPanel",
         "s: the PlayerGodMode button shows off", "s: step 5 (tap \"ResourceSet\" at 5.3 s)",
         "Play 5.400 s: the resource panel adds 25 Money: the bag holds 125",
         "s: the upgrade panel unlocks PlayerPower: level 1",
         "s: the hero collects bronze_sword (Common, level 1) from \"devconsole\"",
         "s: the hero collects bronze_sword (Mythic, level 1) from \"devconsole\"",
         "s: the PlayerGodMode button turns on, its text green",
         "s: an XP pick-up worth 50 drops at the DebugDropSource (2, 2)", "s: the hero warps to (4, -3)",
         "s: the frame-rate label shows", "s: the frame-rate label reads \"60 FPS\"",
         "s: step 12 (pick option 1 of \"LevelSelector\" at 9 s)",
         "s: the level selector reads \"Cave_First_1\"", "Play: money 125", "Disabled DebugPanels"}));
    EXPECT_NE(log.find("s: the level selector reads \"Level\""), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos);
}

// The HUD's potion button stays hidden until the bag has held a potion: two come from the debug panels'
// resource panel. The goblin wears the standing hero down; below a fifth of his health the button flares,
// a tap drinks one potion under "player_heal" and heals him whole, a second tap at full health keeps the
// last potion, and the next hit, at more than a quarter, stops the flare.
TEST(PlayRunTest, TheHudsPotionButtonFlaresAtLowHealthAndHealsTheHeroWithAPotion) {
    const std::string log = PlayTwice("heal-potion.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the HUD's heal button hides", "s: the resource panel adds 2 HealthPotion: the bag holds 2",
         "s: the HUD's heal button shows", "s: the heal button's counter reads 2 in white",
         "s: Goblin hits PlayerCharacter, health 22", "s: Goblin hits PlayerCharacter, health 16",
         "s: the heal button starts flaring at health 16 of 100",
         "s: step 108 (tap \"HealButton\" at 46.683 s)",
         "s: the hero drinks 1 HealthPotion (under \"player_heal\"): 1 left, health 100 of 100",
         "s: the heal button's counter reads 1 in white", "s: step 110 (tap \"HealButton\" at 46.983 s)",
         "s: Goblin hits PlayerCharacter, health 94", "s: the heal button stops flaring at health 94 of 100",
         "Play: the bag holds HealthPotion 1 of 20 places"}))
        << log;
    EXPECT_EQ(log.find("the heal button starts flaring at health 22"), std::string::npos) << log;
    const auto drinks = log.find("the hero drinks");
    EXPECT_EQ(log.find("the hero drinks", drinks + 1), std::string::npos) << "a full hero keeps his potion";
    EXPECT_EQ(log.find("[error]"), std::string::npos);
}

// Two taps of the right arrow bring the console to its fourth page, the system information: its sections
// in order with "Misc" last, the advertising identifier not supported on this device and its Copy off;
// "Copy All" puts the report on the clipboard, each name underlined, one blank line between sections.
TEST(PlayRunTest, TheConsolesSystemInformationPageListsItsSectionsAndCopiesTheReport) {
    const std::string log = PlayTwice("console-system-info.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: the developer console opens",
                              "s: the console shows page 3 of 4, untitled",
                              "s:   window \"Addressables\"",
                              "s:     Allow Internet Access  [on]",
                              "s: the console shows page 4 of 4, untitled",
                              "s:   window \"System Info\"",
                              "s:     Project  [Copy]",
                              "s:     Version:  1.0.0.1",
                              "s:     CorvKit version:  1",
                              "s:     Commit id:  ",
                              "s:     Device  [Copy]",
                              "s:     CPU  [Copy]",
                              "s:     GPU  [Copy]",
                              "s:     MT rendering:  False",
                              "s:     Misc  [Copy]",
                              "s:     IDFA:  Not supported  [Copy (disabled)]",
                              "s:     [Copy All]",
                              "s: step 5 (tap \"SystemInfoCopyAllButton\" at 5.4 s)",
                              "s: the console copies 33 lines to the clipboard:",
                              "s:   | Project\n",
                              "s:   | =======\n",
                              "s:   | Version: 1.0.0.1\n",
                              "s:   | \n",
                              "s:   | Device\n",
                              "s:   | ======\n",
                              "s:   | Misc\n",
                              "s:   | ====\n",
                              "s:   | IDFA: Not supported\n",
                              "s: the developer console closes"}))
        << log;
}

// The same fall, but the player taps the revive screen's video: it plays as long as the countdown, which
// holds while it is on screen, so once watched the hero gets up where it fell, healed, and fights on; the
// level does not restart.
TEST(PlayRunTest, AWatchedVideoOnTheReviveScreenRevivesTheHeroWhereItFell) {
    const std::string log = PlayTwice("revive-by-video.json");
    ASSERT_FALSE(log.empty());
    const auto opens = log.find("s: revive screen opens (Dungeon)");
    ASSERT_NE(opens, std::string::npos) << log;
    EXPECT_TRUE(
        InOrder(log,
                {"s: step 102 (tap \"VideoButton\" at 46.05 s)", "Play 50.000 s: hero at (1.49, 0.08, -6.96)",
                 "s: revive screen closes: the hero gets up", "s: the hero gets up at (1.49, 0.08, -6.96)\n",
                 "s: the hero can walk", "s: Goblin hits PlayerCharacter, health 94",
                 "Play 55.000 s: hero at (1.49, 0.08, -1.96)", "s: Goblin is defeated"},
                opens));
    EXPECT_EQ(log.find("revive screen closes without a revival"), std::string::npos) << log;
    EXPECT_EQ(log.find("s: mission started Level_1_mission_1", opens), std::string::npos)
        << "the level did not restart\n"
        << log;
}

// The same fall with too little money for the price: its tap offers the bank's coins in the store, the
// countdown holding meanwhile; the tickets bought there start the countdown again from its whole length,
// and a ticket spent revives the hero where it fell.
TEST(PlayRunTest, ShortOfThePriceTheStoreHoldsTheReviveCountdownAndABoughtTicketRevives) {
    const std::string log = PlayTwice("revive-by-ticket.json");
    ASSERT_FALSE(log.empty());
    const auto opens = log.find("s: revive screen opens (Dungeon)");
    ASSERT_NE(opens, std::string::npos) << log;
    EXPECT_TRUE(InOrder(log,
                        {"s: buy button PriceButton refuses: 2400 Money missing",
                         "s: the revive countdown holds at 4.3 s while the store is open",
                         "s: the store opens (source \"Revive\") on its Bank section",
                         "s: the purchase of tickets1 ends: Ok, bought", "s: the store closes: purchased",
                         "s: the revive countdown goes on from 5.0 s", "s: tickets: 19 (-1 under \"Revive\")",
                         "s: revive screen closes: the hero gets up", "s: the hero can walk"},
                        opens));
    EXPECT_EQ(log.find("revive screen closes without a revival"), std::string::npos) << log;
    EXPECT_EQ(log.find("s: mission started Level_1_mission_1", opens), std::string::npos)
        << "the level did not restart\n"
        << log;
}

// The HUD's buy button buys the woodshed's site outright for the wood it lacks once the bag holds it;
// before, it refuses and says what is missing.
TEST(PlayRunTest, TheHudsBuyButtonRefusesShortOfWoodAndThenBuysTheWoodshed) {
    const std::string log = PlayTwice("buy-woodshed.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: buy button BuyWoodshedButton refuses: 3 Wood missing",
                      "s: buy button BuyWoodshedButton asks 4 Wood", "s: mission started Level_1_mission_2",
                      "s: step 19 (tap \"BuyWoodshedButton\" at 22.4 s)", "s: site Level_1_woodshed is paid",
                      "s: Woodshed is built and shown", "s: task card \"Build the woodshed\", 1 of 1"}))
        << log;
    EXPECT_NE(log.find("buildings: Woodshed (paid Wood 4); farm plots planted: FarmPlot"), std::string::npos)
        << log;
}

// The hero walks into the upgrade zone west of the trees, buys the bag's second level for Money (the bag
// grows from 20 to 30 places), closes the screen and walks into the market south of it, where the wood
// sells for Money and the market closes by itself once everything is sold. The gameplay event log notes
// the missions and the upgrade as they happen.
TEST(PlayRunTest, TheFirstUpgradeGrowsTheBagAndTheMarketBuysTheWood) {
    const std::string log = PlayTwice("first-upgrade.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the upgrade screen opens",
         "s: upgrade row: PlayerBagCapacity level 1 (20 now, 30 next) for 50 Money, or a ticket or a video",
         "s: upgrade row: Pickaxe level 0", "locked",
         "s: step 20 (tap \"UpgradeMoneyButton_PlayerBagCapacity\" at 25.9 s)",
         "s: the PlayerBagCapacity upgrade is bought: level 2; the row now shows PlayerBagCapacity level 2 "
         "(30 now, 40 next) for 45 Wood",
         "s: HUD: the bag button reads 4 / 30", "s: the upgrade screen closes", "s: the market opens",
         "s: market row: 4 Wood at 2 Money each", "s: sold 4 Wood for 8 Money; the row offers 0",
         "s: the market closes"}))
        << log;
    EXPECT_NE(log.find("money 58"), std::string::npos) << log;
    // The designers' gameplay log follows the missions and the upgrade.
    EXPECT_TRUE(
        InOrder(log, {"s: the gameplay event log notes MissionStart \"Level_1_mission_1\" on Level",
                      "s: the gameplay event log notes MissionComplete \"Level_1_mission_1\" on Level",
                      "s: the gameplay event log notes Upgrade \"PlayerBagCapacity\" on Level"}))
        << log;
}

// The hero walks into the sawmill's upgrade zone: its button floats over the sawmill, pressing it opens
// the upgrade popup, whose money button buys the next level; the close button brings the button back, and
// walking out and in again hides and shows it. At the farm plot, replanted after its tree is felled, the
// hero steps out and in again, the grow skip button shows, and a watched video makes the plot ready.
TEST(PlayRunTest, TheFirstWorldUpgradeIsBoughtOverTheSawmillAndAVideoSkipsThePlotsGrowth) {
    const std::string log = PlayTwice("first-world-upgrade.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the upgrade button floats over Sawmill", "(tap \"UpgradeControlButton\"",
         "s: the upgrade button hides",
         "s: the upgrade popup opens over Sawmill: SawmillCapacity level 1, the next for 50 Money or a "
         "ticket or a video",
         "(tap \"UpgradeMoneyButton_SawmillCapacity\"", "s: the SawmillCapacity upgrade is bought: level 2",
         "(tap \"UpgradePopupCloseButton\"", "s: the upgrade popup closes",
         "s: the upgrade button floats over Sawmill", "s: the upgrade button hides",
         "s: the upgrade button floats over Sawmill", "s: the upgrade button hides", "FarmPlot is planted",
         "s: the grow skip button floats over FarmPlot", "(tap \"GrowSkipVideoButton\"",
         "FarmPlot has grown: harvest it", "s: the grow skip button hides"}))
        << log;
    EXPECT_NE(log.find("Play: money 50"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// East of the sheep farm the hero, given money at the console, walks into the farm's zone: the sheep
// button pops in over the farm, its popup counts the farm's sheep against its most and asks 300 Money for
// the first; the purchase brings a sheep into the farm and the popup then asks Gold for the next. A press
// and release of the stick closes the popup and the button comes back while the hero stays; walking out
// closes the reopened popup with no button, catching on the way the bought sheep that ran into the hero's
// path, and walking back in shows the button again. On the next start the farm brings its bought sheep
// back, growing its wool.
TEST(PlayRunTest, TheSheepFarmsZoneSellsASheepThatTheFarmKeeps) {
    const std::string log = PlayTwice("first-sheep.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: the farm SheepFarm owns 0 Sheep of 4 (0 in the level)",
                              "s: the console changes Money: 100100",
                              "s: the Sheep button floats over SheepFarm",
                              "(tap \"SheepControlButton\"",
                              "s: the Sheep button hides",
                              "s: the Sheep popup opens over SheepFarm: Sheep, 0 / 4, the next for 300 Money",
                              "(tap \"AnimalBuyButton\"",
                              "s: buy button AnimalBuyButton pays 300 Money",
                              "s: A Sheep comes to the meadow",
                              "s: the farm SheepFarm owns 1 Sheep of 4 (1 in the level)",
                              "s: the Sheep popup reads 1 / 4, the next for 5 Gold",
                              "s: joystick released",
                              "s: the Sheep popup closes",
                              "s: the Sheep button floats over SheepFarm",
                              "(tap \"SheepControlButton\"",
                              "s: the Sheep popup opens over SheepFarm: Sheep, 1 / 4",
                              "s: the Sheep popup closes",
                              "s: The hero catches a Sheep and carries 1",
                              "s: the Sheep button floats over SheepFarm",
                              "Play: money 99800"}))
        << log;
    // Walking out closes the popup and brings no button until the hero is back.
    const std::size_t out = log.find("s: step 25 (stick (-1, 0)");
    const std::size_t back = log.find("s: step 27 (stick (1, 0)");
    ASSERT_NE(out, std::string::npos);
    ASSERT_NE(back, std::string::npos);
    EXPECT_EQ(log.substr(out, back - out).find("the Sheep button floats"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

    const std::string again = PlayTwiceAfter({"first-sheep.json"}, "first-sheep-again.json");
    ASSERT_FALSE(again.empty());
    EXPECT_TRUE(InOrder(
        again, {"s: A Sheep comes to the meadow", "s: the AnimalBlue health bar over Sheep shows at 0",
                "s: the farm SheepFarm owns 1 Sheep of 4 (1 in the level)"}))
        << again;
    EXPECT_EQ(again.find("[error]"), std::string::npos) << again;
}

// The island keeper's quest is taken from its screen, its wood collected, its reward claimed at the
// giver, whose story thanks the hero and whose coins drop as pick-ups; then the keeper offers the next.
TEST(PlayRunTest, TheKeepersQuestIsTakenDoneAndItsRewardClaimedAtTheGiver) {
    const std::string log = PlayTwice("first-quest.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: quest screen opens: Level_Keeper offers keeper_island_wood",
         "s: quest taken: keeper_island_wood", "s: task card \"Gather 3 wood or stone\", 3 of 3",
         "s: quest keeper_island_wood is done: its reward waits at the giver",
         "s: step 33 (tap \"QuestIcon\" at 48.45 s)",
         "s: story bubble Smuggler (Right): \"Dry logs, just what I needed.",
         "s: quest giver Level_Keeper shows a bubble: a quest on offer",
         "s: quest keeper_island_wood is over", "s: a pick-up of 6 Money drops at quest giver Level_Keeper",
         "s: quest screen opens: Level_Keeper offers keeper_island_firewood of sequence k_island"}))
        << log;
    EXPECT_EQ(log.find(" Quest Id : "), std::string::npos) << "a development line, for --verbose\n" << log;
}

// After the keeper's first quest its firewood quest is taken, its wood cut and its reward claimed at the
// giver: the coins drop as pick-ups and the quest's blueprint as the quest blueprint pick-up, which the hero
// standing there takes; the blueprint is the player's from then on, as the first-blueprint tip says.
TEST(PlayRunTest, TheKeepersFirewoodQuestRewardsABlueprintPickUpThatTheHeroTakes) {
    const std::string log = PlayTwiceAfter({"first-quest.json"}, "keeper-blueprint.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: quest taken: keeper_island_firewood\n",
              "s: quest keeper_island_firewood is done: its reward waits at the giver\n",
              "s: quest keeper_island_firewood is over\n",
              "s: a pick-up of 9 Money drops at quest giver Level_Keeper\n",
              "s: a blueprint pick-up (Quest) of lab_quest_blueprint drops at quest giver Level_Keeper\n",
              "s: the hero picks up the blueprint lab_quest_blueprint\n"}))
        << log;
    EXPECT_NE(
        log.find(
            "s: an info tip (Base) shows over PlayerCharacter/MessageAnchor: \"Blueprint Blueprints unlock "
            "new buildings\"\n"),
        std::string::npos)
        << log;
    EXPECT_EQ(Count(log, "a blueprint pick-up"), 1u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// Into the arena portal's glyph screen, the dungeon selection with the first arena open (the random
// dungeon's entry shows its question mark, its follower standing on the mark of its scenery, which its
// layer changer put where the scenery's camera draws it), the arena played to its loot and result screens,
// and back at the portal the selection shows both entries locked, counting down from when the result
// screen let the hero out.
TEST(PlayRunTest, TheFirstArenaIsEnteredFromTheSelectionAndThenCoolsDown) {
    const std::string log = PlayTwice("first-dungeon.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: glyph screen closes: into the arena", "s:   \"The first arena\", open (in focus)",
         "s:   \"Random dungeon\": its question mark shows, QuestionMarkFollower on QuestionMark at "
         "(1080.00, "
         "100.00, 900.00), the mark on layer \"3D to 2D\", which the scenery's camera draws\n",
         "s: dungeon selection closes", "s: the arena is laid out in 7 chunks", "s: the arena's doors shut",
         "s: loot screen opens: \"Loot\":", "s: loot screen closes",
         "s: result screen opens: no reward, the next button", "s: result screen closes: 0 coins credited",
         "s: glyph screen closes: into the arena", "s:   \"The first arena\", locked for 9m 54s (in focus)",
         "s:   \"Random dungeon\": its question mark shows, QuestionMarkFollower on QuestionMark at "
         "(1080.00, "
         "100.00, 900.00), the mark on layer \"3D to 2D\", which the scenery's camera draws\n",
         "s: \"The first arena\" opens in 4m 49s", "s: dungeon selection closes"}))
        << log;
}

// South of the spawn and east past the camp, the open ground is walkable: the hero walks on through
// x = 7.43, where an invisible wall once stopped it, to the island's east.
TEST(PlayRunTest, EastOfTheCampTheHeroWalksOnOverTheOpenGround) {
    const std::string log = PlayTwice("camp-east.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"Play 19.000 s: hero at (3.50, 0.08, -12.00)", "Play 20.000 s: hero at (8.50, 0.08, -12.00)",
         "Play 21.000 s: hero at (13.50, 0.08, -12.00)", "Play 24.000 s: hero at (25.50, 0.08, -12.00)"}));
}

// Once the room's doors shut the hero cannot leave it: walking back west stops at the shut door, north
// and south at the corridor's walls, and a roll flicked at the door goes nowhere, until the wave is beaten
// and the doors open. The roll goes west, the way the stick was flicked, though the hero last walked south.
// Once the doors are open the same roll takes the hero five units west through the door. The hero wears
// the first sword, found at the entering chunk, from before the fight.
TEST(PlayRunTest, AShutArenaRoomHoldsTheHeroUntilItsWaveIsBeaten) {
    const std::string log = PlayTwice("arena-room-holds.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the hero wears wooden_sword_new as Weapon", "s: the arena's doors shut",
              "Play 19.000 s: hero at (20.00, 0.08, 5.00)", "Play 20.000 s: hero at (20.00, 0.08, 5.00)",
              "Play 21.000 s: hero at (20.00, 0.08, 6.50)", "Play 23.000 s: hero at (20.00, 0.08, 3.50)",
              "s: joystick swipe (-1, 0) length 1 after 0.1 s",
              "s: the hero rolls along (-1.00, 0.00) from (20.00, 0.08, 3.50)",
              "Play 25.000 s: hero at (20.00, 0.08, 3.50)",
              "s: the hero's roll ends at (20.00, 0.08, 3.50), 0.00 from where it began",
              "s: wave 1 of RoomChunk is beaten", "s: the arena's doors open",
              "s: the hero rolls along (-1.00, 0.00) from (19.50, 0.08, 3.50)",
              "s: the hero's roll ends at (14.50, 0.08, 3.50), 5.00 from where it began"}));
    EXPECT_EQ(log.find("Move needs an active agent"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[exception]"), std::string::npos) << log;
}

// Taps on the stick while its hint swings the knob are taps: two, 0.4 s apart, each a press and a release
// at the centre with no swipe; a quick flick afterwards is the swipe, with its real length of time.
TEST(PlayRunTest, TapsOnTheStickAreNoSwipesAndAFlickIsOne) {
    const std::string log = PlayTwice("stick-taps.json");
    ASSERT_FALSE(log.empty());
    const auto taps = log.find("s: step 5 (tap \"Joystick\" at 7 s)");
    const auto flick = log.find("s: step 7 (stick (1, 0) at 8 s)");
    ASSERT_NE(taps, std::string::npos) << log;
    ASSERT_NE(flick, std::string::npos) << log;
    EXPECT_TRUE(InOrder(log,
                        {"Play 7.000 s: joystick pressed", "Play 7.000 s: joystick released",
                         "Play 7.400 s: joystick pressed", "Play 7.400 s: joystick released",
                         "Play 8.100 s: joystick swipe (1, 0) length 1 after 0.1 s"},
                        taps));
    EXPECT_EQ(log.substr(taps, flick - taps).find("swipe"), std::string::npos) << log;
}

// The run with nothing chosen plays the demo on a temporary data folder: the first island's story,
// harvest, building, missions, fight and voyage, then what the player has; the start-up's log is one line
// unless --verbose asks for it.
TEST(PlayRunTest, ThePlainRunPlaysTheDemoAndEndsWithWhatThePlayerHas) {
    wf::testing::TempDir dir;
    std::filesystem::create_directories(dir / "tmp");
    const std::string environment =
        "env HOME='" + (dir / "home").string() + "' XDG_DATA_HOME= TMPDIR='" + (dir / "tmp").string() + "'";
    const auto output = dir / "run.log";
    ASSERT_EQ(Wrenfall("", output, environment), 0) << Read(output);
    const std::string log = Read(output);
    EXPECT_NE(
        log.substr(0, log.find('\n')).find("plays/demo.json' (the plays are in data/plays/, --play FILE)"),
        std::string::npos)
        << log;
    std::size_t at = 0;
    for (const char* line :
         {"s: story screen closes", "s: drop 1 Wood", "s: Woodshed is built and shown",
          "s: mission completed Level_1_mission_2", "s: Goblin is defeated",
          "s: islands map closes: sail to DistantIsland_46_Fishing",
          "What the player has: on the island \"DistantIsland_46_Fishing\"",
          "  buildings: Woodshed (paid Wood 4); farm plots planted: FarmPlot", "  missions done: 2"}) {
        const std::size_t next = log.find(line, at);
        ASSERT_NE(next, std::string::npos) << "missing in order: " << line << "\n" << log;
        at = next;
    }
    EXPECT_EQ(log.find("Add module "), std::string::npos) << log;
    EXPECT_NE(log.find("--verbose prints its log"), std::string::npos) << log;
    // Engine and designer detail stays out of what the player reads; the new save's money is not shown
    // as 0 before the starting money arrives; what the player has is the last thing printed.
    for (const char* detail :
         {"[DEBUG] ", "] Awake on '", "gems ready wait: ", "Save: created, data version 17, money"})
        EXPECT_EQ(log.find(detail), std::string::npos) << detail << "\n" << log;
    EXPECT_NE(log.find("Play: 1 trip by ship (saved)"), std::string::npos) << log;
    EXPECT_LT(log.find("Wrenfall stopped after"), log.find("What the player has:")) << log;
    EXPECT_EQ(log.find("Play: ", log.find("What the player has:")), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp")) << "the demo's data folder is removed";
    // The demo is a play like the others: on the same data it repeats its log and its save.
    EXPECT_FALSE(PlayTwice("demo.json").empty());

    ASSERT_EQ(Wrenfall("--verbose --data-dir '" + (dir / "data").string() + "' --seconds 2", output), 0)
        << Read(output);
    EXPECT_NE(Read(output).find("Add module Cygnet.Storage.StorageServiceModule"), std::string::npos)
        << Read(output);
    EXPECT_NE(Read(output).find("] Awake on 'LevelLifecycle'"), std::string::npos)
        << "--verbose keeps the engine's detail\n"
        << Read(output);
    EXPECT_NE(Read(output).find("UI: the HUD's money counter"), std::string::npos)
        << "a run without a player tours the UI\n"
        << Read(output);
}

// A run plays offline unless it names a game server, and its start-up log says which, once (the log is
// printed when the start-up completes, within the three seconds).
TEST(PlayRunTest, TheStartUpLogSaysOnceWhetherTheRunIsOnline) {
    wf::testing::TempDir dir;
    const auto output = dir / "run.log";
    auto count = [](const std::string& log, const std::string& line) {
        std::size_t n = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    };
    ASSERT_EQ(Wrenfall("--verbose --data-dir '" + (dir / "offline").string() + "' --seconds 3", output), 0)
        << Read(output);
    EXPECT_EQ(count(Read(output), "Online: no game server named; the game runs offline"), 1u) << Read(output);

    online::OnlineEndpoints endpoints{"http://127.0.0.1:9", "127.0.0.1:10"};
    const std::string line = online::OnlineModeLine(endpoints, online::nakama::BuildServerKey());
    ASSERT_EQ(
        Wrenfall("--verbose --game-server http://127.0.0.1:9 --publisher-api 127.0.0.1:10 --data-dir '" +
                     (dir / "online").string() + "' --seconds 3",
                 output),
        0)
        << Read(output);
    EXPECT_EQ(count(Read(output), line), 1u) << line << "\n" << Read(output);
    EXPECT_EQ(count(Read(output), "runs offline"), online::nakama::BuildServerKey().empty() ? 1u : 0u);
}

// The loopback game server as a process (test support): it prints where it listens and serves until its
// input closes. A play against it signs in by the device id when the build has the server's key (the
// server is started with the build's key): the player sees one line more, that they are signed in, and
// the next run on the same data opens the stored session as the same player. Without a key the play
// prints what it prints offline. Either way its start-up log names the server.
TEST(PlayRunTest, APlayNamingTheLoopbackGameServerSignsIn) {
    wf::testing::TempDir dir;
    const std::string key = online::nakama::BuildServerKey();
    testing::LoopbackServerProcess server(dir.Path());
    const std::string url = server.Url();
    ASSERT_TRUE(url.starts_with("http://127.0.0.1:")) << server.Said();

    const auto play = wf::testing::DataRoot() / "plays" / "first-steps.json";
    const auto offline = dir / "offline.log";
    const auto online = dir / "online.log";
    ASSERT_EQ(Play(dir / "a", play, offline), 0) << Read(offline);
    ASSERT_EQ(Play(dir / "b", play, online, "--game-server " + url), 0) << Read(online);
    auto withoutFirstLine = [](const std::string& log) { return log.substr(log.find('\n')); };
    const std::string signedIn = "Signed in to the game server (player id user-1)";
    auto count = [](const std::string& log, const std::string& line) {
        std::size_t n = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    };
    // The play's lines without those of the sign-in: the line the player sees, and the publisher
    // settings' warning that the device has no advertising id yet, and the version check's warning that
    // the server has no metadata of the game.
    auto withoutSignIn = [&](std::string log) {
        for (const std::string& line : {signedIn, std::string("[warning] Idfa not specified."),
                                        std::string("[warning] There is no metadata for this game.")}) {
            const std::size_t at = log.find(line);
            if (at == std::string::npos) continue;
            const std::size_t start = log.rfind('\n', at) + 1;
            log.erase(start, log.find('\n', at) + 1 - start);
        }
        return log;
    };
    // Offline the trusted clock cannot reach the server time and says so once; online the loopback
    // server's "/runtime" answers it.
    const std::string unsynced = "[warning] Failed to synchronize date/time with server.\n";
    EXPECT_EQ(count(Read(offline), unsynced), 1u) << Read(offline);
    EXPECT_EQ(count(Read(online), unsynced), 0u) << Read(online);
    auto withoutUnsynced = [&](std::string log) {
        const std::size_t at = log.find(unsynced);
        if (at != std::string::npos) log.erase(at, unsynced.size());
        return log;
    };
    // Signed in, the offers and mail services run over the publisher's providers too; offline the offers
    // have none and the mail only the game's own, and each says so.
    auto withoutOffers = [](const std::string& log) {
        std::istringstream lines(log);
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (line.find("the offers service ") == std::string::npos && !line.starts_with("Offers: ") &&
                line.find("the mail service ") == std::string::npos && !line.starts_with("Mail: "))
                kept += line + "\n";
        return kept;
    };
    if (key.empty()) {
        EXPECT_EQ(withoutFirstLine(withoutSignIn(Read(online))),
                  withoutFirstLine(withoutUnsynced(Read(offline))));
    } else {
        EXPECT_EQ(count(Read(online), signedIn), 1u) << Read(online);
        EXPECT_NE(Read(online).find("the offers service runs with CorvGamesOffersProvider"),
                  std::string::npos)
            << Read(online);
        EXPECT_NE(Read(online).find("the mail service runs with LocalMailProvider and CorvGamesMailProvider"),
                  std::string::npos)
            << Read(online);
        EXPECT_EQ(withoutOffers(withoutFirstLine(withoutSignIn(Read(online)))),
                  withoutOffers(withoutFirstLine(withoutUnsynced(Read(offline)))));
        // The session is kept for the next launch, readable by its owner alone.
        const auto file = dir / "b" / "cgcloud-service.json";
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600);
        const std::string data = Read(file);
        EXPECT_NE(data.find("\"AuthToken\""), std::string::npos);
        EXPECT_EQ(Read(online).find(nlohmann::json::parse(data).value("AuthToken", "")), std::string::npos);
        ASSERT_EQ(Play(dir / "b", WithoutFirstSessionTaps(play, dir / "again.json"), online,
                       "--verbose --game-server " + url),
                  0)
            << Read(online);
        EXPECT_NE(Read(online).find("Game server: connection Opening"), std::string::npos) << Read(online);
        EXPECT_EQ(Read(online).find("Game server: connection LoggingIn"), std::string::npos) << Read(online);
        EXPECT_EQ(count(Read(online), signedIn), 1u) << Read(online);
    }
    ASSERT_EQ(Play(dir / "c", play, online, "--verbose --game-server " + url), 0) << Read(online);
    EXPECT_NE(Read(online).find("Online: "), std::string::npos) << Read(online);
    if (!key.empty()) {
        EXPECT_NE(Read(online).find("Online: game server " + url), std::string::npos) << Read(online);
    }
    EXPECT_EQ(server.Close(), 0);
}

// East of the resource exchanger's corner the hero walks north up to (8.33, -0.45) and turns west: the
// ground west of him is open, and half a second's walk takes him about two and a half units that way. The
// surface move once looked for where to stop only around his polygon, and the target a hair past its edge
// sent him to a wall corner two units south, back east.
TEST(PlayRunTest, TheHeroTurningWestPastTheExchangersCornerWalksOnWest) {
    const std::string log = PlayTwice("walk-past-the-exchanger.json");
    ASSERT_FALSE(log.empty());
    struct Spot {
        float x = NAN, y = NAN, z = NAN;
    };
    auto at = [&](const std::string& marker) {
        const std::size_t line = log.find(marker);
        Spot p;
        if (line != std::string::npos)
            std::sscanf(log.c_str() + line + marker.size(), "(%f, %f, %f)", &p.x, &p.y, &p.z);
        return p;
    };
    const Spot turn = at("Play 14.000 s: hero at ");
    EXPECT_NEAR(turn.x, 8.33, 0.05) << log;
    EXPECT_NEAR(turn.z, -1.48, 0.05) << log;
    const Spot end = at("Play: the hero ends at ");
    EXPECT_LT(end.x, 6.5) << log;
    EXPECT_NEAR(end.z, -0.45, 0.2) << "no step aside\n" << log;
}

// With a server the game's clock is the trusted one, which must run on through the levels as the device
// clock does offline: a new save in the grove, whose iron pit and quarry produce from the start, ends with
// as much in the pit and the bag online as offline. The loopback server's time starts where the play's
// clock does; its answer comes in whole seconds, which moves no cycle of ten or five seconds past the end.
TEST(PlayRunTest, OnlineTheGrovesMinesProduceAsMuchAsOffline) {
    if (online::nakama::BuildServerKey().empty()) GTEST_SKIP() << "the build has no game-server key";
    wf::testing::TempDir dir;
    testing::LoopbackServerProcess server(dir.Path());
    ASSERT_TRUE(server.Url().starts_with("http://127.0.0.1:")) << server.Said();
    const auto play = wf::testing::DataRoot() / "plays" / "first-quarry.json";
    const auto offline = dir / "offline.log";
    const auto online = dir / "online.log";
    ASSERT_EQ(Play(dir / "a", play, offline), 0) << Read(offline);
    ASSERT_EQ(Play(dir / "b", play, online, "--game-server " + server.Url()), 0) << Read(online);
    auto summary = [](const std::string& log) {
        const std::size_t at = log.find("What the player has: ");
        return at == std::string::npos ? std::string() : log.substr(at);
    };
    EXPECT_NE(summary(Read(offline)).find("stored in PortalGroveIronPit: IronOre 4\n"), std::string::npos)
        << Read(offline);
    EXPECT_NE(Read(online).find("Signed in to the game server"), std::string::npos) << Read(online);
    EXPECT_EQ(summary(Read(online)), summary(Read(offline)));
    EXPECT_EQ(server.Close(), 0);
}

// The publisher's metadata says a newer version is out, so this build is locked: the play against the
// loopback game server shows the lock screen in the game's words over every other screen, back presses
// do not close it.
TEST(PlayRunTest, AServerThatLocksThisVersionShowsTheLockScreenAndItHolds) {
    wf::testing::TempDir dir;
    const std::string key = online::nakama::BuildServerKey();
    testing::LoopbackServerProcess server(
        dir.Path(), "--game-metadata '{\"ActualVersion\": \"1.1.0\", \"Platforms\": \"ios, Android\"}'");
    const std::string url = server.Url();
    ASSERT_TRUE(url.starts_with("http://127.0.0.1:")) << server.Said();

    const auto play = wf::testing::DataRoot() / "plays" / "version-lock.json";
    const auto output = dir / "play.log";
    ASSERT_EQ(Play(dir / "data", play, output, "--game-server " + url), 0) << Read(output);
    const std::string log = Read(output);
    const std::string shown =
        "the game-version lock shows \"A new version of the game is out: 1.1.0. Update the game to keep "
        "playing.\" at sorting order 1000";
    EXPECT_NE(log.find(shown), std::string::npos) << log;
    EXPECT_NE(log.find("step 2 (back at 8 s)"), std::string::npos) << log;
    EXPECT_EQ(log.find("the game-version lock closes"), std::string::npos) << log;
    EXPECT_EQ(server.Close(), 0);

    // Offline the lock is not asked for: nothing shows.
    ASSERT_EQ(Play(dir / "offline", play, output), 0) << Read(output);
    EXPECT_EQ(Read(output).find("game-version lock"), std::string::npos) << Read(output);
}

// The hero walks north and then west of the spawn point into the starter bundle trader, whose bundle
// screen opens by itself; the player buys the bundle, the money and the bag grow, the screen closes and the
// one-use bundle's trader goes away, so walking out and in again opens nothing. North of it the winter offer
// trader's button opens its resource offer, on the full-screen card whose lone reward stands big under the
// caption; bought, the offer's hour of cooldown sends that trader away too.
TEST(PlayRunTest, TheTradersSellTheirOffersAndGoAwayOnceBought) {
    const std::string log = PlayTwice("first-trader.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: a StarterPackNew bundle trader is away\n", "s: a winteroffer trader stands in the world\n",
              "s: the StarterPackNew bundle trader shows himself\n",
              "s: the StarterPackNew bundle trader offers starterpacknew (source \"offer_traider\")\n",
              "s: the bundle screen opens (source \"offer_traider\"): starterpacknew \"Starter bundle\"",
              "s: the player answers the purchase dialog for starterpacknew: success\n",
              "s: the StarterPackNew bundle trader goes away\n", "s: HUD: the bag button reads 0 / 30\n",
              "s: the bundle screen closes: purchased\n", "s: the winteroffer trader's button shows\n",
              "s: the winteroffer trader offers winteroffer (source \"offer_traider\")\n",
              "s: the resource offer opens (source \"offer_traider\"): winteroffer \"WINTER OFFER\" (Wood "
              "500) $1.99\n",
              "s: the resource offer's card stands 530 high, its one reward \"500\" big under the caption\n",
              "s: the player answers the purchase dialog for winteroffer: success\n",
              "s: the resource offer closes: purchased\n", "s: the winteroffer trader goes away\n",
              "s: the winteroffer trader's button goes\n", "Play: the bag holds Wood 500 of 30 places\n",
              "Play: money 5100\n"}));
    for (const char* offer : {"bundle trader offers", "winteroffer trader offers", "trader's button shows"}) {
        const std::size_t first = log.find(offer);
        ASSERT_NE(first, std::string::npos) << offer;
        EXPECT_EQ(log.find(offer, first + 1), std::string::npos)
            << "a trader that went away offers nothing more: " << offer << "\n"
            << log;
    }
}

// The island level bar in the level's header counts each mission's XP once its fill has run; the fifth
// mission's reward crosses the end of level 1 (100 XP): the bar fills up, flashes and switches to level 2
// with the XP against its end (250). The player level bar shows from the start (the attack power starts
// at its first level) with the hero's level.
TEST(PlayRunTest, TheIslandLevelBarCountsTheMissionsXpAndLevelsUp) {
    const std::string log = PlayTwice("first-level-bar.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: island level bar: level 1, 0 / 100\n", "s: player level bar: \"Level 1\", 0 / 100\n",
         "s: XP 25\n", "s: island level bar: level 1, 25 / 100\n", "s: island level bar: level 1, 80 / 100\n",
         "s: XP 105\n", "s: island level bar fills up, flashes and switches: level 2, 105 / 250\n"}))
        << log;
    EXPECT_EQ(log.find("XP lock: shown"), std::string::npos) << "no mission holds XP back\n" << log;
}

// In the home the bar is invisible until the first placed products' home XP, which makes it visible,
// counts it and pops in the chest icon. The 32 XP raise the home to level 2, which drops a home-product
// chest behind the hero; walking out he takes it, and it hands him a product he did not have yet.
TEST(PlayRunTest, TheHomeLevelBarAppearsWithTheFirstPlacedProductAndALevelUpDropsAChest) {
    const std::string log = PlayTwice("first-home-editor.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: home level bar: invisible (no home XP)\n",
                              "s: a home-product chest appears (home_product_chest)\n",
                              "s: home level bar: level 2, 32 / 110, chest icon at scale 1\n",
                              "s: a home-product chest is picked up\n",
                              "s: the gameplay event log notes HomeProductPurchase \"Coral_Vase\"",
                              "s: a puff: the Coral_Vase is handed over as a pick-up\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The hero screen carries a player level bar of its own, off the HUD: drawn when the screen opens, its
// level number in colour.
TEST(PlayRunTest, TheHeroScreensPlayerLevelBarShowsTheLevelInColour) {
    const std::string log = PlayTwice("hero-screen.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: hero screen opens\n",
                              "s: player level bar off the HUD: \"Level 1\", 0 / 100, the level number in "
                              "colour\n"}))
        << log;
}

// The HUD's enemy alert follows the goblins: its mark shows as the camps' goblins come out, and once the
// camp's goblin (in view, the arrow faded) falls, the arrow shows at the screen's edge pointing up-left to
// the north camp's raiders. South of the camp the workshop's site, still waiting for its blueprint, tells
// where the blueprint is found while the hero stands by it.
TEST(PlayRunTest, TheEnemyAlertFollowsTheGoblinsAndTheWorkshopSiteSendsTheHeroToTheResearchLab) {
    const std::string log = PlayTwice("first-alerts.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: Goblin comes out at (2.00, -10.00)\n",
         "s: the alert button shows its enemy mark: enemies are about\n", "s: Goblin is defeated\n",
         "s: the alert arrow shows at the screen's edge, pointing up-left toward the nearest "
         "enemy\n",
         "s: an info tip (BaseButton) shows over WorkshopSite/TipAnchor: \"Get the blueprint at "
         "the research lab\"\n",
         "s: step 17 (stick (0, 1) at 28.4 s)\n", "s: the info tip over WorkshopSite/TipAnchor is gone\n"}))
        << log;
    // The goblin stood in view until it fell: the arrow never showed before.
    EXPECT_LT(log.find("s: Goblin is defeated"), log.find("the alert arrow shows")) << log;
    // Two raiders stay in the north: the mark never goes.
    EXPECT_EQ(log.find("the alert button's enemy mark goes"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The sheep carried into the shearing shed's pen comes out as wool in the shed's store, and the hero
// walking into the shed's pick-up place south-east of the pen takes the wool into the bag.
TEST(PlayRunTest, TheShearingShedsWoolIsPickedUpIntoTheBag) {
    const std::string log = PlayTwice("first-wool.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: The hero catches a Sheep and carries 1", "s: ShearingShed takes in 1 Sheep",
         "s: ShearingShed output gets 1 Wool, holds 1", "s: ShearingShedPickup hands over 1 Wool, holds 0",
         "s: HUD: the bag button reads 1 / 20", "Play: the bag holds Wool 1 of 20 places"}))
        << log;
    EXPECT_EQ(log.find("has no prefab with index"), std::string::npos) << log;
    EXPECT_EQ(log.find("[exception]"), std::string::npos) << log;
}

// Fallen short of the revive price, the player buys the bank's coins in the store the price opens: the
// first pack leaves 400 short, so the store opens again; with the second the price is paid and the hero
// gets up where it fell.
TEST(PlayRunTest, ShortOfThePriceBoughtCoinsPayTheRevive) {
    const std::string log = PlayTwice("revive-by-price.json");
    ASSERT_FALSE(log.empty());
    const auto opens = log.find("s: revive screen opens (Dungeon)");
    ASSERT_NE(opens, std::string::npos) << log;
    EXPECT_TRUE(
        InOrder(log,
                {"s: buy button PriceButton refuses: 2400 Money missing",
                 "s: the store opens (source \"Revive\") on its Bank section", "(tap \"StoreCoinsBuyButton\"",
                 "s: the purchase of coins1 ends: Ok, bought", "s: the store closes: purchased",
                 "s: buy button PriceButton refuses: 400 Money missing", "(tap \"StoreCoinsBuyButton\"",
                 "s: the purchase of coins1 ends: Ok, bought", "s: the revive countdown goes on from 5.0 s",
                 "s: buy button PriceButton pays 2500 Money", "s: revive screen closes: the hero gets up",
                 "s: the hero can walk", "Play: money 1605"},
                opens));
    EXPECT_EQ(log.find("revive screen closes without a revival"), std::string::npos) << log;
    EXPECT_EQ(log.find("tickets: 19"), std::string::npos) << "paid by the price, not a ticket\n" << log;
}

// The north camp's two goblins come out on the island's ground north-west of the settlement, not in the
// water off its west shore; the hero walking up to them is set upon by both and beats them one by one.
// The hero waits there: after the camp's respawn time (180 s) the next two come and are beaten too.
TEST(PlayRunTest, TheNorthCampsGoblinsComeOutOnLandFightAndComeBackAfterTheirRespawnTime) {
    const std::string log = PlayTwice("north-camp.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: Goblin comes out at (-14.00, 24.00)", "s: Goblin comes out at (-14.00, 24.00)",
                      "s: PlayerCharacter hits Goblin", "s: Goblin hits PlayerCharacter",
                      "s: Goblin is defeated", "s: Goblin is defeated", "Play 180.000 s: hero at",
                      "s: PlayerCharacter hits Goblin", "s: Goblin is defeated", "s: Goblin is defeated"}))
        << log;
    EXPECT_EQ(log.find("Goblin comes out at (-2"), std::string::npos) << "none in the water\n" << log;
    const auto quiet = log.find("Play 30.000 s:");
    ASSERT_NE(quiet, std::string::npos) << log;
    EXPECT_EQ(log.substr(quiet, log.find("Play 180.000 s:") - quiet).find("hits"), std::string::npos)
        << "no goblin before the respawn time\n"
        << log;
}

// The south camp the demo walks into is a surface enemy group too: the hero standing by it beats its goblin,
// nothing comes for the camp's respawn time (180 s), then the next goblin comes out on the camp's ground
// and is beaten as well.
TEST(PlayRunTest, TheSouthCampsGoblinComesBackOnLandAfterTheRespawnTime) {
    const std::string log = PlayTwice("south-camp.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: Goblin comes out at (2.00, -10.00)", "s: PlayerCharacter hits Goblin",
              "s: Goblin is defeated", "Play 180.000 s: hero at", "s: Goblin comes out at (2.00, -10.00)",
              "s: PlayerCharacter hits Goblin", "s: Goblin is defeated"}))
        << log;
    const auto quiet = log.find("Play 30.000 s:");
    ASSERT_NE(quiet, std::string::npos) << log;
    EXPECT_EQ(log.substr(quiet, log.find("Play 180.000 s:") - quiet).find("hits"), std::string::npos)
        << "no goblin before the respawn time\n"
        << log;
}

// The hero waits on the north camp's spot, where its goblins come back after the respawn time: each steps
// aside until the two bodies only touch (0.5 + 0.5 and a margin) instead of staying inside the hero, where
// neither would see the other, and the hero and both goblins fight.
TEST(PlayRunTest, GoblinsComingBackOnTheHerosSpotStepAsideAndFight) {
    const std::string log = PlayTwice("camp-goblins-on-the-hero.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: Goblin is defeated", "s: Goblin is defeated", "Play 33.000 s: hero at (-13.88, 0.08, 23.90)",
         "Play 180.000 s: hero at (-13.88, 0.08, 23.90)", "s: Goblin comes out beside the hero, 1.05 apart",
         "s: Goblin comes out beside the hero, 1.05 apart", "s: PlayerCharacter hits Goblin",
         "s: Goblin hits PlayerCharacter", "s: Goblin is defeated", "s: Goblin is defeated"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// With the fifth mission done the upgrade zone sells the first pickaxe: the hero buys it for 100 Money and
// walks on to the rock south of the zone, which no longer asks for a pickaxe and gives its stone.
TEST(PlayRunTest, AfterTheFifthMissionThePickaxeIsBoughtAndTheRockGivesStone) {
    const std::string log =
        PlayTwiceAfter({"first-missions.json", "finish-the-missions.json"}, "first-pickaxe.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: upgrade row: Pickaxe level 0 (0 now, 1 next) for 100 Money",
                      "(tap \"UpgradeMoneyButton_Pickaxe\"", "s: the Pickaxe upgrade is bought: level 1",
                      "s: the upgrade screen closes", "s: hit Level-2500-Stone-3, health 75",
                      "s: drop 1 Stone (collect_drop)", "s: hit Level-2500-Stone-3, health 0"}))
        << log;
    EXPECT_EQ(log.find("the hero needs a Pickaxe"), std::string::npos) << log;
}

// The loopback server's explorer pack asks for the compact popup: it opens by itself on the first sync in
// the compact panel, 200 higher for its five rewards, with its one title; a tap beside the panel closes
// it, its HUD button opens it again and the player buys it.
TEST(PlayRunTest, TheCompactRemoteOfferOpensInTheCompactPopupAndIsBought) {
    if (online::nakama::BuildServerKey().empty()) GTEST_SKIP() << "the build has no game-server key";
    const std::string offers =
        Read(wf::testing::DataRoot() / "plays" / "offers" / "remote-offer-compact.json");
    wf::testing::TempDir dir;
    testing::LoopbackServerProcess server(dir.Path(), "--offers '" + offers + "'");
    ASSERT_TRUE(server.Url().starts_with("http://127.0.0.1:")) << server.Said();
    const auto output = dir / "run.log";
    ASSERT_EQ(Play(dir / "data", wf::testing::DataRoot() / "plays" / "remote-offer-compact.json", output,
                   "--game-server " + server.Url()),
              0)
        << Read(output);
    const std::string log = Read(output);
    EXPECT_TRUE(InOrder(
        log,
        {"s: the offers are synchronised (changed): explorer-pack Added\n",
         "s: the HUD gets the remote offer button of explorer-pack\n",
         "s: the remote offer explorer-pack opens in the compact popup, 1560 high: \"Mega pack\", time 23 "
         "hours; rewards Money 300, Gold 5, Stone 10, Ticket 2, Wood 10; offer1 for $4.99\n",
         "s: the remote offer explorer-pack pops in: 5 cards and price, then its -40% badge outlined in "
         "#8C1A1A\n",
         "s: step 20 (tap \"RemoteOfferCompactOutside\"", "s: the remote offer screen closes, not bought\n",
         "s: step 21 (tap \"RemoteOfferButton_explorer-pack\"",
         "s: the remote offer explorer-pack opens in the compact popup, 1560 high: ",
         "s: the purchase of offer1 ends: Ok, bought\n",
         "s: the purchases journal records offer1: bought 1 time (a server offer)\n",
         "s: the offer explorer-pack is used up\n", "s: the remote offer screen closes, bought\n",
         "s: the HUD drops the remote offer button of explorer-pack\n", "Play: money 400\n"}))
        << log;
    EXPECT_NE(log.find("Play: the bag holds Wood 10 Stone 10 of 20 places\n"), std::string::npos) << log;
    // The pack's product is the first universal offer icon: the HUD button renders its small chest, the
    // compact popup the big one, whose three slots show the kinds of the loot it can show.
    EXPECT_TRUE(InOrder(
        log,
        {"s: the HUD gets the remote offer button of explorer-pack\n",
         "s: the remote offer button of explorer-pack shows the 3D icon offer1small\n",
         "s: the remote offer explorer-pack opens in the compact popup",
         "s: the remote offer explorer-pack shows the 3D icon offer1 (Money, Gold, Ticket on its slots)\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The treasure pack asks for the second universal icon with skin options 5 and 1: the full-screen popup
// dresses the skinned chest, whose lid takes its last variant (5 is past its three), whose body takes the
// second mesh and whose keeper, with no option of its own, the first; the pack holds gold, so gems lie in
// the chest. The HUD button keeps the small chest, which has no skins.
TEST(PlayRunTest, TheTreasurePackDressesItsSkinnedChestFromTheOffersIconOptions) {
    if (online::nakama::BuildServerKey().empty()) GTEST_SKIP() << "the build has no game-server key";
    const std::string offers =
        Read(wf::testing::DataRoot() / "plays" / "offers" / "remote-offer-treasure.json");
    wf::testing::TempDir dir;
    testing::LoopbackServerProcess server(dir.Path(), "--offers '" + offers + "'");
    ASSERT_TRUE(server.Url().starts_with("http://127.0.0.1:")) << server.Said();
    const auto output = dir / "run.log";
    ASSERT_EQ(Play(dir / "data", wf::testing::DataRoot() / "plays" / "remote-offer-treasure.json", output,
                   "--game-server " + server.Url()),
              0)
        << Read(output);
    const std::string log = Read(output);
    EXPECT_TRUE(InOrder(
        log,
        {"s: the HUD gets the remote offer button of treasure-pack\n",
         "s: the remote offer button of treasure-pack shows the 3D icon offer1small\n",
         "s: the remote offer treasure-pack opens: ",
         "s: the remote offer treasure-pack shows the 3D icon offer2 (dressed as LidGold, Quad, Quad, with "
         "gems)\n",
         "s: step 20 (tap \"RemoteOfferCloseButton\"", "s: the remote offer screen closes, not bought\n",
         "s: step 21 (tap \"RemoteOfferButton_treasure-pack\"",
         "s: the remote offer treasure-pack shows the 3D icon offer2 (dressed as LidGold, Quad, Quad, with "
         "gems)\n",
         "s: the purchase of offer1 ends: Ok, bought\n", "s: the remote offer screen closes, bought\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// Two grass patches north-west of the grove's spawn point, each drawn with its own height: the hero walks
// into the one-step patch, which stands full height through three swings (each bending it away from the
// swing and dropping one grain) and falls at the fourth, then into the other, which falls a quarter with
// every swing while the first stays cut; the first grows back after the grain's revive time.
TEST(PlayRunTest, GrassPatchesBendAwayFromTheSwingAndShowTheirOwnHeights) {
    const std::string log = PlayTwice("first-grass.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the grass bends around 1 walker\n", "s: the grass at GrassPatch1 stands 2.10 high\n",
              "s: the grass at GrassPatch2 stands 2.10 high\n",
              "s: the grass at GrassPatch2 bends away from the hero's swing\n",
              "s: the grass at GrassPatch2 is cut to 0.00 high\n",
              "s: the grass at GrassPatch1 is cut to 1.58 high\n",
              "s: the grass at GrassPatch1 is cut to 1.05 high\n",
              "s: the grass at GrassPatch1 is cut to 0.53 high\n",
              "s: the grass at GrassPatch1 is cut to 0.00 high\n",
              "s: the grass at GrassPatch2 grows back to 2.10 high\n",
              "Play: the bag holds Grain 8 of 20 places\n"}))
        << log;
    // The one-step patch keeps its full height until its last swing.
    const std::size_t stands = log.find("s: the grass at GrassPatch2 stands 2.10 high\n");
    const std::size_t cut = log.find("s: the grass at GrassPatch2 is cut to 0.00 high\n");
    ASSERT_LT(stands, cut);
    EXPECT_EQ(log.substr(stands + 1, cut - stands).find("GrassPatch2 is cut"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The carried resources screen lays its bag out in rows of four cells of the full cell height, empty cells
// included, and the resource guide in rows of three.
TEST(PlayRunTest, TheCarriedGridsLayTheirCellsOutInRows) {
    const std::string log = PlayTwice("resources-guide.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: carried resources screen opens",
         "s: carried resources screen: the bag's cells show Wood 4 and 15 empty cells\n",
         "s: carried resources screen: the bag lays out cells of 200 by 200, 4 a row\n", "tap \"GuideTab\"",
         "s: carried resources screen: the guide lays out cells of 280 by 280, 3 a row\n",
         "tap \"CommonTab\"",
         "s: carried resources screen: the bag lays out cells of 200 by 200, 4 a row\n"}))
        << log;
}

// The hero's sword flashes its trail when the weapon in its hand selects it, in the island and in the arena;
// the ranger's hood, once worn, shows its glow with it.
TEST(PlayRunTest, TheHerosSwordFlashesItsTrailAndTheWornHoodShowsItsGlow) {
    const std::string arena = PlayTwice("first-arena.json");
    ASSERT_FALSE(arena.empty());
    EXPECT_TRUE(InOrder(arena, {"Play: the game starts in the level 'Arena_First_1'\n",
                                "s: the Sword in the hero's hand flashes 1 trail\n"}))
        << arena;
    const std::string equipment = PlayTwice("first-equipment.json");
    ASSERT_FALSE(equipment.empty());
    EXPECT_TRUE(InOrder(equipment, {"s: the Sword in the hero's hand flashes 1 trail\n",
                                    "s: the hero's model shows ranger_hood as Helmet\n",
                                    "s: the hero's model shows the item effect RangerHoodGlow\n"}))
        << equipment;
}

// Signed in to the loopback game server, whose mail answer holds the sample gift letter (Wood 25 and Money
// 100): it arrives with the update letter, stands first in the mail list, opens with its two gifts and the
// claim button, and the claim hands them over (the bag holds the wood, the money grows by 100). The next
// start keeps it claimed: its row is done and nothing can be claimed twice.
TEST(PlayRunTest, TheGiftLetterOfTheMailIsClaimedOnceAndStaysClaimed) {
    if (online::nakama::BuildServerKey().empty()) GTEST_SKIP() << "the build has no game-server key";
    const std::string letters = Read(wf::testing::DataRoot() / "plays" / "mail" / "gift-letter.json");
    wf::testing::TempDir dir;
    testing::LoopbackServerProcess server(dir.Path(), "--letters '" + letters + "'");
    ASSERT_TRUE(server.Url().starts_with("http://127.0.0.1:")) << server.Said();
    const auto data = dir / "data";
    const auto output = dir / "run.log";
    ASSERT_EQ(Play(data, wf::testing::DataRoot() / "plays" / "mail-gift.json", output,
                   "--game-server " + server.Url()),
              0)
        << Read(output);
    const std::string log = Read(output);
    EXPECT_TRUE(InOrder(
        log,
        {"s: the mail is synchronised (changed): \"A big update has arrived!\" Added, \"A gift from the "
         "harbour\" Added\n",
         "s: the mail list opens: \"A gift from the harbour\" of 01/01/2026, \"A big update has arrived!\"",
         "tap \"MailLetterButton\"", "s: the letter opens: gifts x25 x100; the button offers the claim\n",
         "tap \"MailClaimButton\"",
         "s: the letter \"A gift from the harbour\" (claimed) gives its attachment\n",
         "s: the letter: gifts x25 x100; claimed\n",
         "s: the mail list now shows \"A gift from the harbour\" of 01/01/2026 (done)",
         "Play: the bag holds Wood 25 of 20 places\n", "Play: money 200\n"}))
        << log;

    const auto again = Write(dir / "again.json", R"({"start": "continue", "until": 5, "steps": [
        {"at": 3.0, "do": "tap", "name": "MailButton"}]})");
    ASSERT_EQ(Play(data, again, dir / "again.log", "--game-server " + server.Url()), 0)
        << Read(dir / "again.log");
    const std::string next = Read(dir / "again.log");
    EXPECT_TRUE(
        InOrder(next, {"letters: \"A big update has arrived!\", \"A gift from the harbour\" (claimed)\n",
                       "s: the mail list opens: ", "\"A gift from the harbour\" of 01/01/2026 (done)\n",
                       "Play: money 200\n"}))
        << next;
    EXPECT_EQ(next.find("gives its attachment"), std::string::npos) << next;
}

// West of the first arena's entering chunk the trap room: the second of two plates slides the door open,
// the spikes, the laser beam and the saw each hurt the hero on the way, the crusher slides out while he
// passes, the third plate puts out the curtain, and the tile he crossed gives way behind him, sparing him.
TEST(PlayRunTest, TheArenasTrapRoomOpensItsDoorsHurtsTheHeroAndDropsItsTileBehindHim) {
    const std::string log = PlayTwice("dungeon-traps.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the floor plate PlateA sinks under the hero\n", "s: the plates of Plates are all down\n",
              "s: the door SlidingDoor slides open\n", "s: Spikes hits PlayerCharacter, health 94\n",
              "s: Lazer hits PlayerCharacter, health 85\n", "s: SawRail hits PlayerCharacter, health 80\n",
              "s: the crusher Crusher slides out across the way\n", "s: the crusher Crusher comes to rest\n",
              "s: the floor plate PlateC sinks under the hero\n",
              "s: the curtain of Curtain goes out: the way is open\n",
              "s: the floor tile FallingFloor gives way and drops\n", "s: FireJet hits PlayerCharacter"}))
        << log;
    // The door stays open behind the hero (its plates hold) and the tile kills nobody.
    EXPECT_EQ(log.find("slides shut"), std::string::npos) << log;
    EXPECT_EQ(log.find("PlayerCharacter is defeated"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// In the same trap room the hero stops on the tile that gives way: he falls with it and is defeated, and
// once the revive screen's video is watched he gets up on the room's respawn point beside the tile, not
// where he fell, and the tile lies in place again.
TEST(PlayRunTest, TheHeroFallenThroughTheTrapRoomsTileGetsUpOnItsRespawnPoint) {
    const std::string log = PlayTwice("trap-floor-respawn.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: hero at (-22.00, 0.08, 5.00)\n", "s: the floor tile FallingFloor gives way and drops\n",
              "s: FallingFloor hits PlayerCharacter, health 0\n", "s: PlayerCharacter is defeated\n",
              "s: revive screen opens (Raid)", "s: step 11 (tap \"VideoButton\" at 21.966 s)\n",
              "s: revive screen closes: the hero gets up\n",
              "s: the hero gets up at (-20.50, 0.08, 5.00), on the respawn point RespawnPoint\n",
              "s: the hero can walk\n", "s: the floor tile FallingFloor lies in place again\n",
              "Play: the hero ends at (-20.50, 0.08, 5.00)\n"}))
        << log;
    EXPECT_EQ(log.find("revive screen closes without a revival"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// After the sample cave is completed (its exit marks the princess's cave done), the gate north-west of the
// spheres store leads to the kraken's lair instead of the cave; the lair's own gate west of the landing takes
// the hero back to the island, where he stands on its return pose.
TEST(PlayRunTest, TheKrakenGateLeadsToTheLairOnceTheCaveIsDoneAndTheLairLeadsBack) {
    const std::string log = PlayTwiceAfter({"first-cave.json", "first-cave-again.json"}, "kraken-gate.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"Start Kraken_Lair\n", "Session: level \"Kraken_Lair\" loaded",
                      "s: the kraken holds the princess in its lair", "Start Level\n",
                      "Session: level \"Level\" loaded", "Play: the hero ends at (1.00, 0.08, 24.00)\n"}))
        << log;
    EXPECT_EQ(log.find("Start Cave_First_1"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The hunting meadow's gate in its south-west corner takes the hero back to the island. On the way the
// camera stops at the corner of the meadow's camera bound, which keeps it off the meadow's edges, while
// the hero walks on into the corner.
TEST(PlayRunTest, TheMeadowsGateTakesTheHeroBackToTheIsland) {
    const std::string log = PlayTwice("meadow-exit.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"Session: level \"HuntingMeadow\" loaded", "the hero can walk\n",
              "s: hero at (-10.47, 0.08, -10.47)\n",
              "s: the camera stops at the edge of its bound CameraBound, over (-12.00, -12.00), "
              "while the hero walks on\n",
              "s: hero at (-14.00, 0.08, -14.00)\n", "Start Level\n", "Session: level \"Level\" loaded"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// After the camp's free fountain healed the hero, the thorns hurt him again; the glow north of them
// restores him to full once; hurt once more, he walks into the second fountain, which now asks for a video
// or a ticket: its button shows over it, the video is watched and the fountain heals him.
TEST(PlayRunTest, TheSecondFountainOfTheCampHealsForAVideoAndTheGlowRestoresOnce) {
    const std::string log = PlayTwice("fountain-button.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: PlayerCharacter heals at the fountain, health 100\n",
                              "s: Thorns hits PlayerCharacter, health 90\n",
                              "s: PlayerCharacter is restored by the zone, health 100\n",
                              "s: Thorns hits PlayerCharacter, health 90\n",
                              "s: a heal button (a ticket or a rewarded video) shows over VideoFountain\n",
                              "step 27 (tap \"HealFountainVideoButton\" at 37.4 s)",
                              "s: PlayerCharacter heals at the fountain, health 100\n"}))
        << log;
    // The first fountain of the camp stays free: its heal asks for nothing.
    EXPECT_LT(log.find("heals at the fountain"), log.find("a heal button")) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// After the spheres store and the reborn plate, the hero walks round the hub's zones into the spheres
// merge's zone: its screen shows the four grades' cards against their merge counts; the rare card chosen,
// the merge turns its two rare spheres into an epic one and the button goes inactive; the legend sphere
// merges into nothing; the screen closes.
TEST(PlayRunTest, TheSpheresMergeTurnsTwoRareSpheresIntoAnEpicOne) {
    const std::string log =
        PlayTwiceAfter({"first-cave.json", "first-cave-again.json", "first-gems-trader.json",
                        "first-spheres-store.json", "first-sphere-reborn.json"},
                       "spheres-merge.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the spheres merge opens\n",
              "s: the spheres merge's cards: OrbUncommon 1 of 3 (red), OrbRare 2 of 2, OrbEpic 0 of 2 (red), "
              "OrbLegend 0\n",
              "s: the spheres merge chooses OrbRare into OrbEpic for 2, the merge button active\n",
              "tap \"MergeButton\"",
              "s: the spheres merge's cards: OrbUncommon 1 of 3 (red), OrbRare 0 of 2 (red), OrbEpic 1 of 2 "
              "(red), OrbLegend 0\n",
              "s: the spheres merge chooses OrbRare into OrbEpic for 2, the merge button inactive\n",
              "s: the spheres merge chooses OrbLegend, which merges into nothing\n",
              "s: the spheres merge closes\n", "Play: the bag holds Wood 2 Meat 1 OrbUncommon 1 OrbEpic 1"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// With eight of the island's missions done the ads may play. Closing the hero screen comes with an
// interstitial whose placement asks for the no-ads screen first: continued past, the ad plays (and the first
// ad watched brings the no-ads pack up by itself, which the player closes); the next time the player buys
// no-ads there, the ad is skipped and the journal records the one purchase. With no-ads bought, closing the
// hero screen once more shows neither the screen nor an ad.
TEST(PlayRunTest, TheNoAdsScreenComesBeforeTheAdAndBuyingThereSkipsIt) {
    const std::string log =
        PlayTwiceAfter({"first-missions.json", "finish-the-missions.json", "first-blueprint.json"},
                       "no-ads-before-the-ad.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"tap \"HeroCloseButton\"",
         "s: the no-ads screen comes before the ad (shown 1 time): a 3 s countdown, buy noads $2.99, or "
         "continue\n",
         "tap \"NoAdsScreenContinueButton\"", "s: the no-ads screen closes\n",
         "s: the interstitial ad plays to its end\n", "s: hero screen closes\n",
         "s: the no-ads pack opens (source \"hud\"): noads", "s: the no-ads pack closes\n",
         "tap \"HeroCloseButton\"",
         "s: the no-ads screen comes before the ad (shown 2 times): a 3 s countdown, buy noads $2.99, or "
         "continue\n",
         "tap \"NoAdsScreenBuyButton\"", "s: the purchase of noads ends: Ok, bought\n",
         "s: the purchases journal records noads: bought 1 time\n", "s: the interstitial ad is skipped\n",
         "s: the no-ads screen closes: no ads bought\n", "s: hero screen closes\n",
         "step 16 (tap \"HeroCloseButton\"", "s: hero screen closes\n"}))
        << log;
    const std::size_t bought = log.find("s: the no-ads screen closes: no ads bought\n");
    ASSERT_NE(bought, std::string::npos) << log;
    EXPECT_EQ(log.find("the no-ads screen comes", bought), std::string::npos) << log;
    EXPECT_EQ(log.find("the interstitial ad", bought), std::string::npos) << log;
    EXPECT_EQ(log.find("journal records noads: bought 2"), std::string::npos) << log;
}

// On a device whose kit names a content server holding a newer copy of the fishing island, the ship's gate
// fetches it before the islands map: the downloading screen opens, fills to 100% and closes by itself, and
// the trip lands on the served island (one root object more than the device's own copy). When the download
// fails (the server answers 500, or the device has no internet), the screen shows why and the player closes
// it: nothing is downloaded and the map stays shut.
TEST(PlayRunTest, TheShipsGateFetchesTheIslandBehindTheDownloadingScreen) {
    wf::testing::TempDir dir;
    const auto plays = wf::testing::DataRoot() / "plays";
    const auto data = dir / "game-data";
    std::filesystem::copy(wf::testing::DataRoot(), data, std::filesystem::copy_options::recursive);
    nlohmann::json island = nlohmann::json::parse(Read(data / "content" / "bundles" / "distant-island.json"));
    island["scenes"][0]["objects"].push_back({{"name", "ServedLandmark"}});
    wf::testing::WriteContentFolder(dir / "remote", {{"distant-island", island}});
    wf::testing::ContentTestServer server(dir / "remote");
    nlohmann::json kit = nlohmann::json::parse(Read(data / "builtin" / "CorvKit" / "Simulation.json"));
    kit["cdnEndpoint"] = server.Url();
    Write(data / "builtin" / "CorvKit" / "Simulation.json", kit.dump(2));
    const auto run = [&](const std::filesystem::path& play, const std::string& name) {
        const auto output = dir / (name + ".log");
        const std::string command = "'" + wf::testing::SiblingExecutable("wrenfall") + "' --data '" +
                                    data.string() + "' --data-dir '" + (dir / name).string() + "' --play '" +
                                    play.string() + "' > '" + output.string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << Read(output);
        return Read(output);
    };
    const auto rootObjects = [](const std::string& log) {
        const std::string line = "Session: level \"DistantIsland_46_Fishing\" loaded with ";
        const std::size_t at = log.find(line);
        return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + line.size());
    };

    const std::string served = run(plays / "island-download.json", "served");
    EXPECT_TRUE(
        InOrder(served, {"s: the downloading screen opens: ", "s: the downloading screen shows \"100%\"\n",
                         "s: the downloading screen closes: the content is on the device\n",
                         "s: islands map opens with 3 islands\n", "\nStart DistantIsland_46_Fishing\n"}))
        << served;
    EXPECT_EQ(server.RequestsFor("bundles/distant-island.json"), 1);
    const auto offline = dir / "offline.log";
    ASSERT_EQ(Play(dir / "offline", plays / "island-download.json", offline), 0) << Read(offline);
    const std::string own = Read(offline);
    EXPECT_EQ(own.find("downloading screen"), std::string::npos) << own;
    ASSERT_GT(rootObjects(own), 0) << own;
    EXPECT_EQ(rootObjects(served), rootObjects(own) + 1) << served;

    // The download fails (the server answers 500, or the device is offline from before the gate): the
    // screen tells why and the player closes it.
    server.SetRule("bundles/distant-island.json", wf::testing::ContentTestServer::Rule(
                                                      wf::testing::ContentTestServer::Behaviour::Status500));
    struct Failure {
        const char* name;
        bool offline;
        const char* error;
    };
    for (const Failure& failure :
         {Failure{"server-error", false, "the error \"Bundle 'distant-island' could not be downloaded."},
          Failure{"no-internet", true, "the error \"Internet connection required.\"\n"}}) {
        SCOPED_TRACE(failure.name);
        nlohmann::json closing = nlohmann::json::parse(Read(plays / "island-download.json"));
        nlohmann::json steps = nlohmann::json::array();
        if (failure.offline) steps.push_back({{"at", 5.0}, {"do", "network"}, {"reachable", false}});
        // The play's way to the gate, the first weapon's hints on it, ends by 24 s; the islands map it
        // opens later never comes.
        for (const nlohmann::json& step : closing["steps"])
            if (step["at"].get<double>() < 24.5) steps.push_back(step);
        steps.push_back({{"at", 27.4}, {"do", "tap"}, {"name", "DownloadingCloseButton"}});
        closing["steps"] = steps;
        closing["until"] = 31.4;
        const int requests = server.RequestsFor("bundles/distant-island.json");
        const std::string failed =
            run(Write(dir / (std::string(failure.name) + ".json"), closing.dump()), failure.name);
        EXPECT_TRUE(InOrder(
            failed, {"s: the downloading screen opens: ", failure.error, "tap \"DownloadingCloseButton\"",
                     "s: the downloading screen closes: nothing downloaded\n"}))
            << failed;
        EXPECT_EQ(failed.find("islands map opens"), std::string::npos) << failed;
        EXPECT_EQ(server.RequestsFor("bundles/distant-island.json") > requests, !failure.offline);
    }
}

// North-east of the museum its custodian hands over the sword's fossils and coins (the first fossil found
// says what fossils are for); the museum then offers the sword's craft with its counters full, and the
// craft takes the price and the fossils, unlocks the card, flies the camera to the monument's site and
// closes. At the site the blueprint is used and the price paid, which builds the monument; from then on
// each walk into its zone opens its card alone (no arrows, no crafted button) with the monument's tip, and
// walking out closes it.
TEST(PlayRunTest, TheCraftedSwordBlueprintBuildsTheMonumentWhoseZoneOpensItsCardOnEveryVisit) {
    const std::string log = PlayTwice("first-monument.json");
    ASSERT_FALSE(log.empty());
    const char* card =
        "the monument screen shows 1 cards, card 1 selected: monument_sword_in_stone "
        "\"Sword in the stone\", crafted, \"Level 1\"; FossilDagger1 0/3 (search); "
        "FossilDagger2 0/2 (search); price 5; buttons: find fossils\n";
    EXPECT_TRUE(InOrder(
        log,
        {"s: story bubble SmugglerCustodian (Left): \"You found the old dig!",
         "s: an info tip (Base) shows over PlayerCharacter/MessageAnchor: \"Fossil You found a fossil!",
         "s: the monument screen shows 2 cards, card 1 selected: monument_sword_in_stone \"Sword in the "
         "stone\", locked; FossilDagger1 2; FossilDagger2 1; price 500; buttons: craft; right arrow\n",
         "tap \"MonumentCraftButton\"",
         "s: the blueprint of monument_sword_in_stone is crafted; its card unlocks\n",
         "40.500 s: the monument screen shows 2 cards, card 1 selected: monument_sword_in_stone \"Sword in "
         "the "
         "stone\", crafted, \"Level 1\"",
         "s: the camera flies to the monument SwordInStoneMonument\n",
         "s: the monument screen closes\n",
         "s: the camera leaves the monument SwordInStoneMonument\n",
         "s: site monument_sword_in_stone is paid\n",
         "s: SwordInStone is built and shown\n",
         "s: an info tip (Base) shows over SwordInStoneMonument/TipAnchor: \"Sword in the stone Attack power "
         "+5%\"\n",
         "s: the monument screen opens\n",
         card,
         "tap \"MonumentCloseButton\"",
         "s: the monument screen closes\n",
         "s: the monument screen opens\n",
         card,
         "s: the info tip over SwordInStoneMonument/TipAnchor is gone\n",
         "s: the monument screen closes\n",
         "Play: money 40\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

    // The reports: the craft with its price and fossils, then the building with the seconds since the
    // monument became available and -1 for the last upgrade of any monument (there is none).
    wf::testing::TempDir dir;
    const auto output = dir / "run.log";
    ASSERT_EQ(Play(dir / "data", wf::testing::DataRoot() / "plays" / "first-monument.json", output), 0);
    const std::string analytics = Read(dir / "data" / "analytics.jsonl");
    EXPECT_TRUE(InOrder(
        analytics,
        {R"("name":"monument_buy","params":{"eventParam":"{\"MonumentId\":\"monument_sword_in_stone\",\"price\":{\"FossilDagger1\":2,\"FossilDagger2\":1,\"Money\":500})",
         R"("name":"monument_build","params":{"eventParam1":0,"eventParam2":17,"eventParam3":-1,"eventParam":"{\"MonumentId\":\"monument_sword_in_stone\",\"is_built\":1,\"source\":\"monument\",\"upgrade_level\":1})"}))
        << analytics;
}

// Two letters bring pieces of the mystery map: the first three open the map at once with the newest piece
// flying in, the bag's special tab shows them and a tap on them opens the map again without the merge,
// and the last two make the whole map, which the loot screen shows; closing it turns the camera away, and
// the whole map in the bag opens the map with all five pieces.
TEST(PlayRunTest, MapPiecesFromTheMailOpenTheMysteryMapAndFiveMakeTheWholeMap) {
    const std::string letters = Read(wf::testing::DataRoot() / "plays" / "mail" / "map-letter.json");
    wf::testing::TempDir dir;
    testing::LoopbackServerProcess server(dir.Path(), "--letters '" + letters + "'");
    ASSERT_TRUE(server.Url().starts_with("http://127.0.0.1:")) << server.Said();
    const auto output = dir / "run.log";
    ASSERT_EQ(Play(dir / "data", wf::testing::DataRoot() / "plays" / "mystery-map.json", output,
                   "--game-server " + server.Url()),
              0)
        << Read(output);
    const std::string log = Read(output);
    // The map's caption and explanation, then what it shows.
    const std::string opens =
        "s: mystery map opens: \"Mystery map\" \"Collect five pieces to make a whole map: it leads the ship "
        "to "
        "a mystery island.\", ";
    EXPECT_TRUE(InOrder(
        log,
        {"s: the letter \"A torn old map\" (claimed) gives its attachment\n",
         (opens + "3 of 5 pieces, the newest flies in\n").c_str(),
         "s: mystery map: the piece has landed and the map shook; the OK button shows\n",
         "tap \"MysteryMapOkButton\"", "s: mystery map closes\n", "tap \"SpecialTab\"",
         "s: carried resources screen: the bag's cells show SpecialMapPart 3 and 15 empty cells\n",
         "tap \"InventoryElement\"", (opens + "3 of 5 pieces\n").c_str(),
         "s: mystery map: the OK button shows\n", "s: mystery map closes\n",
         "s: the letter \"The rest of the map\" (claimed) gives its attachment\n",
         (opens + "5 of 5 pieces, the newest flies in\n").c_str(),
         "s: mystery map: the pieces make a whole map\n", "s: loot screen opens: \"\": 1 SpecialMap\n",
         "s: loot screen closes\n", "s: mystery map closes\n", "s: the camera looks away from the hero\n",
         // The whole map in the bag opens the map with every piece and no merge.
         "s: carried resources screen: the bag's cells show SpecialMap 1 and 15 empty cells\n",
         (opens + "5 of 5 pieces\n").c_str(), "s: mystery map closes\n", "SpecialMap 1 of 20 places\n"}))
        << log;
    // Three pieces make no map: the first merge shows no loot.
    const std::size_t whole = log.find("the pieces make a whole map");
    EXPECT_EQ(log.find("loot screen opens"), log.find("loot screen opens", whole)) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// After the first missions the search button stands over the toolshed's site, which lacks wood and stone:
// a tap opens the site's state screen with both counts short, a find sends the wood's shortfall to the
// hint screen, and the tree the player picks there closes the state screen while the camera flies to it.
TEST(PlayRunTest, TheSitesSearchButtonShowsWhatItStillNeedsAndAFindLeadsToATree) {
    const std::string log = PlayTwiceAfter({"first-missions.json"}, "site-search.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: a search button shows over the site of Level_1_toolshed\n", "tap \"SiteSearchButton\"",
         "s: the site's state screen opens for Level_1_toolshed, \"Still needed\": Wood 4/10 with its find "
         "button, Stone 0/5 with its find button\n",
         "tap \"ReceiverFindButton\"",
         "s: the resources hint screen opens for 6 Wood (for Toolshed, store not offered): cards Emitter\n",
         "tap \"HintCard_Emitter\"", "s: the hint chosen for Wood is Emitter: it points to Tree",
         "s: the resources hint screen closes with Emitter\n", "s: the site's state screen closes\n",
         "s: the camera has reached the source\n", "s: the camera is back on the hero\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// In the hunting meadow the hero, who owns the first hunting tool, makes for the wild boar: as the boar
// sees him and runs off he takes up the hunting bow its hunt asks for and shoots it from beyond its sight;
// he follows it into the meadow's corner, brings it down with two more shots and picks up its meat.
TEST(PlayRunTest, TheHeroHuntsTheWildBoarDownWithTheHuntingBowAndTakesItsMeat) {
    const std::string log = PlayTwice("hunt-animal.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: A WildBoar comes to the meadow at (-8.0, 12.0)", "s: the hero can walk",
              "s: The WildBoar at ", " sees a threat and runs off", "s: The hero takes up the hunting_bow",
              "s: PlayerCharacter hits WildBoar, health 18", "s: PlayerCharacter hits WildBoar, health 6",
              "s: PlayerCharacter hits WildBoar, health 0", "s: WildBoar is defeated",
              "s: HUD: the bag button reads 1 / 20", "Play: the bag holds Meat 1 of 20 places"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The hero catches the farm's sheep and, carrying it, walks into the camp's goblin: as the fight starts
// the sheep goes back to its farm's side (the box's point nearest the hero), not into the fight, and the
// hero fights empty-handed.
TEST(PlayRunTest, ASheepCarriedIntoAFightGoesBackToItsFarm) {
    const std::string log = PlayTwice("carried-into-a-fight.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: The hero catches a Sheep and carries 1", "s: A Sheep comes to the meadow at (13.0, -1.0)",
         "s: The hero's hands are empty again", "s: PlayerCharacter hits Goblin", "s: Goblin is defeated"}))
        << log;
}

// Every kind the fishing place serves is caught: standing in the school the hero takes the quick Fish2,
// walking after a Fish1 he keeps it in reach for its 1.5 s catch; the fisher's hut west of the landing
// takes that Fish1 and the fisher level rises to 2, and back at the place he walks after a Fish3, no
// longer locked, until its 2 s catch is done.
TEST(PlayRunTest, EveryKindOfTheFishingPlaceIsCaughtOnceTheHutRaisesTheFisherLevel) {
    const std::string log = PlayTwice("every-fish.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: 15 fish swim at FishingPlace (Fish1 x3, Fish2 x10, Fish3 x2)",
              "s: the hero catches a Fish2 (1 Fish2) at FishingPlace",
              "s: the hero catches a Fish1 (1 Fish) at FishingPlace",
              "s: site DistantIsland_46_fisher_hut takes 1 Fish, paid 1 of 1",
              "s: the fisher level rises to 2", "s: the hero catches a Fish3 (2 Fish3) at FishingPlace",
              "Play: the bag holds Fish2 3 Fish3 2 of 20 places"}))
        << log;
    const auto raised = log.find("the fisher level rises to 2");
    ASSERT_NE(raised, std::string::npos) << log;
    EXPECT_EQ(log.rfind("catches a Fish3", raised), std::string::npos) << "no Fish3 before the hut\n" << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The forge site's tip tells where iron ore is found, and its button flies the camera to the gate down
// (the cave entrance) and back; south of the forge the hero breaks the glyph crate, and the first glyph
// opens the special resources, then the glyphs' screen without its find-glyph buttons. Two runs agree.
TEST(PlayRunTest, TheForgesTipPointsAtTheGateDownAndTheFirstGlyphOpensItsScreens) {
    const std::string log = PlayTwice("first-glyph.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: an info tip (BaseButton) shows over ForgeSite/TipAnchor: \"Found deep underground\"\n",
              "s: step 22 (tap \"TipFocusButton\"",
              "s: the tip's button points the camera at CaveEntrance at (20, 22)\n",
              "s: the camera is back on the hero after the tip\n", "s: drop 1 GlyphCommon (collect_drop)\n",
              "s: carried resources screen opens", "s: the glyphs' screen opens without find-glyph buttons\n",
              "Play: the bag holds Wood 1 GlyphCommon 1 of 20 places\n"}))
        << log;
    EXPECT_EQ(log.find("an info tip (Base) shows over PlayerCharacter/MessageAnchor: \"Glyph"),
              std::string::npos)
        << "a glyph gets its screens, not a tip\n"
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
