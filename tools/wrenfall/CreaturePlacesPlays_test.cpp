// The plays that show the creatures a player meets at their places in the sample world: each runs twice on
// fresh data and must repeat exactly; the lines that show the creature are checked in order.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

std::vector<std::size_t> Lines(const std::string& log, const std::string& text) {
    std::vector<std::size_t> found;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        found.push_back(at);
    return found;
}

// Past the cave's boss, two dogsharks keep the east end beyond the exit. The one that sees the hero
// leaps at him from beyond its reach and tells its mate, who has not seen him yet, so the mate turns to
// him and leaps as well. Each bites, then slams: a circle on the ground warns of the slam through its
// 0.8 s wind-up. The hero's sword brings both down.
TEST(PlayRunTest, TheCaveDogsharksLeapAtTheHeroAsAPackAndWarnOfTheirSlam) {
    const std::string log = PlayTwice("cave-dogsharks.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: Dogshark comes out at (26.00, -0.30)\n", "s: Dogshark comes out at (26.50, -2.70)\n",
              "s: Golem is defeated\n", "s: step 14 (stick (1, 0) at 25.183 s)\n",
              "s: Dogshark at (26.00, -0.30) turns to a threat at (20.95, -3.52)\n",
              "s: Dogshark leaps from (26.50, -2.70) toward (20.95, -3.52)\n",
              "s: Dogshark leaps from (25.99, -0.30) toward ", "s: Dogshark hits PlayerCharacter, health ",
              "s: Dogshark aims: its aim circle shows on the ground\n", "s: Dogshark is defeated\n",
              "s: Dogshark is defeated\n"}));
    // The mate is told in the frame the first one sets off, before it leaps itself.
    const std::size_t told = log.find("s: Dogshark at (26.00, -0.30) turns to a threat");
    const std::size_t leap = log.find("s: Dogshark leaps from (26.50, -2.70)");
    ASSERT_NE(told, std::string::npos) << log;
    ASSERT_NE(leap, std::string::npos) << log;
    EXPECT_DOUBLE_EQ(TimeOf(log, told), TimeOf(log, leap)) << log;
    EXPECT_EQ(Lines(log, "s: Dogshark leaps from ").size(), 2u) << log;
    // Nothing of the den stirs before the hero comes by.
    EXPECT_GT(told, log.find("s: step 14 (stick (1, 0) at 25.183 s)")) << log;
    // Every circle is followed by its slam at the end of the wind-up; the bites before have none.
    const std::vector<std::size_t> circles =
        Lines(log, "s: Dogshark aims: its aim circle shows on the ground");
    ASSERT_GE(circles.size(), 2u) << log;
    const std::vector<std::size_t> hits = Lines(log, "s: Dogshark hits PlayerCharacter, health ");
    for (const std::size_t circle : circles) {
        bool slammed = false;
        for (const std::size_t hit : hits)
            slammed =
                slammed || (hit > circle && std::abs(TimeOf(log, hit) - TimeOf(log, circle) - 0.8) < 0.02);
        EXPECT_TRUE(slammed) << "no slam 0.8 s after the circle at " << TimeOf(log, circle) << " s\n" << log;
    }
    EXPECT_LT(hits.front(), circles.front()) << "the bite comes first\n" << log;
    EXPECT_EQ(log.find("s: Dogshark hits", log.rfind("s: Dogshark is defeated")), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[exception]"), std::string::npos) << log;
}

