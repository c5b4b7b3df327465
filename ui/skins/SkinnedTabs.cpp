/*
 * Gives a tab its look on each selection change: the overrides run the base behaviour and then
 * hand the matching colours and placement to one shared restyling step. Colour setters only fill
 * fields, so a selected tab keeps its look until it changes state.
 */
#include "ui/skins/SkinnedTabs.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/images/BaseSpriteImage.h"

namespace wf::ui::skins {

void TabButton::Setup(BaseSpriteImage* stroke, BaseSpriteImage* back, RectTransform* activePlacement,
                      RectTransform* inactivePlacement) {
    _strokeImage.Reset(stroke);
    _backImage.Reset(back);
    _activePlacement.Reset(activePlacement);
    _inactivePlacement.Reset(inactivePlacement);
}

void TabButton::SetActiveColors(Color back, Color stroke) {
    _activeMainColor = back;
    _activeStrokeColor = stroke;
}

void TabButton::SetInactiveColors(Color back, Color stroke) {
    _inactiveMainColor = back;
    _inactiveStrokeColor = stroke;
}

void TabButton::DisablePlacements() {
    // The tab is a child of a placement after a selection change, so deactivating that placement
    // hides the tab too.
    if (RectTransform* placement = _activePlacement.Get()) placement->GetGameObject().SetActive(false);
    if (RectTransform* placement = _inactivePlacement.Get()) placement->GetGameObject().SetActive(false);
}

void TabButton::OnSelected() {
    // The base call comes first, so the framework's selection work is kept and the restyling
    // follows it.
    ui::TabButton::OnSelected();
    Restyle(_activeMainColor, _activeStrokeColor, _activePlacement.Get());
}

void TabButton::OnDeselected() {
    ui::TabButton::OnDeselected();
    Restyle(_inactiveMainColor, _inactiveStrokeColor, _inactivePlacement.Get());
}

void TabButton::Restyle(Color main, Color stroke, RectTransform* placement) {
    if (BaseSpriteImage* back = _backImage.Get()) back->SetColor(main);
    if (BaseSpriteImage* outline = _strokeImage.Get()) outline->SetColor(stroke);
    // Without a placement the tab stays under its present parent and is only recoloured.
    if (placement) GetTransform().SetParent(&placement->GetTransform(), true);
}

}  // namespace wf::ui::skins

WF_COMPONENT(wf::ui::skins::TabButton, "TabButton");
WF_COMPONENT(wf::ui::skins::ResourcesTab, "ResourcesTab");
