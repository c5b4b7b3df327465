#include "ui/values/UIIntTextValue.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweening.h"

namespace wf::ui {

void UIIntTextValue::AnimateTo(int value, float duration) {
    _tweener.Kill();
    _tweener = Tweening::To([this] { return Value(); }, [this](int v) { SetValue(v); }, value, duration)
                   .SetEase(Ease::OutQuint)
                   .SetUpdate(true)
                   .SetTarget(this)
                   .OnComplete([this] { _tweener = Tween(); });
}

void UIIntTextValue::OnDestroy() {
    _tweener.Kill();
    _tweener = Tween();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UIIntTextValue, "UIIntTextValue");

WF_COMPONENT(wf::ui::UiIntTextValue, "UiIntTextValue");
