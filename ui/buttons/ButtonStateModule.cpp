/*
 * Pushes a skin's colours into the graphics the module refers to. SetIsButtonActive picks a stored
 * skin and paints it through ApplySkin, which also takes skins from outside.
 */
#include "ui/buttons/ButtonStateModule.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::ui {

void ButtonStateModule::SetIsButtonActive(bool active) {
    _isActive = active;
    ApplySkin(_isActive ? _activeState : _inactiveState);
}

// The skin is not stored and _isActive stays as it was, so the next SetIsButtonActive paints over
// a skin applied directly.
void ButtonStateModule::ApplySkin(const ButtonSkin& skin) {
    if (Graphic* stroke = _stroke.Get()) stroke->SetColor(skin.Stroke());
    if (Graphic* side = _side.Get()) side->SetColor(skin.Side());
    if (Graphic* top = _top.Get()) top->SetColor(skin.Top());
    for (const Ref<wf::Text>& text : _texts)
        if (wf::Text* t = text.Get()) t->SetColor(skin.Text());
    for (const Ref<Image>& icon : _icons)
        if (Image* i = icon.Get()) i->SetColor(skin.Icon());
}

// Stores without painting; the new skins show at the next SetIsButtonActive.
void ButtonStateModule::SetStates(const ButtonSkin& active, const ButtonSkin& inactive) {
    _activeState = active;
    _inactiveState = inactive;
}

void ButtonStateModule::SetFaces(Graphic* stroke, Graphic* side, Graphic* top) {
    _stroke.Reset(stroke);
    _side.Reset(side);
    _top.Reset(top);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ButtonStateModule, "ButtonStateModule");
