/*
 * Builds the console's input fields in layers. InputFieldBase stores the value and raises the
 * events, SingleValueInputField connects it to a text control, and MultipleValuesInputField shows
 * it through the widgets of a layout. Typed text passes the validator one character at a time, is
 * converted by the concrete field, and then goes through the same two-argument SetValue that code
 * uses, differing only in whether an event is raised. Flags named _dismissInputFieldEvents stop a
 * field's own rewriting from being taken for typing.
 */
#pragma once
// The console's text-entry widgets: a field for an int, one for a float and one for free text, each a
// plain object over a copy of "Controls/InputFieldView" (the engine's input field). While the user types,
// every text that reads as the field's value becomes that value, is rewritten in the value's own form and
// raises ValueChanged; a text that does not read changes nothing. Leaving an edit in which some text was
// read raises EndEdit once. A value set by code rewrites the text and raises nothing.
//
// The vector fields hold one float field per component in a row of their own and keep the vector.

#include <optional>
#include <string>
#include <vector>

#include "devconsole/shell/DigitsInputValidator.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/InputField.h"

namespace wf::devconsole {

// The component that links the template to the code. Both references can be null, so the queries
// fall back to false or empty text and callers check the pointers.
class InputFieldView : public BaseWidgetView {
public:
    static constexpr const char* kTemplate = "Controls/InputFieldView";
    static InputFieldView* CreateView();

