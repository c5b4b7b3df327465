/*
 * Keeps an input field's text, caret and focus, and reports edits through events. Typing, deleting
 * and writes from code all pass through Change, which updates the text component before raising
 * onValueChanged, so a handler sees both in step. Handlers may write the text again, which is why
 * callers set the caret after Change returns.
 */
#include "engine/ui/InputField.h"

#include <utility>

#include "engine/scene/ComponentRegistration.h"

namespace wf {

void InputField::SetText(const std::string& text) {
    Change(text, true);
    _caret = int(_text.size());
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Change(text, false);
    _caret = int(_text.size());
}

void InputField::SetTextComponent(wf::Text* text) {
    _textComponent.Reset(text);
    if (text) text->SetText(_text);
}

void InputField::Change(std::string text, bool sendCallback) {
    if (text == _text) return;
    _text = std::move(text);
    if (_textComponent) _textComponent->SetText(_text);
    if (_caret > int(_text.size())) _caret = int(_text.size());
    if (sendCallback) onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    _focused = true;
    _caret = int(_text.size());
}

void InputField::InsertText(std::string_view characters) {
    for (char c : characters) {
        // Asked again for each character, because the validator or a handler may have ended the
        // edit during the previous one.
        if (!_focused) return;
        const char added = onValidateInput ? onValidateInput(_text, _caret, c) : c;
        if (added == '\0') continue;
        std::string next = _text;
        next.insert(next.begin() + _caret, added);
        const int caret = _caret + 1;
        Change(std::move(next), true);
        // A handler may have rewritten the text; the caret stays within it.
        _caret = std::min(caret, int(_text.size()));
    }
}

void InputField::Backspace() {
    if (!_focused || _caret == 0) return;
    std::string next = _text;
    next.erase(next.begin() + (_caret - 1));
    const int caret = _caret - 1;
    Change(std::move(next), true);
    _caret = std::min(caret, int(_text.size()));
}

void InputField::ClearText() {
    if (!_focused) return;
    // Set before the change so that handlers already see the caret at the start.
    _caret = 0;
    Change(std::string(), true);
    _caret = int(_text.size());
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a handler that deactivates the field again raises no second
    // end.
    _focused = false;
    onEndEdit.Invoke(_text);
}

}  // namespace wf

WF_COMPONENT(wf::InputField, "InputField");
