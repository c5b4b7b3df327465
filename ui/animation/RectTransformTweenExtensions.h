#pragma once
// Tweens of a UI layout rectangle.

#include "engine/core/MathTypes.h"
#include "engine/tween/Tween.h"

namespace wf {
class RectTransform;
}

namespace wf::ui::RectTransformTweenExtensions {

// Tweens the rectangle's anchored position to the given value; id the rectangle; game time.
Tween DOMoveAnchoredPosition(RectTransform& rectangle, Vector2 anchoredPosition, float duration);

}  // namespace wf::ui::RectTransformTweenExtensions
