#pragma once
// The enemy variants beside the plain walking enemy: the static enemy building that shoots from a fixed
// place, three attacks built on the default one (a turning tower with a tilting barrel, a cast that drags
// a damage zone, the evil mage's star volleys), the training dummy and the trigger that turns a boss
// fight on and off around a placed enemy.

#include "creatures/combat/BaseAimLine.h"
#include "creatures/combat/BaseDamageZone.h"
#include "creatures/core/AICharacter.h"
#include "creatures/core/AIEntity.h"
#include "creatures/enemies/AIDefaultAttack.h"
#include "creatures/enemies/AIEnemy.h"
#include "creatures/enemies/AIHealthTrigger.h"
#include "creatures/enemies/IEnemy.h"
#include "engine/core/Event.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "scene/effects/Vfx.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/PlayerCharacter.h"

namespace wf::creatures {

// An enemy that stands where it was placed and shoots whoever its trigger sees with its only attack.
class EnemyBuilding : public session::AIEntity<EnemyBuilding, settings::AIEnemyType>, public IEnemy {
public:
    static constexpr const char* KillDropPlacement = "enemy_building_kill_drop";

    Vector3 GetTargetPoint(const Transform& source) override;
    void RestartAttackRoutine();

    // ---- IEnemy ----
    scene::EntityId* EntityId() const override { return _entityId.Get(); }
    GameObject* EnemyObject() const override { return gameObject(); }
    Transform& EnemyTransform() const override { return GetTransform(); }
    bool IslandBattleZone() const override { return _islandBattleZone; }
    void SetIslandBattleZone(bool value) override { _islandBattleZone = value; }
    const settings::EnemyDescriptor* Descriptor() override;
    session::CharacterHealth* Health() const override { return AIEntity::Health(); }
    std::vector<session::CharacterHealth*> VisibleTargetsToAttack() override;
    scene::CharacterAnimator* Animator() const override { return _animator.Get(); }

    // Designer data for objects built in code.
    void SetParts(AIBaseAttack* attack, AIHealthTrigger* trigger) {
        _attack.Reset(attack);
        _trigger.Reset(trigger);
    }
    void SetEntityId(scene::EntityId* id) { _entityId.Reset(id); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnKilled(session::DamageSource* killer, bool respawnAtNearest) override;

private:
    Routine AttackRoutine();

    Ref<scene::EntityId> _entityId;
    Ref<AIBaseAttack> _attack;
    Ref<AIHealthTrigger> _trigger;
    const settings::EnemyDescriptor* _descriptor = nullptr;
    Ref<scene::CharacterAnimator> _animator;
    RoutineHandle _attackRoutine;
    bool _islandBattleZone = false;

public:
    using EntityBase = session::AIEntity<EnemyBuilding, settings::AIEnemyType>;
    WF_SERIALIZABLE_DERIVED(EnemyBuilding, EntityBase, WF_FIELD(_entityId), WF_FIELD(_attack),
                            WF_FIELD(_trigger), WF_MEMBER("Animator", _animator))
};

// A turret: the tower turns and the barrel tilts toward the target over the wind-up; the body stays.
class AITowerAttack : public AIDefaultAttack {
public:
    Routine WaitForStartAttack(float time) override;
    void Aim(float /*time*/) override {}

    // The barrel's tilt for a target: the unsigned elevation in degrees, at most the barrel's limit.
    float BarrelTilt(Vector3 towerPosition, Vector3 targetPosition) const;

    void SetTransforms(Transform* tower, Transform* barrel) {
        _tower.Reset(tower);
        _barrel.Reset(barrel);
    }

private:
    Ref<Transform> _tower;
    Ref<Transform> _barrel;
    float _maxBarrelAngle = 30;

public:
    WF_SERIALIZABLE_DERIVED(AITowerAttack, AIDefaultAttack, WF_FIELD(_tower), WF_FIELD(_barrel),
                            WF_FIELD(_maxBarrelAngle))
};

enum class MotionType : std::int32_t { Follow = 0, Aim = 1, Stand = 2, Direct = 3 };
WF_ENUM_NAMES(MotionType, Follow, Aim, Stand, Direct)

// Casts that switch a damage zone on and move it with the enemy for a whole period, several in a row.
class CastAndChaseAttack : public AIDefaultAttack {
public:
    void SetParameters() override;
    Routine AttackRoutine(float period) override;

    void SetCast(BaseDamageZone* zone, MotionType motion, int attackCount) {
        _damageZone.Reset(zone);
        _motionType = motion;
        _attackCount = attackCount;
    }

private:
    Routine MotionRoutine(float period);

    Ref<scene::Vfx> _damageVfx;
    Ref<BaseDamageZone> _damageZone;
    MotionType _motionType = MotionType::Follow;
    float _aimSpeed = 45;
    int _attackCount = 1;

public:
    WF_SERIALIZABLE_DERIVED(CastAndChaseAttack, AIDefaultAttack, WF_FIELD(_damageVfx), WF_FIELD(_damageZone),
                            WF_FIELD(_motionType), WF_FIELD(_aimSpeed), WF_FIELD(_attackCount))
};

// The evil mage's cycle: after its aim lines, three volleys of six shots in a star, a second apart.
class EvilMageBossAttack : public AIDefaultAttack {
public:
    static constexpr int kVolleys = 3;
    static constexpr int kShotsPerVolley = 6;
    static constexpr float kStarStep = 1.0471976f;  // 60 degrees in radians

    Routine AttackRoutine(float period) override;

private:
    void Shoot(float angle);

    Ref<BaseAimMultyLine> _aimMultyLine;

public:
    WF_SERIALIZABLE_DERIVED(EvilMageBossAttack, AIDefaultAttack, WF_FIELD(_aimMultyLine))
};

// A creature that goes from storage to storage: to a random one holding resources, waiting there 3 s.
class AISurfaceEnemy : public session::AICharacter<AISurfaceEnemy, int> {
public:
    Vector3 GetTargetPoint(const Transform& /*source*/) override { return GetTransform().Position(); }

protected:
    Routine BehaviourRoutine() override;

public:
    using CharacterBase = session::AICharacter<AISurfaceEnemy, int>;
    WF_SERIALIZABLE_BASES(AISurfaceEnemy, CharacterBase)
};

// A training dummy whose health is reset to 2^31 whenever it is enabled.
class DummyEnemy : public Component {
public:
    static constexpr float kHealth = 2147483648.0f;
    void SetHealth(session::CharacterHealth* health) { _characterHealth.Reset(health); }

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<session::CharacterHealth> _characterHealth;

public:
    WF_SERIALIZABLE(DummyEnemy, WF_FIELD(_characterHealth))
};

// Turns a boss fight on while the hero is near a placed enemy: the HUD hides, the enemy's bar shows and
// the combat music plays; the kill ends the fight for good and brings the level music back.
class EnemyBattleTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    void StartFight(bool on);
    bool Killed() const { return _killed; }
    void SetEnemy(AIEnemy* enemy) { _enemy.Reset(enemy); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnBeginInteraction(session::PlayerCharacter& player) override;
    void OnEndInteraction(session::PlayerCharacter& player) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnEnemyKilled();

    Ref<AIEnemy> _enemy;
    bool _killed = false;
    bool _triggered = false;
    EventConnection _enemyKilled;

public:
    WF_SERIALIZABLE(EnemyBattleTrigger, WF_FIELD(_enemy), WF_FIELD(_killed), WF_FIELD(_triggered))
};

}  // namespace wf::creatures
