#pragma once
// The traps of dungeon rooms: saws, spikes, fire, laser beams, moving walls and crushers, and floor tiles
// that give way under the hero. A trap is put together in a room template from small parts: DungeonTrap
// sets its damage zones' damage from the designer settings and the hero's level; an interval switches a
// zone source on and off on a fixed rhythm; movers slide or spin the trap's body (or slide it only while
// someone stands in it); a falling tile shakes, drops and kills the hero still on it. The zones of the
// combat code deal the damage. All movement follows the frame time, so traps freeze with the game.

#include <optional>

#include "creatures/combat/DamageZone.h"
#include "creatures/combat/HitDamageZone.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/core/DamageSource.h"
#include "engine/core/MathTypes.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/PlayerCharacter.h"
#include "settings/EnemySettings.h"

namespace wf::settings {
class GameSettings;
}

namespace wf::caves {

using settings::DungeonTrapType;

// Gradient noise over the plane in [0, 1], smooth and the same for the same point.
float PerlinNoise(float x, float y);

// Sets the damage of every active damage zone on the trap and below it, each time it is enabled: the
// descriptor's damage at the hero's level (level 1 reads the first entry of the boost table).
class DungeonTrap : public Component {
public:
    const settings::DungeonTrapDescriptor* Descriptor();
    void Setup(DungeonTrapType type, const settings::GameSettings* settings = nullptr) {
        _type = type;
        _settings = settings;
        _descriptor.reset();
    }

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    DungeonTrapType _type = DungeonTrapType::Saw;
    std::optional<const settings::DungeonTrapDescriptor*> _descriptor;
    const settings::GameSettings* _settings = nullptr;

public:
    WF_SERIALIZABLE(DungeonTrap, WF_FIELD(_type))
};

class DungeonTrapIntervalSource : public Component {
public:
    virtual void Activate(bool value) = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

class DamageZoneSource : public DungeonTrapIntervalSource {
public:
    void Activate(bool value) override;
    void SetZone(creatures::DamageZone* zone) { _damageZone.Reset(zone); }

private:
    Ref<creatures::DamageZone> _damageZone;

public:
    WF_SERIALIZABLE(DamageZoneSource, WF_FIELD(_damageZone))
};

class HitDamageZoneSource : public DungeonTrapIntervalSource {
public:
    void Activate(bool value) override;
    void SetZone(creatures::HitDamageZone* zone) { _damageZone.Reset(zone); }

private:
    Ref<creatures::HitDamageZone> _damageZone;

public:
    WF_SERIALIZABLE(HitDamageZoneSource, WF_FIELD(_damageZone))
};

// A hit zone whose beam shows while it is on.
class LazerDamageZoneSource : public HitDamageZoneSource {
public:
    void Activate(bool value) override;

private:
    Ref<GameObject> _mesh;

public:
    WF_SERIALIZABLE_DERIVED(LazerDamageZoneSource, HitDamageZoneSource, WF_FIELD(_mesh))
};

// A hit zone whose spikes rise to the shown point while it is on and sink to the hidden one after.
class SpikesDamageZoneSource : public HitDamageZoneSource {
public:
    static constexpr float kMoveTime = 0.2f;

    void Activate(bool value) override;
    void Move(Transform* to);

private:
    Routine MoveRoutine(Ref<Transform> to);

