/*
 * Stores the clamped value before raising the event, so listeners read the new one; setting 1.5 at
 * 1 changes nothing.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"

namespace wf {

void Scrollbar::SetValue(float value) {
    const float next = std::clamp(value, 0.0f, 1.0f);
    if (next == _value) return;
    _value = next;
    onValueChanged.Invoke(next);
}

}  // namespace wf

WF_COMPONENT(wf::Scrollbar, "Scrollbar");
