/*
 * Turns the text of an engine input field into an int or a float and back, with the current
 * culture used both ways. Parse is specialised for each type, and its failed reads share one log
 * line and a result of 0.
 */
#include "devconsole/debugtools/UIInputField.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"

namespace wf::devconsole {

namespace {

void LogWrongFormat(const std::string& text, std::string_view type) {
    Debug::LogError(Format(CultureInfo::Invariant(), "String \"{0}\" for type {1} has wrong format.", text,
                           std::string(type)));
}

// The text with either decimal separator turned into the culture's own.
std::string ToCultureSeparator(std::string text, const CultureInfo& culture) {
    // On a comma culture "1.5" becomes "1,5" before it is parsed. Every such character is turned,
    // grouping ones too, so on a dot culture "1,234" reads 1.234.
    const std::string& separator = culture.Format().currencyDecimalSeparator;
    if (separator == UIInputField<float>::Dot)
        std::replace(text.begin(), text.end(), ',', '.');
    else if (separator == UIInputField<float>::Comma)
        std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace

template <>
std::string_view UIInputField<int>::TypeName() {
    return "System.Int32";
}

template <>
std::string_view UIInputField<float>::TypeName() {
    return "System.Single";
}

template <>
int UIInputField<int>::Parse(const std::string& text) {
    const std::optional<std::int64_t> read = ParseInt(text, CultureInfo::CurrentCulture());
    // The read is 64 bits wide, so 99999999999 is refused here by range instead of being cut down
    // by the cast.
    if (!read || *read < std::numeric_limits<int>::min() || *read > std::numeric_limits<int>::max()) {
        LogWrongFormat(text, TypeName());
        return 0;
    }
    return static_cast<int>(*read);
}

template <>
float UIInputField<float>::Parse(const std::string& text) {
    const CultureInfo& culture = CultureInfo::CurrentCulture();
    const std::optional<double> read = ParseDouble(ToCultureSeparator(text, culture), culture);
    // NaN fails every comparison and needs its own test; the bound refuses infinities and values
    // such as 1e39.
    if (!read || std::isnan(*read) || std::fabs(*read) > double(FLT_MAX)) {
        LogWrongFormat(text, TypeName());
        return 0;
    }
    return static_cast<float>(*read);
}

template <class T>
void UIInputField<T>::SetValue(T value) {
    if (!_inputField) return;
    if constexpr (std::is_same_v<T, float>)
        _inputField->SetTextWithoutNotify(ToString(value, "G", CultureInfo::CurrentCulture()));
    else
        _inputField->SetTextWithoutNotify(ToString(value, "D", CultureInfo::CurrentCulture()));
}

template <class T>
void UIInputField<T>::Awake() {
    SetValue(T{});
    // The connection is made once, to the field held now. A field given later through SetField is
    // read and written, but ending an edit in it raises nothing here.
    if (_inputField)
        _endEdit =
            _inputField->onEndEdit.Connect([this](std::string text) { ValueChanged.Invoke(Parse(text)); });
}

template class UIInputField<int>;
template class UIInputField<float>;

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::UIIntInputField, "UIIntInputField");
WF_COMPONENT(wf::devconsole::UIFloatInputField, "UIFloatInputField");
