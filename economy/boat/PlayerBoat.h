#pragma once
// The player's boat. The hero boards at a boarding zone on the shore (BoatEnterTrigger): after the ads
// service has had its chance at an interstitial, an intro scene boards at once and every other level
// shows the boarding button. Aboard, the hero's collector is hidden, the boat shows its seated fisher,
// follows the joystick (a half-tilted stick sails at half the agent's speed) and is the camera's target;
// while it moves it rolls into its turns, rocks on the waves and keeps a light continuous vibration on.
// The boat's exit trigger (BoatExitTrigger) lists the shore zones (Sand) it touches; the hero steps
// ashore, at the touched zone's point nearest to the boat, only once the stick has moved since boarding
// and has then been let go, and boarding is refused for 1 s after. The boat is not saved: every level load
// makes it at its spawn point (PlayerBoatSpawnPoint).

#include <vector>

#include "economy/boat/IBoardingButtons.h"
#include "economy/fishing/Fishing.h"
#include "economy/harvest/ResourceCollector.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Selectable.h"
#include "scene/animation/CharacterAnimator.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/camera/ICameraTarget.h"
#include "session/gameplay/GameplayData.h"

namespace wf::economy {

class BoatExitTrigger;

// A fishing target too: the seated fisher fishes with the rod's value as its power.
class PlayerBoat : public BaseFishingTarget, public session::ICameraTarget {
public:
    // The continuous vibration while the boat moves.
    static constexpr float kHapticAmplitude = 0.03f;
    static constexpr float kHapticFrequency = 0.0f;
    static constexpr float kHapticDuration = 60.0f;
    // Seconds after a landing during which boarding is refused.
    static constexpr float kExitCooldown = 1.0f;
    // Slower than this the boat counts as standing.
    static constexpr float kMinMoveSpeed = 0.01f;

    // Takes a boat from the level's boat factory under the parent, placed at it; null, logged, when the
    // level has none.
    static PlayerBoat* Create(Transform* parent);

    // Boards the collector (only while ready).
    void Enter(ResourceCollector& collector);
    // Starts the landing at the shore zone unless a landing is under way.
    void Exit(Sand& sand);
    void StopExit();
    void Stop();
    void ShowFisher(bool show);

    // One joystick report.
    void OnDirectionUpdated(Vector2 stick);

    // ICameraTarget: the level's boat distance, and the boat's position.
    float Distance() const override;
    Vector3 Position() const override;
    float Speed() const;
    bool Active() const;
    bool Ready() const { return _ready; }
    bool Moved() const { return _moved; }
    bool IsExiting() const { return _exitRoutine.IsRunning(); }
    float CurrentSpeed() const { return _currentSpeed; }
    float Roll() const { return _roll; }
    bool IsHapticActive() const { return _isHapticActive; }
    ResourceCollector* Rider() const { return _collector.Get(); }
    NavMeshAgent* Agent() const { return _agent.Get(); }

    // Raised on boarding.
    Event<> PlayerGotOnBoat;
    // Raised when the rider has stepped ashore, with the landing point.
    Event<Vector3> PlayerGotOffBoat;

    // Designer data for a boat built in code.
    void SetAgent(NavMeshAgent* agent) { _agent.Reset(agent); }
    void SetFisher(GameObject* fisher, scene::CharacterAnimator* animator) {
        _fisher.Reset(fisher);
        _fisherAnimator.Reset(animator);
    }
    void SetMeshes(Transform* meshRoot, Transform* mesh) {
        _meshRoot.Reset(meshRoot);
        _mesh.Reset(mesh);
    }

    // Back from fishing, the fisher sits again.
    void EndFishing() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The boat steers every physics step (a plain fishing target needs no frames).
    bool WantsFrameCallbacks() const override { return true; }
    void FixedUpdate() override;

private:
    Routine ExitRoutine(Ref<Sand> sand);
    void ConnectJoystick();
    void StartHaptic();
    void StopHaptic();

    Ref<NavMeshAgent> _agent;
    Ref<Transform> _meshRoot;
    Ref<Transform> _mesh;
    Ref<GameObject> _fisher;
    Ref<scene::CharacterAnimator> _fisherAnimator;
    float _rollFactor = 5.0f;
    float _waveRollFactor = 5.0f;
    float _rollAcceleration = 2.0f;

