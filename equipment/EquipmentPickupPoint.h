#pragma once
// A place in a level where an equipment item lies for the player to find: when the level starts it lays
// an equipment pick-up of its id there, unless the player already owns an item of that id (so it is
// found once per save). Designer content; the pick-up comes from the level's EquipmentResourceFactory.

#include <string>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::equipment {

class EquipmentResource;

class EquipmentPickupPoint : public Component {
public:
    // The pick-up laid when the level started; none when it was owned already or could not be made.
    EquipmentResource* Pickup() const;

    void Setup(std::string equipmentId, std::string placement) {
        _equipmentId = std::move(equipmentId);
        _placement = std::move(placement);
    }

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _equipmentId;
    std::string _placement = "level_item";
    Ref<Component> _pickup;

public:
    WF_SERIALIZABLE(EquipmentPickupPoint, WF_FIELD(_equipmentId), WF_FIELD(_placement))
};

}  // namespace wf::equipment
