#pragma once
// A volume that fires once in its life: the first entry of the player (or a call of Trigger) raises
// Triggered with the player; nothing re-arms it, not even disabling and enabling the component. Generic
// over the player type; the game's two are
//     using PlayerActionTrigger = BasicPlayerActionTrigger<PlayerCharacter>;
//     using PlayerBoatActionTrigger = BasicPlayerActionTrigger<PlayerBoat>;
// declared beside PlayerCharacter and PlayerBoat.

#include "engine/core/Event.h"
#include "scene/triggers/BehaviourTrigger.h"

namespace wf::scene {

template <class TPlayer>
class BasicPlayerActionTrigger : public BehaviourTrigger<TPlayer> {
public:
    Event<TPlayer&> Triggered;

    // Fires by hand, under the same once-only rule as an entry (scenes may bind it).
    void Trigger(TPlayer& player) {
        if (_triggered) return;
        _triggered = true;
        if (Triggered.HasHandlers()) Triggered.Invoke(player);
    }
    bool WasTriggered() const { return _triggered; }

protected:
    BasicPlayerActionTrigger() = default;

    void OnBeginInteraction(TPlayer& player) override {
        BehaviourTrigger<TPlayer>::OnBeginInteraction(player);
        Trigger(player);
    }

private:
    bool _triggered = false;
};

}  // namespace wf::scene
