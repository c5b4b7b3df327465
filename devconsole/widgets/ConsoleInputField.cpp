/*
 * Supplies the conversions between text and value for the int, float and string fields, builds the
 * vector fields out of float fields, and provides the functions that add them to a container. A
 * typed text reaches TryConvertStringToValue through the base template, and the accepted value
 * comes back through ConvertValueToString to be shown. In a vector field the component's event
 * then leads to the vector's SetValue, which rewrites every component before it raises the
 * vector's own event. The Add functions hand each new field to KeepWithView before the container
 * sees it.
 */
#include "devconsole/widgets/ConsoleInputField.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "devconsole/shell/InternalResources.h"
#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "engine/core/Culture.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::devconsole {

InputFieldView* InputFieldView::CreateView() {
    return InternalResources::CreateFromResource<InputFieldView>(kTemplate, "InputFieldView");
}

void InputFieldView::SetText(const std::string& text) {
    if (_inputField) _inputField->SetText(text);
}

// ---- the single fields ----

IntInputField::IntInputField() {
    // Shows the initial 0 without an event. This has to happen here and not in the base
    // constructor, where ConvertValueToString is still pure virtual.
    SetValue(0, false);
    _textInputValidator = &DigitsInputValidator::IntegerValidator();
}

bool IntInputField::TryConvertStringToValue(const std::string& text, int& value) const {
    // An emptied field counts as 0, so the caller rewrites it to the text of 0.
    if (text.empty()) {
        value = 0;
        return true;
    }
    // Reading into 64 bits lets the range check see values too large for an int: 2147483648 is
    // read, found above the maximum and refused, and the field keeps its previous value.
    const std::optional<std::int64_t> read = ParseInt(text, CultureInfo::CurrentCulture());
    if (!read || *read < std::numeric_limits<int>::min() || *read > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(*read);
    return true;
}

std::string IntInputField::ConvertValueToString(const int& value) const {
    return ToString(value, "D", CultureInfo::CurrentCulture());
}

FloatInputField::FloatInputField() {
    SetValue(0.0f, false);
    _textInputValidator = &DigitsInputValidator::FloatValidator();
}

bool FloatInputField::TryConvertStringToValue(const std::string& text, float& value) const {
    if (text.empty()) {
        value = 0;
        return true;
    }
    std::string pointed = text;
    // Both separators are accepted: "1,5" becomes "1.5" and is read with the invariant culture,
    // whatever the current one is.
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    // "12." would read, but the user is most likely still typing the fraction: rewriting it to "12" would
    // swallow the separator just typed.
    if (pointed.back() == '.') return false;
    const std::optional<double> read = ParseDouble(pointed, CultureInfo::Invariant());
    // NaN, infinities and magnitudes beyond the float range are refused before the cast, which
    // could not represent a finite double that large.
    if (!read || std::isnan(*read) || std::fabs(*read) > double(FLT_MAX)) return false;
    value = static_cast<float>(*read);
    return true;
}

std::string FloatInputField::ConvertValueToString(const float& value) const {
    // Written in the current culture; if that uses a decimal comma, the reader above turns it back
    // into a point.
    return ToString(value, "G7", CultureInfo::CurrentCulture());
}

StringInputField::StringInputField() {
    // Starts without a value, shown as empty text. No validator is set, so characters pass
    // unchanged until one is supplied.
    SetValue(std::nullopt, false);
}

bool StringInputField::TryConvertStringToValue(const std::string& text,
                                               std::optional<std::string>& value) const {
    // Every text is accepted, the empty one included: clearing the field gives an empty string,
    // not an absent value.
    value = text;
    return true;
}

std::string StringInputField::ConvertValueToString(const std::optional<std::string>& value) const {
    // An absent value and an empty string look the same on screen; only Value() tells them apart.
    return value.value_or(std::string());
}

// ---- vector fields ----

namespace {

// The label goes in first, so it precedes its field in the layout.
FloatInputField& AddComponent(IConsoleContainerWidget& layout, const char* label) {
    ConsoleTextExtensions::AddText(layout, label);
    return FloatInputFieldExtensions::AddFloatInputField(layout);
}

}  // namespace

Vector2InputField::Vector2InputField() : Vector2InputField(*ConsoleHorizontalLayout::Create()) {}

// The cast selects the constructor that takes a container; the new property row becomes the
// field's layout.
Vector2InputField::Vector2InputField(const std::string& title)
    : Vector2InputField(static_cast<IConsoleContainerWidget&>(ConsolePropertyLayout::Create(title))) {}

// The other two constructors end up here. The components start at 0, like the vector held by the
// base, so no initial SetValue is needed. The handlers capture this, and their connections are
// kept in a member.
Vector2InputField::Vector2InputField(IConsoleContainerWidget& layout) : MultipleValuesInputField(layout) {
    _xInputField = &AddComponent(layout, "X:");
    _connections.push_back(
        _xInputField->ValueChanged().Connect([this](FloatInputField& field) { OnXValueChanged(field); }));
    _connections.push_back(
        _xInputField->EndEdit().Connect([this](FloatInputField& field) { OnEndEdit(field); }));
    _yInputField = &AddComponent(layout, "Y:");
    _connections.push_back(
        _yInputField->ValueChanged().Connect([this](FloatInputField& field) { OnYValueChanged(field); }));
    _connections.push_back(
        _yInputField->EndEdit().Connect([this](FloatInputField& field) { OnEndEdit(field); }));
}

void Vector2InputField::OnXValueChanged(FloatInputField& inputField) {
    // Combines the typed component with the stored other one: with (1, 2), typing 3 into X gives
    // (3, 2). The float field already holds 3 when it raises its event.
    if (!_dismissInputFieldEvents) SetValue({inputField.Value(), Value().y}, true);
}

void Vector2InputField::OnYValueChanged(FloatInputField& inputField) {
    if (!_dismissInputFieldEvents) SetValue({Value().x, inputField.Value()}, true);
}

void Vector2InputField::OnEndEdit(FloatInputField&) {
    // Each component reports the end of its own edit, so editing X and then Y raises this event
    // twice, once for each field left.
    if (!_dismissInputFieldEvents) RaiseEndEditEvent();
}

void Vector2InputField::SetValue(Vector2 value, bool raiseEvent) {
    // Components are written first and the vector is stored last, so a ValueChanged handler finds
    // fields and value in agreement. The flag keeps component events raised during the writing
    // from calling SetValue again with a half-updated vector.
    _dismissInputFieldEvents = true;
    _xInputField->SetValue(value.x);
    _yInputField->SetValue(value.y);
    _dismissInputFieldEvents = false;
    MultipleValuesInputField::SetValue(value, raiseEvent);
}

Vector3InputField::Vector3InputField() : Vector3InputField(*ConsoleHorizontalLayout::Create()) {}

Vector3InputField::Vector3InputField(const std::string& title)
    : Vector3InputField(static_cast<IConsoleContainerWidget&>(ConsolePropertyLayout::Create(title))) {}

Vector3InputField::Vector3InputField(IConsoleContainerWidget& layout) : MultipleValuesInputField(layout) {
    _xInputField = &AddComponent(layout, "X:");
    _connections.push_back(
        _xInputField->ValueChanged().Connect([this](FloatInputField& field) { OnXValueChanged(field); }));
    _connections.push_back(
        _xInputField->EndEdit().Connect([this](FloatInputField& field) { OnEndEdit(field); }));
    _yInputField = &AddComponent(layout, "Y:");
    _connections.push_back(
        _yInputField->ValueChanged().Connect([this](FloatInputField& field) { OnYValueChanged(field); }));
    _connections.push_back(
        _yInputField->EndEdit().Connect([this](FloatInputField& field) { OnEndEdit(field); }));
    _zInputField = &AddComponent(layout, "Z:");
    _connections.push_back(
        _zInputField->ValueChanged().Connect([this](FloatInputField& field) { OnZValueChanged(field); }));
    _connections.push_back(
        _zInputField->EndEdit().Connect([this](FloatInputField& field) { OnEndEdit(field); }));
}

void Vector3InputField::OnXValueChanged(FloatInputField& inputField) {
    // The stored vector supplies the two components that were not typed: (1, 2, 3) with 5 typed
    // into X becomes (5, 2, 3).
    const Vector3 v = Value();
    if (!_dismissInputFieldEvents) SetValue({inputField.Value(), v.y, v.z}, true);
}

void Vector3InputField::OnYValueChanged(FloatInputField& inputField) {
    const Vector3 v = Value();
    if (!_dismissInputFieldEvents) SetValue({v.x, inputField.Value(), v.z}, true);
}

void Vector3InputField::OnZValueChanged(FloatInputField& inputField) {
    const Vector3 v = Value();
    if (!_dismissInputFieldEvents) SetValue({v.x, v.y, inputField.Value()}, true);
}

void Vector3InputField::OnEndEdit(FloatInputField&) {
    // Ignored while SetValue is writing the components; otherwise passes on whichever component's
    // edit ended.
    if (!_dismissInputFieldEvents) RaiseEndEditEvent();
}

void Vector3InputField::SetValue(Vector3 value, bool raiseEvent) {
    // All three components are written under the flag, then the base stores the vector and raises
    // at most one event.
    _dismissInputFieldEvents = true;
    _xInputField->SetValue(value.x);
    _yInputField->SetValue(value.y);
    _zInputField->SetValue(value.z);
    _dismissInputFieldEvents = false;
    MultipleValuesInputField::SetValue(value, raiseEvent);
}

// ---- Add operations ----

namespace {
// Constructs the field, ties it to its view and adds it to the container.
template <class F, class... Args>
F& AddField(IConsoleContainerWidget& container, Args&&... args) {
    auto made = std::make_shared<F>(std::forward<Args>(args)...);
    // Read before the move: made is empty afterwards, and the order in which a call's arguments
    // are evaluated is not fixed.
    wf::RectTransform* rect = made->RectTransform();
    F& kept = KeepWithView(std::move(made), rect);
    container.AddWidget(&kept);
    return kept;
}
IConsoleContainerWidget& Row(IConsoleContainerWidget& container, const std::string& title) {
    return ConsolePropertyLayoutExtensions::AddPropertyLayout(container, title);
}
}  // namespace

namespace IntInputFieldExtensions {
IntInputField& AddIntInputField(IConsoleContainerWidget& container) {
    return AddField<IntInputField>(container);
}
IntInputField& AddIntProperty(IConsoleContainerWidget& container, const std::string& title) {
    // The returned reference is the field inside the new row, not the row.
    return AddIntInputField(Row(container, title));
}
}  // namespace IntInputFieldExtensions

namespace FloatInputFieldExtensions {
FloatInputField& AddFloatInputField(IConsoleContainerWidget& container) {
    return AddField<FloatInputField>(container);
}
FloatInputField& AddFloatProperty(IConsoleContainerWidget& container, const std::string& title) {
    return AddFloatInputField(Row(container, title));
}
}  // namespace FloatInputFieldExtensions

namespace StringInputFieldExtensions {
StringInputField& AddStringInputField(IConsoleContainerWidget& container) {
    return AddField<StringInputField>(container);
}
StringInputField& AddStringProperty(IConsoleContainerWidget& container, const std::string& title) {
    return AddStringInputField(Row(container, title));
}
}  // namespace StringInputFieldExtensions

namespace Vector2InputFieldExtensions {
Vector2InputField& AddVector2InputField(IConsoleContainerWidget& container) {
    // Without a title the field creates its own horizontal layout, and the container receives the
    // field as one widget.
    return AddField<Vector2InputField>(container);
}
Vector2InputField& AddVector2Property(IConsoleContainerWidget& container, const std::string& title) {
    // Needs no Row: the constructor taking a title builds the property row itself, and the
    // label-and-field pairs go into it.
    return AddField<Vector2InputField>(container, title);
}
}  // namespace Vector2InputFieldExtensions

namespace Vector3InputFieldExtensions {
Vector3InputField& AddVector3InputField(IConsoleContainerWidget& container) {
    return AddField<Vector3InputField>(container);
}
Vector3InputField& AddVector3Property(IConsoleContainerWidget& container, const std::string& title) {
    return AddField<Vector3InputField>(container, title);
}
}  // namespace Vector3InputFieldExtensions

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::InputFieldView, "InputFieldView");
