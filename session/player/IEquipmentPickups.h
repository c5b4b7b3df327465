#pragma once
// Equipment pick-ups as the session, the loot and the quests make them: one of an equipment id, or one
// bringing a given item, at a position, with a placement and behaviour flags. The equipment pick-ups' factory
// implements it; the hero and the enemy drops are given it by their level's data.

#include <memory>
#include <string>

#include "engine/core/MathTypes.h"
#include "scene/resources/IBaseResource.h"
#include "scene/resources/ResourceBehaviourType.h"

namespace wf::storage {
class EquipmentItem;
}

namespace wf::session {

class IEquipmentPickups {
public:
    virtual ~IEquipmentPickups() = default;
    // The pick-up made; none (logged) when it could not be.
    virtual scene::IBaseResource* CreatePickup(const std::string& id, Vector3 position,
                                               const std::string& placement,
                                               scene::ResourceBehaviourType flags) = 0;
    // A pick-up that brings exactly this item (a reward's), or none (logged).
    virtual scene::IBaseResource* CreateItemPickup(const std::shared_ptr<storage::EquipmentItem>& item,
                                                   Vector3 position, const std::string& placement,
                                                   scene::ResourceBehaviourType flags) = 0;
};

}  // namespace wf::session
