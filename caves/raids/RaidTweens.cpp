/*
 * Builds alpha tweens over a weakly held target and returns them for the caller to configure
 * further.
 */
#include "caves/raids/RaidTweens.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace wf::caves {

Tween FadeImage(Image& image, float to, float duration) {
    // The lambdas run after this call has returned, so they check a Ref each time: a destroyed
    // image reads as 0 and is not written.
    Ref<Image> ref(&image);
    return Tweening::To([ref] { return ref ? ref->GetAlpha() : 0.0f; },
                        [ref](float a) {
                            if (ref) ref->SetAlpha(a);
                        },
                        to, duration);
}

Tween FadeGroup(CanvasGroup& group, float to, float duration) {
    Ref<CanvasGroup> ref(&group);
    return Tweening::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                        [ref](float a) {
                            if (ref) ref->SetAlpha(a);
                        },
                        to, duration);
}

}  // namespace wf::caves
