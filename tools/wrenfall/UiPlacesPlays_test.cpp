// The plays that show the small widgets and effects of the HUD and screens a player meets: each runs twice
// on fresh data and must repeat exactly; the lines that show the widget are checked in order.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// The bag's counter on the HUD swells to 1.3 as the first wood drops into the bag and settles back once
// the bag has been still for a moment; wood that comes while it shrinks back only changes the count, and
// the next piece, after it has settled, swells it again.
TEST(PlayRunTest, TheBagCounterSwellsAsTheBagFills) {
    const std::string log = PlayTwice("bag-swells.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"Play 19.417 s: HUD: the bag button reads 1 / 20\n",
                              "Play 19.417 s: HUD: the bag counter swells: the bag's content changed\n",
                              "Play 20.017 s: HUD: the bag button reads 2 / 20\n",
                              "Play 20.283 s: HUD: the bag counter settles back to scale 1.00 after swelling "
                              "to 1.30\n",
                              "Play 20.617 s: HUD: the bag button reads 3 / 20\n",
                              "Play 20.617 s: HUD: the bag counter swells: the bag's content changed\n",
                              "Play 21.483 s: HUD: the bag counter settles back to scale 1.00 after swelling "
                              "to 1.30\n"}));
    // Nothing swells before the bag holds anything.
    EXPECT_GT(log.find("bag counter swells"), log.find("HUD: the bag button reads 1 / 20")) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// On a phone whose notch takes 90 px at the top and whose home bar takes 40 at the bottom, the HUD's root
// is fitted to the rest of the screen as the HUD loads, before any of its buttons shows; the bag button
// that shows in it still opens the carried resources.
TEST(PlayRunTest, TheHudFitsThePhonesSafeAreaUnderItsNotch) {
    const std::string log = PlayTwice("notch-hud.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"Play: the device keeps 90 px at the top, 40 at the bottom, 0 at the left and 0 at "
                      "the right for itself (safe area 1080 x 1790 from (0, 40))\n",
                      "HUD: TransformRoot fits the safe area: anchors (0.000, 0.021)-(1.000, 0.953), its "
                      "edges 90 px under the screen's top, 40 above its bottom, 0 from its left and 0 "
                      "from its right\n",
                      "HUD: InventoryButton pops in\n", "step 17 (tap \"InventoryButton\" at 19.9 s)\n",
                      "carried resources screen opens: it reads 1 / 20\n"}));
    // Fitted once, as the HUD loads.
    const std::size_t fitted = log.find("TransformRoot fits the safe area");
    EXPECT_EQ(log.find("TransformRoot fits the safe area", fitted + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// On the same phone the opening story's chat and its "tap to go on" line sit in a panel fitted under the
// notch and above the home bar, once, as the story screen shows; the whole screen stays one invisible tap
// area that draws nothing, and each tap on it still brings the next bubble.
TEST(PlayRunTest, TheStoryScreenKeepsItsChatInTheSafeAreaAndTakesTapsEverywhere) {
    const std::string log = PlayTwice("notch-hud.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"the StartWrenScreen's SafeZone fits the safe area: its edges 90 under its parent's "
                      "top, 40 above its bottom, 0 in from its left and 0 from its right\n",
                      "story bubble Princess (Right): \"Hero, can you hear me?",
                      "step 1 (tap \"StoryNextButton\" at 3 s)\n",
                      "story bubble Player (Left): \"Who are you? Where are you?\"\n",
                      "step 4 (tap \"StoryNextButton\" at 4.2 s)\n", "story screen closes\n"}));
    const std::size_t fitted = log.find("SafeZone fits the safe area");
    EXPECT_EQ(log.find("SafeZone fits the safe area", fitted + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// While the store's purchase dialog is open, the "Please wait..." alert's loading indicator ticks round
// in steps of 10 degrees, six a second, until the alert has gone; it starts afresh with the next purchase.
TEST(PlayRunTest, TheLoadingIndicatorTicksRoundWhileAPurchaseWaits) {
    const std::string log = PlayTwice("purchase-spinner.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"Play 47.900 s: the store's purchase dialog asks $2.99 for backpack2\n",
                      "Play 47.900 s: the loading indicator turns in steps\n",
                      "a loading indicator shows \"Please wait...\"\n",
                      "the player answers the purchase dialog for backpack2: cancel\n",
                      "Play 49.250 s: the loading indicator stops turning after 1.35 s: 7 steps, last at "
                      "70 degrees\n",
                      "Play 51.900 s: the loading indicator turns in steps\n",
                      "the player answers the purchase dialog for backpack2: success\n",
                      "Play 53.250 s: the loading indicator stops turning after 1.35 s: 7 steps, last at "
                      "70 degrees\n"}));
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// Buying the gem mine's production upgrade lights the row's icon up with a flash that fades out along its
// curve over the 0.4 s the row asks for, back to nothing.
TEST(PlayRunTest, AGemMineUpgradeBoughtFlashesItsRow) {
    const std::string log = PlayTwice("gem-mine-flash.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"Play 28.400 s: buy button GemsMineProductionPriceButton pays 60 Money\n",
                      "gem mine row Production: Level 2, Gems per cycle: 4 > 6, the next for 10 Gold\n",
                      "Play 28.400 s: the GemsMineProductionRow's UpgradeFlash lights up\n",
                      "Play 28.817 s: the GemsMineProductionRow's UpgradeFlash fades out after 0.42 s, at "
                      "its brightest alpha 1.00, now 0.00\n"}));
    // Only the row bought flashes, and only once.
    const std::size_t lit = log.find("UpgradeFlash lights up\n");
    ASSERT_NE(lit, std::string::npos) << log;
    EXPECT_EQ(log.find("lights up", lit + std::string("UpgradeFlash lights up\n").size()), std::string::npos)
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The carried resources screen wears a VIP badge beside the bag's count for a subscriber: after the VIP
// month is bought the badge shows as the bag opens; on a new save without one it stays hidden.
TEST(PlayRunTest, TheBagScreensVipBadgeShowsOnlyToASubscriber) {
    const std::string log = PlayTwiceAfter({"vip-subscription.json"}, "vip-bag.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"step 3 (tap \"InventoryButton\" at 5 s)\n",
                              "the BackpackResourcesScreen's VipBadge shows: the player subscribes\n",
                              "carried resources screen opens: it reads 12 / 1020\n"}));
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    const std::string without = PlayTwice("notch-hud.json");
    ASSERT_FALSE(without.empty());
    EXPECT_TRUE(InOrder(without, {"step 17 (tap \"InventoryButton\" at 19.9 s)\n",
                                  "the BackpackResourcesScreen's VipBadge stays hidden: the player does not "
                                  "subscribe\n",
                                  "carried resources screen opens: it reads 1 / 20\n"}));
}

