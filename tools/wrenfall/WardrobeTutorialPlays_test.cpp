// The wardrobe's tutorial at the home door: once the wardrobe's unlock mission is done, a purple arrow
// hangs over the door and the camera flies there once; entering the home ends both for good.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

constexpr const char* kArrowOverDoor = "s: a purple hint arrow stands at (-4.00, 4.00, 15.00)\n";

// The arrow and the flight wait for the unlock mission; the flight switches the stick off, which nobody
// holds then, so nothing is released, and the walk that follows it is the player's next press.
TEST(PlayRunTest, TheWardrobeUnlockMissionHangsAPurpleArrowOverTheHomeDoorAndFliesTheCameraThereOnce) {
    const std::string log = PlayTwice("first-missions.json");
    ASSERT_FALSE(log.empty());
    const std::size_t unlocked = log.find("s: mission completed Level_1_mission_2\n");
    ASSERT_NE(unlocked, std::string::npos) << log;
    EXPECT_GT(log.find(kArrowOverDoor), unlocked) << log;
    EXPECT_TRUE(InOrder(log.substr(unlocked), {kArrowOverDoor, "s: the camera looks away from the hero\n",
                                               "s: the camera is back on the hero\n", "s: joystick pressed\n",
                                               "s: mission completed Level_1_mission_4\n"}))
        << log;
    const std::size_t away = log.find("s: the camera looks away from the hero\n", unlocked);
    const std::size_t back = log.find("s: the camera is back on the hero\n", away);
    ASSERT_NE(back, std::string::npos) << log;
    EXPECT_EQ(log.substr(away, back - away).find("s: joystick released\n"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "s: the camera looks away from the hero\n"), 1u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// On the continued save the arrow is back but the flight is not; the home's loading takes the arrow away,
// and back on the island it does not return.
TEST(PlayRunTest, TheWardrobeArrowStaysWithoutASecondFlightUntilTheHomeIsEntered) {
    const std::string log = PlayTwiceAfter({"first-missions.json"}, "wardrobe-arrow.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {kArrowOverDoor, "s: the hero steps into HomeDoorTrigger\n",
                              "Session: level \"Home\" loaded", "s: the hero steps into HomeExitTrigger\n",
                              "s: the purple hint arrow goes\n", "Session: level \"Level\" loaded"}))
        << log;
    EXPECT_EQ(Count(log, kArrowOverDoor), 1u) << log;
    EXPECT_EQ(log.find("the camera looks away from the hero"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
