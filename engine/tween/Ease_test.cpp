/*
 * Checks the easing functions against closed-form values. A parameterised table pins the start,
 * middle and end of its curves, and separate tests look at the overshoot, arcs and swings of the
 * back, bounce, elastic and flash eases. The rest cover the library-wide default ease, the
 * enumeration's names and numbers, and easing through a curve.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationCurve.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"

namespace wf {
namespace {

// One row of the table: an ease and its expected value at t = 0.5 with the default parameters.
struct EaseCase {
    Ease ease;
    float atHalf;
};

// Every ease starts at 0 and ends at 1; the middle values are those of the closed forms.
class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndHasItsMiddleValue) {
    auto c = GetParam();
    EXPECT_NEAR(EaseEvaluate(c.ease, 0), 0, 1e-5) << EaseName(c.ease);
    EXPECT_NEAR(EaseEvaluate(c.ease, 1), 1, 1e-5) << EaseName(c.ease);
    EXPECT_NEAR(EaseEvaluate(c.ease, 0.5f), c.atHalf, 1e-4) << EaseName(c.ease);
}

// The sine and cosine of a quarter pi, for the sine curves at their middle; the next constant is
// the root of 1 - 0.5^2, for the circular ones.
const float kSqrtHalf = std::sqrt(0.5f);
const float kSqrtThreeQuarters = std::sqrt(0.75f);
// Back at the middle: 0.25 * ((s + 1) * 0.5 - s) with s = 1.70158.
const float kInBackHalf = 0.25f * (2.70158f * 0.5f - 1.70158f);
// Bounce at the middle: the second arc, 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75.
const float kOutBounceHalf = 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f;

// An Out value is 1 minus its In value, as the two curves mirror each other, and the in-out curves
// listed pass through 0.5. InExpo in the middle is 2^-5 = 0.03125. The lambda at the end names
// each case after its ease; gtest needs those names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Penner, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 1 - kSqrtHalf},
                      EaseCase{Ease::OutSine, kSqrtHalf}, EaseCase{Ease::InOutSine, 0.5f},
                      EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                      EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
                      EaseCase{Ease::InOutQuart, 0.5f}, EaseCase{Ease::InQuint, 0.03125f},
                      EaseCase{Ease::OutQuint, 0.96875f}, EaseCase{Ease::InOutQuint, 0.5f},
                      EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                      EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::InCirc, 1 - kSqrtThreeQuarters},
                      EaseCase{Ease::OutCirc, kSqrtThreeQuarters}, EaseCase{Ease::InOutCirc, 0.5f},
                      EaseCase{Ease::InBack, kInBackHalf}, EaseCase{Ease::OutBack, 1 - kInBackHalf},
                      EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InBounce, 1 - kOutBounceHalf},
                      EaseCase{Ease::OutBounce, kOutBounceHalf}, EaseCase{Ease::InOutBounce, 0.5f},
                      EaseCase{Ease::InOutElastic, 0.5f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(EaseName(info.param.ease)); });

// Highest value over 1001 evenly spaced samples. The overshoot goes in as the parameter the eases
// share, so for an elastic ease it is the amplitude.
float MaxOver(Ease ease, float overshoot = kDefaultBackOvershoot) {
    float best = -1e9f;
    for (int i = 0; i <= 1000; ++i) best = std::max(best, EaseEvaluate(ease, i / 1000.0f, overshoot));
    return best;
}

TEST(Ease, BackOvershootsByItsParameterAndWithoutOneIsCubic) {
    // The standard overshoot of 1.70158 peaks about 10 % beyond the end.
    EXPECT_NEAR(MaxOver(Ease::OutBack), 1.1f, 0.001f);
    EXPECT_GT(MaxOver(Ease::OutBack, 3.0f), MaxOver(Ease::OutBack));
    // With an overshoot of 0 the back formula reduces to (t - 1)^3 + 1, which is OutCubic.
    for (float t : {0.1f, 0.4f, 0.8f})
        EXPECT_NEAR(EaseEvaluate(Ease::OutBack, t, 0), EaseEvaluate(Ease::OutCubic, t), 1e-5);
    // InBack dips below 0 before it rises.
    EXPECT_LT(EaseEvaluate(Ease::InBack, 0.2f), 0);
}

TEST(Ease, BounceTouchesTheEndAtEachArcAndNeverGoesBeyond) {
    for (float t : {1 / 2.75f, 1.0f}) EXPECT_NEAR(EaseEvaluate(Ease::OutBounce, t), 1.0f, 1e-4) << t;
    EXPECT_LE(MaxOver(Ease::OutBounce), 1.0f + 1e-5f);
    // Between the arcs it falls back: at the middle of the second arc it is at 0.75.
    EXPECT_NEAR(EaseEvaluate(Ease::OutBounce, 1.5f / 2.75f), 0.75f, 1e-5);
}

TEST(Ease, ElasticOscillatesAroundTheEndAndTheAmplitudeWidensIt) {
    EXPECT_NEAR(EaseEvaluate(Ease::OutElastic, 0), 0, 1e-6);
    EXPECT_NEAR(EaseEvaluate(Ease::OutElastic, 1), 1, 1e-6);
    EXPECT_NEAR(EaseEvaluate(Ease::InElastic, 0), 0, 1e-6);
    EXPECT_NEAR(EaseEvaluate(Ease::InElastic, 1), 1, 1e-6);
    // Amplitude 1 is the lowest that takes effect, as smaller ones are raised to it.
    float peak = MaxOver(Ease::OutElastic, 1.0f);
    EXPECT_GT(peak, 1.2f);
    EXPECT_GT(MaxOver(Ease::OutElastic, 2.0f), peak);
    // In is Out mirrored.
    EXPECT_NEAR(EaseEvaluate(Ease::InElastic, 0.3f, 1, 0.3f),
                1 - EaseEvaluate(Ease::OutElastic, 0.7f, 1, 0.3f), 1e-5);
}

TEST(Ease, FlashesSwingBackAndForthAndEndAtTheEnd) {
    // Three flashes: up, down, up.
    EXPECT_NEAR(EaseEvaluate(Ease::Flash, 1 / 3.0f, 3), 1, 1e-4);
    // The phase lands on about 2. Whether rounding makes that step 2 at fraction 0 or step 1 near
    // fraction 1, the result is close to 0.
    EXPECT_NEAR(EaseEvaluate(Ease::Flash, 2 / 3.0f, 3), 0, 1e-4);
    // No count is given, so the default 1.70158 rounds to 2 and becomes 3 swings.
    for (Ease e : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
        EXPECT_NEAR(EaseEvaluate(e, 1), 1, 1e-6);
        EXPECT_NEAR(EaseEvaluate(e, 0), 0, 1e-6);
    }
}

// The default ease is library-wide state, so its test runs on a freshly reset engine.
class EaseDefaults : public testing::EngineTest {};

TEST_F(EaseDefaults, UnsetFollowsTheLibraryDefaultAndZeroJumps) {
    EXPECT_EQ(Tweening::DefaultEase(), Ease::OutQuad);
    // OutQuad in the middle: -0.5 * (0.5 - 2) = 0.75.
    EXPECT_NEAR(EaseEvaluate(Ease::Unset, 0.5f), 0.75f, 1e-6);
    Tweening::SetDefaultEase(Ease::Linear);
    EXPECT_NEAR(EaseEvaluate(Ease::Unset, 0.5f), 0.5f, 1e-6);
    Tweening::Reset();
    EXPECT_EQ(Tweening::DefaultEase(), Ease::OutQuad);
    EXPECT_EQ(EaseEvaluate(Ease::INTERNAL_Zero, 0.0f), 1.0f);
}

TEST(Ease, NamesFollowTheEnumeration) {
    EXPECT_STREQ(EaseName(Ease::Unset), "Unset");
    EXPECT_STREQ(EaseName(Ease::InOutBounce), "InOutBounce");
    EXPECT_STREQ(EaseName(Ease::INTERNAL_Custom), "INTERNAL_Custom");
    // Stored data relies on these numbers; an ease inserted anywhere before the last one breaks a
    // check here.
    EXPECT_EQ(static_cast<int>(Ease::OutQuad), 6);
    EXPECT_EQ(static_cast<int>(Ease::INTERNAL_Custom), 37);
    EXPECT_STREQ(EaseName(static_cast<Ease>(99)), "");
}

TEST(Ease, ACurveIsEvaluatedAsTheProgress) {
    AnimationCurve curve({Keyframe(0, 0, 0, 0), Keyframe(0.5f, 1, 0, 0), Keyframe(1, 1)});
    // The second key reaches 1 at time 0.5, so the progress is complete halfway, where linear
    // easing would give 0.5.
    EXPECT_NEAR(EaseEvaluate(curve, 0.5f), 1, 1e-6);
    EXPECT_NEAR(EaseEvaluate(curve, 0.25f), 0.5f, 1e-6);
}

}  // namespace
}  // namespace wf
