/*
 * Polls the object's renderers once a frame and passes on only the changes, first to listeners,
 * then to the targets.
 */
#include "ui/effects/VisibilityTrigger.h"

#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::ui {

bool VisibilityTrigger::AnyRendererVisible() const {
    for (const Renderer* renderer : GetGameObject().GetComponents<Renderer>())
        if (renderer->IsVisible()) return true;
    return false;
}

void VisibilityTrigger::LateUpdate() {
    const bool visible = AnyRendererVisible();
    if (visible == _visible) return;
    // Stored before the event, so a listener that reads Visible() gets the new value.
    _visible = visible;
    VisibilityChanged.Invoke(visible);
    for (const Ref<Component>& target : _targets)
        if (target) target->SetEnabled(visible);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::VisibilityTrigger, "VisibilityTrigger");
