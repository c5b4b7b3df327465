/*
 * Turns linear progress into eased progress by closed formulas chosen in one switch. Sine, bounce,
 * elastic and flash curves have helpers, while the polynomial, exponential, circular and back
 * curves are computed in place. One float parameter changes its meaning between back, elastic and
 * flash eases. No state is kept here; the library's default ease is read when the ease is Unset.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/animation/AnimationCurve.h"
#include "engine/tween/Tweening.h"

namespace wf {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas of one steepness, since 7.5625 is 2.75 squared. The first reaches 1 at t = 1 /
// 2.75; the later ones are centred on 1.5, 2.25 and 2.625 over 2.75 and touch 1 at both ends. For
// t = 0.5 the second applies: 7.5625 * (-0.04545)^2 + 0.75 = 0.765625.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}

// Penner's elastic: a is the amplitude (below 1 it is 1), p the period.
float ElasticShift(float& a, float p) {
    // The shift makes a * sin(shift * 2pi / p) equal 1, which lets the oscillation meet its start
    // or end value. The asin needs 1 / a to be at most 1, hence the raised amplitude, written back
    // through the reference so that the caller scales by the same value.
    if (a < 1) {
        a = 1;
        return p / 4;
    }
    return p / kTwoPi * std::asin(1 / a);
}

float InElastic(float t, float a, float p) {
    // The formula leaves a remainder of up to a / 1024 at the start, so both ends are returned as
    // exact values.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p == 0) p = 0.3f;
    float s = ElasticShift(a, p);
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p == 0) p = 0.3f;
    float s = ElasticShift(a, p);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p == 0) p = 0.3f * 1.5f;
    float s = ElasticShift(a, p);
    // Progress becomes -1..1. Both halves meet at 0.5 in the middle, because a * sin(-s * 2pi / p)
    // is -1 there.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1;
}

// Flashes: the value goes back and forth `count` times (made odd, so that it ends at the end value), each
// swing shaped by `shape`.
template <class Shape>
float Flash(float t, float count, Shape shape) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    int n = static_cast<int>(std::lround(count));
    if (n < 1) n = 1;
    // An odd number of swings finishes on a rising one. A count of 2 becomes 3, and so does the
    // default 1.70158, which first rounds to 2.
    if (n % 2 == 0) n += 1;
    float phase = t * static_cast<float>(n);
    int step = static_cast<int>(phase);
    float f = phase - static_cast<float>(step);
    // Odd steps run backwards: with 3 swings, t = 0.6 gives phase 1.8, step 1 and f = 0.8, so the
    // shape is read at 0.2.
    return shape(step % 2 == 0 ? f : 1 - f);
}

float InSine(float t) {
    return 1 - std::cos(t * kHalfPi);
}
float OutSine(float t) {
    return std::sin(t * kHalfPi);
}
float InOutSine(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

}  // namespace

float EaseEvaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Unset: {
            Ease fallback = Tweening::DefaultEase();
            // A default that is itself Unset would recurse without end, so it gives linear
            // progress.
            if (fallback == Ease::Unset) return t;
            return EaseEvaluate(fallback, t, overshootOrAmplitude, period);
        }
        case Ease::Linear:
        case Ease::INTERNAL_Custom:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return OutSine(t);
        case Ease::InOutSine:
            return InOutSine(t);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            t *= 2;
            if (t < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            // The in-out curves double t and scale each half to 0.5. At t = 0.75 this one takes
            // 1.5 - 2 = -0.5 and returns 0.5 * (-0.125 + 2) = 0.9375.
            t *= 2;
            if (t < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1;
            return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1;
            return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        case Ease::InExpo:
            return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            t *= 2;
            if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        case Ease::InCirc:
            // The root needs t * t to be at most 1; beyond that it is NaN.
            return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc:
            t -= 1;
            return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic:
            return InElastic(t, overshootOrAmplitude, period);
        case Ease::OutElastic:
            return OutElastic(t, overshootOrAmplitude, period);
        case Ease::InOutElastic:
            return InOutElastic(t, overshootOrAmplitude, period);
        case Ease::InBack:
            // The curve dips below 0 first: at t = 0.5 with s = 1.70158 it is 0.25 * (1.35079 -
            // 1.70158) = -0.0877. With s = 0 it is plain t cubed.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            t -= 1;
            return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack: {
            // Scaling each half to 0.5 also halves its overshoot. The factor makes up for that:
            // the default s becomes about 2.595, whose overshoot of about 0.2 shrinks back to 0.1.
            float s2 = s * 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((s2 + 1) * t - s2));
            t -= 2;
            return 0.5f * (t * t * ((s2 + 1) * t + s2) + 2);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2) * 0.5f;
            return OutBounce(t * 2 - 1) * 0.5f + 0.5f;
        case Ease::Flash:
            return Flash(t, s, [](float f) { return f; });
        case Ease::InFlash:
            return Flash(t, s, InSine);
        case Ease::OutFlash:
            return Flash(t, s, OutSine);
        case Ease::InOutFlash:
            return Flash(t, s, InOutSine);
        case Ease::INTERNAL_Zero:
            return 1;
    }
    return t;
}

float EaseEvaluate(const AnimationCurve& curve, float t) {
    return curve.Evaluate(t);
}

const char* EaseName(Ease ease) {
    // Indexed by the enumerator's number, so the table must keep the enumeration's order and gain
    // a name wherever an ease is added.
    static const char* const kNames[] = {
        "Unset",         "Linear",         "InSine",  "OutSine",  "InOutSine",  "InQuad",
        "OutQuad",       "InOutQuad",      "InCubic", "OutCubic", "InOutCubic", "InQuart",
        "OutQuart",      "InOutQuart",     "InQuint", "OutQuint", "InOutQuint", "InExpo",
        "OutExpo",       "InOutExpo",      "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
        "OutElastic",    "InOutElastic",   "InBack",  "OutBack",  "InOutBack",  "InBounce",
        "OutBounce",     "InOutBounce",    "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
        "INTERNAL_Zero", "INTERNAL_Custom"};
    auto i = static_cast<int>(ease);
    if (i < 0 || i >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0]))) return "";
    return kNames[i];
}

}  // namespace wf