// In the hard cave's southern den a beholder's gaze strikes the hero at once from afar, a mushroom lobs
// spore bombs that burst where they land and, once the hero is close, spits a poison pool under him; both
// fall to the sword, and the meat the beholder left, dropped on the bait pile the hero passes, brings the
// den's scavenger crawling to it. Then the tentacled boss: stepping into the ring around it starts the boss
// fight (its bar shows, the boss theme plays), it hisses and sends a volley of five rocks falling from the
// sky onto the hero's spot, which he leaves before they burst, and lashes him in close combat as it turns
// after him. Its four tentacles die with it, the cave's drums come back, and its chest opens on an arena
// chest's loot. Both runs on fresh data give one log.
TEST(PlayRunTest, TheTentacleDenMeetsTheHeroWithRaysBombsPoolsAndFallingRocksAndItsChestPaysOut) {
    const std::string log = PlayTwice("tentacle-den.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: Cthulhu comes out at (8.00, -27.00)\n",
                              "s: Beholder comes out at (-1.00, -17.00)\n",
                              "s: Mushroom comes out at (17.00, -18.00)\n",
                              "s: Beholder hits PlayerCharacter, health 96\n",
                              "s: Beholder's BeholderShot strikes PlayerCharacter at ",
                              "s: Beholder is defeated\n",
                              "s: storage cave-hard-1-bait takes in 1 Meat from the hero: it holds 1\n",
                              "s: Scavenger crawls from (3.00, -31.00) toward (6.00, -17.30)\n",
                              "s: Mushroom shoots GrenadeMushroom from ",
                              "s: the GrenadeMushroom lands at ",
                              "s: Scavenger reaches ",
                              "s: Mushroom shoots PoisonSplash from ",
                              "s: a pool of PoisonSplash spreads at ",
                              "s: Mushroom is defeated\n",
                              "s: the pool of PoisonSplash at ",
                              "s: the Cthulhu health bar over Cthulhu shows at 1\n",
                              "s: the music plays BossFight\n",
                              "s: Cthulhu winds up its attack: TentacleHiss sounds\n",
                              "s: a rock falls onto ",
                              "s: Cthulhu shoots GrenadeSetCthulhu from ",
                              "s: Cthulhu strikes: TentacleLash sounds\n",
                              "s: PlayerCharacter hits Cthulhu, health 74\n",
                              "s: Cthulhu hits PlayerCharacter, health ",
                              "s: 4 of the 4 tentacles around Cthulhu die with it\n",
                              "s: Cthulhu is defeated\n",
                              "s: the Cthulhu health bar over Cthulhu goes at 0\n",
                              "s: the boss chest is ready at (8.00, 0.00, -32.00)\n",
                              "s: the music plays CaveDrums\n",
                              "s: the boss chest opens: an arena chest's loot drops\n",
                              "s: the arena chest's loot is out: "}))
        << log;
    // The gaze strikes where the hero stands, the bomb bursts where it lands and the pool lies where it was
    // spat: each hurts him at the moment it is told.
    for (const char* mark : {"s: Beholder's BeholderShot strikes PlayerCharacter",
                             "s: the GrenadeMushroom lands", "s: a pool of PoisonSplash spreads"}) {
        const std::size_t at = log.find(mark);
        ASSERT_NE(at, std::string::npos) << mark << "\n" << log;
        const std::size_t hit = log.rfind("hits PlayerCharacter, health ", at);
        ASSERT_NE(hit, std::string::npos) << mark << "\n" << log;
        EXPECT_NEAR(TimeOf(log, at), TimeOf(log, hit), 0.02) << mark << "\n" << log;
    }
    // Each volley is five rocks, all falling onto the spot the hero stood on when it was thrown; he has left
    // it before the first bursts a second later, so no rock hurts him: the boss's next blow is its lash.
    const std::size_t volley = log.find("s: Cthulhu shoots GrenadeSetCthulhu from ");
    ASSERT_NE(volley, std::string::npos) << log;
    EXPECT_EQ(Count(log, "s: a rock falls onto "), 5 * Count(log, "s: Cthulhu shoots GrenadeSetCthulhu"))
        << log;
    const std::size_t lastRock = log.rfind("s: a rock falls onto ");
    const std::size_t nextBlow = log.find("s: Cthulhu hits PlayerCharacter", volley);
    ASSERT_NE(nextBlow, std::string::npos) << log;
    EXPECT_GT(TimeOf(log, nextBlow), TimeOf(log, lastRock) + 1.0 + 0.1) << log;
    EXPECT_LT(log.find("s: Cthulhu winds up its attack", lastRock), nextBlow) << "a lash, not a rock\n"
                                                                              << log;
    // The tentacles die in the frame the boss does.
    const std::size_t tentacles = log.find("s: 4 of the 4 tentacles around Cthulhu die with it");
    ASSERT_NE(tentacles, std::string::npos) << log;
    EXPECT_DOUBLE_EQ(TimeOf(log, tentacles), TimeOf(log, log.find("s: Cthulhu is defeated"))) << log;
    EXPECT_EQ(log.find("s: the arena chest's loot is out: nothing"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[exception]"), std::string::npos) << log;
}

// The cave's stone golem roars as it winds up each blow and slams as it lands it; the slam comes with a
// vibration of the phone, a medium pulse and two light ones 0.1 s apart, unless the golem falls first.
TEST(PlayRunTest, TheCaveGolemRoarsSlamsAndVibratesThePhoneWithEachBlow) {
    const std::string log = PlayTwice("cave-golem.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: Golem comes out at (12.00, 0.00)\n", "s: Golem winds up its attack: GolemRoar sounds\n",
              "s: Golem hits PlayerCharacter, health 91\n", "s: Golem strikes: GolemSlam sounds\n",
              "s: the phone vibrates with Golem's blow (15 ms)\n",
              "s: the phone vibrates with Golem's blow (10 ms)\n",
              "s: the phone vibrates with Golem's blow (10 ms)\n",
              "s: Golem winds up its attack: GolemRoar sounds\n", "s: Golem strikes: GolemSlam sounds\n",
              "s: Golem is defeated\n"}));
    const std::vector<std::size_t> roars = Lines(log, "s: Golem winds up its attack: GolemRoar sounds");
    const std::vector<std::size_t> slams = Lines(log, "s: Golem strikes: GolemSlam sounds");
    const std::vector<std::size_t> hits = Lines(log, "s: Golem hits PlayerCharacter, health ");
    ASSERT_GE(slams.size(), 2u) << log;
    ASSERT_EQ(roars.size(), slams.size()) << log;
    ASSERT_EQ(hits.size(), slams.size()) << log;
    for (std::size_t i = 0; i < slams.size(); ++i) {
        EXPECT_LT(roars[i], hits[i]) << log;
        EXPECT_NEAR(TimeOf(log, slams[i]) - TimeOf(log, hits[i]), 0, 0.02) << log;
    }
    // Every pulse follows a slam: 0, 0.1 and 0.2 s after it.
    const std::vector<std::size_t> pulses = Lines(log, "s: the phone vibrates with Golem's blow");
    ASSERT_GE(pulses.size(), 3 * (slams.size() - 1)) << log;
    for (const std::size_t pulse : pulses) {
        double since = 1e9;
        for (const std::size_t slam : slams)
            if (slam < pulse) since = TimeOf(log, pulse) - TimeOf(log, slam);
        EXPECT_TRUE(std::abs(since) < 0.02 || std::abs(since - 0.1) < 0.02 || std::abs(since - 0.2) < 0.02)
            << "a pulse " << since << " s after the last slam\n"
            << log;
    }
    // The hero's last blow ends the golem mid-vibration: nothing of it sounds or pulses after.
    const std::size_t defeated = log.find("s: Golem is defeated");
    ASSERT_NE(defeated, std::string::npos) << log;
    EXPECT_EQ(log.find("s: Golem winds up", defeated), std::string::npos) << log;
    EXPECT_EQ(log.find("s: the phone vibrates", defeated), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// In the cave's south-west a fat man sits on the way and asks a piece of meat. The hero breaks the barrel
// by the entrance for it and brings it: the one piece pays him in full, so he gets up at once (its flight
// lands after, uneaten), leaves with the ground shaking and is gone in a puff 4 s later; the next visit
// finds the way free.
TEST(PlayRunTest, TheCaveFatmanLeavesOnceFedAndTheNextVisitFindsHimGone) {
    const std::string log = PlayTwice("cave-fatman.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: the fat man blocks the way at (-4.00, -4.00): he asks 1 Meat\n",
                              "s: loot 1 Meat (enemy_resource_emitter)\n",
                              "s: site Cave_First_1_fatman takes 1 Meat, paid 1 of 1\n",
                              "s: the fat man is fed: he gets up and leaves, the ground shaking under him\n",
                              "s: the fat man is gone in a puff: the way is free\n"}));
    const std::size_t paid = log.find("s: site Cave_First_1_fatman takes 1 Meat");
    const std::size_t leaves = log.find("s: the fat man is fed");
    const std::size_t gone = log.find("s: the fat man is gone in a puff");
    ASSERT_NE(paid, std::string::npos) << log;
    ASSERT_NE(leaves, std::string::npos) << log;
    ASSERT_NE(gone, std::string::npos) << log;
    EXPECT_NEAR(TimeOf(log, leaves) - TimeOf(log, paid), 0.1, 0.02) << log;
    EXPECT_NEAR(TimeOf(log, gone) - TimeOf(log, leaves), 4.0, 0.02) << log;
    EXPECT_EQ(log.find("s: the fat man eats"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

    const std::string again = PlayTwiceAfter({"cave-fatman.json"}, "cave-fatman-again.json");
    ASSERT_FALSE(again.empty());
    EXPECT_TRUE(InOrder(again, {"Play: the game starts in the level 'Cave_First_1'\n",
                                "s: the fat man at (-4.00, -4.00) is gone: he was fed before\n"}));
    EXPECT_EQ(again.find("s: the fat man blocks the way"), std::string::npos) << again;
    EXPECT_EQ(again.find("[error]"), std::string::npos) << again;
}

// Along the grove's south edge three more demonstrators show their abilities at their dummies every 6 s:
// the frost trinity, a fan of three bolts whose middle one strikes the dummy ahead, its frost glow lasting
// half a second; the lightning strike, three strikes 0.2 s apart on whatever stands in its reach; and the
// poison strike, one chain bolt that strikes each of the two dummies within its reach in turn.
TEST(PlayRunTest, TheGroveDemonstratorsShowTheFanTheStrikesAndTheZoneAtTheirDummies) {
    const std::string log = PlayTwice("grove-demonstrators.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: an AI player takes its place at (-4.00, -21.00) to show FrostTrinity\n",
              "s: an AI player takes its place at (2.00, -21.50) to show LightingStrike\n",
              "s: an AI player takes its place at (8.00, -21.50) to show PoisonStrike\n",
              "s: FrostTrinity shoots 3 FrostTrinity from (-4.00, -21.00)\n",
              "s: FrostTrinity's FrostGlow glows\n", "s: an AI player casts LightingStrike\n",
              "s: LightingStrike hits StrikeDummy, health ",
              "s: PoisonStrike shoots PoisonStrike from (8.00, -21.50)\n",
              "s: PoisonStrike hits PoisonDummy, health ", "s: PoisonStrike hits PoisonDummy2, health ",
              "s: FrostTrinity hits FrostDummy, health ", "s: FrostTrinity's FrostGlow fades\n"}));
    const std::vector<std::size_t> fans = Lines(log, "s: FrostTrinity shoots 3 FrostTrinity");
    ASSERT_EQ(fans.size(), 3u) << log;
    for (std::size_t i = 1; i < fans.size(); ++i)
        EXPECT_NEAR(TimeOf(log, fans[i]) - TimeOf(log, fans[i - 1]), 6.0, 0.02);
    // Of each fan only the bolt straight ahead strikes the dummy; the glow lasts its lifetime less the
    // second it takes to fade.
    EXPECT_EQ(Lines(log, "s: FrostTrinity hits FrostDummy").size(), fans.size()) << log;
    const std::vector<std::size_t> glows = Lines(log, "s: FrostTrinity's FrostGlow glows");
    const std::vector<std::size_t> fades = Lines(log, "s: FrostTrinity's FrostGlow fades");
    ASSERT_EQ(glows.size(), fans.size()) << log;
    ASSERT_EQ(fades.size(), fans.size()) << log;
    for (std::size_t i = 0; i < fans.size(); ++i) {
        EXPECT_DOUBLE_EQ(TimeOf(log, glows[i]), TimeOf(log, fans[i])) << log;
        EXPECT_NEAR(TimeOf(log, fades[i]) - TimeOf(log, glows[i]), 0.5, 0.02) << log;
    }
    // Each lightning cast strikes three times, 0.2 s apart, the first in the cast's frame.
    const std::vector<std::size_t> casts = Lines(log, "s: an AI player casts LightingStrike");
    const std::vector<std::size_t> strikes = Lines(log, "s: LightingStrike hits StrikeDummy");
    ASSERT_EQ(casts.size(), 3u) << log;
    ASSERT_EQ(strikes.size(), 3 * casts.size()) << log;
    for (std::size_t i = 0; i < casts.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(TimeOf(log, strikes[3 * i + k]) - TimeOf(log, casts[i]), 0.2 * k, 0.02) << log;
    // One poison bolt a cast goes from the first dummy in its reach on to the second.
    const std::vector<std::size_t> bolts = Lines(log, "s: PoisonStrike shoots PoisonStrike");
    ASSERT_EQ(bolts.size(), 3u) << log;
    for (const std::size_t bolt : bolts)
        EXPECT_TRUE(InOrder(
            log, {"s: PoisonStrike hits PoisonDummy, health ", "s: PoisonStrike hits PoisonDummy2, health "},
            bolt));
    EXPECT_EQ(Lines(log, "s: PoisonStrike hits PoisonDummy,").size(), 3u) << log;
    EXPECT_EQ(Lines(log, "s: PoisonStrike hits PoisonDummy2,").size(), 3u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// After the spheres' plays the hero, who has worn the wooden sword since the first cave, walks to the raid
// hub's item screens: the ascension offers the sword (neither a legacy item nor of a rarity past ascending),
// its card framed in the Common border, and the descension, which never offers a worn item, offers nothing.
TEST(PlayRunTest, TheItemScreensOfferWhatTheirFiltersLetThrough) {
    const std::string log =
        PlayTwiceAfter({"first-cave.json", "first-cave-again.json", "first-gems-trader.json",
                        "first-spheres-store.json", "first-sphere-reborn.json"},
                       "item-screens.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: the item ascension opens\n",
                              "s: the item ascension offers wooden_sword_new (Common, level 1) in its "
                              "Sprites/Rarity/Common border\n",
                              "s: the item ascension closes\n", "s: the item descension opens\n",
                              "s: the item descension offers nothing\n", "s: the item descension closes\n"}));
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The grove's AI players walk the same ways: each one coming into play takes the next avoidance priority of
// its group (base 50), the five demonstrators and the first visitor 51 to 56 as they take their places,
// the next two visitors 57 and 58; one leaving does not renumber the others, so each visitor after it takes
// the group's size again, 58.
TEST(PlayRunTest, TheGroveVisitorsTakeTheNextAvoidancePriorityOfTheirGroupAsTheyComeIn) {
    const std::string log = PlayTwice("grove-visitors.json");
    ASSERT_FALSE(log.empty());
    const std::string line = "s: the Visitor at (";
    std::vector<int> given;
    for (const std::size_t at : Lines(log, line)) {
        const std::size_t value = log.find("gives way at avoidance priority ", at);
        ASSERT_NE(value, std::string::npos) << log;
        given.push_back(std::atoi(log.c_str() + value + 32));
    }
    ASSERT_GE(given.size(), 10u) << log;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(given[static_cast<std::size_t>(i)], 51 + i) << log;
    for (std::size_t i = 8; i < given.size(); ++i) EXPECT_EQ(given[i], 58) << "after a leave\n" << log;
    // Every visitor walking in is given its priority as it comes.
    for (const std::size_t in : Lines(log, "s: an AI player walks in at ")) {
        const std::size_t told = log.rfind(line, in);
        ASSERT_NE(told, std::string::npos) << log;
        EXPECT_DOUBLE_EQ(TimeOf(log, told), TimeOf(log, in)) << log;
    }
    EXPECT_GT(Lines(log, "s: an AI player leaves at ").size(), 0u) << log;
}

// The island's VIP apiary is the player's while the VIP subscription lasts: bought with the month, it
// stands built when the island loads again, and when the month has run out (forty days away) it is
// taken back and hidden.
TEST(PlayRunTest, TheVipApiaryStandsWhileTheSubscriptionLastsAndGoesWithIt) {
    const std::string log = PlayTwiceAfter({"vip-subscription.json"}, "vip-apiary-ends.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: Apiary stands built\n", "s: step 1 (away for 3456000 s at 4 s)\n",
                              "s: the VIP subscription ends\n", "s: Apiary is hidden\n"}));
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
