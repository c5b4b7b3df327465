#pragma once
// The mine's gate on an island: the hero walking into its volume opens the mine screen on the player's
// own shaft, when no other screen is open and the designer has the mine switched on. The screen hides
// the level's HUD while it is open and shows it again when it closes. Main thread only.

#include <functional>
#include <utility>

#include "engine/serialization/Describe.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "services/haptics/IHapticService.h"
#include "session/player/PlayerCharacter.h"

namespace wf::minegame {

struct MineMiniGameScreenParameters;

class MineMiniGameGateTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    // How the screen is shown; the screen framework's unless set here.
    using ShowScreen = std::function<void(MineMiniGameScreenParameters)>;
    void SetShowScreen(ShowScreen show) { _show = std::move(show); }
    // The walk-in: what the hero's entry does.
    void Enter();

protected:
    void OnBeginInteraction(session::PlayerCharacter&) override { Enter(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    services::HapticFeedbackType _hapticFeedbackType = services::HapticFeedbackType::HeavyImpact;
    ShowScreen _show;

public:
    WF_SERIALIZABLE(MineMiniGameGateTrigger, WF_FIELD(_hapticFeedbackType))
};

}  // namespace wf::minegame
