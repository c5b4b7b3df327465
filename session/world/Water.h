#pragma once
// A stretch of water: a trigger volume that switches the hero into swimming. The water stays closed until
// the player owns the swimming tool (its gameplay value above 0): while closed its navigation obstacle
// keeps the hero's agent out, and touching the water shows the swimming tool's icon tip over the hero
// instead (through the hero's IUpgradeTip).
// Buying the tool opens the water at once (the value's callback switches the obstacle off). Entering open
// water sets the hero's FisherState (it swims and the camera eases to the level's boat distance);
// leaving sets it back.

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/gameplay/GameplayData.h"
#include "session/player/PlayerCharacter.h"
#include "settings/MissionTypes.h"

namespace wf::session {

// The workers' water is creatures/ai/WaterForAIResourceCollectors, the NPCs' creatures/npcs/WaterForNPC.
class Water : public scene::BehaviourTrigger<PlayerCharacter> {
public:
    // The tip that touching closed water shows: the swimming tool at level 1, an icon without level text.
    static constexpr settings::UpgradeType kTipUpgrade = settings::UpgradeType::SwimmingTool;
    static constexpr int kTipLevel = 1;

    // The obstacle's enabled flag; false without an obstacle.
    bool Locked() const;
    void SetLocked(bool value);
    // Whether the swimming tool's tip is shown over the hero now.
    bool TipShown() const { return _tipShown; }

    void ChangeFisherState(bool value, PlayerCharacter* player);
    void OnSwimmingToolValueChanged(float value);

    void SetObstacle(NavMeshObstacle* obstacle) { _obstacle.Reset(obstacle); }

    // Raised when the tip is shown (true) or hidden (false).
    Event<bool> TipChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnBeginInteraction(PlayerCharacter& player) override;
    void OnEndInteraction(PlayerCharacter& player) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetTipShown(bool shown, PlayerCharacter& player);

    Ref<NavMeshObstacle> _obstacle;
    bool _tipShown = false;
    // The pet the hero rode into the water; none on foot and once he is out.
    storage::CharacterPetSpawnPointId _currentPet = storage::CharacterPetSpawnPointId::None();
    SubscriptionId _swimmingToolSubscription{};
    bool _subscribed = false;

public:
    WF_SERIALIZABLE(Water, WF_FIELD(_obstacle))
};

}  // namespace wf::session
