#pragma once
// The hero's automatic attack: while a fighter of the enemy side is in range and visible and the hero
// stands still, the hero turns to the nearest one and strikes once per attack period — a melee swing
// that hits every fighter in a cone in front of it, or one projectile.
//
// The held weapon configures it (CharacterWeapon writes its timing, projectile, tool action and type from
// the weapon's descriptor); the hero pushes in its live damage, critical chance and critical value, and
// tells it every physics step whether it stands still.

#include <string>
#include <vector>

#include "creatures/combat/CharacterHealthTrigger.h"
#include "creatures/core/CharacterHealth.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "scene/animation/CharacterAnimator.h"
#include "scene/effects/Vfx.h"
#include "session/player/IPlayerCharacterAttack.h"
#include "session/world/CharacterToolController.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/SettingsEnums.h"

namespace wf::creatures {

class PlayerCharacterAttack : public CharacterHealthTriggerTarget,
                              public session::IPlayerCharacterAttack,
                              public session::IToolAttack {
public:
    // The selected tool's seconds to its hit frame: the strike's animation speed follows it.
    void SetToolStartActionTime(float seconds) override { ToolStartActionTime = seconds; }
    static constexpr int AttackSpeed = Animator::StringToHash("AttackSpeed");
    static constexpr int AttackIndex = Animator::StringToHash("AttackIndex");
    // (The animator's "NoTargets" hides the base's empty-range hook, which the attack leaves as it is: it
    // notices an empty range at its next cycle.)
    static constexpr int NoTargets = Animator::StringToHash("NoTargets");

    Event<> OnAttackStarted;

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
    // The number of attack animations the rarity of the equipped weapon unlocks (the save's).
    static int MaxToolActionCount();

    // For set-ups in code; designers set the fields.
    void SetParts(session::CharacterHealth* attacker, scene::CharacterAnimator* animator,
                  session::CharacterToolController* toolController = nullptr) {
        _attacker.Reset(attacker);
        _animator.Reset(animator);
        _toolController.Reset(toolController);
    }
    session::CharacterToolController* ToolController() const { return _toolController.Get(); }

    // What the held weapon configures.
    void SetTiming(float startAttackTime, float attackPeriod) {
        StartAttackTime = startAttackTime;
        AttackPeriod = attackPeriod;
    }
    float GetStartAttackTime() const { return StartAttackTime; }
    float GetAttackPeriod() const { return AttackPeriod; }
    void SetProjectileDescriptor(const settings::ProjectileDescriptor& projectile) {
        ProjectileDescriptor = projectile;
    }
    const settings::ProjectileDescriptor& GetProjectileDescriptor() const { return ProjectileDescriptor; }
    void SetBulletAnchor(Transform* anchor) { BulletAnchor.Reset(anchor); }
    void SetVfx(scene::Vfx* vfx) { Vfx.Reset(vfx); }
    void SetAttackAngle(float degrees) { AttackAngle = degrees; }
    float GetAttackAngle() const { return AttackAngle; }
    void SetToolAction(settings::CharacterAction action) { ToolAction = action; }
    settings::CharacterAction GetToolAction() const { return ToolAction; }
    void SetToolActionCount(int count) { ToolActionCount = count; }
    int GetToolActionCount() const { return ToolActionCount; }
    settings::WeaponType CurrentWeaponType() const { return _currentWeaponType; }
    void SetCurrentWeaponType(settings::WeaponType type) { _currentWeaponType = type; }

    // What the hero pushes in.
    void SetDamage(float damage) override { Damage = damage; }
    void SetCriticalChance(float chance) override { CriticalChance = chance; }
    void SetCriticalValue(float value) override { CriticalValue = value; }
    float GetDamageValue() const { return Damage; }
    float GetCriticalChance() const { return CriticalChance; }
    float GetCriticalValue() const { return CriticalValue; }

protected:
    // The base part empties Targets; the old routine handle is forgotten.
    void OnEnable() override;
    void OnTargetAdded(session::CharacterHealth& health) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine AttackRoutine();
    session::CharacterHealth* NearestTargetToAttack() const;

    Ref<session::CharacterHealth> _attacker;
    Ref<scene::CharacterAnimator> _animator;
    Ref<session::CharacterToolController> _toolController;
    RoutineHandle _attackRoutine;
    Ref<session::CharacterHealth> _currentTarget;
    float StartAttackTime = 0.5f;
    float AttackPeriod = 1.0f;
    settings::ProjectileDescriptor ProjectileDescriptor{settings::BulletType::MeleeAttack};
    Ref<Transform> BulletAnchor;
    Ref<scene::Vfx> Vfx;
    float AttackAngle = 45.0f;
    float ToolStartActionTime = 0.5f;
    settings::CharacterAction ToolAction = settings::CharacterAction::UseSword;
    int ToolActionCount = 1;
    int _attackIndex = 0;
    float Damage = 1.0f;
    float CriticalValue = 3.0f;
    float CriticalChance = 0.0f;
    bool _canAttack = true;
    settings::WeaponType _currentWeaponType = settings::WeaponType::Default;

public:
    WF_SERIALIZABLE_DERIVED(PlayerCharacterAttack, CharacterHealthTriggerTarget, WF_FIELD(_attacker),
                            WF_FIELD(_animator), WF_FIELD(_toolController))
};

}  // namespace wf::creatures
