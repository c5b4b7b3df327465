#pragma once
// The hero's trigger volume of a gate: walking in starts the gate (every gate kind has one). A gate that
// downloads by itself (the ship gate) is entered at once; any other first waits for its target level's
// content. While an entry is being handled (a download, the map) and once the level change started,
// further entries are ignored. Leaving the volume tells the gate.

#include "engine/core/Event.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/PlayerCharacter.h"
#include "travel/BaseGate.h"

namespace wf::session::travel {

class LevelReloadTrigger : public scene::BehaviourTrigger<PlayerCharacter> {
public:
    // Raised after the gate was entered.
    Event<> Entered;

    bool WasEntered() const { return _wasEntered; }
    void SetEntered() { _wasEntered = true; }
    void ClearEntered() { _wasEntered = false; }

    // Enters the gate now, with the return pose's position.
    void EnterToGate(PlayerCharacter& player);

    BaseGate* Gate() const { return _caveGate.Get(); }
    Transform* ReturnPose() const { return _returnPose.Get(); }
    // Designer data for a trigger built in code.
    void SetGate(BaseGate* gate) { _caveGate.Reset(gate); }
    void SetReturnPose(Transform* pose) { _returnPose.Reset(pose); }

    void OnBeginInteraction(PlayerCharacter& player) override;
    void OnEndInteraction(PlayerCharacter& player) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<BaseGate> _caveGate;
    Ref<Transform> _returnPose;
    bool _wasEntered = false;

public:
    WF_SERIALIZABLE(LevelReloadTrigger, WF_FIELD(_caveGate), WF_FIELD(_returnPose))
};

}  // namespace wf::session::travel

namespace wf::session::travel {

// On the gate out of the princess's cave: entering it marks the cave completed in the save.
class PrincessCaveCompleteGate : public Component {
public:
    void SetTrigger(LevelReloadTrigger* trigger) { _trigger.Reset(trigger); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<LevelReloadTrigger> _trigger;
    EventConnection _entered;

public:
    WF_SERIALIZABLE(PrincessCaveCompleteGate, WF_FIELD(_trigger))
};

}  // namespace wf::session::travel
