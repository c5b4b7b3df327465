// The island's missions after the ship's trips, as the player sees their cards: each runs on the save the
// later missions' plays leave, twice, and must repeat exactly; the lines that show each mission are checked
// in order.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// The money the save held when the play began ("Save: loaded, ..., money N, ..."), -1 when not told: the
// coins the earlier plays leave follow the game's random draws, so a play's spending is checked against
// what it started with.
int MoneyLoaded(const std::string& log) {
    const std::string line = "Save: loaded, ";
    const std::size_t at = log.find(line);
    if (at == std::string::npos) return -1;
    const std::size_t money = log.find(", money ", at);
    if (money == std::string::npos || money > log.find('\n', at)) return -1;
    return std::stoi(log.substr(money + 8));
}

const std::vector<const char*> kLaterMissionPlays = {"first-missions.json", "finish-the-missions.json",
                                                     "first-blueprint.json", "later-missions.json",
                                                     "later-mission-cards.json"};

// The farm plot's planting, the island's gathering, digging, selling, fights, equipment, arenas, mines,
// the worker house, the red portal stone, the sawmill's line, the cave's tower yard, the princess, the red
// stone set in its portal and the island's end, each forced by the developer's mission key once the camera
// has shown its place, so every card shows its text and full progress before its claim; the woodshed's and
// the west grove's missions need no key, as the save has the woodshed built and the grove opened. The
// planting mission puts its bubble over the farm plot while it runs and takes it down as it ends; the
// equipment-level mission, which has no place on the island, points a screen arrow at the HUD's hero button
// for two seconds instead. With the last of them done the beacon's mission starts: the camera shows the
// beacon with an arrow over it, and the level bar's XP lock asks for the beacon's price.
TEST(PlayRunTest, TheIslandsFurtherMissionsShowTheirCardsAndTheBeaconsMissionFollows) {
    const std::string log = PlayTwiceAfter(kLaterMissionPlays, "island-mission-cards.json");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    const std::vector<std::pair<const char*, const char*>> cards = {
        {"Level_1_mission_33", "\"Plant a tree in the farm plot\", 1 of 1"},
        {"Level_1_mission_34", "\"Cut 3 wood from the farm plot's tree\", 3 of 3"},
        {"Level_1_mission_35", "\"Pick up 3 shells on the beach\", 3 of 3"},
        {"Level_1_mission_36", "\"Gather 2 pearls\", 2 of 2"},
        {"Level_1_mission_37", "\"Catch 3 fish\", 3 of 3"},
        {"Level_1_mission_38", "\"Dig up 2 pearls and diamonds\", 2 of 2"},
        {"Level_1_mission_39", "\"Dig up 2 fossils\", 2 of 2"},
        {"Level_1_mission_40", "\"Collect 5 diamonds\", 5 of 5"},
        {"Level_1_mission_41", "\"Collect 2 spheres\", 2 of 2"},
        {"Level_1_mission_42", "\"Sell 10 wood\", 10 of 10"},
        {"Level_1_mission_43", "\"Sell 3 fish\", 3 of 3"},
        {"Level_1_mission_44", "\"Defeat 3 goblins or bombers\", 3 of 3"},
        {"Level_1_mission_45", "\"Defeat 2 soldiers\", 2 of 2"},
        {"Level_1_mission_46", "\"Use your hero's ability in a fight\", 1 of 1"},
        {"Level_1_mission_47", "\"Raise a piece of equipment to level 3\", 3 of 3"},
        {"Level_1_mission_48", "\"Raise a weapon to level 3\", 3 of 3"},
        {"Level_1_mission_49", "\"Ascend a weapon\", 1 of 1"},
        {"Level_1_mission_50", "\"Get the trident\", 1 of 1"},
        {"Level_1_mission_51", "\"Win a fight in the arena\", 1 of 1"},
        {"Level_1_mission_52", "\"Win a fight in the hero arena\", 1 of 1"},
        {"Level_1_mission_53", "\"Defeat 5 enemies in the arena\", 5 of 5"},
        {"Level_1_mission_54", "\"Upgrade a diamond mine\", 1 of 1"},
        {"Level_1_mission_55", "\"Raise the resource mines' grade to 2\", 2 of 2"},
        {"Level_1_mission_56", "\"Give the worker house's workers the biggest bags\", 3 of 3"},
        {"Level_1_mission_57", "\"Find the red portal stone\", 1 of 1"},
        {"Level_1_mission_sawmill_line", "\"Raise the sawmill line to level 2\", 2 of 2"},
        {"Level_1_mission_woodshed_standing", "\"Build the woodshed\", 1 of 1"},
        {"Level_1_mission_west_grove", "\"Open the west grove: walk through the cave\", 1 of 1"},
        {"Level_1_mission_tower_yard", "\"Clear the cave's tower yard\", 1 of 1"},
        {"Level_1_mission_princess", "\"Rescue the princess\", 1 of 1"},
        {"Level_1_mission_red_stone_set", "\"Set the red portal stone in the crystal portal\", 1 of 1"},
        {"Level_1_mission_58", "\"Finish the island: the way to island 2 opens\", 1 of 1"}};
    std::size_t from = 0;
    ASSERT_TRUE(CardsCompletedInOrder(log, cards, from));
    EXPECT_TRUE(InOrder(log,
                        {"s: mission started Level_1_Unlock_Level_Progress "
                         "(Level_067_Level_1_Unlock_Level_Progress), 0 of 1\n",
                         "s: a hint arrow stands at (23.00, 0.00, 17.00)\n",
                         "s: XP lock: shown, 20 Money still to deliver into \"XPLock1Purchase\"\n"},
                        from))
        << log;
    EXPECT_EQ(log.find("s: a hint arrow stands at (0.00, 2.00, -10.00)\n"), std::string::npos)
        << "the pier waits for the beacon\n"
        << log;
    EXPECT_TRUE(InOrder(
        log, {"s: mission started Level_1_mission_sawmill_line (Level_060_Level_1_mission_sawmill_line), "
              "1 of 2\n",
              "s: mission started Level_1_mission_woodshed_standing "
              "(Level_061_Level_1_mission_woodshed_standing), 1 of 1\n",
              "s: mission started Level_1_mission_west_grove (Level_062_Level_1_mission_west_grove), "
              "1 of 1\n"}))
        << log;
    // Only the beacon's mission starts after the island's last.
    const std::size_t last = log.find("s: mission completed Level_1_mission_58\n");
    ASSERT_NE(last, std::string::npos);
    const std::size_t beacon = log.find("s: mission started Level_1_Unlock_Level_Progress", last);
    ASSERT_NE(beacon, std::string::npos) << log;
    EXPECT_EQ(log.find("mission started", log.find('\n', beacon)), std::string::npos) << log;
    // The weapon's level and ascension point at the equipment and ascension zones, the worker house's bags
    // at the worker house (each through the link of the earlier mission of its place), the worker house's
    // bags starting from the level the save holds.
    EXPECT_TRUE(InOrder(log, {"s: task card \"Raise a weapon to level 3\", 0 of 3\n",
                              "s: a hint arrow stands at (20.00, 0.00, -8.20)\n",
                              "s: task card \"Ascend a weapon\", 0 of 1\n",
                              "s: a hint arrow stands at (16.00, 0.00, 14.00)\n",
                              "s: task card \"Give the worker house's workers the biggest bags\", 2 of 3\n",
                              "s: a hint arrow stands at (-6.00, 0.00, 14.00)\n"}))
        << log;
    // The planting mission's bubble stands over the farm plot from its start to its end, and only then;
    // the equipment-level mission's screen arrow goes two seconds after it stood, while its card waits.
    EXPECT_TRUE(InOrder(log, {"s: task card \"Plant a tree in the farm plot\", 0 of 1\n",
                              "s: a speech bubble pops in over Level_1_mission_33/PlotMessageAnchor\n",
                              "s: the speech bubble over Level_1_mission_33/PlotMessageAnchor has typed out "
                              "\"Plant a seed here!\"",
                              "s: mission completed Level_1_mission_33\n",
                              "s: the speech bubble over Level_1_mission_33/PlotMessageAnchor is gone\n"}))
        << log;
    EXPECT_EQ(log.find("speech bubble pops in over Level_1_mission_33",
                       log.find("s: mission completed Level_1_mission_33\n")),
              std::string::npos)
        << log;
    EXPECT_TRUE(InOrder(
        log, {"s: task card \"Raise a piece of equipment to level 3\", 1 of 3\n",
              "s: a screen arrow points at (-240.00, -690.00) on the HUD\n", "s: the screen arrow goes\n",
              "s: task card \"Raise a piece of equipment to level 3\", 3 of 3\n"}))
        << log;
    const double shown = SecondsOf(log, "s: a screen arrow points at");
    ASSERT_GT(shown, 0) << log;
    EXPECT_NEAR(SecondsOf(log, "s: the screen arrow goes") - shown, 2.0, 0.05) << log;
}

