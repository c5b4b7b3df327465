/*
 * Schedules two delayed calls on itself, disabling the target from Awake and enabling it from
 * Start; the target is looked up when a call fires, so one destroyed meanwhile is skipped.
 */
#include "app/lark/ComponentReactivator.h"

#include "app/lark/EngineClassesExtensions.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::lark {

void ComponentReactivator::Activate() {
    if (Component* component = _component.Get()) component->SetEnabled(true);
}

void ComponentReactivator::Deactivate() {
    if (Component* component = _component.Get()) component->SetEnabled(false);
}

void ComponentReactivator::Awake() {
    EngineClassesExtensions::DelayedFrames(
        *this, [this] { Deactivate(); }, _deactivateInterval);
}

void ComponentReactivator::Start() {
    // The defaults 0 and 1 add up to one frame after Start.
    EngineClassesExtensions::DelayedFrames(
        *this, [this] { Activate(); }, _deactivateInterval + _reactivateInterval);
}

}  // namespace wf::lark

WF_COMPONENT(wf::lark::ComponentReactivator, "ComponentReactivator");
