#pragma once
// A fractional number shown in a text view between a fixed prefix and postfix, optionally through a
// large-number formatter, that can count smoothly from the shown value to a new one.

#include "engine/tween/Tween.h"
#include "ui/values/UITextValue.h"

namespace wf::ui {

class UIFloatTextValue : public UINumberValue<float> {
public:
    // Counts the shown value to `value` over `duration` seconds of real time (ease OutQuint), rewriting
    // the text on every step; a running count is stopped where it stands first.
    void AnimateTo(float value, float duration);
    const Tween& RunningCount() const { return _tween; }

protected:
    void OnDestroy() override;
    const char* WidgetName() const override { return "UIFloatTextValue"; }

private:
    Tween _tween;

public:
    WF_SERIALIZABLE_DERIVED(UIFloatTextValue, UINumberValue<float>)
};

}  // namespace wf::ui
