#pragma once
// Maps between the tweening library's eases and the easing-curve library's curves.

#include "engine/tween/Ease.h"
#include "ui/animation/EasingFunction.h"

namespace wf::ui::EaseConverters {

// The ease of the same name and shape; Spring and values outside the enumeration give Ease::Unset.
Ease ToTweenEasing(EasingFunction::Ease curve);
// The curve of the same name; Flash gives Linear, InFlash / OutFlash / InOutFlash the in / out / in-out sine
// curves; Unset, Linear and every other value give Linear.
EasingFunction::Ease ToEasingFunction(Ease ease);

}  // namespace wf::ui::EaseConverters
