#pragma once
// The alpha of a UI element kept in an optional canvas group: 0 to read without one, and a write that does
// nothing without one.

#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace wf::ui {

inline float GroupAlpha(const Ref<CanvasGroup>& group) {
    CanvasGroup* target = group.Get();
    return target ? target->Alpha() : 0.0f;
}

inline void SetGroupAlpha(const Ref<CanvasGroup>& group, float value) {
    if (CanvasGroup* target = group.Get()) target->SetAlpha(value);
}

}  // namespace wf::ui
