#pragma once
// Equipment pick-ups as the session makes them: one of an equipment id at a position, with a placement
// and behaviour flags. The equipment pick-ups' factory implements it; the hero is given it by its level's
// data.

#include <string>

#include "engine/core/MathTypes.h"
#include "scene/resources/ResourceBehaviourType.h"

namespace wf::session {

class IEquipmentPickups {
public:
    virtual ~IEquipmentPickups() = default;
    virtual void CreatePickup(const std::string& id, Vector3 position, const std::string& placement,
                              scene::ResourceBehaviourType flags) = 0;
};

}  // namespace wf::session
