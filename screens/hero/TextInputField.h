#pragma once
// A one-line text input: the text it holds, shown by its text view, and ValueChanged after every change
// of it (typed or set). The headless device types nothing, so only code and tests change it.

#include <string>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"

namespace wf::screens {

class TextInputField : public Component {
public:
    Event<const std::string&> ValueChanged;

    const std::string& GetText() const { return _text; }
    // Stores and shows the text, then raises ValueChanged when it differs from the held one.
    void SetText(std::string text);
    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text) { _textComponent.Reset(text); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Text> _textComponent;
    std::string _text;

public:
    WF_SERIALIZABLE(TextInputField, WF_FIELD(_textComponent), WF_MEMBER("m_Text", _text))
};

}  // namespace wf::screens
