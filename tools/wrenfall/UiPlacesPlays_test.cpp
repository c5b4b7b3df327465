// The plays that show the screens' building blocks at their places in the sample world: each runs twice on
// fresh data (after the plays it continues) and must repeat exactly; the lines that show the blocks at work
// are checked in order.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// With the spheres of the reborn plate in the bag, the hero screen's materials page lists them before the
// runes: its tab lists the ascension materials besides the level-up ones. Once the hero wears the wooden
// sword, the item ascension offers it with its "Worn" mark, whose background takes the card's Common back
// and whose text the dark colour that reads on so light a back; the ascension's own materials page lists
// the same spheres and runes.
TEST(PlayRunTest, TheMaterialsPagesListTheAscensionSpheresAndTheAscensionMarksTheWornSword) {
    const std::string log =
        PlayTwiceAfter({"first-cave.json", "first-cave-again.json", "first-gems-trader.json",
                        "first-spheres-store.json", "first-sphere-reborn.json"},
                       "ascension-materials.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: hero screen: the Materials page is up: 1 OrbUncommon, 2 OrbRare, 1 RuneArmor, 1 RuneCape\n",
         "s: the hero wears wooden_sword_new as Weapon\n", "s: hero screen closes\n",
         "s: the item ascension opens\n",
         "s: the item ascension offers wooden_sword_new (Common, level 1) in its Sprites/Rarity/Common "
         "border\n",
         "s: the item ascension: wooden_sword_new's card wears its \"Worn\" mark in #FAEDD1 on #C7C7C7\n",
         "s: the item ascension's materials page lists 1 OrbUncommon, 2 OrbRare, 1 RuneArmor, 1 RuneCape\n",
         "s: the item ascension closes\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// Signing in from the settings (offline, so it fails with its message) puts up the loading overlay for its
// two seconds: meanwhile its spinner turns smoothly, 6 degrees a frame, and the sign-in button shows three
// jumping dots instead of its label and takes no taps; the dots rise one after the other, each the full jump
// height, and once the overlay goes the spinner has turned 121 frames' worth, the label is back and the
// button takes taps again.
TEST(PlayRunTest, TheSignInButtonShowsJumpingDotsWhileItsOverlayIsUp) {
    const std::string log = PlayTwiceAfter({"settings.json"}, "sign-in-dots.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: step 2 (tap \"SettingsSignInButton\"",
                      "s: the SettingsSignInButton shows 3 loading dots in its label's place and takes no "
                      "taps\n",
                      "s: the SettingsLoadingOverlay's LoadingSpinner turns smoothly clockwise, 6 degrees a "
                      "frame\n",
                      "s: a message shows \"Failed to authenticate.\"\n",
                      "5.033 s: the SettingsSignInButton's loading dots go after 2.03 s: they rose in the "
                      "order 1, 2, 3, each at least 10 high; the button takes taps again\n",
                      "5.033 s: the SettingsLoadingOverlay's LoadingSpinner stops turning after 2.03 s, 726 "
                      "degrees clockwise\n",
                      "s: the settings close"}))
        << log;
}

}  // namespace
}  // namespace wf::tools