// With the spheres of the reborn plate in the bag, the hero screen's materials page lists them before the
// runes: its tab lists the ascension materials besides the level-up ones. The hero has worn the wooden
// sword since the first cave's hints, and the item ascension offers it with its "Worn" mark, whose background
// takes the card's Common back; that back is light, so the text takes the dark text colour (the palette's
// second slot colour) rather than white. The ascension's own materials page lists the same spheres and runes.
TEST(PlayRunTest, TheMaterialsPagesListTheAscensionSpheresAndTheAscensionMarksTheWornSword) {
    const std::string log =
        PlayTwiceAfter({"first-cave.json", "first-cave-again.json", "first-gems-trader.json",
                        "first-spheres-store.json", "first-sphere-reborn.json"},
                       "ascension-materials.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: hero screen: the Materials page is up: 1 OrbUncommon, 2 OrbRare, 1 RuneHelmet, 1 RuneArmor\n",
         "s: hero screen closes\n", "s: the item ascension opens\n",
         "s: the item ascension offers wooden_sword_new (Common, level 1) in its Sprites/Rarity/Common "
         "border\n",
         "s: the item ascension: wooden_sword_new's card wears its \"Worn\" mark in #FAEDD1 on #C7C7C7\n",
         "s: the item ascension's materials page lists 1 OrbUncommon, 2 OrbRare, 1 RuneHelmet, 1 RuneArmor\n",
         "s: the item ascension closes\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The settings' sign-in button drops its height while it is held and is back to full height once let go;
// signing in (offline, so it fails with its message) puts up the loading overlay for its two seconds:
// meanwhile its spinner turns smoothly, 6 degrees a frame, and the sign-in button shows three jumping dots
// instead of its label and takes no taps; the dots rise one after the other, each the full jump height, and
// once the overlay goes the spinner has turned 121 frames' worth, the label is back and the button takes taps
// again. The close button, held down, shrinks while it is held and is back to full size once let go, which
// closes the settings.
TEST(PlayRunTest, TheSignInButtonShowsJumpingDotsWhileItsOverlayIsUp) {
    const std::string log = PlayTwiceAfter({"settings.json"}, "sign-in-dots.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: step 2 (drag (540, 670) to (540, 670) in 0.3 s at 3 s)\n",
         "3.000 s: the SettingsSignInButton drops from 120 to 105 high while it is held\n",
         "s: the SettingsSignInButton shows 3 loading dots in its label's place and takes no "
         "taps\n",
         "s: the SettingsLoadingOverlay's LoadingSpinner turns smoothly clockwise, 6 degrees a "
         "frame\n",
         "3.300 s: the SettingsSignInButton is back to 120 high once let go\n",
         "s: a message shows \"Failed to authenticate.\"\n",
         "5.333 s: the SettingsSignInButton's loading dots go after 2.03 s: they rose in the "
         "order 1, 2, 3, each at least 10 high; the button takes taps again\n",
         "5.333 s: the SettingsLoadingOverlay's LoadingSpinner stops turning after 2.03 s, 726 "
         "degrees clockwise\n",
         "s: step 3 (drag (940, 1580) to (940, 1580) in 0.6 s at 7 s)\n",
         "7.083 s: the SettingsCloseButton shrinks to 0.90 while it is held\n",
         "7.683 s: the SettingsCloseButton is back to full size once let go\n", "s: the settings close"}))
        << log;
}