// The beacon's mission holds the island's XP back: the level bar's XP lock counts down what the beacon
// still asks as the hero stands at it and pays, hides once it is paid, and the mission's card fills. The
// next mission raises the watchtower: each stage bought shows its part and moves the card on by one. With
// it claimed the windmill's mission starts: its camera hint shows a see-through ghost of the windmill at
// its site, still to be built, under the arrow over the site's paying place; the pier waits for it.
TEST(PlayRunTest, TheBeaconUnlocksTheIslandsXPTheWatchtowerRisesAndThenTheWindmillsGhostShows) {
    std::vector<const char*> before = kLaterMissionPlays;
    before.push_back("island-mission-cards.json");
    const std::string log = PlayTwiceAfter(before, "beacon-watchtower.json");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_TRUE(InOrder(
        log,
        {"s: mission started Level_1_Unlock_Level_Progress (Level_067_Level_1_Unlock_Level_Progress), 0 of "
         "1\n",
         "s: XP lock: shown, 20 Money still to deliver into \"XPLock1Purchase\"\n",
         "s: site XPLock1Purchase takes 1 Money, paid 1 of 20\n",
         "s: XP lock: shown, 19 Money still to deliver into \"XPLock1Purchase\"\n",
         "s: site XPLock1Purchase takes 10 Money, paid 20 of 20\n", "s: site XPLock1Purchase is paid\n",
         "s: task card \"Light the beacon: the island's experience flows again\", 1 of 1\n",
         "s: XP lock: hidden\n", "s: mission completed Level_1_Unlock_Level_Progress\n",
         "s: mission started Level_1_mission_watchtower (Level_068_Level_1_mission_watchtower), 0 of 2\n",
         "s: a hint arrow stands at (24.00, 0.00, 14.50)\n"}))
        << log;
    EXPECT_TRUE(
        InOrder(log, {"s: mission started Level_1_mission_watchtower",
                      "s: Watchtower goes up to stage 1 of 3\n", "s: Watchtower's Stage1 shows\n",
                      "s: task card \"Raise the watchtower to its second stage\", 1 of 2\n",
                      "s: Watchtower goes up to stage 2 of 3\n", "s: Watchtower's Stage2 shows\n",
                      "s: task card \"Raise the watchtower to its second stage\", 2 of 2\n",
                      "s: mission completed Level_1_mission_watchtower\n",
                      "s: mission started Level_1_mission_windmill (Level_069_Level_1_mission_windmill), "
                      "0 of 1\n",
                      "s: task card \"Build the windmill\", 0 of 1\n",
                      "s: a see-through ghost of the Windmill stands at (17.50, 0.00, 19.50), 2 of 2 "
                      "parts drawn see-through\n",
                      "s: a hint arrow stands at (17.50, 4.00, 17.50)\n"}))
        << log;
    // The ghost stands for the whole hint: nothing pays the site here.
    EXPECT_EQ(log.find("the ghost of the Windmill goes"), std::string::npos) << log;
    EXPECT_EQ(log.find("Windmill is built"), std::string::npos) << log;
    // The pier waits for the last mission.
    EXPECT_EQ(log.find("s: a hint arrow stands at (0.00, 2.00, -10.00)\n"), std::string::npos) << log;
    const int loaded = MoneyLoaded(log);
    ASSERT_GE(loaded, 45) << log;
    EXPECT_NE(log.find("Play: money " + std::to_string(loaded - 45) + "\n"), std::string::npos)
        << "the beacon took 20 coins, the tower 25\n"
        << log;
}

