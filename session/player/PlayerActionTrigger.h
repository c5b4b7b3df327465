#pragma once
// The hero's once-only volume: its first entry raises Triggered with the hero.

#include "engine/serialization/Describe.h"
#include "scene/triggers/PlayerActionTrigger.h"
#include "session/player/PlayerCharacter.h"

namespace wf::session {

class PlayerActionTrigger : public scene::BasicPlayerActionTrigger<PlayerCharacter> {
protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(PlayerActionTrigger)
};

}  // namespace wf::session
