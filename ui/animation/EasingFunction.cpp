/*
 * Computes a value between start and end from a progress that normally runs from 0 to 1. Each
 * curve is a stateless function with the same signature; GetEasingFunction picks one by enumerator
 * and Evaluate calls it at once. Nearly all curves first reuse the end parameter to hold the
 * change, end - start, so from that line on it is no longer the target value. Spring alone clamps
 * its progress; callers of the others get whatever the formula yields outside 0 to 1.
 */
#include "ui/animation/EasingFunction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wf::ui::EasingFunction {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves swing outside the range; this value makes InBack dip about 10% of
// the change below the start.
constexpr float kBackOvershoot = 1.70158f;

// Progress is not limited: from 2 to 6, a progress of 1.5 gives 8.
float Linear(float start, float end, float value) {
    return start + (end - start) * value;
}

float Spring(float start, float end, float value) {
    // Needed by the power below: above 1 its base would be negative, and a negative base with the
    // exponent 2.2 gives NaN.
    value = std::clamp(value, 0.0f, 1.0f);
    // A fading sine wobble is added to the progress and the sum is stretched by a factor that
    // falls to 1. At 0.5 this is about (0.157 + 0.5) * 1.6 = 1.05, past the end; at 1 the wobble
    // vanishes and the result is exactly 1.
    value = (std::sin(value * kPi * (0.2f + 2.5f * value * value * value)) * std::pow(1.0f - value, 2.2f) +
             value) *
            (1.0f + (1.2f * (1.0f - value)));
    return start + (end - start) * value;
}

float InQuad(float start, float end, float value) {
    end -= start;
    return end * value * value + start;
}
float OutQuad(float start, float end, float value) {
    end -= start;
    return -end * value * (value - 2) + start;
}
float InOutQuad(float start, float end, float value) {
    end -= start;
    // Doubles the progress to 0..2, so that 1 marks the midpoint and each branch covers half of
    // the change. The other in-out curves that divide by 0.5 work the same way.
    value /= 0.5f;
    if (value < 1) return end * 0.5f * value * value + start;
    // Brings the second half back to 0..1. Progress 0.75 becomes 1.5, then 0.5, and yields 0.875
    // of the change.
    value--;
    return -end * 0.5f * (value * (value - 2) - 1) + start;
}

float InCubic(float start, float end, float value) {
    end -= start;
    return end * value * value * value + start;
}
float OutCubic(float start, float end, float value) {
    end -= start;
    // Shifts the progress to -1..0, where the cube plus 1 climbs from 0 to 1; 0.5 gives -0.125 + 1
    // = 0.875.
    value--;
    return end * (value * value * value + 1) + start;
}
float InOutCubic(float start, float end, float value) {
    end -= start;
    value /= 0.5f;
    if (value < 1) return end * 0.5f * value * value * value + start;
    // Doubled progress in the second half runs from 1 to 2, so subtracting 2 gives the same -1..0
    // range as in OutCubic.
    value -= 2;
    return end * 0.5f * (value * value * value + 2) + start;
}

float InQuart(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value + start;
}
float OutQuart(float start, float end, float value) {
    end -= start;
    value--;
    // An even power loses the sign of the shifted progress, hence the negated form here, where the
    // cubic and quintic curves add 1.
    return -end * (value * value * value * value - 1) + start;
}
float InOutQuart(float start, float end, float value) {
    end -= start;
    value /= 0.5f;
    if (value < 1) return end * 0.5f * value * value * value * value + start;
    value -= 2;
    return -end * 0.5f * (value * value * value * value - 2) + start;
}

float InQuint(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value * value + start;
}
float OutQuint(float start, float end, float value) {
    end -= start;
    value--;
    return end * (value * value * value * value * value + 1) + start;
}
float InOutQuint(float start, float end, float value) {
    end -= start;
    value /= 0.5f;
    if (value < 1) return end * 0.5f * value * value * value * value * value + start;
    value -= 2;
    return end * 0.5f * (value * value * value * value * value + 2) + start;
}

