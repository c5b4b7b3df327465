#pragma once
// A typed text field for debug panels and designer tools: the engine's input field read as a number.
// Reading Value parses the field's current text; writing it sets the text to the value's text form without
// raising anything. Ending an edit raises ValueChanged with the value read.
//
// Numbers read the same whatever the culture's decimal separator: "1.5" and "1,5" both read 1.5 on a
// culture that writes either. A text that does not read as the type logs
// "String \"{0}\" for type {1} has wrong format." and gives 0. Main thread only.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefSerializer.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/InputField.h"

namespace wf::devconsole {

template <class T>
class UIInputField : public Component {
public:
    static constexpr std::string_view Dot = ".";
    static constexpr std::string_view Comma = ",";

    T Value() const { return Parse(_inputField ? _inputField->Text() : std::string()); }
    void SetValue(T value);

    InputField* Field() const { return _inputField.Get(); }
    void SetField(InputField* field) { _inputField.Reset(field); }

    // The text read as T; a bad text is logged and reads 0.
    static T Parse(const std::string& text);
    // The type's name as the log line gives it ("System.Int32", "System.Single").
    static std::string_view TypeName();

    Event<T> ValueChanged;

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<InputField> _inputField;
    EventConnection _endEdit;

public:
    WF_SERIALIZABLE(UIInputField, WF_FIELD(_inputField))
};

template <>
int UIInputField<int>::Parse(const std::string& text);
template <>
float UIInputField<float>::Parse(const std::string& text);
template <>
std::string_view UIInputField<int>::TypeName();
template <>
std::string_view UIInputField<float>::TypeName();

extern template class UIInputField<int>;
extern template class UIInputField<float>;

class UIIntInputField : public UIInputField<int> {
public:
    WF_SERIALIZABLE_BASES(UIIntInputField, UIInputField<int>)
};

class UIFloatInputField : public UIInputField<float> {
public:
    WF_SERIALIZABLE_BASES(UIFloatInputField, UIInputField<float>)
};

}  // namespace wf::devconsole
