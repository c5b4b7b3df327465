/*
 * Checks the random helpers in two ways. Large samples are counted and compared with the expected
 * shares, with tolerances far wider than normal scatter, while exact tests save the engine's
 * random state, draw by hand, restore the state and expect the helper to repeat those values. The
 * fixture reseeds the shared source before each test, so results do not depend on which tests ran
 * earlier.
 */
#include "app/lark/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Random.h"

namespace wf::lark {
namespace {

constexpr int kDraws = 20000;

class LarkRandom : public ::testing::Test {
protected:
    void SetUp() override { wf::Random::InitState(20240611); }
};

TEST_F(LarkRandom, CoinAndDice) {
    int heads = 0;
    // Seven slots, as ThrowDice(6) can return 6 as well as 0 to 5.
    std::array<int, 7> faces{};
    for (int i = 0; i < kDraws; ++i) {
        heads += Random::FlipCoin() ? 1 : 0;
        int face = Random::ThrowDice();
        ASSERT_GE(face, 0);
        ASSERT_LE(face, 6);
        ++faces[std::size_t(face)];
        float unit = Random::Range01();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    // About 10000 heads are expected, with a standard deviation near 71, so a margin of 1000
    // leaves ample room.
    EXPECT_NEAR(heads, kDraws / 2, kDraws / 20);
    for (int face = 0; face < 6; ++face)
        EXPECT_NEAR(faces[std::size_t(face)], kDraws / 6, kDraws / 30) << face;
    // 6 comes out only for a draw of exactly 1: practically never.
    EXPECT_LT(faces[6], 5);
    for (int i = 0; i < 100; ++i) {
        int face = Random::ThrowDice(2);
        EXPECT_TRUE(face == 0 || face == 1 || face == 2);
    }
}

TEST_F(LarkRandom, SelectFromIsWeighted) {
    // The weights total 4, so index 0 should take a quarter of the picks and index 2 three
    // quarters.
    const std::vector<float> odds = {1, 0, 3};
    std::array<int, 3> picks{};
    for (int i = 0; i < kDraws; ++i) ++picks[std::size_t(Random::SelectFrom(odds))];
    // Every draw the zero weight could take goes to the index before it.
    EXPECT_EQ(picks[1], 0);
    EXPECT_NEAR(picks[0], kDraws / 4, kDraws / 40);
    EXPECT_NEAR(picks[2], kDraws * 3 / 4, kDraws / 40);

    EXPECT_EQ(Random::SelectFrom(std::vector<float>{}), -1);
    // With one weight the loop in SelectFrom never runs and the last index is returned.
    EXPECT_EQ(Random::SelectFrom(std::vector<float>{5}), 0);
    // All weights zero: the draw is 0, which the first running sum already reaches.
    EXPECT_EQ(Random::SelectFrom(std::vector<float>{0, 0, 0}), 0);
    // A trailing zero weight is never reached either (the draw never exceeds the total).
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Random::SelectFrom(std::vector<float>{2, 0}), 0);
}

TEST_F(LarkRandom, TrySelectFromRunsIndependentTrialsInOrder) {
    EXPECT_EQ(Random::TrySelectFrom(std::vector<float>{0, 0}), -1);
    EXPECT_EQ(Random::TrySelectFrom(std::vector<float>{}), -1);
    std::array<int, 3> picks{};
    // Misses are counted apart because -1 cannot index picks.
    int none = 0;
    for (int i = 0; i < kDraws; ++i) {
        // 1 is certain unless the draw is exactly 1.
        EXPECT_NE(Random::TrySelectFrom(std::vector<float>{0, 1.0001f}), -1);
        int pick = Random::TrySelectFrom(std::vector<float>{0.5f, 0.5f, 0.5f});
        if (pick < 0)
            ++none;
        else
            ++picks[std::size_t(pick)];
    }
    // Earlier entries are favoured: 1/2, 1/4, 1/8, and 1/8 for none.
    EXPECT_NEAR(picks[0], kDraws / 2, kDraws / 40);
    EXPECT_NEAR(picks[1], kDraws / 4, kDraws / 40);
    EXPECT_NEAR(picks[2], kDraws / 8, kDraws / 40);
    EXPECT_NEAR(none, kDraws / 8, kDraws / 40);
}

TEST_F(LarkRandom, VectorsDrawXFirst) {
    // The state is saved before any draw, so each SetState(start) below replays the same x, y and
    // z.
    const wf::Random::State start = wf::Random::GetState();
    const float x = wf::Random::Range(-2.0f, 2.0f), y = wf::Random::Range(-2.0f, 2.0f),
                z = wf::Random::Range(-2.0f, 2.0f);
    wf::Random::SetState(start);
    const wf::Vector3 v = Random::Vector3(-2, 2);
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);

    wf::Random::SetState(start);
    // The flag must use x for all axes and leave y as the next draw.
    const wf::Vector3 same = Random::Vector3(-2, 2, true);
    EXPECT_EQ(same.x, x);
    EXPECT_EQ(same.y, x);
    EXPECT_EQ(same.z, x);
    // Only one draw was taken.
    EXPECT_EQ(wf::Random::Range(-2.0f, 2.0f), y);

    wf::Random::SetState(start);
    const wf::Vector2 flat = Random::Vector2(-2, 2, true);
    EXPECT_EQ(flat.x, x);
    EXPECT_EQ(flat.y, x);

    for (int i = 0; i < 500; ++i) {
        // The axis ranges do not overlap, so a component drawn from the wrong axis falls outside
        // its bounds.
        wf::Vector3 boxed = Random::Vector3(wf::Vector3(0, 10, -5), wf::Vector3(1, 11, -4));
        EXPECT_TRUE(boxed.x >= 0 && boxed.x <= 1 && boxed.y >= 10 && boxed.y <= 11 && boxed.z >= -5 &&
                    boxed.z <= -4);
        wf::Vector2 rect = Random::Vector2(wf::Vector2(3, -1), wf::Vector2(4, 1));
        EXPECT_TRUE(rect.x >= 3 && rect.x <= 4 && rect.y >= -1 && rect.y <= 1);
    }
}

TEST_F(LarkRandom, Colours) {
    int sum = 0;
    for (int i = 0; i < 1000; ++i) {
        wf::Color c = Random::Color();
        EXPECT_EQ(c.a, 1.0f);
        EXPECT_TRUE(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1);
        wf::Color32 b = Random::Color32();
        EXPECT_EQ(b.a, 255);
        sum += b.r + b.g + b.b;
    }
    // 1000 colours give 3000 channel values; the mean of 0 to 255 is 127.5.
    EXPECT_NEAR(sum / 3000.0, 127.5, 8.0);
}

}  // namespace
}  // namespace wf::lark