    wf::InputField* InputField() const { return _inputField.Get(); }
    wf::LayoutElement* LayoutElement() const { return _layoutElement.Get(); }
    bool IsFocused() const { return _inputField && _inputField->IsFocused(); }
    std::string Text() const { return _inputField ? _inputField->Text() : std::string(); }
    void SetText(const std::string& text);

private:
    Ref<wf::InputField> _inputField;
    Ref<wf::LayoutElement> _layoutElement;

public:
    WF_SERIALIZABLE_DERIVED(InputFieldView, BaseWidgetView, WF_FIELD(_inputField), WF_FIELD(_layoutElement))
};

// The value and the two events of every input field.
template <class TSelf, class TValue>
class InputFieldBase : public IValueApi<TValue>,
                       public IValueChangedApi<TSelf>,
                       public IEndEditChangedApi<TSelf> {
public:
    TValue Value() const final { return _value; }
    // Raises nothing (ValueApiExtensions::SetValue is the fluent form).
    void SetValue(TValue value) final { SetValue(value, false); }
    Event<TSelf&>& ValueChanged() final { return _valueChanged; }
    Event<TSelf&>& EndEdit() final { return _endEdit; }

protected:
    virtual void SetValue(TValue value, bool raiseEvent) {
        // Stored before the event is raised, so a handler calling Value() reads the new value.
        _value = std::move(value);
        if (raiseEvent) RaiseValueChangedEvent();
    }
    // The cast relies on TSelf being the concrete class that derives from this template; naming
    // another class there would make it undefined behaviour.
    void RaiseValueChangedEvent() { _valueChanged.Invoke(static_cast<TSelf&>(*this)); }
    void RaiseEndEditEvent() { _endEdit.Invoke(static_cast<TSelf&>(*this)); }

private:
    // Value-initialised: 0 for the number fields, no value for the string field.
    TValue _value{};
    Event<TSelf&> _valueChanged;
    Event<TSelf&> _endEdit;
};

// A field showing its value in one text control.
template <class TSelf, class TValue>
class SingleValueInputField : public InputFieldBase<TSelf, TValue>,
                              public virtual IConsoleInteractableWidget,
                              public LayoutElementSizes {
    using Base = InputFieldBase<TSelf, TValue>;

public:
    // Not copyable, because the control's callbacks hold this object's address; deleting the copy
    // operations also leaves no implicit move.
    SingleValueInputField(const SingleValueInputField&) = delete;
    SingleValueInputField& operator=(const SingleValueInputField&) = delete;
    using Base::SetValue;

    // The view is checked on each access, so a field whose view is null reports no transform, is
    // invisible and ignores changes.
    wf::RectTransform* RectTransform() const final { return _view ? _view->RectTransform() : nullptr; }
    bool Visible() const final { return _view && _view->Visible(); }
    void SetVisible(bool visible) final {
        if (_view) _view->SetVisible(visible);
    }
    bool Interactable() const final { return Control() && Control()->Interactable(); }
    void SetInteractable(bool interactable) final {
        if (Control()) Control()->SetInteractable(interactable);
    }

    // Requires the view to exist; unlike its neighbours it dereferences without a check.
    InputFieldView& View() const { return *_view; }
    std::string Text() const { return _view ? _view->Text() : std::string(); }

protected:
    // Connects the control but shows no value yet, since the conversions are pure virtual at this
    // stage; each concrete constructor does that with SetValue. Without a control the field merely
    // stores its value.
    SingleValueInputField() : _view(InputFieldView::CreateView()) {
        wf::InputField* control = Control();
        if (!control) return;
        // A single callback slot, not an event: assigning it replaces whatever was there, and the
        // destructor has to empty it.
        control->onValidateInput = [this](const std::string& text, int index, char added) {
            return OnValidateInput(text, index, added);
        };
        _changedRelay =
            control->onValueChanged.Connect([this](const std::string& text) { OnValueChanged(text); });
        _endRelay = control->onEndEdit.Connect([this](const std::string& text) { OnEndEdit(text); });
    }
    ~SingleValueInputField() override {
        // The callback captured this, so it must not stay in a control that outlives the field.
        if (Control()) Control()->onValidateInput = nullptr;
    }

    // The step shared by typing and code. The text is produced while value is still intact, then
    // value is moved into the base, which raises the event last. Typing "007" into an int field
    // thus stores 7, shows "7" and raises ValueChanged once.
    void SetValue(TValue value, bool raiseEvent) override {
        // Changing the text can make the control report a change; without the flag that would be
        // read as typing and raise events for a value set by code.
        _dismissInputFieldEvents = true;
        if (_view) _view->SetText(ConvertValueToString(value));
        _dismissInputFieldEvents = false;
        Base::SetValue(std::move(value), raiseEvent);
    }

    // Returns false when the text does not read as a value; the caller then leaves value, text and
    // events alone. The out parameter is a temporary of the caller, so a failed conversion may
    // leave anything in it.
    virtual bool TryConvertStringToValue(const std::string& text, TValue& value) const = 0;
    virtual std::string ConvertValueToString(const TValue& value) const = 0;

    // Not owned, so it has to outlive its use here. Null lets each character through unchanged.
    const ITextInputValidator* _textInputValidator = nullptr;

private:
    wf::InputField* Control() const { return _view ? _view->InputField() : nullptr; }
    wf::LayoutElement* Element() const { return _view ? _view->LayoutElement() : nullptr; }
    wf::LayoutElement* SizedElement() const final { return Element(); }

    char OnValidateInput(const std::string& text, int charIndex, char addedChar) const {
        return _textInputValidator ? _textInputValidator->ValidateInput(text, charIndex, addedChar)
                                   : addedChar;
    }
    void OnValueChanged(const std::string& text) {
        if (_dismissInputFieldEvents) return;
        TValue value{};
        // A refused text stays on screen while the old value remains: in a float field "12" stores
        // 12, "12." changes nothing, and "12.5" then stores 12.5.
        if (!TryConvertStringToValue(text, value)) return;
        // Remembers that typing produced a value, even one equal to the old, so that OnEndEdit has
        // something to report.
        _valueModified = true;
        SetValue(std::move(value), true);
    }
    // The final text is not needed, as the value was taken while typing. An edit in which nothing
    // was read, or a value set only by code, leaves the flag false and raises nothing.
    void OnEndEdit(const std::string&) {
        if (_dismissInputFieldEvents || !_valueModified) return;
        // Reset before raising, so a handler that ends the edit again does not cause a second
        // event.
        _valueModified = false;
        Base::RaiseEndEditEvent();
    }

    Ref<InputFieldView> _view;
    bool _valueModified = false;
    bool _dismissInputFieldEvents = false;
    EventConnection _changedRelay;
    EventConnection _endRelay;
};

// Whole numbers within the range of int; empty text reads as 0.
class IntInputField final : public SingleValueInputField<IntInputField, int> {
public:
    IntInputField();

protected:
    bool TryConvertStringToValue(const std::string& text, int& value) const override;
    std::string ConvertValueToString(const int& value) const override;
};

// Accepts a comma or a point as the decimal separator; empty text reads as 0.
class FloatInputField final : public SingleValueInputField<FloatInputField, float> {
public:
    FloatInputField();

protected:
    bool TryConvertStringToValue(const std::string& text, float& value) const override;
    std::string ConvertValueToString(const float& value) const override;
};

// A string field's value is absent (not empty) until a text is read or a value set.
class StringInputField final : public SingleValueInputField<StringInputField, std::optional<std::string>> {
public:
    StringInputField();

