/*
 * Times one attack cycle and deals its hit. PrepareToAttack has to store a target first;
 * AttackRoutine then announces the attack, waits out the wind-up while a separate routine turns
 * the enemy, applies the hit and pads the rest of the period. The target is held by a reference
 * that is tested again after the wind-up, so a fighter that vanishes meanwhile is not shot at. The
 * combo awaits its steps in turn and hands each one its own full time as the period.
 */
#include "creatures/enemies/AIDefaultAttack.h"

#include <algorithm>

#include "creatures/combat/BaseProjectile.h"
#include "creatures/enemies/AIEnemy.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistration.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/helpers/Helpers.h"
#include "session/camera/GameplayCamera.h"
#include "session/manager/GameSession.h"

namespace wf::creatures {

namespace {

// The angle slack that keeps a fighter placed at exactly the cone's edge inside it despite rounding.
constexpr float kAngleSlack = 1e-3f;

// Dropping the height keeps turning and the melee cone on the ground plane, so a fighter on a step
// or slope is judged by direction alone.
Vector3 Horizontal(Vector3 v) {
    return Vector3(v.x, 0, v.z);
}

}  // namespace

void AIDefaultAttack::SetParameters() {
    const settings::EnemyAttackDescriptor* descriptor = Descriptor();
    // With the hit frame at 0.5 s and a start time of 0.25 s the speed becomes 2, so the frame is
    // reached after 0.25 s; FullAttackTime shrinks by the same factor. Both values must be above
    // zero, otherwise the speed keeps its last value, 1 at first.
    if (_animationStartAttackTime > 0 && descriptor && descriptor->StartTime() > 0)
        _attackSpeed = _animationStartAttackTime / descriptor->StartTime();
}

void AIDefaultAttack::PrepareToAttack() {
    IEnemy* owner = Attacker();
    std::vector<session::CharacterHealth*> visible =
        owner ? owner->VisibleTargetsToAttack() : std::vector<session::CharacterHealth*>{};
    // With nobody visible the old target is cleared as well, which makes the coming AttackRoutine
    // end at once.
    _currentTarget.Reset(visible.empty() ? nullptr : scene::Helpers::GetNearest(GetTransform(), visible));
}

float AIDefaultAttack::GetDamage() {
    if (!_damage) {
        const settings::EnemyAttackDescriptor* descriptor = Descriptor();
        const settings::EnemyDescriptor* enemy = AttackerDescriptor();
        // This zero is not stored, so the damage is worked out again once both records can be
        // found.
        if (!descriptor || !enemy) return 0.0f;
        session::GameSession* session = session::GameSession::Instance();
        _damage =
            descriptor->GetDamage(session ? session->EnemyLevelIndex() : 0, enemy->DifficultyMultiplier());
    }
    return *_damage;
}

const settings::DebufDescriptor* AIDefaultAttack::GetDebuf() {
    const settings::EnemyAttackDescriptor* descriptor = Descriptor();
    return descriptor ? &descriptor->Debuf() : nullptr;
}

Routine AIDefaultAttack::AttackRoutine(float period) {
    // Without a target the routine ends without waiting out the period, so the caller gets control
    // back immediately.
    if (!_currentTarget) co_return;
    const settings::EnemyAttackDescriptor* descriptor = Descriptor();
    const float startTime = descriptor ? descriptor->StartTime() : 0.0f;
    const float jammingTime = descriptor ? descriptor->JammingTime() : 0.0f;
    BeginAttackEnemy();
    // The phases are taken off the period as they pass: 2 s with a start time of 0.5 and a jamming
    // time of 0.3 leaves a rest of 1.2 s. If the phases exceed the period there is no rest and the
    // cycle simply lasts longer.
    period -= startTime;
    Routine windUp = WaitForStartAttack(startTime);
    co_await std::move(windUp);
    // The reference is read only now, after the wait, and may have become null; AttackEnemy
    // accepts that.
    AttackEnemy(_currentTarget.Get());
    if (jammingTime > 0) {
        period -= jammingTime;
        co_await WaitForSeconds{jammingTime};
        if (IEnemy* owner = Attacker())
            if (scene::CharacterAnimator* animator = owner->Animator())
                animator->DoCharacterAction(scene::CharacterAction::Empty);
    }
    if (period > 0) co_await WaitForSeconds{period};
}

void AIDefaultAttack::BeginAttackEnemy() {
    if (_feedback) _feedback->BeginAttack();
    if (_vfx) _vfx->Play();
    PlaySfx(_beginAttackSfx);
    IEnemy* owner = Attacker();
    scene::CharacterAnimator* animator = owner ? owner->Animator() : nullptr;
    if (!animator) return;
    // A negative index means none was set, and the animator keeps the value it has.
    if (_index >= 0) animator->SetInteger(AttackIndex, _index);
    if (_animationStartAttackTime > 0) animator->SetFloat(AttackSpeed, _attackSpeed);
    animator->SetBool(WaitAtEndOfAttack, _waitAtEndOfAttack);
    animator->DoCharacterAction(scene::CharacterAction::UseSword);
}

void AIDefaultAttack::PlaySfx(const std::string& clipPath) {
    if (!_audioSource || clipPath.empty()) return;
    if (AudioClipPtr clip = AudioClips::Find(clipPath))
        scene::FeedbacksLibrary::PlayOneShotSfx(_audioSource.Get(), clip);
}

Routine AIDefaultAttack::WaitForStartAttack(float time) {
    if (EnemyAimShape* shape = _enemyAimLine.Get()) {
        // Aim starts its own routine and returns at once, so the turn and the warning shape run
        // side by side, both over the whole wind-up.
        Aim(time);
        Routine warning = shape->BeginAttack(time);
        co_await std::move(warning);
        co_return;
    }
    // Without a warning shape the turn takes only the first half. For a wind-up of 0.5 s the
    // facing is settled after about 0.25 s, which leaves the target the other half to step out of
    // the cone.
    Aim(time / 2);
    co_await WaitForSeconds{time};
}

void AIDefaultAttack::Aim(float time) {
    // The old aim is stopped even if no new one can start, so two routines never turn the enemy at
    // the same time.
    if (_aimRoutine.IsRunning()) StopRoutine(_aimRoutine);
    if (!gameObject()->ActiveInHierarchy()) return;
    _aimRoutine = StartRoutine(AimRoutine(time));
}

Routine AIDefaultAttack::AimRoutine(float time) {
    Transform& transform = GetTransform();
    const Quaternion start = transform.Rotation();
    if (_goToTargetOnAttack && _currentTarget)
        if (auto* enemy = dynamic_cast<AIEnemy*>(Attacker()))
            enemy->SetDestination(_currentTarget->GetTransform().Position());
    float progress = 0;
    while (progress < 1 && _currentTarget) {
        // Progress is the share of the time gone by: at 0.05 s a frame, a turn of 0.25 s advances
        // by 0.2 each frame. A time of zero gives 1 at once, so the enemy turns in a single step.
        // The rotation runs from the fixed start toward the target's current position, so a moving
        // target is still tracked.
        progress += time > 0 ? Time::DeltaTime() / time : 1.0f;
        const Vector3 toTarget = Horizontal(_currentTarget->GetTransform().Position() - transform.Position());
        // A target on the same spot gives no direction to look in, so the rotation stays as it is.
        if (toTarget.Magnitude() > 1e-5f)
            transform.SetRotation(
                Quaternion::Slerp(start, Quaternion::LookRotation(toTarget.Normalized()), progress));
        if (progress >= 1) break;
        co_await NextFrame{};
    }
}

void AIDefaultAttack::AttackEnemy(session::CharacterHealth* target) {
    if (_feedback) _feedback->Attack();
    if (_attackVfx != scene::CustomVfxType::None)
        scene::CustomVfx::Create(_attackVfx,
                                 _bulletAnchor ? _bulletAnchor->Position() : GetTransform().Position());
    if (_attackVfxRef) _attackVfxRef->Play();
    PlaySfx(_attackSfx);

    auto* enemy = dynamic_cast<AIEnemy*>(Attacker());
    if (enemy)
        if (session::GameplayCamera* camera = session::GameplayCamera::Instance()) {
            const AIEnemyClass enemyClass = enemy->Class();
            if (enemyClass == AIEnemyClass::Boss)
                camera->DoShake(session::GameplayCamera::ShakeType::Boss, 1);
            if (enemyClass == AIEnemyClass::Tank)
                camera->DoShake(session::GameplayCamera::ShakeType::Tank, 1);
        }

    const float damage = GetDamage();
    const settings::EnemyAttackDescriptor* descriptor = Descriptor();
    // Melee is settled before the target is tested, because the swing strikes whoever stands in
    // the cone, even when the chosen fighter is gone.
    if (descriptor && descriptor->Projectile()._type == settings::BulletType::MeleeAttack) {
        MeleeHit(damage);
        return;
    }
    if (!target || !descriptor) return;
    // One shot at the target's centre height, from the muzzle or from this attack at that height.
    float height = target->GetTransform().Position().y;
    if (Collider* body = target->GetComponent<Collider>()) height = body->bounds().center.y;
    Vector3 start = GetTransform().Position();
    start.y = height;
    // Without an anchor, start and aim share one height and the shot flies level; with one, it
    // slopes from the muzzle to the target's centre.
    if (_bulletAnchor) start = _bulletAnchor->Position();
    Vector3 aim = target->GetTransform().Position();
    aim.y = height;
    const Vector3 offset = aim - start;
    const Vector3 direction = offset.Magnitude() > 1e-5f ? offset.Normalized() : Vector3{};
    BaseProjectile::Create(descriptor->Projectile(), Attacker() ? Attacker()->Health() : nullptr, target,
                           start, direction, damage, false, GetDebuf());
}

void AIDefaultAttack::MeleeHit(float damage) {
    auto* enemy = dynamic_cast<AIEnemy*>(Attacker());
    if (!enemy || !enemy->AttackTrigger()) return;
    session::CharacterHealth* own = enemy->Health();
    // The trigger's list is copied into references first, so the loop does not depend on that list
    // staying unchanged while damage is dealt, and a fighter destroyed by then reads as null and
    // is skipped.
    _targets.clear();
    for (session::CharacterHealth* target : enemy->AttackTrigger()->Targets) _targets.emplace_back(target);
    const Transform& transform = GetTransform();
    const Vector3 facing = Horizontal(transform.Forward());
    for (const Ref<session::CharacterHealth>& target : _targets) {
        if (!target) continue;
        const Vector3 toTarget = Horizontal(target->GetTransform().Position() - transform.Position());
        // A fighter on the same spot has no angle and counts as hit. Facing along z, one at offset
        // (2, 0, 2) stands at 45 degrees and is hit, while one at (3, 0, 2) stands at about 56
        // degrees and is missed.
        const bool inside = toTarget.Magnitude() <= 1e-5f ||
                            Vector3::Angle(facing, toTarget) <= kMeleeHalfAngle + kAngleSlack;
        if (inside) target->TakeDamage(own, damage, false, GetDebuf(), false);
    }
}

void AIComboAttack::SetSteps(std::vector<AIBaseAttack*> steps) {
    _attacks.clear();
    for (AIBaseAttack* step : steps) _attacks.emplace_back(step);
}

void AIComboAttack::PrepareToAttack() {
    for (const Ref<AIBaseAttack>& step : _attacks)
        if (step) step->PrepareToAttack();
}

Routine AIComboAttack::AttackRoutine(float period) {
    // Running on a copy keeps the loop valid if SetSteps replaces the list during one of the
    // waits.
    std::vector<Ref<AIBaseAttack>> steps = _attacks;
    for (const Ref<AIBaseAttack>& step : steps) {
        if (!step) continue;
        const float time = step->FullAttackTime();
        // Steps of 1.0 and 0.8 s in a period of 3 s leave 1.2 s to wait at the end; steps longer
        // than the period leave none.
        period -= time;
        Routine run = step->AttackRoutine(time);
        co_await std::move(run);
    }
    if (period > 0) co_await WaitForSeconds{period};
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AIDefaultAttack, "AIDefaultAttack");

WF_COMPONENT(wf::creatures::AIComboAttack, "AIComboAttack");
