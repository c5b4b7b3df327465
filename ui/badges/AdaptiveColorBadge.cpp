/*
 * Paints a badge's background and picks the label's colour from that background's lightness;
 * either view may be missing.
 */
#include "ui/badges/AdaptiveColorBadge.h"

#include "app/lark/ColorExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"

namespace wf::ui {

void AdaptiveColorBadge::SetViews(wf::Image* background, wf::Text* text) {
    _background.Reset(background);
    _text.Reset(text);
}

void AdaptiveColorBadge::SetColor(Color backColor, Color lightText, Color darkText) {
    if (wf::Image* background = _background.Get()) background->SetColor(backColor);
    // Pure red weighs 0.2 and gets lightText, white weighs 1 and gets darkText.
    if (wf::Text* text = _text.Get())
        text->SetColor(lark::GetLight(backColor) > kLightBackground ? darkText : lightText);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::AdaptiveColorBadge, "AdaptiveColorBadge");