float InSine(float start, float end, float value) {
    end -= start;
    return -end * std::cos(value * (kPi * 0.5f)) + end + start;
}
float OutSine(float start, float end, float value) {
    end -= start;
    return end * std::sin(value * (kPi * 0.5f)) + start;
}
float InOutSine(float start, float end, float value) {
    end -= start;
    // The cosine falls from 1 to -1, so the bracket runs from 0 to -2 and the factor -0.5 turns
    // that into 0 to 1.
    return -end * 0.5f * (std::cos(kPi * value) - 1) + start;
}

// The exponential curves meet their ends exactly (the formula alone stops 2^-10 short).
float InExpo(float start, float end, float value) {
    if (value <= 0) return start;
    end -= start;
    return end * std::pow(2.0f, 10 * (value - 1)) + start;
}
float OutExpo(float start, float end, float value) {
    // Must stay ahead of the subtraction, while end is still the target: from 2 to 6 it would
    // otherwise return 4.
    if (value >= 1) return end;
    end -= start;
    return end * (-std::pow(2.0f, -10 * value) + 1) + start;
}
float InOutExpo(float start, float end, float value) {
    if (value <= 0) return start;
    if (value >= 1) return end;
    end -= start;
    value /= 0.5f;
    if (value < 1) return end * 0.5f * std::pow(2.0f, 10 * (value - 1)) + start;
    value--;
    return end * 0.5f * (-std::pow(2.0f, -10 * value) + 2) + start;
}

float InCirc(float start, float end, float value) {
    end -= start;
    // The max keeps the square root off negative numbers, which would give NaN once progress
    // leaves 0..1. At 1.2 the root is taken of 0 and the result is the end value.
    return -end * (std::sqrt(std::max(0.0f, 1 - value * value)) - 1) + start;
}
float OutCirc(float start, float end, float value) {
    end -= start;
    value--;
    return end * std::sqrt(std::max(0.0f, 1 - value * value)) + start;
}
float InOutCirc(float start, float end, float value) {
    end -= start;
    value /= 0.5f;
    if (value < 1) return -end * 0.5f * (std::sqrt(std::max(0.0f, 1 - value * value)) - 1) + start;
    value -= 2;
    return end * 0.5f * (std::sqrt(std::max(0.0f, 1 - value * value)) + 1) + start;
}

float OutBounce(float start, float end, float value) {
    end -= start;
    // The curve is four parabolas. As 7.5625 is 2.75 squared, the first reaches the end exactly at
    // 1 / 2.75. The later ones dip to 0.75, 0.9375 and 0.984375 of the change; progress 0.5 lies
    // in the second and gives 0.765625.
    if (value < 1 / 2.75f) return end * (7.5625f * value * value) + start;
    if (value < 2 / 2.75f) {
        value -= 1.5f / 2.75f;
        return end * (7.5625f * value * value + 0.75f) + start;
    }
    if (value < 2.5f / 2.75f) {
        value -= 2.25f / 2.75f;
        return end * (7.5625f * value * value + 0.9375f) + start;
    }
    value -= 2.625f / 2.75f;
    return end * (7.5625f * value * value + 0.984375f) + start;
}
float InBounce(float start, float end, float value) {
    end -= start;
    // OutBounce run backwards and subtracted from the change. It is called with a start of 0, so
    // the real start is added just once.
    return end - OutBounce(0, end, 1 - value) + start;
}
float InOutBounce(float start, float end, float value) {
    end -= start;
    if (value < 0.5f) return InBounce(0, end, value * 2) * 0.5f + start;
    return OutBounce(0, end, value * 2 - 1) * 0.5f + end * 0.5f + start;
}

float InBack(float start, float end, float value) {
    end -= start;
    const float s = kBackOvershoot;
    return end * value * value * ((s + 1) * value - s) + start;
}
float OutBack(float start, float end, float value) {
    end -= start;
    const float s = kBackOvershoot;
    // Shifted to -1..0, the curve passes the end by about 10% of the change and then settles back
    // on it.
    value -= 1;
    return end * (value * value * ((s + 1) * value + s) + 1) + start;
}
float InOutBack(float start, float end, float value) {
    end -= start;
    // Each half spans only half of the change, so the larger overshoot keeps the swing at about
    // 10% of the whole.
    const float s = kBackOvershoot * 1.525f;
    value /= 0.5f;
    if (value < 1) return end * 0.5f * (value * value * ((s + 1) * value - s)) + start;
    value -= 2;
    return end * 0.5f * (value * value * ((s + 1) * value + s) + 2) + start;
}

