// The backpack the portal grove offers for a rewarded video: the play runs twice on fresh data and must
// repeat exactly; the lines that show the offer are checked in order.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// The grove's backpack stand shows the ads rotation's backpack from the start. Walking onto it opens its
// popup (closed once with nothing taken, which leaves the offer up); a watched video gives the backpack,
// worn at once as it is new (the hero's back swaps its leather model for the new one), and the bag its
// first five extra places; the stand is gone through its two-minute cooldown and then offers the same
// backpack again, whose second take adds five more places and leaves the worn backpack as it is.
TEST(PlayRunTest, TheGrovesBackpackIsTakenForAVideoAndOfferedAgainAfterItsCooldown) {
    const std::string log = PlayTwice("grove-backpack-offer.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the hero's back shows backpack_leather\n",
         "Play 0.267 s: the backpack offer BackpackOffer shows backpack_fisher\n",
         "s: HUD: the bag button reads 0 / 20\n",
         "s: backpack popup opens: backpack_fisher, 5 more bag places, for a video or a ticket\n",
         "s: step 11 (tap \"BackpackCloseButton\" at 15.95 s)\n", "s: backpack popup closes: nothing taken\n",
         "s: backpack popup opens: backpack_fisher, 5 more bag places, for a video or a ticket\n",
         "s: step 16 (tap \"BackpackAdVideoButton\" at 20.95 s)\n", "s: backpack popup closes: taken\n",
         "s: HUD: the bag button reads 0 / 25\n", "s: the hero's back shows backpack_fisher\n",
         "s: the hero's worn backpack is now backpack_fisher\n",
         "s: the backpack offer BackpackOffer is gone\n",
         "Play 146.200 s: the backpack offer BackpackOffer shows backpack_fisher\n",
         "s: backpack popup opens: backpack_fisher, 5 more bag places, for a video or a ticket\n",
         "s: backpack popup closes: taken\n", "s: HUD: the bag button reads 0 / 30\n",
         "s: the backpack offer BackpackOffer is gone\n", "Play: the bag holds nothing of 30 places\n"}))
        << log;
    // Closing the popup takes nothing: the stand stays up until the video is watched.
    const std::size_t closed = log.find("s: backpack popup closes: nothing taken");
    const std::size_t taken = log.find("s: backpack popup closes: taken");
    ASSERT_NE(closed, std::string::npos);
    EXPECT_EQ(log.substr(closed, taken - closed).find("BackpackOffer is gone"), std::string::npos) << log;
    // The backpack owned since the first take is not worn again.
    const std::size_t again = log.find("s: backpack popup closes: taken", taken + 1);
    ASSERT_NE(again, std::string::npos);
    EXPECT_EQ(log.find("worn backpack is now", again), std::string::npos) << log;
    EXPECT_EQ(log.find("the hero's back shows", again), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
