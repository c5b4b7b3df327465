#include "engine/ui/text/Text.h"

namespace wf {

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    ++_layoutChanges;
}

void Text::SetFont(const Font* font) {
    if (font == _font) return;
    _font = font;
    ++_layoutChanges;
}

void Text::SetFontSize(int size) {
    if (size == _fontSize) return;
    _fontSize = size;
    ++_layoutChanges;
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    ++_layoutChanges;
}

}  // namespace wf
