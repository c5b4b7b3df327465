#pragma once
// Marks an object that bends the grass around it (the hero, creatures): `Grass` reads the enabled ones.

#include "engine/serialization/Describe.h"
#include "scene/registries/MultiInstanceBehaviour.h"

namespace wf::session {

class GrassAgent : public scene::MultiInstanceBehaviour<GrassAgent> {
public:
    WF_SERIALIZABLE(GrassAgent)
};

}  // namespace wf::session
