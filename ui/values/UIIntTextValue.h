#pragma once
// A whole number shown in a text view between a fixed prefix and postfix, optionally through a
// large-number formatter, that can count smoothly from the shown value to a new one. Counters, prices and
// amounts use it; the HUD's currency counters count with it.

#include <memory>
#include <string>

#include "app/core/BaseNumberFormatter.h"
#include "app/core/NumberFormatterType.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"

namespace wf {
class Text;
}

namespace wf::ui {

class UIIntTextValue : public Component {
public:
    // The text view written to (designer-set, required).
    wf::Text* Text() const;
    void SetText(wf::Text* text);
    const std::string& Prefix() const { return _prefix; }
    void SetPrefix(std::string prefix) { _prefix = std::move(prefix); }
    const std::string& Postfix() const { return _postfix; }
    void SetPostfix(std::string postfix) { _postfix = std::move(postfix); }

    // The current value; while a count runs, the value it has reached.
    int Value() const { return _value; }
    // Stores the value and rewrites the text at once. Nothing else writes the text: a fresh widget shows
    // what the designer put into the text view until the value is first set.
    void SetValue(int value);

    // The formatter kind; setting it drops the cached formatter and rewrites the text.
    app::NumberFormatterType Formatter() const { return _formatterType; }
    void SetFormatter(app::NumberFormatterType type);
    // A formatter given by code: makes the kind Custom and rewrites the text.
    const std::shared_ptr<app::BaseNumberFormatter>& CustomFormatter() const { return _formatter; }
    void SetCustomFormatter(std::shared_ptr<app::BaseNumberFormatter> formatter);
    // Fractional digits passed to the formatter (negative numbers are taken as 0); rewrites the text.
    int FractionalDigits() const { return _fractionalDigits; }
    void SetFractionalDigits(int digits);

    // Counts the shown value to `value` over `duration` seconds of real time (ease OutQuint), rewriting
    // the text on every step. A running count is stopped where it stands first; the target is not stored
    // at once, so a second call starts from the value reached.
    void AnimateTo(int value, float duration);
    // The running count, or an empty handle.
    const Tween& RunningCount() const { return _tweener; }

    // The value's text without prefix and postfix: through the formatter when there is one, else the
    // number's default text in the current culture.
    virtual std::string FormatValue(int value);
    // Text = prefix + FormatValue(value) + postfix.
    void UpdateView();

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

    // The formatter in use: the cached one; none for None (or Custom without one); a new AA-notation or
    // SI formatter, cached, for those kinds. NotImplementedException (the kind's name) for any other.
    app::BaseNumberFormatter* GetFormatter();

private:
    Ref<wf::Text> _text;
    std::string _prefix;
    std::string _postfix;
    int _value = 0;
    app::NumberFormatterType _formatterType = app::NumberFormatterType::None;
    int _fractionalDigits = 1;
    std::shared_ptr<app::BaseNumberFormatter> _formatter;
    Tween _tweener;

    WF_SERIALIZABLE(UIIntTextValue, WF_FIELD(_text), WF_FIELD(_prefix), WF_FIELD(_postfix), WF_FIELD(_value),
                    WF_FIELD(_formatterType, ser::EnumAsName()), WF_FIELD(_fractionalDigits))
};

// The same widget under its second name.
class UiIntTextValue : public UIIntTextValue {};

}  // namespace wf::ui
