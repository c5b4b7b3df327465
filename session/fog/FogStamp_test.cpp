#include "session/fog/FogStamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace wf::session {
namespace {

// Stamps the path into two masks, one told each time of the stamp before and one stamping the whole blot,
// and expects the same pixels, the same word of change and the same count of cleared pixels at each step.
void ExpectSameAsWholeBlots(const std::vector<FogStamp>& path, int size, std::uint8_t fill) {
    GrayImage halved(size, size, fill), whole(size, size, fill);
    const FogStamp* last = nullptr;
    std::size_t cleared = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const FogStampResult a = StampFog(halved, path[i], last);
        const FogStampResult b = StampFog(whole, path[i]);
        ASSERT_EQ(a.changed, b.changed) << "stamp " << i;
        ASSERT_EQ(a.newlyClear, b.newlyClear) << "stamp " << i;
        ASSERT_EQ(halved.Pixels(), whole.Pixels()) << "stamp " << i;
        cleared += b.newlyClear;
        last = &path[i];
    }
    std::size_t clear = 0;
    for (std::uint8_t pixel : whole.Pixels()) clear += pixel < 128 ? 1u : 0u;
    EXPECT_EQ(cleared, clear);
}

TEST(FogStampTest, StampsToldOfTheOneBeforeLeaveTheMaskAsWholeBlotsDo) {
    struct Walk {
        const char* name;
        float rx, rz;
        float stepX, stepZ;  // per stamp; zero for a random walk
        std::uint8_t fill;
    };
    const Walk walks[] = {
        {"east in small steps", 40.0f, 55.0f, 2.5f, 0.0f, 255},
        {"north-west diagonal", 30.0f, 30.0f, -3.0f, -1.7f, 255},
        {"straight down z (no x move)", 25.0f, 40.0f, 0.0f, 1.0f, 255},
        {"standing still", 20.0f, 20.0f, 0.0f, 0.0f, 255},
        {"random, half-cleared mask", 35.0f, 48.0f, 0.0f, 0.0f, 140},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> step(-6.0f, 6.0f);
        std::vector<FogStamp> path;
        // From near one edge, so that some blots reach past the mask.
        FogStamp at{20.0f, 30.0f, walk.rx, walk.rz};
        const bool randomWalk = walk.stepX == 0 && walk.stepZ == 0 && walk.fill != 255;
        for (int i = 0; i < 60; ++i) {
            path.push_back(at);
            at.cx += randomWalk ? step(random) : walk.stepX;
            at.cz += randomWalk ? step(random) : walk.stepZ;
        }
        ExpectSameAsWholeBlots(path, 200, walk.fill);
    }
}

TEST(FogStampTest, AStampOfOtherRadiiThanTheOneBeforeIsStampedWhole) {
    // The second blot is wider: the part behind its centre holds pixels the first never reached.
    ExpectSameAsWholeBlots({{100, 100, 20, 20}, {102, 100, 45, 45}, {104, 101, 45, 45}, {103, 99, 10, 30}},
                           200, 255);
}

TEST(FogStampTest, AWalkClearsOnlyWhatItsBlotsReach) {
    GrayImage mask(64, 64, 255);
    const FogStamp first{32, 32, 8, 8};
    EXPECT_TRUE(StampFog(mask, first).changed);
    EXPECT_EQ(mask.At(32, 32), 0);
    EXPECT_EQ(mask.At(32, 44), 255) << "outside the blot";
    EXPECT_FALSE(StampFog(mask, first, &first).changed) << "the same blot again clears nothing";
    EXPECT_FALSE(StampFog(mask, {32, 32, 0, 8}).changed) << "a blot of no width";
}

}  // namespace
}  // namespace wf::session
