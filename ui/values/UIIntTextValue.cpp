#include "ui/values/UIIntTextValue.h"

#include "app/core/AANotationNumberFormatter.h"
#include "app/core/Exceptions.h"
#include "app/core/SINumberFormatter.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/text/Text.h"

namespace wf::ui {

wf::Text* UIIntTextValue::Text() const {
    return _text.Get();
}

void UIIntTextValue::SetText(wf::Text* text) {
    _text.Reset(text);
}

void UIIntTextValue::SetValue(int value) {
    _value = value;
    UpdateView();
}

void UIIntTextValue::SetFormatter(app::NumberFormatterType type) {
    _formatterType = type;
    _formatter.reset();
    UpdateView();
}

void UIIntTextValue::SetCustomFormatter(std::shared_ptr<app::BaseNumberFormatter> formatter) {
    _formatterType = app::NumberFormatterType::Custom;
    _formatter = std::move(formatter);
    UpdateView();
}

void UIIntTextValue::SetFractionalDigits(int digits) {
    _fractionalDigits = digits < 0 ? 0 : digits;
    UpdateView();
}

app::BaseNumberFormatter* UIIntTextValue::GetFormatter() {
    if (_formatter) return _formatter.get();
    switch (_formatterType) {
        case app::NumberFormatterType::None:
        case app::NumberFormatterType::Custom:
            return nullptr;
        case app::NumberFormatterType::AANotation:
            _formatter = std::make_shared<app::AANotationNumberFormatter>();
            return _formatter.get();
        case app::NumberFormatterType::SI:
            _formatter = std::make_shared<app::SINumberFormatter>();
            return _formatter.get();
    }
    throw app::NotImplementedException(std::to_string(static_cast<int>(_formatterType)));
}

std::string UIIntTextValue::FormatValue(int value) {
    if (app::BaseNumberFormatter* formatter = GetFormatter())
        return formatter->FormatNumber(static_cast<std::int32_t>(value), _fractionalDigits);
    return wf::Format("{0}", value);
}

void UIIntTextValue::UpdateView() {
    wf::Text* text = _text.Get();
    if (!text) {
        Debug::LogError("UIIntTextValue on '" + GetGameObject().Name() + "' has no text view to write to.");
        return;
    }
    text->SetText(_prefix + FormatValue(_value) + _postfix);
}

void UIIntTextValue::AnimateTo(int value, float duration) {
    _tweener.Kill();
    _tweener = Tweening::To([this] { return _value; }, [this](int v) { SetValue(v); }, value, duration)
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
