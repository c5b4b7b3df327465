/*
 * Keeps a held text, its optional view and its listeners in step, in that order, on each change.
 */
#include "screens/hero/TextInputField.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf::screens {

void TextInputField::SetText(std::string text) {
    // An equal text stops here, so a handler that sets the same text again does not loop.
    if (text == _text) return;
    _text = std::move(text);
    if (_textComponent) _textComponent->SetText(_text);
    if (ValueChanged.HasHandlers()) ValueChanged.Invoke(_text);
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::TextInputField, "TextInputField");
