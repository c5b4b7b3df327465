/*
 * Connects a currency's icon and amount to the widgets that display them. Setup or the serialized
 * data supplies the widgets, Awake finds the control's own rectangle, and Init then fills in icon
 * and value. A missing icon, text or canvas is skipped, so a partly wired control still works.
 */
#include "ui/hud/CurrencyControl.h"

#include <limits>

#include "app/core/CurrencyDefinition.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/values/UIIntTextValue.h"

namespace wf::ui {

// Defined here because the header only forward-declares the types its references point to.
CurrencyControl::~CurrencyControl() = default;

wf::Image* CurrencyControl::Image() const {
    return _icon.Get();
}

UIIntTextValue* CurrencyControl::Value() const {
    return _value.Get();
}

wf::RectTransform* CurrencyControl::Root() const {
    return _root.Get();
}

wf::Canvas* CurrencyControl::ChildCanvas() const {
    return _childCanvas.Get();
}

wf::RectTransform* CurrencyControl::RectTransform() const {
    return _rectTransform.Get();
}

void CurrencyControl::Setup(wf::Image* icon, UIIntTextValue* value, wf::RectTransform* root,
                            wf::Canvas* childCanvas) {
    _icon.Reset(icon);
    _value.Reset(value);
    _root.Reset(root);
    _childCanvas.Reset(childCanvas);
}

void CurrencyControl::Awake() {
    // RectTransform() returns null until this has run.
    _rectTransform.Reset(FindRectTransform(GetGameObject()));
}

void CurrencyControl::Init(const app::ICurrency& currency, int value) {
    // Icons are named by their sprite's key in the designer data.
    if (wf::Image* icon = _icon.Get()) icon->SetSprite(Sprite::Named(currency.Icon()));
    if (UIIntTextValue* text = _value.Get()) text->SetValue(value);
}

void CurrencyControl::SetValueTo(int value, float duration) {
    UIIntTextValue* text = _value.Get();
    if (!text) return;
    // The test is true for 0 and for negative durations, so the animation is never asked to run
    // over no time.
    if (duration < std::numeric_limits<float>::denorm_min())
        text->SetValue(value);
    else
        text->AnimateTo(value, duration);
}

void CurrencyControl::SetOnTop(bool onTop) {
    // The orders come from the serialized fields, which are 100 and 50 unless the designer data
    // changes them.
    if (wf::Canvas* canvas = _childCanvas.Get())
        canvas->SetSortingOrder(onTop ? _onTopSorting : _defaultSorting);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::CurrencyControl, "CurrencyControl");
