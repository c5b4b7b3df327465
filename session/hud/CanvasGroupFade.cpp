/*
 * Sets a canvas group's alpha at once or through a tween that starts from the group's current
 * alpha.
 */
#include "session/hud/CanvasGroupFade.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"

namespace wf::session {

void FadeCanvasGroup(CanvasGroup& group, float alpha, float time) {
    // Comes before the time check, so that a running fade cannot overwrite an alpha set at once.
    Tweening::Kill(static_cast<const void*>(&group));
    if (time <= 0) {
        group.SetAlpha(alpha);
        return;
    }
    // The tween's functions hold a Ref and test it, so they do nothing once the group is gone.
    Ref<CanvasGroup> target(&group);
    Tweening::ToValue([target] { return target ? target->Alpha() : 0.0f; },
                      [target](float value) {
                          if (target) target->SetAlpha(value);
                      },
                      alpha, time)
        .SetTarget(static_cast<const void*>(&group))
        .SetLink(&group);
}

}  // namespace wf::session
