// The plays that show the fights' places the other plays pass by: each runs twice on fresh data and must
// repeat exactly; the lines that show what the player sees are checked in order.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// A hero raid's room fights three waves, and the HUD counts them for the player: the counter comes up with
// the first wave as "1 / 3" and turns to "2 / 3" as the next wave comes in. The level-1 hero falls in the
// second wave, and the counter of the island's HUD he wakes up to stays hidden.
TEST(PlayRunTest, AHeroRaidRoomCountsItsWavesOnTheHud) {
    const std::string log = PlayTwice("hero-raid-waves.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: hero raid start screen closes: the raid starts\n", "Session: level \"Arena_First_1\" loaded",
         "wave 1: Soldier, Soldier, Soldier, wave 2: Soldier, Soldier, Soldier, wave 3:",
         "s: the arena's wave counter shows 1 / 3\n",
         "s: the hero walks into RoomChunk: its fight of 3 waves starts\n",
         "s: wave 1 of RoomChunk is beaten\n", "s: the arena's wave counter shows 2 / 3\n",
         "s: wave 2 spawns in RoomChunk: 2 enemies\n", "s: PlayerCharacter is defeated\n",
         "Session: level \"Level\" loaded"}))
        << log;
    // Nothing else shows it: not the grove's HUD, not the island's after the fall.
    EXPECT_EQ(Count(log, "the arena's wave counter shows"), 2) << log;
}

}  // namespace
}  // namespace wf::tools
