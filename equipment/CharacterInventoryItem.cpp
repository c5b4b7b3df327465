#include "equipment/CharacterInventoryItem.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::equipment {

void CharacterInventoryItem::SetActive(bool value) {
    gameObject()->SetActive(value);
}

void CharacterInventoryItem::SwitchActive(const std::string& id) {
    gameObject()->SetActive(id == _id);
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::CharacterInventoryItem, "CharacterInventoryItem");
