/*
 * Applies outside state to images and objects once, on request or at start. Setup must come before
 * SetColors when the images are set in code, since the colours are not kept for images assigned
 * later.
 */
#include "ui/effects/StatusEffects.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::ui {

void ItemAscensionVfxBrush::Setup(Image* border, Image* corners, Image* triangle) {
    _border.Reset(border);
    _corners.Reset(corners);
    _triangle.Reset(triangle);
}

void ItemAscensionVfxBrush::SetColors(const lark::ColorScheme& colors) {
    // A missing image is skipped and the rest still get their colour.
    if (_border) _border->SetColor(colors[kLight]);
    if (_corners) _corners->SetColor(colors[kDark]);
    if (_triangle) _triangle->SetColor(colors[kBase]);
}

void VipStatusItem::Start() {
    GetGameObject().SetActive(storage::SaveStoreMembers::HasAnySubscription());
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ItemAscensionVfxBrush, "ItemAscensionVfxBrush");
WF_COMPONENT(wf::ui::VipStatusItem, "VipStatusItem");
