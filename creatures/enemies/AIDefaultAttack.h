#pragma once
// The attacks enemies are built from. The default attack winds up for the record's start time (turning
// toward its target and playing its animation so that the hit frame falls at the end of the wind-up),
// hits, stays stuck for the jamming time and rests for what is left of the cycle's period: a melee hit
// damages every fighter of the other side in reach within 45 degrees of its facing; any other projectile
// type fires one projectile at the target. A combo runs its steps one after another.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "creatures/combat/CharacterAttackFeedback.h"
#include "creatures/combat/EnemyAimShape.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/enemies/AIBaseAttack.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "scene/effects/CustomVfxType.h"
#include "scene/effects/Vfx.h"

namespace wf::creatures {

class AIDefaultAttack : public AIBaseAttack {
public:
    static constexpr int AttackSpeed = Animator::StringToHash("AttackSpeed");
    static constexpr int AttackIndex = Animator::StringToHash("AttackIndex");
    static constexpr int WaitAtEndOfAttack = Animator::StringToHash("WaitAtEndOfAttack");
    // A melee hit reaches this far to either side of the attack's facing, in degrees.
    static constexpr float kMeleeHalfAngle = 45.0f;

    float FullAttackTime() const override { return _animationFullTime / _attackSpeed; }
    Routine AttackRoutine(float period) override;
    // The animation speed that puts its hit frame at the end of the record's wind-up.
    void SetParameters() override;
    // The nearest of the owner's visible fighters in reach, or none.
    void PrepareToAttack() override;

    virtual Routine WaitForStartAttack(float time);
    // Replaces the running aim by one that turns toward the target over time seconds.
    virtual void Aim(float time);
    virtual Routine AimRoutine(float time);

    // The record's damage at the session's enemy level, taken once for the component's life.
    float GetDamage();
    const settings::DebufDescriptor* GetDebuf();
    float AttackSpeedFactor() const { return _attackSpeed; }
    Transform* BulletAnchor() const { return _bulletAnchor.Get(); }
    EnemyAimShape* EnemyAimLine() const { return _enemyAimLine.Get(); }
    CharacterAttackFeedback* Feedback() const { return _feedback.Get(); }
    session::CharacterHealth* CurrentTarget() const { return _currentTarget.Get(); }
    void SetCurrentTarget(session::CharacterHealth* target) { _currentTarget.Reset(target); }

    // For templates set up in code; designers set the fields.
    void SetAnimationStartAttackTime(float seconds) { _animationStartAttackTime = seconds; }
    void SetGoToTargetOnAttack(bool value) { _goToTargetOnAttack = value; }
    // The wind-up and hit sounds are named by their paths in the clip registry.
    void SetSounds(AudioSource* source, std::string beginAttackClip, std::string attackClip) {
        _audioSource.Reset(source);
        _beginAttackSfx = std::move(beginAttackClip);
        _attackSfx = std::move(attackClip);
    }

protected:
    void BeginAttackEnemy();
    void AttackEnemy(session::CharacterHealth* target);
    void MeleeHit(float damage);
    // A one-shot on the attack's audio source; nothing without the source or the clip, or while sound
    // effects are muted.
    void PlaySfx(const std::string& clipPath);

    Ref<EnemyAimShape> _enemyAimLine;
    Ref<Transform> _bulletAnchor;
    float _animationStartAttackTime = 0.5f;
    int _index = -1;
    bool _goToTargetOnAttack = false;
    Ref<AudioSource> _audioSource;
    std::string _beginAttackSfx;
    std::string _attackSfx;
    Ref<scene::Vfx> _vfx;
    scene::CustomVfxType _attackVfx = scene::CustomVfxType::None;
    Ref<scene::Vfx> _attackVfxRef;
    Ref<CharacterAttackFeedback> _feedback;
    bool _waitAtEndOfAttack = false;
    RoutineHandle _aimRoutine;
    float _attackSpeed = 1.0f;
    std::vector<Ref<session::CharacterHealth>> _targets;
    Ref<session::CharacterHealth> _currentTarget;
    std::optional<float> _damage;

public:
    WF_SERIALIZABLE_DERIVED(AIDefaultAttack, AIBaseAttack, WF_FIELD(_enemyAimLine), WF_FIELD(_bulletAnchor),
                            WF_FIELD(_animationStartAttackTime), WF_FIELD(_index),
                            WF_FIELD(_goToTargetOnAttack), WF_FIELD(_audioSource), WF_FIELD(_beginAttackSfx),
                            WF_FIELD(_attackSfx), WF_FIELD(_vfx), WF_FIELD(_attackVfx),
                            WF_FIELD(_attackVfxRef), WF_FIELD(_feedback), WF_FIELD(_waitAtEndOfAttack))
};

class AIComboAttack : public AIBaseAttack {
public:
    // Every step chooses its target before the first one runs.
    void PrepareToAttack() override;
    // The steps in order, each for its own full time; then what is left of period.
    Routine AttackRoutine(float period) override;

    void SetSteps(std::vector<AIBaseAttack*> steps);

private:
    std::vector<Ref<AIBaseAttack>> _attacks;

public:
    WF_SERIALIZABLE_DERIVED(AIComboAttack, AIBaseAttack, WF_FIELD(_attacks))
};

}  // namespace wf::creatures