// The windmill's mission on the next start: its hint shows the windmill's ghost again. The site's paying
// place opens with the mission, and its price lies on the floor counter before it, which counts down each
// coin the hero pays and shows its check when all ten are in; the site paid, the windmill stands, its
// ghost and the hint arrow go and the card fills. Claimed, it is the island's last mission: nothing starts
// after it, and the pier's hint stands an arrow 2 units over the ship and turns the camera to it.
TEST(PlayRunTest, TheWindmillsGhostShowsUntilItsFloorPricedSiteIsPaidAndThenThePierPointsAtTheShip) {
    std::vector<const char*> before = kLaterMissionPlays;
    before.push_back("island-mission-cards.json");
    before.push_back("beacon-watchtower.json");
    const std::string log = PlayTwiceAfter(before, "windmill-ghost.json");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    std::vector<std::string> paying = {
        "s: mission started Level_1_mission_windmill (Level_069_Level_1_mission_windmill), 0 of 1\n",
        "s: a see-through ghost of the Windmill stands at (17.50, 0.00, 19.50), 2 of 2 parts drawn "
        "see-through\n",
        "s: a hint arrow stands at (17.50, 4.00, 17.50)\n",
        "s: site Level_1_windmill's floor counter reads 10 Money\n"};
    for (int paid = 1; paid <= 10; ++paid) {
        paying.push_back("s: site Level_1_windmill takes 1 Money, paid " + std::to_string(paid) + " of 10\n");
        paying.push_back(paid < 10
                             ? "s: site Level_1_windmill's floor counter reads " + std::to_string(10 - paid) +
                                   " Money\n"
                             : std::string("s: site Level_1_windmill's floor counter shows its check for "
                                           "Money\n"));
    }
    for (const char* line :
         {"s: site Level_1_windmill is paid\n", "s: the ghost of the Windmill goes\n",
          "s: the hint arrow goes\n", "s: Windmill is built and shown\n",
          "s: site Level_1_windmill's floor counter goes\n", "s: task card \"Build the windmill\", 1 of 1\n",
          "s: task card done, its claim button TaskCardClaimButton shows\n",
          "s: mission completed Level_1_mission_windmill\n",
          "s: a hint arrow stands at (0.00, 2.00, -10.00)\n", "s: the camera looks away from the hero\n"})
        paying.emplace_back(line);
    std::size_t at = 0;
    for (const std::string& line : paying) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing in order: " << line << log;
    }
    // The ghost goes with the payment, not before; the counter shows only once the mission opens the site.
    const std::size_t paid = log.find("s: site Level_1_windmill is paid\n");
    ASSERT_NE(paid, std::string::npos);
    EXPECT_GT(log.find("the ghost of the Windmill goes"), paid) << log;
    EXPECT_EQ(Count(log, "see-through ghost"), 1u) << log;
    EXPECT_GT(log.find("floor counter"), log.find("s: mission started Level_1_mission_windmill")) << log;
    const std::size_t done = log.find("s: mission completed Level_1_mission_windmill\n");
    ASSERT_NE(done, std::string::npos);
    EXPECT_EQ(log.find("mission started", done), std::string::npos) << "nothing is left\n" << log;
    EXPECT_EQ(log.rfind("s: a hint arrow stands at (0.00, 2.00, -10.00)\n", done), std::string::npos) << log;
    const int loaded = MoneyLoaded(log);
    ASSERT_GE(loaded, 10) << log;
    EXPECT_NE(log.find("Play: money " + std::to_string(loaded - 10) + "\n"), std::string::npos)
        << "the windmill took 10 coins\n"
        << log;
}