    const ITextInputValidator* TextInputValidator() const { return _textInputValidator; }
    // Takes effect from the next character typed; text already shown is not checked again. The
    // pointer is only stored, and null removes the restriction.
    void SetTextInputValidator(const ITextInputValidator* validator) { _textInputValidator = validator; }

protected:
    bool TryConvertStringToValue(const std::string& text, std::optional<std::string>& value) const override;
    std::string ConvertValueToString(const std::optional<std::string>& value) const override;
};

// An input field whose value several widgets show inside one layout, which it takes over.
template <class TSelf, class TValue>
class MultipleValuesInputField : public InputFieldBase<TSelf, TValue>,
                                 public virtual IConsoleInteractableWidget,
                                 public ILayoutWidthApi,
                                 public ILayoutHeightApi {
public:
    // Not copyable, since the derived fields' component handlers capture this.
    MultipleValuesInputField(const MultipleValuesInputField&) = delete;
    MultipleValuesInputField& operator=(const MultipleValuesInputField&) = delete;

    // The field has no view of its own: transform, visibility and interactability are those of the
    // layout.
    wf::RectTransform* RectTransform() const final { return _layout.RectTransform(); }
    bool Visible() const final { return _layout.Visible(); }
    void SetVisible(bool visible) final { _layout.SetVisible(visible); }
    bool Interactable() const final { return _layout.Interactable(); }
    void SetInteractable(bool interactable) final { _layout.SetInteractable(interactable); }

    // The layouts the vector fields use have no size properties: these read -1 and set nothing then.
    float MinWidth() const final { return Width() ? Width()->MinWidth() : -1; }
    void SetMinWidth(float value) final {
        if (Width()) Width()->SetMinWidth(value);
    }
    float PreferredWidth() const final { return Width() ? Width()->PreferredWidth() : -1; }
    void SetPreferredWidth(float value) final {
        if (Width()) Width()->SetPreferredWidth(value);
    }
    float FlexibleWidth() const final { return Width() ? Width()->FlexibleWidth() : -1; }
    void SetFlexibleWidth(float value) final {
        if (Width()) Width()->SetFlexibleWidth(value);
    }
    float MinHeight() const final { return Height() ? Height()->MinHeight() : -1; }
    void SetMinHeight(float value) final {
        if (Height()) Height()->SetMinHeight(value);
    }
    float PreferredHeight() const final { return Height() ? Height()->PreferredHeight() : -1; }
    void SetPreferredHeight(float value) final {
        if (Height()) Height()->SetPreferredHeight(value);
    }
    float FlexibleHeight() const final { return Height() ? Height()->FlexibleHeight() : -1; }
    void SetFlexibleHeight(float value) final {
        if (Height()) Height()->SetFlexibleHeight(value);
    }

    IConsoleContainerWidget& Layout() const { return _layout; }

protected:
    // Keeps a reference without owning the layout, which has to live as long as the field.
    explicit MultipleValuesInputField(IConsoleContainerWidget& layout) : _layout(layout) {}

private:
    // Asks the layout at run time whether it offers width properties; the result is null if not,
    // which every caller checks.
    ILayoutWidthApi* Width() const { return dynamic_cast<ILayoutWidthApi*>(&_layout); }
    ILayoutHeightApi* Height() const { return dynamic_cast<ILayoutHeightApi*>(&_layout); }

    IConsoleContainerWidget& _layout;
};

// Holds the vector itself and mirrors it in two float fields. Value() reads the stored vector, not
// the fields.
class Vector2InputField final : public MultipleValuesInputField<Vector2InputField, Vector2> {
public:
    // In a new horizontal layout.
    Vector2InputField();
    // In a new property row titled title.
    explicit Vector2InputField(const std::string& title);
    // Appends the labels and fields to the given layout, after whatever it already contains.
    explicit Vector2InputField(IConsoleContainerWidget& layout);
    using MultipleValuesInputField::SetValue;

