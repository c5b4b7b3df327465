/*
 * Checks the growing shake in two layers: first the computed path, by its point count, lengths and
 * durations, then the tween that plays it on a transform. Directions are random, so the checks
 * rest on properties that hold for any angle, such as a point's magnitude or the return to rest.
 */
#include "ui/animation/TweenShake.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"

namespace wf::ui {
namespace {

using namespace TweenShake;

class TweenShakeTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
        // A fixed seed makes the random angles, and with them any failure, the same on each run.
        Random::InitState(7);
    }
    void TearDown() override {
        Tweening::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(TweenShakeTest, ShortShakeHasTwoStepsOfGrowingLength) {
    // 10 × 0.1 gives 1, raised to the minimum of 2 points. The raw lengths 0.05 and 0.1 add up to
    // 0.15 and are scaled by 2/3, which gives 0.1 / 3 and 0.2 / 3. The first magnitude is 3 / 2.
    ShakePath path = BuildUpShakePath(0.1f, {3, 3, 3}, 10, 90, true, false);
    ASSERT_EQ(path.points.size(), 2u);
    ASSERT_EQ(path.durations.size(), 2u);
    EXPECT_NEAR(path.durations[0], 0.1f / 3, 1e-5f);
    EXPECT_NEAR(path.durations[1], 0.2f / 3, 1e-5f);
    EXPECT_NEAR(path.points[0].Magnitude(), 1.5f, 1e-4f);  // M / n
    EXPECT_FLOAT_EQ(path.points[0].z, 0);                  // z ignored
    EXPECT_EQ(path.points[1], Vector3::zero);              // back to rest
}

TEST_F(TweenShakeTest, ShakeBuildsUpTowardsItsStrength) {
    struct Case {
        const char* name;
        Vector3 strength;
        bool ignoreZAxis;
        bool vectorBased;
        // The M the path should grow towards: the x strength for the uniform cases, and the
        // vector's length, √(0 + 9 + 16) = 5, for the vector-based one.
        float magnitude;
    };
    const Case cases[] = {
        {"uniform, flat", {2, 2, 2}, true, false, 2},
        {"uniform, turned about up", {2, 2, 2}, false, false, 2},
        {"vector based", {0, 3, 4}, false, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShakePath path = BuildUpShakePath(1.0f, c.strength, 10, 90, c.ignoreZAxis, c.vectorBased);
        ASSERT_EQ(path.points.size(), 10u);
        const float total = std::accumulate(path.durations.begin(), path.durations.end(), 0.0f);
        EXPECT_NEAR(total, 1.0f, 1e-5f);
        for (std::size_t i = 1; i < path.durations.size(); ++i)
            EXPECT_GT(path.durations[i], path.durations[i - 1]);
        // The last point is left out because it is the return to rest and does not follow the
        // growth.
        for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
            const float expected = c.magnitude / 10 * float(i + 1);
            if (c.vectorBased)  // clamped per axis, so at most the step's magnitude
                EXPECT_LE(path.points[i].Magnitude(), expected + 1e-4f);
            else
                EXPECT_NEAR(path.points[i].Magnitude(), expected, 1e-4f);
        }
        EXPECT_EQ(path.points.back(), Vector3::zero);
    }
    // A vector-based shake never leaves an axis without strength.
    ShakePath flat = BuildUpShakePath(1.0f, {0, 3, 4}, 10, 90, false, true);
    // Clamping to an x strength of 0 clears x before the vector is normalised, and scaling a zero
    // keeps it zero.
    for (const Vector3& p : flat.points) EXPECT_NEAR(p.x, 0, 1e-5f);
}

TEST_F(TweenShakeTest, PositionShakeMovesAroundTheStartAndComesBackToRest) {
    GameObject* object = GameObject::Create("Shaken");
    Transform* t = &object->GetTransform();
    t->SetLocalPosition({5, 5, 5});
    Tween shake = DOBuildUpShakePosition(*t, 0.5f, 2);
    ASSERT_TRUE(shake);
    EXPECT_EQ(shake.Target(), TweenId::Normalise(t));
    EXPECT_NEAR(shake.Duration(), 0.5f, 1e-4f);

    float farthest = 0;
    // Forty ticks of 0.0125 s are exactly the 0.5 s of the shake, so the position after the loop
    // is its end value. The path has 10 × 0.5 = 5 points with steps of 2 / 5 = 0.4, and its widest
    // point lies 4 × 0.4 = 1.6 from the start, within the limit of 2.
    for (int i = 0; i < 40; ++i) {
        Engine::Tick(0.0125f);
        farthest = std::max(farthest, Vector3::Distance(t->LocalPosition(), {5, 5, 5}));
    }
    EXPECT_GT(farthest, 0.5f);
    EXPECT_LE(farthest, 2.0f + 1e-3f);
    EXPECT_EQ(t->LocalPosition(), Vector3(5, 5, 5));
}

TEST_F(TweenShakeTest, PositionShakeOfNoDurationWarnsAndMakesNoTween) {
    GameObject* object = GameObject::Create("Shaken");
    // The capture has to exist before the call, since the warning is logged while the shake is
    // being requested.
    LogCapture log;
    Tween shake = DOBuildUpShakePosition(object->GetTransform(), 0);
    EXPECT_FALSE(shake);
    EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
    EXPECT_TRUE(
        log.Contains("DOShakePosition: duration can't be 0, returning NULL without creating a tween"));
}

// Pure arithmetic, so it runs without the engine fixture. The 225 degree case has both parts
// negative, which an error in the sign or in the conversion to radians would change.
TEST(TweenShakeVector, FromAngle) {
    EXPECT_EQ(Vector3FromAngle(0, 2), Vector3(2, 0, 0));
    EXPECT_EQ(Vector3FromAngle(90, 2), Vector3(0, 2, 0));
    EXPECT_EQ(Vector3FromAngle(225, 1), Vector3(-0.70710678f, -0.70710678f, 0));
}

}  // namespace
}  // namespace wf::ui
