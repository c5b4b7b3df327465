/*
 * Checks the ease conversions by table and by round trip, then the curve formulas by number. The
 * loops over all curves cast the indexes from 0 to kCount - 1, so they rely on the curve
 * enumerators being contiguous from 0.
 */
#include "ui/animation/EaseConverters.h"

#include <gtest/gtest.h>

#include "ui/animation/EasingFunction.h"

namespace wf::ui {
namespace {

using Curve = EasingFunction::Ease;

TEST(EaseConverters, NamedCasesMapBothWays) {
    struct ToTween {
        Curve curve;
        Ease ease;
    };
    // Curve(32) and Curve(-1) match no case and so exercise the return after the switch, which
    // Spring reaches too.
    for (const ToTween& c :
         {ToTween{Curve::EaseInQuad, Ease::InQuad}, ToTween{Curve::Linear, Ease::Linear},
          ToTween{Curve::EaseOutBounce, Ease::OutBounce},
          ToTween{Curve::EaseInOutElastic, Ease::InOutElastic}, ToTween{Curve::Spring, Ease::Unset},
          ToTween{Curve(32), Ease::Unset}, ToTween{Curve(-1), Ease::Unset}}) {
        // Every row fails on the same source line; the trace adds the enumerator's number to tell
        // them apart.
        SCOPED_TRACE(int(c.curve));
        EXPECT_EQ(EaseConverters::ToTweenEasing(c.curve), c.ease);
    }
    struct ToCurve {
        Ease ease;
        Curve curve;
    };
    // Flash, Unset, Linear and the two INTERNAL_ rows all go through the default branch.
    for (const ToCurve& c :
         {ToCurve{Ease::OutFlash, Curve::EaseOutSine}, ToCurve{Ease::InFlash, Curve::EaseInSine},
          ToCurve{Ease::InOutFlash, Curve::EaseInOutSine}, ToCurve{Ease::Flash, Curve::Linear},
          ToCurve{Ease::Unset, Curve::Linear}, ToCurve{Ease::Linear, Curve::Linear},
          ToCurve{Ease::INTERNAL_Zero, Curve::Linear}, ToCurve{Ease::INTERNAL_Custom, Curve::Linear},
          ToCurve{Ease::OutBack, Curve::EaseOutBack}}) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_EQ(EaseConverters::ToEasingFunction(c.ease), c.curve);
    }
}

// Every curve but Spring goes to an ease of the same shape and back to itself, which checks the mapping
// and the two libraries' formulas against each other.
TEST(EaseConverters, EveryCurveMapsToTheEaseOfTheSameShape) {
    for (int i = 0; i < EasingFunction::kCount; ++i) {
        const Curve curve = Curve(i);
        if (curve == Curve::Spring) continue;
        SCOPED_TRACE(i);
        const Ease ease = EaseConverters::ToTweenEasing(curve);
        // Stops the test at the first unmapped curve, since comparing shapes with Unset would mean
        // nothing.
        ASSERT_NE(ease, Ease::Unset);
        EXPECT_EQ(EaseConverters::ToEasingFunction(ease), curve);
        // The curve library's elastic curves swing with an amplitude of one change.
        const bool elastic =
            ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
        // EaseEvaluate takes one extra number, read as amplitude for elastic eases and as
        // overshoot for back eases.
        const float overshootOrAmplitude = elastic ? 1.0f : kDefaultBackOvershoot;
        // Samples both ends, the midpoint where in-out curves change formula, and one point in
        // each half.
        for (float t : {0.0f, 0.2f, 0.5f, 0.7f, 1.0f})
            EXPECT_NEAR(EasingFunction::Evaluate(curve, 0, 1, t), EaseEvaluate(ease, t, overshootOrAmplitude),
                        1e-3f)
                << "t=" << t;
    }
}

// With start 2 and end 6 the change is 4, so a formula that forgets the start or mixes up end and
// change fails here.
TEST(EasingFunction, CurvesRunFromStartToEnd) {
    for (int i = 0; i < EasingFunction::kCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(EasingFunction::Evaluate(Curve(i), 2, 6, 0), 2, 1e-4f);
        EXPECT_NEAR(EasingFunction::Evaluate(Curve(i), 2, 6, 1), 6, 1e-4f);
    }
    // A quarter of the change at half time: 4 * 0.25 + 2 = 3.
    EXPECT_NEAR(EasingFunction::Evaluate(Curve::EaseInQuad, 2, 6, 0.5f), 3, 1e-5f);
    EXPECT_GT(EasingFunction::Evaluate(Curve::Spring, 0, 1, 0.5f), 1);        // springs past the end
    EXPECT_NEAR(EasingFunction::Evaluate(Curve(99), 0, 10, 0.3f), 3, 1e-5f);  // unknown: linear
}

}  // namespace
}  // namespace wf::ui
