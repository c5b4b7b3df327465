/*
 * Shows and hides a model's visual items through the active state of scene objects. An item
 * switches its own object; the effect component passes its enabled state on to a separate,
 * optional object.
 */
#include "equipment/CharacterInventoryItem.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::equipment {

void CharacterInventoryItem::SetActive(bool value) {
    gameObject()->SetActive(value);
}

void CharacterInventoryItem::SwitchActive(const std::string& id) {
    // An empty id deactivates every item that has an id.
    gameObject()->SetActive(id == _id);
}

void CharacterInventoryItemVfx::OnEnable() {
    if (_vfx) _vfx->SetActive(true);
}

void CharacterInventoryItemVfx::OnDisable() {
    if (_vfx) _vfx->SetActive(false);
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::CharacterInventoryItem, "CharacterInventoryItem");
WF_COMPONENT(wf::equipment::CharacterInventoryItemVfx, "CharacterInventoryItemVfx");
