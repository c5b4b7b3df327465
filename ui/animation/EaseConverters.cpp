/*
 * Translates eases between two enumerations through explicit switches, so their numeric values
 * need not agree. Every curve except Spring survives the trip to a tween ease and back. The other
 * direction loses detail, because several eases share one curve. Both functions are stateless and
 * give an answer for any input, including numbers outside the enumeration.
 */
#include "ui/animation/EaseConverters.h"

namespace wf::ui::EaseConverters {

using Curve = EasingFunction::Ease;

// The switch has no default, so a compiler that warns about unhandled enumerators will point out a
// curve added without a case.
Ease ToTweenEasing(Curve curve) {
    switch (curve) {
        case Curve::EaseInQuad:
            return Ease::InQuad;
        case Curve::EaseOutQuad:
            return Ease::OutQuad;
        case Curve::EaseInOutQuad:
            return Ease::InOutQuad;
        case Curve::EaseInCubic:
            return Ease::InCubic;
        case Curve::EaseOutCubic:
            return Ease::OutCubic;
        case Curve::EaseInOutCubic:
            return Ease::InOutCubic;
        case Curve::EaseInQuart:
            return Ease::InQuart;
        case Curve::EaseOutQuart:
            return Ease::OutQuart;
        case Curve::EaseInOutQuart:
            return Ease::InOutQuart;
        case Curve::EaseInQuint:
            return Ease::InQuint;
        case Curve::EaseOutQuint:
            return Ease::OutQuint;
        case Curve::EaseInOutQuint:
            return Ease::InOutQuint;
        case Curve::EaseInSine:
            return Ease::InSine;
        case Curve::EaseOutSine:
            return Ease::OutSine;
        case Curve::EaseInOutSine:
            return Ease::InOutSine;
        case Curve::EaseInExpo:
            return Ease::InExpo;
        case Curve::EaseOutExpo:
            return Ease::OutExpo;
        case Curve::EaseInOutExpo:
            return Ease::InOutExpo;
        case Curve::EaseInCirc:
            return Ease::InCirc;
        case Curve::EaseOutCirc:
            return Ease::OutCirc;
        case Curve::EaseInOutCirc:
            return Ease::InOutCirc;
        case Curve::Linear:
            return Ease::Linear;
        case Curve::EaseInBounce:
            return Ease::InBounce;
        case Curve::EaseOutBounce:
            return Ease::OutBounce;
        case Curve::EaseInOutBounce:
            return Ease::InOutBounce;
        case Curve::EaseInBack:
            return Ease::InBack;
        case Curve::EaseOutBack:
            return Ease::OutBack;
        case Curve::EaseInOutBack:
            return Ease::InOutBack;
        case Curve::EaseInElastic:
            return Ease::InElastic;
        case Curve::EaseOutElastic:
            return Ease::OutElastic;
        case Curve::EaseInOutElastic:
            return Ease::InOutElastic;
        // Spring has no tween counterpart here, so it leaves the switch and shares the return
        // below with numbers that match no case.
        case Curve::Spring:
            break;
    }
    // Callers have to expect Unset. It is not reversible either: Spring becomes Unset, and
    // ToEasingFunction turns Unset into Linear.
    return Ease::Unset;
}

// Undoes ToTweenEasing for the in, out and in-out families and for Linear, so a curve added to one
// switch needs its partner in the other, or the round trip breaks.
Curve ToEasingFunction(Ease ease) {
    switch (ease) {
        case Ease::InSine:
            return Curve::EaseInSine;
        case Ease::OutSine:
            return Curve::EaseOutSine;
        case Ease::InOutSine:
            return Curve::EaseInOutSine;
        case Ease::InQuad:
            return Curve::EaseInQuad;
        case Ease::OutQuad:
            return Curve::EaseOutQuad;
        case Ease::InOutQuad:
            return Curve::EaseInOutQuad;
        case Ease::InCubic:
            return Curve::EaseInCubic;
        case Ease::OutCubic:
            return Curve::EaseOutCubic;
        case Ease::InOutCubic:
            return Curve::EaseInOutCubic;
        case Ease::InQuart:
            return Curve::EaseInQuart;
        case Ease::OutQuart:
            return Curve::EaseOutQuart;
        case Ease::InOutQuart:
            return Curve::EaseInOutQuart;
        case Ease::InQuint:
            return Curve::EaseInQuint;
        case Ease::OutQuint:
            return Curve::EaseOutQuint;
        case Ease::InOutQuint:
            return Curve::EaseInOutQuint;
        case Ease::InExpo:
            return Curve::EaseInExpo;
        case Ease::OutExpo:
            return Curve::EaseOutExpo;
        case Ease::InOutExpo:
            return Curve::EaseInOutExpo;
        case Ease::InCirc:
            return Curve::EaseInCirc;
        case Ease::OutCirc:
            return Curve::EaseOutCirc;
        case Ease::InOutCirc:
            return Curve::EaseInOutCirc;
        case Ease::InElastic:
            return Curve::EaseInElastic;
        case Ease::OutElastic:
            return Curve::EaseOutElastic;
        case Ease::InOutElastic:
            return Curve::EaseInOutElastic;
        case Ease::InBack:
            return Curve::EaseInBack;
        case Ease::OutBack:
            return Curve::EaseOutBack;
        case Ease::InOutBack:
            return Curve::EaseInOutBack;
        case Ease::InBounce:
            return Curve::EaseInBounce;
        case Ease::OutBounce:
            return Curve::EaseOutBounce;
        case Ease::InOutBounce:
            return Curve::EaseInOutBounce;
        // The three directed flash eases keep their direction but lose the flashing. They do not
        // convert back: OutFlash becomes EaseOutSine, which ToTweenEasing maps to OutSine.
        case Ease::InFlash:
            return Curve::EaseInSine;
        case Ease::OutFlash:
            return Curve::EaseOutSine;
        case Ease::InOutFlash:
            return Curve::EaseInOutSine;
        // Collects Linear, Unset, plain Flash and the INTERNAL_ values as well as unknown numbers.
        // Because of this default, an ease added later becomes Linear without a compiler warning,
        // but the result is a curve that can be evaluated in every case.
        default:
            return Curve::Linear;
    }
}

}  // namespace wf::ui::EaseConverters
