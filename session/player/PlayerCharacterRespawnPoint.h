#pragma once
// A place where a revived hero may stand up again: a death that asks for it moves the hero to the nearest
// enabled point (every enabled point is listed class-wide). A level without one revives the hero where it
// fell.

#include "engine/serialization/Describe.h"
#include "scene/registries/MultiInstanceBehaviour.h"

namespace wf::session {

class PlayerCharacterRespawnPoint : public scene::MultiInstanceBehaviour<PlayerCharacterRespawnPoint> {
protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(PlayerCharacterRespawnPoint)
};

}  // namespace wf::session
