/*
 * Keeps the text's drawn properties and estimates its preferred size without a font. Each setter
 * ignores an equal value; a real change is stored first and then reported through
 * DrawnPropertyChanged. The size isn't cached: both preferred dimensions scan the text again at
 * every call.
 */
#include "engine/ui/text/Text.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace wf {

void Text::DrawnPropertyChanged() {
    ++_layoutChanges;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    DrawnPropertyChanged();
}

void Text::SetFont(const Font* font) {
    if (font == _font) return;
    _font = font;
    DrawnPropertyChanged();
}

void Text::SetFontSize(int size) {
    if (size == _fontSize) return;
    _fontSize = size;
    DrawnPropertyChanged();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    DrawnPropertyChanged();
}

namespace {

// Code points of the longest line and the number of lines.
void Measure(const std::string& text, int& longest, int& lines) {
    longest = 0;
    // A newline adds a line even at the very end: "ab" has one line, "ab\n" has two.
    lines = text.empty() ? 0 : 1;
    int current = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            longest = std::max(longest, current);
            current = 0;
            ++lines;
        } else if ((c & 0xC0) != 0x80) {
            ++current;  // a lead byte starts a code point
        }
    }
    // The last line has no newline to close it, so it is compared here.
    longest = std::max(longest, current);
}

}  // namespace

float Text::PreferredWidth() const {
    return PreferredWidthAtSize(_fontSize);
}

float Text::PreferredWidthAtSize(int fontSize) const {
    int longest = 0, lines = 0;
    Measure(_text, longest, lines);
    // "ab\ncde" at size 14 gives 3 x 14 x 0.5 = 21; its height is 2 x 14 x 1.2 = 33.6.
    return float(longest) * float(fontSize) * kGlyphWidthPerFontSize;
}

float Text::PreferredHeight() const {
    int longest = 0, lines = 0;
    Measure(_text, longest, lines);
    return float(lines) * float(_fontSize) * kLineHeightPerFontSize;
}

}  // namespace wf

WF_COMPONENT(wf::Text, "Text");