// The level's counter list is made of copies of its counter template, each label outlined. With eleven
// resources in the bag (added in the developer console, one of each) and room for nine rows, the list
// scrolls: the eleventh row, below the viewport, has its outline hidden. Dragging the list up fades the
// outlines of the rows leaving the top of the viewport and hides the first row's once it is out, while the
// last row's outline shows again; dragging it back down restores them.
TEST(PlayRunTest, ScrollingTheCounterListFadesTheOutlinesOfCountersLeavingIt) {
    const std::string log = PlayTwice("counter-outlines.json");
    ASSERT_FALSE(log.empty());
// One line of the scrolling list: the first two rows' outlines, the eight in the middle, which keep showing,
// and the last row's.
#define WF_COUNTER_OUTLINES(first, last)                                                                 \
    "HUD: the counter list scrolls (9 rows for 11); outlines: " first                                    \
    "Map shows, TradeCoin shows, Energy shows, Clockspring shows, Coil shows, Block shows, Rope shows, " \
    "Wood shows, " last "\n"
    EXPECT_TRUE(InOrder(
        log,
        {"HUD: the level has counters for HalloweenHat, KtulhuCoin, Map, TradeCoin, Energy, Clockspring, "
         "Coil, Block, Rope, Wood, WoodenPlank, Stone, Token (each hidden at 0)\n",
         "HUD: the counters show HalloweenHat 1, KtulhuCoin 1, Map 1, TradeCoin 1, Energy 1, Clockspring 1, "
         "Coil 1, Block 1, Rope 1, Wood 1, Stone 1\n",
         WF_COUNTER_OUTLINES("HalloweenHat shows, KtulhuCoin shows, ", "Stone hidden"),
         "step 40 (drag (970, 1400) to (970, 1600) in 1 s at 23.383 s)\n",
         WF_COUNTER_OUTLINES("HalloweenHat fades, KtulhuCoin shows, ", "Stone fades"),
         WF_COUNTER_OUTLINES("HalloweenHat hidden, KtulhuCoin shows, ", "Stone shows"),
         WF_COUNTER_OUTLINES("HalloweenHat hidden, KtulhuCoin fades, ", "Stone shows"),
         "step 41 (drag (970, 1400) to (970, 1200) in 1 s at 25.383 s)\n",
         WF_COUNTER_OUTLINES("HalloweenHat shows, KtulhuCoin shows, ", "Stone hidden")}));
#undef WF_COUNTER_OUTLINES
    // Nine rows fit: the list first scrolls when the tenth counter shows.
    EXPECT_EQ(log.find("HUD: the counter list scrolls"),
              log.find("HUD: the counter list scrolls (9 rows for 10)"))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
