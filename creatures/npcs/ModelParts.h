#pragma once
// What the characters' code asks of a character model's visual parts. The models' parts (the worn
// equipment and its items) sit with the equipment, above the characters, and implement these; the
// princess's outfit and the AI players reach them through the scene data's references.

#include <string>

#include "engine/scene/Component.h"
#include "settings/SettingsEnums.h"

namespace wf::creatures {

// One part of a model shown for exactly one id (a dress, a hairdo, a helmet).
class IModelPart : public Component {
public:
    // Shows the part when the id is its own, hides it otherwise.
    virtual void SwitchActive(const std::string& id) = 0;
};

// The worn-equipment slots of a model.
class IModelEquipment : public Component {
public:
    // Shows the item of the id in the slot of the type (an empty id hides the slot's items).
    virtual void EquipInventoryItem(settings::EquipmentItemType type, const std::string& id) = 0;
};

}  // namespace wf::creatures