    // For reading or configuring a component. Setting its value by code raises no event, so the
    // vector does not follow: after X().SetValue(5) Value().x is unchanged, and the next SetValue
    // on the vector overwrites the 5.
    FloatInputField& X() const { return *_xInputField; }
    FloatInputField& Y() const { return *_yInputField; }

protected:
    // Writes the components as well as the stored vector; both SetValue forms arrive here.
    void SetValue(Vector2 value, bool raiseEvent) override;

private:
    // A component typed in (the value follows it, raising the event) and an edit of either ended.
    void OnXValueChanged(FloatInputField& inputField);
    void OnYValueChanged(FloatInputField& inputField);
    void OnEndEdit(FloatInputField& inputField);

    // True only while SetValue writes the components; the handlers return early then.
    bool _dismissInputFieldEvents = false;
    FloatInputField* _xInputField = nullptr;
    FloatInputField* _yInputField = nullptr;
    std::vector<EventConnection> _connections;
};

// The three-component counterpart of Vector2InputField, with the same rule that the stored vector
// is the reference and the fields follow it.
class Vector3InputField final : public MultipleValuesInputField<Vector3InputField, Vector3> {
public:
    Vector3InputField();
    explicit Vector3InputField(const std::string& title);
    explicit Vector3InputField(IConsoleContainerWidget& layout);
    using MultipleValuesInputField::SetValue;

    FloatInputField& X() const { return *_xInputField; }
    FloatInputField& Y() const { return *_yInputField; }
    FloatInputField& Z() const { return *_zInputField; }

protected:
    void SetValue(Vector3 value, bool raiseEvent) override;

private:
    // Each handler replaces its own component and takes the other two from the stored vector.
    void OnXValueChanged(FloatInputField& inputField);
    void OnYValueChanged(FloatInputField& inputField);
    void OnZValueChanged(FloatInputField& inputField);
    void OnEndEdit(FloatInputField& inputField);

    bool _dismissInputFieldEvents = false;
    FloatInputField* _xInputField = nullptr;
    FloatInputField* _yInputField = nullptr;
    FloatInputField* _zInputField = nullptr;
    std::vector<EventConnection> _connections;
};

namespace IntInputFieldExtensions {
IntInputField& AddIntInputField(IConsoleContainerWidget& container);
// Adds a titled row to the container and returns the field inside it.
IntInputField& AddIntProperty(IConsoleContainerWidget& container, const std::string& title);
}  // namespace IntInputFieldExtensions

namespace FloatInputFieldExtensions {
FloatInputField& AddFloatInputField(IConsoleContainerWidget& container);
FloatInputField& AddFloatProperty(IConsoleContainerWidget& container, const std::string& title);
}  // namespace FloatInputFieldExtensions

namespace StringInputFieldExtensions {
StringInputField& AddStringInputField(IConsoleContainerWidget& container);
StringInputField& AddStringProperty(IConsoleContainerWidget& container, const std::string& title);
}  // namespace StringInputFieldExtensions

namespace Vector2InputFieldExtensions {
Vector2InputField& AddVector2InputField(IConsoleContainerWidget& container);
// Returns the vector field, which owns no separate row object for the caller to handle: the titled
// row is reachable through Layout().
Vector2InputField& AddVector2Property(IConsoleContainerWidget& container, const std::string& title);
}  // namespace Vector2InputFieldExtensions

namespace Vector3InputFieldExtensions {
Vector3InputField& AddVector3InputField(IConsoleContainerWidget& container);
Vector3InputField& AddVector3Property(IConsoleContainerWidget& container, const std::string& title);
}  // namespace Vector3InputFieldExtensions

}  // namespace wf::devconsole
