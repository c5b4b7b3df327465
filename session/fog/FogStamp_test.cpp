#include "session/fog/FogStamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace wf::session {
namespace {

// The blot stamped pixel by pixel over the whole of its box, as plainly as it is described.
FogStampResult PlainStamp(GrayImage& mask, const FogStamp& stamp) {
    FogStampResult result;
    const int y0 = std::max(0, int(stamp.cz - stamp.rz) - 2),
              y1 = std::min(mask.Height(), int(stamp.cz + stamp.rz) + 3);
    const int x0 = std::max(0, int(stamp.cx - stamp.rx) - 2),
              x1 = std::min(mask.Width(), int(stamp.cx + stamp.rx) + 3);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const float dz = (float(py) + 0.5f - stamp.cz) * (1.0f / stamp.rz);
            const float dx = (float(px) + 0.5f - stamp.cx) * (1.0f / stamp.rx);
            const float r2 = dx * dx + dz * dz;
            if (!(r2 < 1.0f)) continue;
            const std::uint8_t value =
                r2 <= 0.25f ? std::uint8_t(0) : std::uint8_t((std::sqrt(r2) - 0.5f) * 510.0f + 0.5f);
            const std::uint8_t pixel = mask.At(px, py);
            if (value >= pixel) continue;
            if (pixel >= 128 && value < 128) ++result.newlyClear;
            mask.Set(px, py, value);
            result.changed = true;
        }
    return result;
}

// Stamps the path into two masks, one with each stamp told of those before and one stamped plainly, and
// expects the same pixels, the same word of change and the same count of cleared pixels at each step.
void ExpectSameAsPlainBlots(const std::vector<FogStamp>& path, int size, std::uint8_t fill) {
    GrayImage stamped(size, size, fill), plain(size, size, fill);
    std::size_t cleared = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const FogStampResult a = StampFog(stamped, path[i], std::span(path).first(i));
        const FogStampResult b = PlainStamp(plain, path[i]);
        ASSERT_EQ(a.changed, b.changed) << "stamp " << i;
        ASSERT_EQ(a.newlyClear, b.newlyClear) << "stamp " << i;
        ASSERT_EQ(stamped.Pixels(), plain.Pixels()) << "stamp " << i;
        cleared += b.newlyClear;
    }
    std::size_t clear = 0;
    for (std::uint8_t pixel : plain.Pixels()) clear += pixel < 128 ? 1u : 0u;
    EXPECT_EQ(cleared, clear);
}

TEST(FogStampTest, StampsToldOfThoseBeforeLeaveTheMaskAsPlainBlotsDo) {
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
        ExpectSameAsPlainBlots(path, 200, walk.fill);
    }
}

// Walking back along the trail, the blots land between the ones before: each earlier centre on either side
// bounds what is looked at, from both ends.
TEST(FogStampTest, AWalkBackAlongTheTrailLeavesTheMaskAsPlainBlotsDo) {
    struct Walk {
        const char* name;
        std::vector<FogStamp> path;
    };
    std::vector<Walk> walks(3);
    walks[0].name = "east, then back west between the stamps";
    for (int i = 0; i < 30; ++i) walks[0].path.push_back({40.0f + 3.2f * float(i), 100.0f, 30.0f, 70.0f});
    for (int i = 0; i < 30; ++i)
        walks[0].path.push_back({131.2f - 3.2f * float(i) + 1.3f, 100.0f, 30.0f, 70.0f});
    walks[1].name = "round a square and round again, a little inside";
    for (int lap = 0; lap < 2; ++lap)
        for (int i = 0; i < 40; ++i) {
            const float t = float(i % 10) * 8.0f, inside = float(lap) * 2.5f;
            const float x = i < 10 ? 60 + t : i < 20 ? 140 - inside : i < 30 ? 140 - t : 60 + inside;
            const float z = i < 10 ? 60 + inside : i < 20 ? 60 + t : i < 30 ? 140 - inside : 140 - t;
            walks[1].path.push_back({x, z, 25.0f, 35.0f});
        }
    walks[2].name = "the same blot again and again";
    for (int i = 0; i < 4; ++i) walks[2].path.push_back({100.0f, 90.0f, 20.0f, 20.0f});
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        ExpectSameAsPlainBlots(walk.path, 200, 255);
    }
}

// The work of a stamp is the pixels it looks at: a walk's front half, a thin slice on the way back.
TEST(FogStampTest, AStampLooksOnlyWhereItCanClearSomething) {
    GrayImage mask(400, 400, 255);
    std::vector<FogStamp> path;
    std::size_t whole = 0, walking = 0, back = 0;
    for (int i = 0; i < 20; ++i) {
        path.push_back({100.0f + 10.0f * float(i), 200.0f, 60.0f, 150.0f});
        const FogStampResult result = StampFog(mask, path.back(), std::span(path).first(path.size() - 1));
        (i == 0 ? whole : walking) += result.lookedAt;
    }
    for (int i = 0; i < 19; ++i) {
        path.push_back({285.0f - 10.0f * float(i), 200.0f, 60.0f, 150.0f});
        const FogStampResult result = StampFog(mask, path.back(), std::span(path).first(path.size() - 1));
        back += result.lookedAt;
    }
    EXPECT_LT(walking / 19, whole * 6 / 10) << "a walk looks at the blot's front half";
    EXPECT_LT(back / 19, whole / 8) << "on the way back only between the earlier centres";
    const FogStamp again = path[3];
    const FogStampResult repeat = StampFog(mask, again, path);
    EXPECT_FALSE(repeat.changed);
    EXPECT_EQ(repeat.lookedAt, 0u);
}

TEST(FogStampTest, AStampOfOtherRadiiThanTheOneBeforeIsStampedWhole) {
    // The second blot is wider: the part behind its centre holds pixels the first never reached.
    ExpectSameAsPlainBlots({{100, 100, 20, 20}, {102, 100, 45, 45}, {104, 101, 45, 45}, {103, 99, 10, 30}},
                           200, 255);
}

TEST(FogStampTest, AWalkClearsOnlyWhatItsBlotsReach) {
    GrayImage mask(64, 64, 255);
    const FogStamp first{32, 32, 8, 8};
    EXPECT_TRUE(StampFog(mask, first).changed);
    EXPECT_EQ(mask.At(32, 32), 0);
    EXPECT_EQ(mask.At(32, 44), 255) << "outside the blot";
    EXPECT_FALSE(StampFog(mask, first, std::span(&first, 1)).changed) << "the same blot again clears nothing";
    EXPECT_FALSE(StampFog(mask, {32, 32, 0, 8}).changed) << "a blot of no width";
}

}  // namespace
}  // namespace wf::session
