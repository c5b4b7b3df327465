/*
 * Applies availability to a graphic's look by reading its color, replacing the alpha and writing
 * it back; without a graphic it does nothing.
 */
#include "ui/controls/UIStateChanger.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf::ui {

void UIStateChangerAlpha::ChangeState(bool isAvailable) {
    MaskableGraphic* graphic = _graphic.Get();
    if (!graphic) return;
    Color color = graphic->GetColor();
    color.a = isAvailable ? 1.0f : _disabledAlpha;
    graphic->SetColor(color);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UIStateChanger, "UIStateChanger");
WF_COMPONENT(wf::ui::UIStateChangerAlpha, "UIStateChangerAlpha");
