#pragma once
// Easing functions by their standard (Penner) names, and the evaluation every tween uses.

namespace wf {

class AnimationCurve;

// The order is the library's standard order; stored numbers (designer data) rely on it.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    INTERNAL_Zero,    // always 1: the value jumps to the end at once
    INTERNAL_Custom,  // an easing curve (SetEase with an AnimationCurve)
};

// The overshoot of the Back eases when none is given.
inline constexpr float kDefaultBackOvershoot = 1.70158f;

// Eased progress for t in [0, 1]. `overshootOrAmplitude` is the Back overshoot, the Elastic amplitude or
// the number of flashes (made odd, so that a flash ends at the end value); `period` the Elastic period (0
// picks the standard 0.3, or 0.45 for in-out), unused by the other eases. Unset evaluates as the library's
// current default ease; INTERNAL_Custom as Linear (a curve needs the overload below).
float EaseEvaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultBackOvershoot, float period = 0);
// Eased progress through a designer's curve: the curve's value at t (its time axis taken as 0..1).
float EaseEvaluate(const AnimationCurve& curve, float t);

// The name of an ease as written in the enumeration ("OutQuad"); "" for a value outside it.
const char* EaseName(Ease ease);

}  // namespace wf