    Ref<Transform> _mesh;
    Ref<Transform> _show;
    Ref<Transform> _hide;
    RoutineHandle _move;

public:
    WF_SERIALIZABLE_DERIVED(SpikesDamageZoneSource, HitDamageZoneSource, WF_FIELD(_mesh), WF_FIELD(_show),
                            WF_FIELD(_hide))
};

// Off for the interval minus the shift, then on and off for an interval each; one switch per frame at
// most, the remainder carried.
class DungeonTrapInterval : public Component {
public:
    bool IsActive() const { return _active; }
    void Setup(DungeonTrapIntervalSource* trap, float interval, float timeShift) {
        _trap.Reset(trap);
        _interval = interval;
        _timeShift = timeShift;
    }

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<DungeonTrapIntervalSource> _trap;
    float _interval = 1.0f;
    float _timeShift = 0.0f;
    bool _active = false;
    float _timer = 0.0f;

public:
    WF_SERIALIZABLE(DungeonTrapInterval, WF_FIELD(_trap), WF_FIELD(_interval), WF_FIELD(_timeShift))
};

// One straight slide of a body from one point to another at a speed: its time is the body's distance to
// the end point over the speed, and it runs on the line between the points.
Routine SlideBody(Ref<Transform> body, Vector3 from, Vector3 to, float speed);

// Slides its body back and forth between two points for as long as it is active.
class DungeonTrapMoving : public Component {
public:
    void Setup(Transform* trap, Transform* from, Transform* to, float speed) {
        _trap.Reset(trap);
        _from.Reset(from);
        _to.Reset(to);
        _speed = speed;
    }

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine BackAndForth();

    Ref<Transform> _trap;
    Ref<Transform> _from;
    Ref<Transform> _to;
    float _speed = 1.0f;

public:
    WF_SERIALIZABLE(DungeonTrapMoving, WF_FIELD(_trap), WF_FIELD(_from), WF_FIELD(_to), WF_FIELD(_speed))
};

// Spins about its own local axis at a speed in degrees per second.
class DungeonTrapRotator : public Component {
protected:
    void Update() override;

private:
    Vector3 _localAxis = Vector3::up;
    float _speed = 1.0f;

public:
    WF_SERIALIZABLE(DungeonTrapRotator, WF_FIELD(_localAxis), WF_FIELD(_speed))
};

// Slides out and back while characters stand in it; a started cycle always completes.
class DungeonTrapTriggered : public scene::BehaviourTrigger<session::CharacterHealth> {
public:
    int TargetCount() const { return _targetCount; }
    bool IsCycling() const { return _routine.IsRunning(); }
    void Setup(Transform* trap, NavMeshObstacle* obstacle, Transform* from, Transform* to, float speed) {
        _trap.Reset(trap);
        _obstacle.Reset(obstacle);
        _from.Reset(from);
        _to.Reset(to);
        _speed = speed;
    }

    void OnBeginInteraction(session::CharacterHealth& character) override;
    void OnEndInteraction(session::CharacterHealth& character) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Cycle();

    Ref<Transform> _trap;
    Ref<NavMeshObstacle> _obstacle;
    Ref<Transform> _from;
    Ref<Transform> _to;
    float _speed = 1.0f;
    RoutineHandle _routine;
    int _targetCount = 0;

public:
    WF_SERIALIZABLE(DungeonTrapTriggered, WF_FIELD(_trap), WF_FIELD(_obstacle), WF_FIELD(_from),
                    WF_FIELD(_to), WF_FIELD(_speed))
};

// A tile that shakes for a while once the hero steps on, then drops; a hero still on it falls with it and
// dies a second later. The hero's revival puts every fallen tile back.
class DungeonFallingFloor : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    static constexpr float kShakeHeight = 0.25f;
    static constexpr float kShakeFrequency = 10.0f;
    static constexpr float kKillDelay = 1.0f;
    static constexpr float kKillDamage = 1000000.0f;

    bool Fell() const { return _fell; }
    void Setup(session::DamageSource* attacker, Rigidbody* tile, float time) {
        _attacker.Reset(attacker);
        _tile.Reset(tile);
        _time = time;
    }

    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    // Puts a fallen tile back where it lay.
    void Restore();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Fall();

    Ref<session::DamageSource> _attacker;
    Ref<Rigidbody> _tile;
    float _time = 1.0f;
    Vector3 _initialPosition{};
    Quaternion _initialRotation = Quaternion::identity;
    bool _fell = false;
    Ref<session::PlayerCharacter> _target;
    EventConnection _revived;

public:
    WF_SERIALIZABLE(DungeonFallingFloor, WF_FIELD(_attacker), WF_FIELD(_tile), WF_FIELD(_time))
};

}  // namespace wf::caves
