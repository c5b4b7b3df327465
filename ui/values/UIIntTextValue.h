#pragma once
// A whole number shown in a text view between a fixed prefix and postfix, optionally through a
// large-number formatter, that can count smoothly from the shown value to a new one. Counters, prices and
// amounts use it; the HUD's currency counters count with it.

#include "engine/tween/Tween.h"
#include "ui/values/UITextValue.h"

namespace wf::ui {

class UIIntTextValue : public UINumberValue<int> {
public:
    // Counts the shown value to `value` over `duration` seconds of real time (ease OutQuint), rewriting
    // the text on every step. A running count is stopped where it stands first; the target is not stored
    // at once, so a second call starts from the value reached.
    void AnimateTo(int value, float duration);
    // The running count, or an empty handle.
    const Tween& RunningCount() const { return _tweener; }

protected:
    void OnDestroy() override;
    const char* WidgetName() const override { return "UIIntTextValue"; }

private:
    Tween _tweener;

public:
    WF_SERIALIZABLE_DERIVED(UIIntTextValue, UINumberValue<int>)
};

// The same widget under its second name.
class UiIntTextValue : public UIIntTextValue {};

}  // namespace wf::ui
