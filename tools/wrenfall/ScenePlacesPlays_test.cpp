// The plays that show the scene's building blocks where a player meets them in the sample world: each runs
// twice on fresh data and must repeat exactly; the lines that show the piece are checked in order.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

std::size_t Count(const std::string& log, const std::string& line) {
    std::size_t n = 0;
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
}

// The hero's walk raises a step twice a loop of its 0.7 s clip, and each step sounds on the hero's own
// source: the path's footstep, the grass's while the feet are in a patch, the path's again once out;
// nothing steps while the hero stands or rises up. Walking up to the grove's quarry worker raises one
// emoji of the worker's moods over it, which rises on the screen and is gone 2 s later; stepping out of
// its reach and back raises another.
TEST(ScenePlacesPlayTest, TheHerosStepsSoundOnThePathAndInTheGrassAndTheQuarryWorkerShowsAnEmoji) {
    const std::string log = PlayTwice("grove-steps.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"the hero rises up", "step 3 (stick", "a step sounds FootstepPath at pitch 1.00",
                      "a step sounds FootstepGrass at pitch 1.00", "step 10 (stick",
                      "a step sounds FootstepPath at pitch 1.00", "step 11 (release", "step 12 (stick",
                      "a step sounds FootstepPath"}))
        << log;
    // Nothing steps before the hero first walks, nor while it stands after a release.
    const std::size_t firstStep = log.find("a step sounds");
    EXPECT_GT(firstStep, log.find("step 3 (stick")) << log;
    const std::size_t release = log.find("step 11 (release");
    const std::size_t walkAgain = log.find("step 12 (stick");
    const std::size_t lateStep = log.find("a step sounds", release);
    ASSERT_NE(lateStep, std::string::npos) << log;
    EXPECT_GT(lateStep, walkAgain) << log;
    // Two steps a loop of 0.7 s: one every 0.35 s, on the walk the hero goes on with after the first
    // weapon's hints (the short walk before them sounds one step).
    const std::size_t onward = log.find("a step sounds", log.find("step 9 (stick"));
    const std::size_t second = log.find("a step sounds", onward + 1);
    ASSERT_NE(second, std::string::npos) << log;
    EXPECT_NEAR(TimeOf(log, second) - TimeOf(log, onward), 0.35, 0.02) << log;

    EXPECT_EQ(Count(log, "an emoji rises over a character: "), 2u) << log;
    EXPECT_EQ(Count(log, "the emoji has faded and gone after 2.0 s"), 2u) << log;
    // Each emoji is one of the worker's moods (joy, surprise), never of another, and rises up the screen.
    const std::string shows = "an emoji rises over a character: ";
    for (std::size_t at = log.find(shows); at != std::string::npos; at = log.find(shows, at + 1)) {
        const std::size_t from = at + shows.size();
        const std::string picture = log.substr(from, log.find(',', from) - from);
        EXPECT_TRUE(picture == "Emoji_Smile" || picture == "Emoji_Glasses" || picture == "Emoji_Tongue" ||
                    picture == "Emoji_Oh" || picture == "Emoji_Omg")
            << picture;
        const std::string gone = "the emoji has faded and gone after 2.0 s, ";
        const std::size_t end = log.find(gone, at);
        ASSERT_NE(end, std::string::npos) << log;
        EXPECT_GT(std::stoi(log.substr(end + gone.size())), 0) << log.substr(end, 80);
    }
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The grove's harvested trees draw their standing parts as one mesh shared by every grove tree in the same
// state: felling one part after the other, a tree is drawn as GroveTree_3, _2, _1 and _0, each mesh the
// standing parts' (four vertices a part).
TEST(ScenePlacesPlayTest, TheGroveTreesDrawTheirStandingPartsAsOneSharedMesh) {
    const std::string log = PlayTwice("first-quarry.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"GroveTree2's standing parts are drawn as the mesh GroveTree_3 (12 vertices)",
                              "GroveTree2's standing parts are drawn as the mesh GroveTree_2 (8 vertices)",
                              "GroveTree2's standing parts are drawn as the mesh GroveTree_1 (4 vertices)",
                              "GroveTree2's standing parts are drawn as the mesh GroveTree_0 (0 vertices)"}))
        << log;
    for (const char* tree : {"GroveTree1", "GroveTree3"})
        EXPECT_NE(log.find(std::string(tree) + "'s standing parts are drawn as the mesh GroveTree_0"),
                  std::string::npos)
            << tree;
    EXPECT_EQ(log.find("Not readable mesh"), std::string::npos) << log;
}

