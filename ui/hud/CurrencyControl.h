#pragma once
// One currency counter of the HUD: the currency's icon and its amount as an animated whole number, with a
// nested canvas that can lift the counter above the other UI (while currency icons fly into it).

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {
class Canvas;
class Image;
class RectTransform;
}  // namespace wf

namespace wf::app {
class ICurrency;
}

namespace wf::ui {

class UIIntTextValue;

class CurrencyControl : public Component {
public:
    static constexpr int kDefaultSorting = 50;
    static constexpr int kOnTopSorting = 100;

    ~CurrencyControl() override;

    // Icon := the currency's icon; the value is shown at once.
    void Init(const app::ICurrency& currency, int value);
    // Below the smallest positive float (zero or negative) the value is shown at once; otherwise the
    // counter counts to it over `duration` seconds.
    void SetValueTo(int value, float duration);
    // The child canvas's sorting order := the on-top sorting (true) or the default sorting (false).
    void SetOnTop(bool onTop);

    wf::Image* Image() const;
    UIIntTextValue* Value() const;
    wf::RectTransform* Root() const;
    wf::Canvas* ChildCanvas() const;
    // The control's own layout rectangle, taken in the creation step.
    wf::RectTransform* RectTransform() const;
    int DefaultSorting() const { return _defaultSorting; }
    int OnTopSorting() const { return _onTopSorting; }

    // Designer data for controls built in code.
    void Setup(wf::Image* icon, UIIntTextValue* value, wf::RectTransform* root, wf::Canvas* childCanvas);

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<wf::Image> _icon;
    Ref<UIIntTextValue> _value;
    Ref<wf::RectTransform> _root;
    Ref<wf::Canvas> _childCanvas;
    int _defaultSorting = kDefaultSorting;
    int _onTopSorting = kOnTopSorting;
    Ref<wf::RectTransform> _rectTransform;

public:
    WF_SERIALIZABLE(CurrencyControl, WF_FIELD(_icon), WF_FIELD(_value), WF_FIELD(_root),
                    WF_FIELD(_childCanvas), WF_FIELD(_defaultSorting), WF_FIELD(_onTopSorting))
};

}  // namespace wf::ui
