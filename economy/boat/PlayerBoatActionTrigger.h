#pragma once
// The boat's once-only volume: the first entry of the player's boat raises Triggered with the boat.

#include "economy/boat/PlayerBoat.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/PlayerActionTrigger.h"

namespace wf::economy {

class PlayerBoatActionTrigger : public scene::BasicPlayerActionTrigger<PlayerBoat> {
protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(PlayerBoatActionTrigger)
};

}  // namespace wf::economy
