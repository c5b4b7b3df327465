/*
 * Moves the shown whole number through a tween killed on destruction, and registers the widget
 * under both its spellings.
 */
#include "ui/values/UIIntTextValue.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf::ui {

void UIIntTextValue::AnimateTo(int value, float duration) {
    CountTo(_tweener, value, duration);
}

void UIIntTextValue::OnDestroy() {
    _tweener.Kill();
    _tweener = Tween();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UIIntTextValue, "UIIntTextValue");

WF_COMPONENT(wf::ui::UiIntTextValue, "UiIntTextValue");
