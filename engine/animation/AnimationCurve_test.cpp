#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/serialization/Serialization.h"

namespace wf {
namespace {

TEST(AnimationCurve, LinearAndEaseInOutBetweenTheirEndsAndClampedOutside) {
    auto line = AnimationCurve::Linear(1, 10, 3, 20);
    EXPECT_NEAR(line.Evaluate(2), 15, 1e-5);
    EXPECT_NEAR(line.Evaluate(1.5f), 12.5f, 1e-5);
    EXPECT_EQ(line.Evaluate(0), 10);
    EXPECT_EQ(line.Evaluate(9), 20);

    auto smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6);
    // Flat ends: the smooth step 3t^2 - 2t^3.
    EXPECT_NEAR(smooth.Evaluate(0.1f), 0.028f, 1e-5);
    EXPECT_NEAR(smooth.Evaluate(0.9f), 0.972f, 1e-5);
}

TEST(AnimationCurve, HermiteSegmentsFollowTheSlopes) {
    // Slope 2 leaving the first key, flat arriving at the second: h = (s^3 - 2s^2 + s) * 2 + (3s^2 - 2s^3).
    AnimationCurve curve({Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0)});
    float s = 0.25f;
    float expected = (s * s * s - 2 * s * s + s) * 2 + (3 * s * s - 2 * s * s * s);
    EXPECT_NEAR(curve.Evaluate(s), expected, 1e-6);
    // A segment twice as long scales the slopes with it.
    AnimationCurve wide({Keyframe(0, 0, 0, 1), Keyframe(2, 1, 0, 0)});
    EXPECT_NEAR(wide.Evaluate(0.5f), expected, 1e-6);
    // An infinite slope holds the value (a step).
    float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({Keyframe(0, 3, 0, inf), Keyframe(1, 7, inf, 0)});
    EXPECT_EQ(step.Evaluate(0.99f), 3);
    EXPECT_EQ(step.Evaluate(1), 7);
}

TEST(AnimationCurve, EmptySingleAndUnsortedKeys) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_EQ(AnimationCurve({Keyframe(2, 4)}).Evaluate(-1), 4);
    AnimationCurve unsorted({Keyframe(1, 10), Keyframe(0, 0)});
    EXPECT_EQ(unsorted.Keys().front().time, 0);
    EXPECT_EQ(unsorted.AddKey(0.5f, 5), 1);
    EXPECT_EQ(unsorted.AddKey(0.5f, 6), -1);
    unsorted.RemoveKey(1);
    EXPECT_EQ(unsorted.Length(), 2u);
}

TEST(AnimationCurve, ReadsDesignerDocumentsAndWritesThemBack) {
    AnimationCurve curve;
    // Keys out of order, as a hand-edited document may have them.
    ser::FromJsonText(R"({"m_Curve":[{"time":1,"value":1,"inSlope":0,"outSlope":0},
                                      {"time":0,"value":0,"inSlope":0,"outSlope":0}]})",
                      curve);
    ASSERT_EQ(curve.Length(), 2u);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(curve.Evaluate(0.1f), 0.028f, 1e-5);

    auto line = AnimationCurve::Linear(0, 0, 2, 4);
    auto json = ser::ToJson(line);
    ASSERT_TRUE(json.contains("m_Curve"));
    EXPECT_EQ(json["m_Curve"][1]["time"], 2);
    EXPECT_EQ(json["m_Curve"][1]["inSlope"], 2);
    AnimationCurve back;
    ser::FromJson(json, back);
    EXPECT_EQ(back, line);
}

}  // namespace
}  // namespace wf
