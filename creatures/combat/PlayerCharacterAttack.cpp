/*
 * Runs the strikes as one coroutine loop: wait until allowed, pick the nearest target, play the
 * wind-up while turning, strike, rest. A fighter entering the range starts it; an empty Targets
 * list or StopAttack ends it. Targets decides whether the loop lives, while TargetsToAttack
 * supplies the candidates for a strike. Damage is worked out at the strike itself, so values
 * pushed in during the wind-up still count.
 */
#include "creatures/combat/PlayerCharacterAttack.h"

#include <algorithm>

#include "creatures/combat/BaseProjectile.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistration.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/helpers/Helpers.h"
#include "session/gameplay/GameplayData.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::creatures {

namespace {

// Drops the height difference, so that a target on higher or lower ground neither tilts the hero
// nor widens its angle in the cone test.
Vector3 Horizontal(Vector3 v) {
    return Vector3(v.x, 0, v.z);
}

}  // namespace

int PlayerCharacterAttack::MaxToolActionCount() {
    const auto save = storage::SaveGroup<storage::SaveInventoryMembers>();
    return save ? save->CurrentWeaponItemRarityActionCount() : 1;
}

void PlayerCharacterAttack::OnEnable() {
    CharacterHealthTriggerTarget::OnEnable();
    _attackRoutine = {};
}

void PlayerCharacterAttack::OnTargetAdded(session::CharacterHealth& /*health*/) {
    StartAttack();
}

void PlayerCharacterAttack::StartAttack() {
    if (_animator) _animator->SetBool(NoTargets, false);
    // Only one loop may run: a further fighter entering meanwhile just clears the animator flag
    // and does not raise OnAttackStarted again.
    if (_attackRoutine.IsRunning() || !gameObject()->ActiveInHierarchy()) return;
    _attackRoutine = StartRoutine(AttackRoutine());
    OnAttackStarted.Invoke();
}

void PlayerCharacterAttack::TryStartAttack() {
    if (!Targets().empty()) StartAttack();
}

void PlayerCharacterAttack::StopAttack() {
    // Set even when no loop is running; the Empty action below is sent only when there was an
    // attack to break off.
    if (_animator) _animator->SetBool(NoTargets, true);
    if (!_attackRoutine.IsRunning()) return;
    if (_animator) _animator->DoCharacterAction(settings::CharacterAction::Empty);
    StopRoutine(_attackRoutine);
    _attackRoutine = {};
}

float PlayerCharacterAttack::GetDamage(bool& critical) {
    float damage = Damage;
    // With Damage 40, a bonus of 1.5 and a critical value of 3, a plain strike deals 60 and a
    // critical one 180. Without gameplay data the bonus step is left out.
    if (const session::GameplayData* gameplay = session::GameplayData::Instance())
        damage *= gameplay->GetAttackPowerBonus(_currentWeaponType);
    critical = CriticalChance >= Random::Value();
    if (critical) damage *= CriticalValue;
    return damage;
}

session::CharacterHealth* PlayerCharacterAttack::NearestTargetToAttack() const {
    return scene::Helpers::GetNearest(GetTransform(), TargetsToAttack());
}

