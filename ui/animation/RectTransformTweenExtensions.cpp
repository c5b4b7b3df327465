/*
 * Tweens a rectangle's anchored position through a getter and a setter that share one captured
 * pointer.
 */
#include "ui/animation/RectTransformTweenExtensions.h"

#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"

namespace wf::ui::RectTransformTweenExtensions {

Tween DOMoveAnchoredPosition(RectTransform& rectangle, Vector2 anchoredPosition, float duration) {
    RectTransform* rect = &rectangle;
    Tween tween =
        Tweening::To([rect] { return rect->AnchoredPosition(); },
                     [rect](Vector2 value) { rect->SetAnchoredPosition(value); }, anchoredPosition, duration);
    // The link ends the tween together with the rectangle that the captured pointer refers to.
    tween.SetId(rect).SetLink(rect);
    return tween;
}

}  // namespace wf::ui::RectTransformTweenExtensions
