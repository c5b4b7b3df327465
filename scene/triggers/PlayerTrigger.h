#pragma once
// A volume that tells whether the player's character is in it: Triggered(true) on every entry hook and
// Triggered(false) on every leave hook, repeated hooks included (twice for a body with two colliders).
// Generic over the player type; the hero's trigger is
//     using PlayerTrigger = BasicPlayerTrigger<PlayerCharacter>;
// declared beside PlayerCharacter.

#include "engine/core/Event.h"
#include "scene/triggers/BehaviourTrigger.h"

namespace wf::scene {

template <class TPlayer>
class BasicPlayerTrigger : public BehaviourTrigger<TPlayer> {
public:
    // True on entering, false on leaving.
    Event<bool> Triggered;

protected:
    BasicPlayerTrigger() = default;

    void OnBeginInteraction(TPlayer& /*player*/) override {
        if (Triggered.HasHandlers()) Triggered.Invoke(true);
    }
    void OnEndInteraction(TPlayer& /*player*/) override {
        if (Triggered.HasHandlers()) Triggered.Invoke(false);
    }
};

}  // namespace wf::scene