// The gold smelter's ore row merges the lumps it shows into the one mesh of its pile each time it shows
// another count, and none of the lumps is drawn on its own.
TEST(ScenePlacesPlayTest, TheSmeltersOreRowDrawsItsShownLumpsAsOneMesh) {
    const std::string log = PlayTwice("first-smelter.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"OreRow shows 1 of 6",
         "OreRow's pile is drawn as one mesh of 4 vertices in 1 part, 0 pieces drawn alone",
         "OreRow shows 3 of 6", "OreRow's pile is drawn as one mesh of 12 vertices", "OreRow shows 0 of 6",
         "OreRow's pile is drawn as one mesh of 0 vertices in 1 part, 0 pieces drawn alone"}))
        << log;
    EXPECT_EQ(Count(log, "OreRow's pile is drawn as one mesh"), Count(log, ", 0 pieces drawn alone")) << log;
}

// Riding the pig, the steps heard are the pig's own, played through the hero's source: its hoof step at
// its fixed pitch, as loud as the pig goes fast (full volume at its full speed), fading out as it stops;
// the hero's own footsteps stop while it rides.
TEST(ScenePlacesPlayTest, ThePigsHoofStepsSoundWhileTheHeroRidesItAsLoudAsItGoesFast) {
    const std::string log = PlayTwice("pig-steps.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"a step sounds FootstepPath at pitch 1.00, volume 1.00", "the hero rides Pig/0",
                              "step 16 (stick", "a step sounds HoofStep at pitch 0.90, volume 0.9",
                              "step 17 (release", "a step sounds HoofStep at pitch 0.90, volume 0.0"}))
        << log;
    const std::size_t rides = log.find("the hero rides Pig/0");
    ASSERT_NE(rides, std::string::npos) << log;
    EXPECT_EQ(log.find("a step sounds FootstepPath", rides), std::string::npos)
        << "no footsteps while riding";
    // Standing, the pig's steps go silent: nothing is heard after the last faint one.
    const std::size_t release = log.find("step 17 (release");
    EXPECT_LE(Count(log.substr(release), "a step sounds HoofStep"), 3u) << log.substr(release);
}

// On a phone taller than the 1080 x 1920 screen the island was laid out for, the level camera widens its
// view so that the island shows as wide as on the reference screen (the same 36 degrees across, 71.6 up and
// down); its orthographic size stays, the screen being narrower. The level camera draws the island through
// the scene's fog while the HUD's camera, drawing after it in the same frame, draws without.
TEST(ScenePlacesPlayTest, OnATallPhoneTheLevelCameraWidensItsViewAndDrawsThroughTheFog) {
    const std::string log = PlayTwice("tall-phone.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"Play: the device's screen is 1080 x 2400 px",
                      "Camera: 'Camera' is fitted to the 1080 x 2400 screen: a field of view of 71.6 "
                      "degrees, keeping the 36.0 degrees across of the 1080 x 1920 reference screen; "
                      "orthographic size 960",
                      "Camera: 'Camera' draws through the fog", "Camera: 'UICamera' draws without fog"}))
        << log;
    // Each camera keeps its fog from frame to frame: the fog the level camera forces on is put back before
    // the HUD's camera draws, every frame.
    EXPECT_EQ(Count(log, "Camera: 'Camera' draws"), 1u) << log;
    EXPECT_EQ(Count(log, "Camera: 'UICamera' draws"), 1u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// In the home editor the player drags the table and the game goes to the background halfway: the drag
// ends there and then, so the table stands where the finger had taken it; the finger that moves on and
// goes up after the game is back drags nothing, and the place button puts the table down on that spot.
TEST(ScenePlacesPlayTest, GoingAwayHalfwayThroughADragInTheHomeEditorEndsTheDragThere) {
    const std::string log = PlayTwice("home-drag-away.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"the player drags the Wooden_Table", "step 25 (away for 30 s",
                              "the Wooden_Table stands at (4, 0, 6) facing 0°", "the dragging finger goes up",
                              "the Wooden_Table is put down at (4, 0, 6) facing 0°"}))
        << log;
    const std::size_t away = log.find("step 25 (away for 30 s");
    ASSERT_NE(away, std::string::npos) << log;
    EXPECT_EQ(Count(log.substr(away), "the Wooden_Table stands at"), 1u) << log.substr(away);
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
