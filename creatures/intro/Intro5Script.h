#pragma once
// The last intro level: the octopus man carries the princess to the pirate ship, the hero takes the boat
// after them, tentacles rise around it and the last one wrecks it. The bag is emptied, the logo screen
// covers the switch and the game restarts into the first island, "Level".

#include <vector>

#include "creatures/intro/BaseIntroScript.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"

namespace wf::economy {
class PlayerBoat;
class PlayerBoatActionTrigger;
}  // namespace wf::economy
namespace wf::missions {
class HintArrow;
}

namespace wf::creatures {

class Intro5PirateShip;
class Intro5Tentacle;
class IntroCrackedBoat;

class Intro5Script : public BaseIntroScript {
public:
    static constexpr float kPirateShipFocusTime = 2.0f;
    static constexpr float kTentacleInterval = 1.0f;
    static constexpr float kAttackDelay = 0.6f;
    static constexpr float kHitDelay = 0.2f;
    static constexpr float kSplashDelay = 0.1f;
    static constexpr float kCrackDelay = 0.35f;
    static constexpr float kLogoDelay = 1.4f;
    static constexpr float kRestartDelay = 0.8f;
    static constexpr float kDriftStopDelay = 0.3f;
    // Tentacles rise this far to the side of the boat and this far below it.
    static constexpr float kTentacleSideOffset = 3.0f;
    static constexpr float kTentacleDepth = 1.0f;
    static constexpr float kTentacleFeedbackDelay = 0.15f;
    static constexpr float kSplashDepth = 2.0f;
    // The drift loses this share of the boat's speed per second, down to the floor.
    static constexpr float kDriftSlowdown = 0.125f;
    static constexpr float kDriftFloor = 0.15f;

    // The wreck of the boat the hero sails, from the first tentacle to the restart into "Level".
    Routine WreckRoutine(Ref<economy::PlayerBoat> boat);
    // Places a tentacle beside the boat on a side (+1 right, -1 left) and lets it rise.
    void ShowTentacle(economy::PlayerBoat& boat, Intro5Tentacle& tentacle, float side);

    // The drift's share of the boat's speed (1 before the drift).
    float DriftFactor() const { return _driftFactor; }
    bool IsDrifting() const { return _drift.IsRunning(); }
    missions::HintArrow* Arrow() const { return _hintArrow.Get(); }

protected:
    void Awake() override;
    Routine ScriptRoutine() override;

private:
    Routine BoatDrift(Ref<economy::PlayerBoat> boat);
    Routine TentacleRise(Ref<Intro5Tentacle> tentacle);
    Routine RestartLater();
    void OnPlayerBoatUse();

    Ref<Intro5PirateShip> _pirateShip;
    Ref<Transform> _pirateShipTarget;
    std::vector<Ref<Intro5Tentacle>> _intro5Tentacles;
    Ref<IntroNPCOctopulusWithPrincess> _octopulusWithPrincess;
    Ref<session::PlayerActionTrigger> _playerActionTrigger;
    Ref<session::PlayerActionTrigger> _playerToShipActionTrigger;
    Ref<economy::PlayerBoatActionTrigger> _playerBoatActionTrigger;
    Ref<IntroCrackedBoat> _crackedBoat;
    Ref<economy::PlayerBoat> _boat;
    Ref<missions::HintArrow> _hintArrow;

    RoutineHandle _drift;
    float _driftFactor = 1;
    EventConnection _playerTriggered;
    EventConnection _toShipTriggered;
    EventConnection _boatUsed;
    EventConnection _boatTriggered;

public:
    WF_SERIALIZABLE_DERIVED(Intro5Script, BaseIntroScript, WF_FIELD(_pirateShip), WF_FIELD(_pirateShipTarget),
                            WF_FIELD(_intro5Tentacles), WF_FIELD(_octopulusWithPrincess),
                            WF_FIELD(_playerActionTrigger), WF_FIELD(_playerToShipActionTrigger),
                            WF_FIELD(_playerBoatActionTrigger), WF_FIELD(_crackedBoat), WF_FIELD(_boat))
};

}  // namespace wf::creatures
