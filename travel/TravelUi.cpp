/*
 * Gives the travel UI two alpha fades, a blank-text test and a uniform scale. Each fade reads and
 * writes its target through a Ref, so a target that disappears midway is skipped.
 */
#include "travel/TravelUi.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"

namespace wf::session::travel {

Tween FadeCanvasGroup(CanvasGroup& group, float to, float duration) {
    Ref<CanvasGroup> ref(&group);
    return Tweening::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                        [ref](float alpha) {
                            if (ref) ref->SetAlpha(alpha);
                        },
                        to, duration);
}

Tween FadeGraphicAlpha(Graphic& graphic, float to, float duration) {
    Ref<Graphic> ref(&graphic);
    return Tweening::To([ref] { return ref ? ref->GetColor().a : 0.0f; },
                        [ref](float alpha) {
                            if (!ref) return;
                            // The colour is read afresh at each step and only its alpha replaced,
                            // so a tint changed during the fade is kept.
                            Color color = ref->GetColor();
                            color.a = alpha;
                            ref->SetColor(color);
                        },
                        to, duration);
}

bool IsBlank(const std::string& text) {
    // Empty text has no such character either, so it is blank like " \t", while " a" is not.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void SetUniformScale(Component* component, float scale) {
    if (component) component->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
}

}  // namespace wf::session::travel
