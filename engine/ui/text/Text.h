#pragma once
// The UI text component: a graphic that draws a text with a font at a size, anchored in its rectangle.
// Headless, it only keeps what it was given; every change of a drawn property marks the text's layout
// dirty, which the counter below records so that callers can see what work a change would have cost.
//
// Its preferred size stands in for real font metrics: width = the longest line's code points x font size
// x 0.5, height = the number of lines x font size x 1.2 (no lines for an empty text).

#include <string>

#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextAnchor.h"

namespace wf {

class Text : public MaskableGraphic, public ILayoutElement {
public:
    // The stand-in metrics: a glyph's advance and a line's height, in font sizes.
    static constexpr float kGlyphWidthPerFontSize = 0.5f;
    static constexpr float kLineHeightPerFontSize = 1.2f;

    Text() = default;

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

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    // The preferred width the text would have at another font size (lines are never wrapped).
    float PreferredWidthAtSize(int fontSize) const;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void DrawnPropertyChanged();

    std::string _text;
    const Font* _font = nullptr;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    int _layoutChanges = 0;

    WF_SERIALIZABLE_DERIVED(Text, MaskableGraphic, WF_MEMBER("m_Text", _text), WF_MEMBER("m_Font", _font),
                            WF_MEMBER("m_FontSize", _fontSize), WF_MEMBER("m_Alignment", _alignment))
};

}  // namespace wf
