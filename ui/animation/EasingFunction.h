#pragma once
// The easing-curve library: 32 named curves (in, out and in-out forms of Quad, Cubic, Quart, Quint, Sine,
// Expo, Circ, Bounce, Back and Elastic, plus Linear and Spring) that interpolate between a start and an
// end value. Designer data names curves by this enumeration; EaseConverters maps it to the tween eases.

#include <cstdint>

#include "engine/serialization/Enum.h"

namespace wf::ui::EasingFunction {

enum class Ease : std::int32_t {
    EaseInQuad = 0,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    Linear,
    Spring,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
};
WF_ENUM_NAMES(Ease, EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseInCubic, EaseOutCubic, EaseInOutCubic,
              EaseInQuart, EaseOutQuart, EaseInOutQuart, EaseInQuint, EaseOutQuint, EaseInOutQuint,
              EaseInSine, EaseOutSine, EaseInOutSine, EaseInExpo, EaseOutExpo, EaseInOutExpo, EaseInCirc,
              EaseOutCirc, EaseInOutCirc, Linear, Spring, EaseInBounce, EaseOutBounce, EaseInOutBounce,
              EaseInBack, EaseOutBack, EaseInOutBack, EaseInElastic, EaseOutElastic, EaseInOutElastic)

inline constexpr int kCount = 32;

// A curve: (start, end, value in [0, 1]) -> the interpolated value.
using Function = float (*)(float start, float end, float value);

// The curve of an ease; Linear for a value outside the enumeration.
Function GetEasingFunction(Ease ease);
// GetEasingFunction(ease)(start, end, value).
float Evaluate(Ease ease, float start, float end, float value);

}  // namespace wf::ui::EasingFunction
