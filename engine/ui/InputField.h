#pragma once
// The single-line text input control, headless. The user's edit: ActivateInputField gives it the focus,
// InsertText types characters at the caret (each first offered to onValidateInput, which answers the
// character to insert or '\0' to refuse it), Backspace and ClearText delete, DeactivateInputField (or a
// submit) ends the edit and raises onEndEdit with the text. Every change of the text, typed or written
// with SetText, raises onValueChanged with the new text; an unchanged text raises nothing. Text written by
// code is taken as it is, without the validation callback. The text component, when set, shows the text. An
// input field that cannot be used takes no focus and no typing.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"

namespace wf {

class InputField : public Selectable {
public:
    using ValidateInputFn = std::function<char(const std::string& text, int charIndex, char addedChar)>;

    const std::string& Text() const { return _text; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool IsFocused() const { return _focused; }
    int CaretPosition() const { return _caret; }
    // The text component that shows the text (none: nothing shows it).
    wf::Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(wf::Text* text);

    // Asked for each typed character; none lets every character through.
    ValidateInputFn onValidateInput;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    // ---- the user's edit ----
    void ActivateInputField();
    // Types the characters one by one at the caret (the caret then follows them).
    void InsertText(std::string_view characters);
    // Deletes the character before the caret.
    void Backspace();
    // Selects all and deletes it.
    void ClearText();
    void DeactivateInputField();

private:
    void Change(std::string text, bool sendCallback);

    std::string _text;
    bool _focused = false;
    int _caret = 0;
    Ref<wf::Text> _textComponent;

public:
    WF_SERIALIZABLE_DERIVED(InputField, Selectable, WF_MEMBER("m_Text", _text),
                            WF_MEMBER("m_TextComponent", _textComponent))
};

}  // namespace wf