Routine PlayerCharacterAttack::AttackRoutine() {
    for (;;) {
        if (Targets().empty()) {
            StopAttack();
            _currentTarget.Reset(nullptr);
            _attackRoutine = {};
            co_return;
        }
        // A pause keeps the loop alive and polls each frame, so attacking resumes without a new
        // start event.
        if (!CanAttack() || DisableAttack) {
            _currentTarget.Reset(nullptr);
            co_await NextFrame{};
            continue;
        }
        _currentTarget.Reset(NearestTargetToAttack());
        if (_currentTarget) {
            // Wind-up: the tool animation reaches its hit frame exactly at the strike.
            if (_toolController) _toolController->SelectTool(ToolAction);
            if (Vfx) Vfx->Play();
            if (_animator) {
                // A hit frame at 0.5 s with a wind-up of 0.25 s gives speed 2. A zero wind-up
                // would divide by zero, so the speed then stays as it was.
                if (StartAttackTime > 0)
                    _animator->SetFloat(AttackSpeed, ToolStartActionTime / StartAttackTime);
                _animator->DoCharacterAction(ToolAction);
                // The smaller of the save's count and the tool's wins. A count of 3 cycles the
                // index 0, 1, 2, 0; a count of 1 leaves the animator's index alone.
                const int count = std::min(MaxToolActionCount(), ToolActionCount);
                if (count > 1) {
                    _animator->SetInteger(AttackIndex, _attackIndex);
                    _attackIndex = (_attackIndex + 1) % count;
                }
            }
            // Turn to the target over the wind-up.
            Transform& transform = GetTransform();
            float t = 0;
            while (_currentTarget) {
                // The share of the wind-up that has passed: with 0.5 s and frames of 0.1 s it
                // grows by 0.2 a frame. Without a wind-up it is 1 at once and the hero faces the
                // target in a single step.
                t += StartAttackTime > 0 ? Time::DeltaTime() / StartAttackTime : 1.0f;
                const Vector3 toTarget =
                    Horizontal(_currentTarget->GetTransform().Position() - transform.Position());
                if (toTarget.Magnitude() > 1e-5f) {
                    const Vector3 forward = transform.Forward();
                    const Vector3 turned =
                        forward + (toTarget.Normalized() - forward) * std::clamp(t, 0.0f, 1.0f);
                    // For a target straight behind, the blend cancels to nothing at t = 0.5; such
                    // a frame keeps the old rotation.
                    if (Horizontal(turned).Magnitude() > 1e-5f)
                        transform.SetRotation(Quaternion::LookRotation(Horizontal(turned).Normalized()));
                }
                co_await NextFrame{};
                if (t >= 1) break;
            }
            // Strike the nearest again: the target may have changed during the turn.
            _currentTarget.Reset(NearestTargetToAttack());
            if (_currentTarget && CanAttack() && !DisableAttack) AttackEnemy(*_currentTarget);
        }
        // The wind-up counts towards the period: 1.0 s with a 0.5 s wind-up rests 0.5 s. When
        // nothing is left, the frame wait below still yields, without which a cycle that found no
        // target would spin forever.
        const float rest = std::max(0.0f, AttackPeriod - StartAttackTime);
        if (rest > 0)
            co_await WaitForSeconds{rest};
        else
            co_await NextFrame{};
    }
}

void PlayerCharacterAttack::AttackEnemy(session::CharacterHealth& enemy) {
    bool critical = false;
    // Drawn once, so every fighter hit by the same swing takes the same damage and the same
    // critical result.
    const float damage = GetDamage(critical);
    if (ProjectileDescriptor._type != settings::BulletType::MeleeAttack) {
        float height = enemy.GetTransform().Position().y;
        // Aims at the middle of the body rather than at its origin, when there is a collider to
        // measure.
        if (Collider* body = enemy.GetComponent<Collider>()) height = body->bounds().center.y;
        Vector3 aim = enemy.GetTransform().Position();
        aim.y = height;
        const Vector3 start = BulletAnchor ? BulletAnchor->Position() : GetTransform().Position();
        const Vector3 offset = aim - start;
        BaseProjectile::Create(ProjectileDescriptor, _attacker.Get(), &enemy, start,
                               offset.Magnitude() > 1e-5f ? offset.Normalized() : Vector3{}, damage, critical,
                               nullptr);
        return;
    }
    // A copy, because taking damage may change the range's list while the loop walks it;
    // references that have emptied by then are skipped.
    std::vector<Ref<session::CharacterHealth>> targets;
    for (session::CharacterHealth* target : TargetsToAttack()) targets.emplace_back(target);
    const Transform& transform = GetTransform();
    const Vector3 forward = Horizontal(transform.Forward());
    for (const Ref<session::CharacterHealth>& target : targets) {
        if (!target) continue;
        const Vector3 toTarget = Horizontal(target->GetTransform().Position() - transform.Position());
        // A fighter standing right on the hero has no direction to measure and counts as straight
        // ahead.
        const float angle = toTarget.SqrMagnitude() * forward.SqrMagnitude() < 1e-15f
                                ? 0.0f
                                : Vector3::Angle(forward, toTarget);
        // The angle is measured to either side, so 45 covers a 90 degree cone; the small margin
        // absorbs rounding at the edge.
        if (angle <= AttackAngle + 1e-3f)
            target->TakeDamage(_attacker.Get(), damage, critical, nullptr, false);
    }
    // A blade or a hammer always sounds its swing, whether or not anything was hit.
    if (ToolAction == settings::CharacterAction::UseSword || ToolAction == settings::CharacterAction::UseAx ||
        ToolAction == settings::CharacterAction::UseHammer) {
        if (const scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance())
            if (const scene::FeedbacksLibrary::Feedback* feedback = library->HitAttack()) feedback->Play();
    }
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::PlayerCharacterAttack, "PlayerCharacterAttack");
