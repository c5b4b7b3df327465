/*
 * Moves the shown number through a tween whose handle it keeps, and kills that tween on
 * destruction.
 */
#include "ui/values/UIFloatTextValue.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf::ui {

void UIFloatTextValue::AnimateTo(float value, float duration) {
    CountTo(_tween, value, duration);
}

void UIFloatTextValue::OnDestroy() {
    _tween.Kill();
    _tween = Tween();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UIFloatTextValue, "UIFloatTextValue");
