#pragma once
// A stretch of water for the NPCs: an NPC coming into it swims (its FisherState) and walks again once it
// leaves.

#include "creatures/npcs/AINPC.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/BehaviourTrigger.h"

namespace wf::creatures {

class WaterForNPC : public scene::BehaviourTrigger<AINPC> {
protected:
    void OnBeginInteraction(AINPC& npc) override { npc.SetFisherState(true); }
    void OnEndInteraction(AINPC& npc) override { npc.SetFisherState(false); }
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(WaterForNPC)
};

}  // namespace wf::creatures