// Elastic curves over a duration of 1 with the amplitude equal to the change and a period of 0.3
// (0.45 for the in-out form).
float InElastic(float start, float end, float value) {
    end -= start;
    // Without this the formula would begin about 0.0005 of the change below the start.
    if (value == 0) return start;
    if (value == 1) return start + end;
    const float p = 0.3f;
    // A quarter period of shift puts the sine at -1 when the shifted progress is 0, which lands
    // this curve on its end and OutElastic on its start.
    const float s = p / 4;
    value -= 1;
    return -(end * std::pow(2.0f, 10 * value) * std::sin((value - s) * (2 * kPi) / p)) + start;
}
float OutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0) return start;
    if (value == 1) return start + end;
    const float p = 0.3f;
    const float s = p / 4;
    return end * std::pow(2.0f, -10 * value) * std::sin((value - s) * (2 * kPi) / p) + end + start;
}
float InOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0) return start;
    value /= 0.5f;
    // Compares with 2 because the progress has just been doubled.
    if (value == 2) return start + end;
    const float p = 0.3f * 1.5f;
    const float s = p / 4;
    value -= 1;
    // Both branches give half of the change at 0, so the curve has no jump at the midpoint.
    if (value < 0)
        return -0.5f * (end * std::pow(2.0f, 10 * value) * std::sin((value - s) * (2 * kPi) / p)) + start;
    return end * std::pow(2.0f, -10 * value) * std::sin((value - s) * (2 * kPi) / p) * 0.5f + end + start;
}

}  // namespace

// Never returns null. The pointers refer to plain functions, so a caller may keep one and reuse
// it.
Function GetEasingFunction(Ease ease) {
    switch (ease) {
        case Ease::EaseInQuad:
            return InQuad;
        case Ease::EaseOutQuad:
            return OutQuad;
        case Ease::EaseInOutQuad:
            return InOutQuad;
        case Ease::EaseInCubic:
            return InCubic;
        case Ease::EaseOutCubic:
            return OutCubic;
        case Ease::EaseInOutCubic:
            return InOutCubic;
        case Ease::EaseInQuart:
            return InQuart;
        case Ease::EaseOutQuart:
            return OutQuart;
        case Ease::EaseInOutQuart:
            return InOutQuart;
        case Ease::EaseInQuint:
            return InQuint;
        case Ease::EaseOutQuint:
            return OutQuint;
        case Ease::EaseInOutQuint:
            return InOutQuint;
        case Ease::EaseInSine:
            return InSine;
        case Ease::EaseOutSine:
            return OutSine;
        case Ease::EaseInOutSine:
            return InOutSine;
        case Ease::EaseInExpo:
            return InExpo;
        case Ease::EaseOutExpo:
            return OutExpo;
        case Ease::EaseInOutExpo:
            return InOutExpo;
        case Ease::EaseInCirc:
            return InCirc;
        case Ease::EaseOutCirc:
            return OutCirc;
        case Ease::EaseInOutCirc:
            return InOutCirc;
        case Ease::Linear:
            return Linear;
        case Ease::Spring:
            return Spring;
        case Ease::EaseInBounce:
            return InBounce;
        case Ease::EaseOutBounce:
            return OutBounce;
        case Ease::EaseInOutBounce:
            return InOutBounce;
        case Ease::EaseInBack:
            return InBack;
        case Ease::EaseOutBack:
            return OutBack;
        case Ease::EaseInOutBack:
            return InOutBack;
        case Ease::EaseInElastic:
            return InElastic;
        case Ease::EaseOutElastic:
            return OutElastic;
        case Ease::EaseInOutElastic:
            return InOutElastic;
    }
    // Reached by numbers outside the enumeration, which therefore move linearly: 99 from 0 to 10
    // at 0.3 gives 3.
    return Linear;
}

// Looks the curve up on every call and needs no null check, thanks to the linear fallback.
float Evaluate(Ease ease, float start, float end, float value) {
    return GetEasingFunction(ease)(start, end, value);
}

}  // namespace wf::ui::EasingFunction