// On the save the beacon's play leaves, the windmill's mission starts and its hint turns the camera to the
// windmill's ghost; the hero walks back onto the beacon and stands in it while the camera is away and after
// it is back. The paid beacon takes nothing and is not bought again: no purchase, no XP, and the save keeps
// the XP, the coins and the beacon's deposit as they were.
TEST(PlayRunTest, WalkingBackOntoThePaidBeaconNeitherPaysNorBuysItAgain) {
    std::vector<const char*> before = kLaterMissionPlays;
    before.push_back("island-mission-cards.json");
    before.push_back("beacon-watchtower.json");
    const std::string log = PlayTwiceAfter(before, "beacon-again.json");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_TRUE(InOrder(log, {"step 2 (release", "s: hero at (23.03, 0.08, 16.98)\n",
                              "s: the camera is back on the hero\n", "Play: 2 of 2 steps delivered\n"}))
        << "the hero stands in the beacon's paying place (2 x 2 around (23, 17))\n"
        << log;
    for (const char* never : {"ProductPurchase \"XPLock1Purchase\"", "site XPLock1Purchase", "s: XP "})
        EXPECT_EQ(log.find(never), std::string::npos) << never << "\n" << log;
    const int loaded = MoneyLoaded(log);
    ASSERT_GE(loaded, 0) << log;
    const std::string summary =
        "What the player has: on the island \"Level\", player level 2 (110 XP), 1660 XP on the island, "
        "money " +
        std::to_string(loaded) + "\n";
    EXPECT_TRUE(InOrder(log, {summary.c_str(), "  stored in XPLock1Purchase: Money 20\n"})) << log;
}

}  // namespace
}  // namespace wf::tools
