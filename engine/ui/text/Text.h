#pragma once
// The UI text component: a text drawn with a font at a size, anchored in its rectangle. Headless, it only
// keeps what it was given; every change of a drawn property marks the text's layout dirty, which the
// counter below records so that callers can see what work a change would have cost.

#include <string>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextAnchor.h"

namespace wf {

class Text : public Component {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const Font* GetFont() const { return _font; }
    void SetFont(const Font* font);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);

    // How many times a setter changed a drawn property.
    int LayoutChangeCount() const { return _layoutChanges; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _text;
    const Font* _font = nullptr;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    int _layoutChanges = 0;

    WF_SERIALIZABLE(Text, WF_MEMBER("m_Text", _text), WF_MEMBER("m_Font", _font),
                    WF_MEMBER("m_FontSize", _fontSize), WF_MEMBER("m_Alignment", _alignment))
};

}  // namespace wf
