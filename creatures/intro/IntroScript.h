#pragma once
// The intro fight on a ship at sea: the deck rolls, two waves of enemies climb aboard, a tentacle breaks
// through the deck hatch and must be killed, then a giant tentacle rises beside the ship and, when the hero
// walks up to it, smashes the ship; the hero floats among the bodies. The ship level then leaves through
// its exit gate, which the script enters a while after the smash.

#include <functional>
#include <vector>

#include "creatures/core/HealthController.h"
#include "creatures/enemies/AIEnemyDrop.h"
#include "economy/harvest/ResourceCollector.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "session/camera/ICameraTarget.h"
#include "settings/MissionTypes.h"

namespace wf {
class Animator;
}

namespace wf::creatures {

class AIEnemy;
class IntroCastleGate;

// The parent of the floating bodies: once started, its children settle to its height and bob without end.
class IntroCorpsesPoint : public Component {
public:
    void MoveCorpses();
    // A child's bobbing height at a time since the level loaded.
    static float BobHeight(float amplitude, double timeSinceLevelLoad, int childIndex);
    float Amplitude() const { return _anplitude; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine MoveCorpsesRoutine();

    float _anplitude = 0.2f;

public:
    WF_SERIALIZABLE(IntroCorpsesPoint, WF_FIELD(_anplitude))
};

// The giant tentacle: armed by the script, it smashes the ship once the hero's collector is near it.
class IntroTentacle : public economy::ResourceCollectorTrigger {
public:
    static constexpr float kInitialHealth = 1000.0f;
    static constexpr float kSmashDelay = 0.35f;
    static constexpr const char* kUnderWater = "UnderWater";
    static constexpr const char* kRiseUp = "RiseUp";
    static constexpr const char* kRiseUpAttack = "RiseUp_Attack";
    static constexpr const char* kCrush = "Crush";

    void RiseUp();
    // Arms the tentacle with the action to call after the smash and smashes at once when a collector is near.
    void Ready(std::function<void()> interacted);
    void TryInteract();

    bool Armed() const { return _ready; }
    bool Smashed() const { return _smashed; }
    session::HealthController& Health() { return _healthController; }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }
    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

private:
    Routine SmashRoutine();

    Ref<Animator> _animator;
    Ref<Animator> _shipAnimator;
    Ref<Transform> _shipCrushPoint;
    session::HealthController _healthController;
    bool _ready = false;
    std::function<void()> _interacted;
    bool _hasResourceCollector = false;
    bool _smashed = false;

public:
    WF_SERIALIZABLE_DERIVED(IntroTentacle, economy::ResourceCollectorTrigger, WF_FIELD(_animator),
                            WF_FIELD(_shipAnimator), WF_FIELD(_shipCrushPoint), WF_FIELD(_healthController))
};

class IntroScript : public Component {
public:
    static constexpr float kFocusTime = 1.0f;
    static constexpr float kEnemyInterval = 2.0f;
    static constexpr float kGiantTentacleDelay = 2.0f;
    static constexpr float kArmDelay = 1.0f;

    // The next spawn point: the index moves on first and wraps, so the first enemy takes the second point.
    Transform* GetSpawnPoint();
    // Spawns the wave's enemies one after another and waits until all of them are dead.
    Routine SpawnWave(std::vector<settings::AIEnemyType> wave);
    // An enemy at a point with no idle state, placed on its agent at once.
    void CreateEnemy(settings::AIEnemyType type, Vector3 position, Quaternion rotation,
                     std::function<void(AIEnemy&)> result);
    void BreackDeckHatch(bool broken);

    // The step the sequence has reached.
    enum class Stage { Waiting, FirstWave, DeckTentacle, SecondWave, GiantTentacle, Armed, Smashed };
    Stage CurrentStage() const { return _stage; }
    int AliveInWave() const { return _alive; }

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ShipSequence();
    Routine FocusRoutine(Transform* target, std::function<void()> focused);
    void Smash();
    Routine LeaveShip();

    Ref<Transform> _enemyDestinationBound;
    Ref<Transform> _tentacleSpawnPoint;
    Ref<Transform> _tentacleCrushPoint;
    Ref<IntroCorpsesPoint> _corpsesPoint;
    Ref<GameObject> _deckHatch;
    Ref<GameObject> _deckHatchBroken;
    std::vector<settings::AIEnemyType> _firstWave;
    std::vector<settings::AIEnemyType> _secondWave;
    Ref<IntroTentacle> _bigTentacle;
    std::vector<Ref<Transform>> _enemySpawnPoints;
    float _seaRollenAmplitide = 0.5f;
    int _enemySpawnPointIndex = 0;
    // How the level is left: the gate entered this many seconds after the smash (none: the hero stays).
    Ref<IntroCastleGate> _exitGate;
    float _exitDelay = 4.0f;

    Stage _stage = Stage::Waiting;
    int _alive = 0;
    bool _deckTentacleAlive = false;

public:
    WF_SERIALIZABLE(IntroScript, WF_FIELD(_enemyDestinationBound), WF_FIELD(_tentacleSpawnPoint),
                    WF_FIELD(_tentacleCrushPoint), WF_FIELD(_corpsesPoint), WF_FIELD(_deckHatch),
                    WF_FIELD(_deckHatchBroken), WF_FIELD(_firstWave, ser::EnumAsName()),
                    WF_FIELD(_secondWave, ser::EnumAsName()), WF_FIELD(_bigTentacle),
                    WF_FIELD(_enemySpawnPoints), WF_FIELD(_seaRollenAmplitide),
                    WF_FIELD(_enemySpawnPointIndex), WF_FIELD(_exitGate), WF_FIELD(_exitDelay))
};

// A fixed point the camera can follow.
class IntroCameraTarget : public Component, public session::ICameraTarget {
public:
    float Distance() const override { return _distance; }
    Vector3 Position() const override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    float _distance = 20;

public:
    WF_SERIALIZABLE(IntroCameraTarget, WF_FIELD(_distance))
};

// An enemy drop that leaves one equipment item where it stands, through the pick-ups it names or else the
// level's enemy drops' pick-ups (an enemy template cannot name its level's objects).
class InventoryItemDrop : public AIEnemyDropBase {
public:
    static constexpr const char* kPlacement = "monument_island";

    void Drop(settings::AIEnemyClass enemyClass) override;
    void SetEquipmentPickups(Component* pickups) { _equipmentPickups.Reset(pickups); }

private:
    std::string _itemId;
    // The equipment pick-ups: a component implementing session::IEquipmentPickups.
    Ref<Component> _equipmentPickups;

public:
    WF_SERIALIZABLE(InventoryItemDrop, WF_FIELD(_itemId), WF_FIELD(_equipmentPickups))
};

}  // namespace wf::creatures
