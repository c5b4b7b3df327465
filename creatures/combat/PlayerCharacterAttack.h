#pragma once
// The hero's automatic attack: while a fighter of the enemy side is in range and visible and the hero
// stands still, the hero turns to the nearest one and strikes once per attack period — a melee swing
// that hits every fighter in a cone in front of it, or one projectile.
//
// The weapon that would configure the attack (range, timing, projectile, its type) is not built: those
// values are the component's own fields, set on the hero's template. The hero pushes in its live damage,
// critical chance and critical value, and tells it every physics step whether it stands still.

#include <string>
#include <string_view>
#include <vector>

#include "creatures/core/CharacterHealth.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/animation/CharacterAnimator.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/IPlayerCharacterAttack.h"
#include "session/world/CharacterToolController.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/SettingsEnums.h"

namespace wf::creatures {

class PlayerCharacterAttack;

// The hero's attack range: lists the fighters whose Id the attack's enemy mask names and starts the attack
// when one comes in.
class PlayerAttackTrigger : public scene::BehaviourTrigger<session::CharacterHealth> {
public:
    float Radius() const { return _trigger ? _trigger->Radius() : 0.0f; }
    // Radius r and height 2r.
    void SetRadius(float radius);
    void SetParts(PlayerCharacterAttack* attack, CapsuleCollider* trigger) {
        _attack.Reset(attack);
        _trigger.Reset(trigger);
    }

protected:
    bool IsValid(session::CharacterHealth& health) override;
    void OnBeginInteraction(session::CharacterHealth& health) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<PlayerCharacterAttack> _attack;
    Ref<CapsuleCollider> _trigger;

public:
    WF_SERIALIZABLE(PlayerAttackTrigger, WF_FIELD(_attack), WF_FIELD(_trigger))
};

class PlayerCharacterAttack : public Component,
                              public session::IPlayerCharacterAttack,
                              public session::IToolAttack {
public:
    // The selected tool's seconds to its hit frame: the strike's animation speed follows it.
    void SetToolStartActionTime(float seconds) override { ToolStartActionTime = seconds; }
    static constexpr int AttackSpeed = Animator::StringToHash("AttackSpeed");
    static constexpr int NoTargets = Animator::StringToHash("NoTargets");

    Event<> OnAttackStarted;

    // The fighters in range, in entry order.
    std::vector<session::CharacterHealth*> Targets() const;
    // Those of Targets visible from the attack, reduced to the lowest priority value (ties kept).
    std::vector<session::CharacterHealth*> TargetsToAttack() const;
    bool AcceptsSide(const std::string& id) const { return _enemyMask.find(id) != std::string::npos; }

    void StartAttack();
    void TryStartAttack() override;
    void StopAttack() override;
    // Damage x the weapon type's attack power bonus, x a critical multiplier when the critical chance comes
    // up (one draw per strike).
    float GetDamage(bool& critical);
    // One strike: every listed fighter within the cone, or one projectile at the enemy.
    void AttackEnemy(session::CharacterHealth& enemy);

    // The hero stands still (no move input, no roll); false pauses the strikes. The hero writes it.
    bool CanAttack() const { return _canAttack; }
    void SetCanAttack(bool value) override { _canAttack = value; }
    bool DisableAttack = false;
    void SetDisableAttack(bool disable) override { DisableAttack = disable; }
    session::CharacterHealth* CurrentTarget() const { return _currentTarget.Get(); }

    // For set-ups in code; designers set the fields.
    void SetParts(session::CharacterHealth* attacker, scene::CharacterAnimator* animator,
                  PlayerAttackTrigger* trigger) {
        _attacker.Reset(attacker);
        _animator.Reset(animator);
        _trigger.Reset(trigger);
    }
    void SetTiming(float startAttackTime, float attackPeriod) {
        StartAttackTime = startAttackTime;
        AttackPeriod = attackPeriod;
    }
    void SetToolAction(settings::CharacterAction action) { ToolAction = action; }
    void SetDamage(float damage) override { Damage = damage; }
    void SetCriticalChance(float chance) override { CriticalChance = chance; }
    void SetCriticalValue(float value) override { CriticalValue = value; }
    float GetDamageValue() const { return Damage; }
    PlayerAttackTrigger* Trigger() const { return _trigger.Get(); }
    float GetCriticalChance() const { return CriticalChance; }
    float GetCriticalValue() const { return CriticalValue; }
    settings::WeaponType CurrentWeaponType() const { return _currentWeaponType; }
    void SetCurrentWeaponType(settings::WeaponType type) { _currentWeaponType = type; }

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine AttackRoutine();

    Ref<session::CharacterHealth> _attacker;
    Ref<scene::CharacterAnimator> _animator;
    Ref<PlayerAttackTrigger> _trigger;
    std::string _enemyMask = "Enemy";
    RoutineHandle _attackRoutine;
    Ref<session::CharacterHealth> _currentTarget;
    float StartAttackTime = 0.5f;
    float AttackPeriod = 1.0f;
    settings::ProjectileDescriptor ProjectileDescriptor{settings::BulletType::MeleeAttack};
    float AttackAngle = 45.0f;
    float ToolStartActionTime = 0.5f;
    settings::CharacterAction ToolAction = settings::CharacterAction::UseSword;
    float Damage = 1.0f;
    float CriticalValue = 3.0f;
    float CriticalChance = 0.0f;
    bool _canAttack = true;
    settings::WeaponType _currentWeaponType = settings::WeaponType::Default;

public:
    WF_SERIALIZABLE(PlayerCharacterAttack, WF_FIELD(_attacker), WF_FIELD(_animator), WF_FIELD(_trigger),
                    WF_FIELD(_enemyMask), WF_FIELD(StartAttackTime), WF_FIELD(AttackPeriod),
                    WF_FIELD(ProjectileDescriptor), WF_FIELD(AttackAngle), WF_FIELD(ToolStartActionTime),
                    WF_FIELD(ToolAction), WF_FIELD(Damage), WF_FIELD(CriticalValue), WF_FIELD(CriticalChance),
                    WF_MEMBER("CurrentWeaponType", _currentWeaponType))
};

}  // namespace wf::creatures
