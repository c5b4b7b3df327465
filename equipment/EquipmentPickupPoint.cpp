/*
 * Lays one equipment pick-up at the component's own position on start, after asking the inventory
 * save whether an item of that id is already there, and keeps a reference to it for Pickup.
 */
#include "equipment/EquipmentPickupPoint.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "equipment/EquipmentResource.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::equipment {

EquipmentResource* EquipmentPickupPoint::Pickup() const {
    // The downcast holds because Start stores nothing but an EquipmentResource in _pickup.
    return static_cast<EquipmentResource*>(_pickup.Get());
}

void EquipmentPickupPoint::Start() {
    if (_equipmentId.empty()) {
        Debug::LogError(gameObject()->Name() + ": the equipment pick-up point names no equipment.");
        return;
    }
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    // Without an inventory save nothing is laid, since ownership cannot be checked.
    if (!inventory || inventory->ContainsInventoryItem(_equipmentId)) return;
    _pickup.Reset(EquipmentResource::Create(_equipmentId, GetTransform().Position(), _placement,
                                            scene::ResourceBehaviourType::Default));
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::EquipmentPickupPoint, "EquipmentPickupPoint");
