#include "ui/values/UIFloatTextValue.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweening.h"

namespace wf::ui {

void UIFloatTextValue::AnimateTo(float value, float duration) {
    _tween.Kill();
    _tween = Tweening::To([this] { return Value(); }, [this](float v) { SetValue(v); }, value, duration)
                 .SetEase(Ease::OutQuint)
                 .SetUpdate(true)
                 .SetTarget(this)
                 .OnComplete([this] { _tween = Tween(); });
}

void UIFloatTextValue::OnDestroy() {
    _tween.Kill();
    _tween = Tween();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UIFloatTextValue, "UIFloatTextValue");
