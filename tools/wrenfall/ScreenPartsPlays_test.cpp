// The plays that show the small parts of screens that act by themselves: each runs twice on fresh data and
// must repeat exactly; the lines that show the part are checked in order.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// The carried resources screen's VIP badge takes its gold and its title's dark brown from its colour
// scheme, and shows the gold frame round the panel with itself: for a subscriber both show as the bag
// opens; without a subscription the badge hides as the screen starts and the frame goes with it. The bag's
// grid sizes itself to its cells only once they are made: its fitter is off as the screen is made and back
// on a couple of frames later.
TEST(PlayRunTest, TheBagScreensVipBadgeIsPaintedFromItsSchemeAndShowsItsFrameWithIt) {
    const std::string log = PlayTwiceAfter({"vip-subscription.json"}, "bag-vip-parts.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"step 3 (tap \"InventoryButton\" at 5 s)\n",
         "s: the BackpackResourcesScreen's VipBadge is painted from its colour scheme of 2: VipBadge "
         "#FFC733, "
         "VipBadgeTitle #59330D\n",
         "s: the BackpackResourcesScreen's VipBadge shows, and with it its VipFrame\n",
         "s: the BackpackResourcesScreen's Grid's ContentSizeFitter is switched off as it is made\n",
         "s: the BackpackResourcesScreen's VipBadge shows: the player subscribes\n",
         "carried resources screen opens: it reads 12 / 1020\n",
         "s: the BackpackResourcesScreen's Grid's ContentSizeFitter is switched on again 2 frames later\n",
         "carried resources screen closes"}))
        << log;
    EXPECT_EQ(log.find("hides, and with it its VipFrame"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

    const std::string without = PlayTwice("notch-hud.json");
    ASSERT_FALSE(without.empty());
    EXPECT_TRUE(
        InOrder(without, {"step 17 (tap \"InventoryButton\" at 19.9 s)\n",
                          "s: the BackpackResourcesScreen's VipBadge stays hidden: the player does not "
                          "subscribe\n",
                          "s: the BackpackResourcesScreen's VipBadge hides, and with it its VipFrame\n",
                          "carried resources screen opens: it reads 1 / 20\n"}))
        << without;
}

// The logo that covers the way to the first island is drawn 600 wide and scaled to fill the logo area, the
// screen's width less its margins, as the logo screen shows.
TEST(PlayRunTest, TheStartLogoIsScaledToFitItsArea) {
    const std::string log = PlayTwice("logo-fit.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the logo screen covers the way to the first island\n",
         "s: the StartLogoScreen's Logo is scaled to 1.50 to fit the LogoArea's width: 900 for its own 600\n",
         "s: the logo screen is gone\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The HUD's island name is as wide as its text up to 300, clear of the island's flag beside it: "Wrenfall"
// takes 120; a long name typed in the flag editor (cut to the editor's 24 letters) would take 360 and is
// held at 300.
TEST(PlayRunTest, TheHudsIslandNameFollowsItsTextUpToItsCap) {
    const std::string log = PlayTwice("island-name-cap.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the Hud's IslandNameLabel is 120 wide for \"Wrenfall\" (its text would take 120, capped at "
              "300)\n",
              "type \"The Far Shores of Wrenfall Bay\" into \"IslandNameInput\"", "tap \"FlagCloseButton\"",
              "s: the HUD's island name reads \"The Far Shores of Wrenfa\"\n",
              "s: the Hud's IslandNameLabel is 300 wide for \"The Far Shores of Wrenfa\" (its text would "
              "take 360, capped at 300)\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The home door's level label, a canvas in the world under a door turned about, is set upright as it shows,
// so it reads the right way round. In the home editor the product page that shows is laid out again a
// frame after it shows, with the product buttons made as it opened (the Interior page is empty once its
// table is out; the Floor page holds its floor); the placement buttons at the bottom, woken as a product is
// picked, stand 100 higher to clear the banner ad that a player without a subscription sees there.
TEST(PlayRunTest, TheHomeEditorsButtonsClearTheBannerItsPagesAreLaidOutAgainAndTheDoorLabelStandsUpright) {
    const std::string log = PlayTwice("home-editor-widgets.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the HomeDoor's HomeLevelLabel stands upright, turned (0, 0, 0), under its HomeDoor turned "
              "(0, 180, 0)\n",
              "s: the home editor opens on the Interior tab",
              "s: the HomeScreen's HomePageInterior is laid out again a frame after it shows, with nothing "
              "shown in it\n",
              "s: the player picks the Wooden_Table\n",
              "s: the HomeScreen's Buttons row stands 100 higher, clear of the banner ad\n",
              "step 27 (tap \"HomeTabFloor\" at 29.9 s)\n",
              "s: the HomeScreen's HomePageFloor is laid out again a frame after it shows, with its 1 shown "
              "child\n",
              "s: the home editor closes\n"}))
        << log;
    // The row wakes once and is raised once.
    const std::size_t raised = log.find("Buttons row stands 100 higher");
    ASSERT_NE(raised, std::string::npos);
    EXPECT_EQ(log.find("Buttons row stands", raised + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// After the debug panels gave a bronze sword of every rarity, the hero walks to the island's item
// descension and takes its first card back to its base, again and again: each press of the button bursts
// the screen's poof. The rarer swords' ascensions cost only orbs, which are not among the important
// resources, so nothing is paid back for them; once all are Common, the first card is destroyed for its 10
// sword runes, whose icons are thrown up as they are paid (as many as the payout, up to 10 a type) and are
// all back in the pool within their 0.8 s lives.
TEST(PlayRunTest, TheItemDescensionBurstsItsPoofAndThrowsUpThePayoutsIcons) {
    const std::string log = PlayTwiceAfter({"debug-panels.json"}, "descension-poof.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the item descension opens\n", "s: the item descension offers bronze_sword (Mythic, level 1)",
         "step 4 (tap \"DescensionActionButton\" at 14 s)\n",
         "s: the item descension's poof bursts 15 particles\n",
         "step 18 (tap \"DescensionActionButton\" at 28 s)\n",
         "s: the item descension's poof bursts 15 particles\n",
         "s: the item descension throws up 10 icons of its payout: 10 "
         "Sprites/Resources/rune_weapon_sword\n",
         "s: the item descension's payout icons are all back in its pool of 10 after 0.7",
         "s: the item descension closes\n", "the bag holds Wood 1 RuneWeaponSword 10 of"}))
        << log;
    EXPECT_EQ(Count(log, "s: the item descension's poof bursts 15 particles"), 8u) << log;
    // Only the destroyed sword paid: the icons are thrown up once.
    EXPECT_EQ(Count(log, "s: the item descension throws up"), 1u) << log;
    EXPECT_EQ(log.find("(Mythic", log.find("s: the item descension closes")), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The descension's nine swords run past the screen's right edge: five fit its card row's view. A drag of
// the row to the left brings the last four into view (the row stops at its end), and one back to the right
// glides it towards its start again.
TEST(PlayRunTest, TheItemDescensionsCardRowScrollsToTheCardsPastTheRightEdge) {
    const std::string log = PlayTwiceAfter({"debug-panels.json"}, "descension-scroll.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: the item descension opens\n",
                              "s: the item descension: cards 1 to 5 of its 9 lie in the card row's view\n",
                              "step 3 (drag (900, 1492) to (150, 1492)",
                              "s: the item descension: cards 6 to 9 of its 9 lie in the card row's view\n",
                              "step 4 (drag (200, 1492) to (700, 1492)",
                              "s: the item descension: cards 2 to 6 of its 9 lie in the card row's view\n"}))
        << log;
    EXPECT_EQ(log.find("(it does not scroll)"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// A save from the first release knew only the ids of the items collected. The console's third test save is
// such a save: loading it writes it in place of the game's and quits.
TEST(PlayRunTest, TheConsoleLoadsTheVeteransFirstReleaseSave) {
    const std::string log = PlayTwice("veteran-save.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: step 4 (pick option 2 of \"SavesDropdown\" at 4.2 s)",
                              "s:     <Main>  <Veteran>  [Load]", "s:     Load save 'Veteran'?",
                              "s: step 6 (tap \"SavesYesButton\" at 4.6 s)", "Play: 6 of 6 steps delivered"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The veteran's save moves up from its first data version: its collected wooden sword and forester's hat
// become inventory items, both of the first generation. Past the update news and the opening story, the
// hero walks to the island's item descension, which offers both for destruction; the sword is shattered for
// the legacy yield of 5 magic dust, whose icons are thrown up. Opened again, the screen still offers the hat,
// and its materials page lists the dust, which only the shatter list names.
TEST(PlayRunTest, TheItemDescensionShattersALegacyItemAndItsMaterialsPageListsTheYield) {
    const std::string log = PlayTwiceAfter({"veteran-save.json"}, "veteran-shatter.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the update information opens to page 1 of 3", "s: the item descension opens\n",
         "s: the item descension offers wooden_sword (Common, level 1) in its Sprites/Rarity/Common border, "
         "foresters_hat (Common, level 1) in its Sprites/Rarity/Common border\n",
         "step 11 (tap \"DescensionActionButton\" at 17.5 s)\n",
         "s: the item descension throws up 5 icons of its payout: 5 Sprites/Resources/magicdust\n",
         "s: the item descension closes\n", "s: the item descension opens\n",
         "s: the item descension offers foresters_hat (Common, level 1) in its Sprites/Rarity/Common "
         "border\n",
         "step 14 (tap \"HeroMaterialsTab\" at 22 s)\n",
         "s: the item descension's materials page lists 5 MagicDust\n",
         "the bag holds Wood 1 MagicDust 5 of 20 places"}))
        << log;
    EXPECT_EQ(Count(log, "s: the item descension throws up"), 1u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
