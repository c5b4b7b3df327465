#pragma once
// A typed value shown in a text view between a fixed prefix and postfix. UITextValue<T> writes the value's
// default text form; UINumberValue<T> adds a large-number formatter chosen by kind (None, Custom,
// AANotation, SI) with a number of fractional digits. Setting the value, the formatter or the digits
// rewrites the text at once; nothing else does, so a fresh widget shows what the designer put into the
// text view until its value is first set.

#include <memory>
#include <string>

#include "app/core/AANotationNumberFormatter.h"
#include "app/core/BaseNumberFormatter.h"
#include "app/core/Exceptions.h"
#include "app/core/NumberFormatterType.h"
#include "app/core/SINumberFormatter.h"
#include "engine/core/Format.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/system/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/text/Text.h"

namespace wf::ui {

template <class T>
class UITextValue : public Component {
public:
    // The text view written to (designer-set, required).
    wf::Text* Text() const { return _text.Get(); }
    void SetText(wf::Text* text) { _text.Reset(text); }
    const std::string& Prefix() const { return _prefix; }
    void SetPrefix(std::string prefix) { _prefix = std::move(prefix); }
    const std::string& Postfix() const { return _postfix; }
    void SetPostfix(std::string postfix) { _postfix = std::move(postfix); }

    T Value() const { return _value; }
    // Stores the value and rewrites the text at once.
    void SetValue(T value) {
        _value = value;
        UpdateView();
    }

    // The value's text without prefix and postfix: its default text form in the current culture.
    virtual std::string FormatValue(T value) { return wf::Format("{0}", value); }

    // Text = prefix + FormatValue(value) + postfix, with nothing put between them.
    void UpdateView() {
        wf::Text* text = _text.Get();
        if (!text) {
            Debug::LogError(std::string(WidgetName()) + " on '" + GetGameObject().Name() +
                            "' has no text view to write to.");
            return;
        }
        text->SetText(_prefix + FormatValue(_value) + _postfix);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }
    // The name the missing-text error gives the widget.
    virtual const char* WidgetName() const { return "UITextValue"; }

private:
    Ref<wf::Text> _text;
    std::string _prefix;
    std::string _postfix;
    T _value{};

public:
    WF_SERIALIZABLE(UITextValue, WF_FIELD(_text), WF_FIELD(_prefix), WF_FIELD(_postfix), WF_FIELD(_value))
};

// The same widget under its second name.
template <class T>
class UiTextValue : public UITextValue<T> {};

template <class T>
class UINumberValue : public UITextValue<T> {
    using Base = UITextValue<T>;

public:
    // The formatter kind; setting it drops the cached formatter and rewrites the text.
    app::NumberFormatterType Formatter() const { return _formatterType; }
    void SetFormatter(app::NumberFormatterType type) {
        _formatterType = type;
        _formatter.reset();
        this->UpdateView();
    }
    // A formatter given by code: makes the kind Custom and rewrites the text.
    const std::shared_ptr<app::BaseNumberFormatter>& CustomFormatter() const { return _formatter; }
    void SetCustomFormatter(std::shared_ptr<app::BaseNumberFormatter> formatter) {
        _formatterType = app::NumberFormatterType::Custom;
        _formatter = std::move(formatter);
        this->UpdateView();
    }
    // Fractional digits passed to the formatter (negative numbers are taken as 0); rewrites the text.
    int FractionalDigits() const { return _fractionalDigits; }
    void SetFractionalDigits(int digits) {
        _fractionalDigits = digits < 0 ? 0 : digits;
        this->UpdateView();
    }

    // Counts the shown value to `target` over `duration` seconds of real time (ease OutQuint), rewriting the
    // text on every step. The running count in `running` is stopped where it stands first and the slot is
    // cleared when the count ends; the target is not stored at once, so a second count starts from the
    // value reached.
    void CountTo(Tween& running, T target, float duration) {
        running.Kill();
        running = Tweening::To([this] { return this->Value(); }, [this](T v) { this->SetValue(v); }, target,
                               duration)
                      .SetEase(Ease::OutQuint)
                      .SetUpdate(true)
                      .SetTarget(this)
                      .OnComplete([&running] { running = Tween(); });
    }

    // Through the formatter when there is one, else the number's default text.
    std::string FormatValue(T value) override {
        if (app::BaseNumberFormatter* formatter = GetFormatter())
            return formatter->FormatNumber(value, _fractionalDigits);
        return Base::FormatValue(value);
    }

protected:
    // The formatter in use: the cached one; none for None (or Custom without one); a new AA-notation or
    // SI formatter, cached, for those kinds. NotImplementedException (the kind's value) for any other.
    app::BaseNumberFormatter* GetFormatter() {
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

private:
    app::NumberFormatterType _formatterType = app::NumberFormatterType::None;
    int _fractionalDigits = 1;
    std::shared_ptr<app::BaseNumberFormatter> _formatter;

public:
    WF_SERIALIZABLE_DERIVED(UINumberValue, Base, WF_FIELD(_formatterType, ser::EnumAsName()),
                            WF_FIELD(_fractionalDigits))
};

}  // namespace wf::ui