    Vector3 _moveDirection = Vector3::zero;
    Ref<ResourceCollector> _collector;
    bool _ready = true;
    RoutineHandle _exitRoutine;
    bool _moved = false;
    Vector3 _lastMoveDirection = Vector3::zero;
    float _currentSpeed = 0.0f;
    Vector3 _previousDirection = Vector3::zero;
    float _roll = 0.0f;
    bool _isHapticActive = false;
    EventConnection _directionConnection;
    // The fishing rod's value followed while enabled, and the gameplay data that owns it.
    session::GameplayData::BaseValueContainer* _rodValue = nullptr;
    Ref<session::GameplayData> _rodOwner;
    SubscriptionId _rodSubscription{};

public:
    WF_SERIALIZABLE_DERIVED(PlayerBoat, BaseFishingTarget, WF_FIELD(_agent), WF_FIELD(_meshRoot),
                            WF_FIELD(_mesh), WF_FIELD(_fisher), WF_FIELD(_fisherAnimator),
                            WF_FIELD(_rollFactor), WF_FIELD(_waveRollFactor), WF_FIELD(_rollAcceleration))
};

class PlayerBoatFactory : public scene::Factory<PlayerBoatFactory, PlayerBoat> {
public:
    using FactoryType = scene::Factory<PlayerBoatFactory, PlayerBoat>;
    WF_SERIALIZABLE_BASES(PlayerBoatFactory, FactoryType)
};

// Holds the level's boat, made under itself when enabled and whenever it is read without one.
class PlayerBoatSpawnPoint : public Component {
public:
    bool HasPlayerBoat() const { return _playerBoat.Get() != nullptr; }
    PlayerBoat* GetPlayerBoat();

protected:
    void OnEnable() override { GetPlayerBoat(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<PlayerBoat> _playerBoat;

public:
    WF_SERIALIZABLE(PlayerBoatSpawnPoint)
};

// The boarding zone on the shore.
class BoatEnterTrigger : public ResourceCollectorTrigger, public GetOnBoatHandler {
public:
    void GetOnBoat() override;
    void GetOnBoat(ResourceCollector& collector);
    void ShowButton(ResourceCollector& collector);
    bool ButtonShown() const { return _buttonShown; }
    // The boarding button shown over the zone, or none.
    Component* ShownButton() const { return _button.Get(); }

    void SetBoat(PlayerBoat* boat) { _boat.Reset(boat); }
    void SetExitTrigger(BoatExitTrigger* trigger) { _exitTrigger.Reset(trigger); }

protected:
    void OnBeginInteraction(ResourceCollector& collector) override;
    void OnEndInteraction(ResourceCollector& collector) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void HideButton();

    Ref<PlayerBoat> _boat;
    Ref<BoatExitTrigger> _exitTrigger;
    // The boarding button shown over the zone while a collector waits to board.
    Ref<Component> _button;
    bool _buttonShown = false;
    Ref<ResourceCollector> _collector;

public:
    WF_SERIALIZABLE_DERIVED(BoatEnterTrigger, ResourceCollectorTrigger, WF_FIELD(_boat),
                            WF_FIELD(_exitTrigger))
};

// The boat's sensor of shore zones: it lists the zones touched, in order of contact.
class BoatExitTrigger : public scene::BehaviourTrigger<Sand> {
public:
    // Asks to land at the nearest touched zone (after the ads service's chance at an interstitial).
    void Exit();
    bool HasSandToExit() const { return !_awailableSand.empty(); }
    // The zone whose landing point for this trigger's position is nearest; the first wins ties.
    Sand* GetNearestSand() const;
    const std::vector<Ref<Sand>>& AvailableSand() const { return _awailableSand; }
    void SetBoat(PlayerBoat* boat) { _boat.Reset(boat); }

protected:
    void OnBeginInteraction(Sand& sand) override;
    void OnEndInteraction(Sand& sand) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<Sand>> _awailableSand;
    Ref<PlayerBoat> _boat;

public:
    WF_SERIALIZABLE(BoatExitTrigger, WF_FIELD(_boat))
};

}  // namespace wf::economy
