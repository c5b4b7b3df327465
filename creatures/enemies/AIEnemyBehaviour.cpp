// The enemy's behaviour loop and its steps (idle return, threat inspection, chase, attack, run-away,
// push-off and freeze flash): the coroutines are a file of their own as they are most of the enemy's code.
#include <algorithm>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>

#include "creatures/enemies/AIEnemy.h"
#include "engine/core/Time.h"
#include "scene/helpers/Helpers.h"
#include "settings/EnemySettings.h"

namespace wf::creatures {

// Drives an enemy through one endless coroutine: each round goes home when idle, inspects a
// threat, chases a visible target, attacks, and perhaps runs away. A step is awaited to its end
// before the next condition is handed over, so a long chase delays the attack. The steps share the
// home pose taken at the start, the threat point, the last attacker and the attack chosen at the
// top of the round. A push-off stops this loop, moves the enemy by hand and asks for a restart;
// the freeze flash leaves the loop alone.
Routine AIEnemy::BehaviourRoutine() {
    _initialPosition = GetTransform().Position();
    _initialRotation = GetTransform().Rotation();
    for (;;) {
        // Forgotten each round, so a hit makes the enemy run away in the round it lands in and not
        // in later ones.
        _lastAttacker.Reset(nullptr);
        if (_attackSelector) _attackSelector->Select();
        WalkMotion();

        Routine idle = Conditional([this] { return !HasThreats() && !HasVisibleTargets() && HasIdleState; },
                                   [this] { return MoveToInitialPoint(); });
        co_await std::move(idle);
        Routine inspection = Conditional([this] { return HasThreats() && !HasVisibleTargets(); },
                                         [this] { return InspectThreat(); });
        co_await std::move(inspection);
        Routine follow = Conditional([this] { return HasVisibleTargets() && !CanAttackTarget(); },
                                     [this] { return FollowTarget(); });
        co_await std::move(follow);
        Routine attack = AttackTarget();
        co_await std::move(attack);

        const settings::EnemyDescriptor* descriptor = Descriptor();
        AIBaseAttack* selected = _attackSelector ? _attackSelector->Attack() : nullptr;
        const settings::EnemyAttackDescriptor* attackDescriptor = selected ? selected->Descriptor() : nullptr;
        if ((descriptor && descriptor->RunAwayIfDamaged() && _lastAttacker) ||
            (attackDescriptor && attackDescriptor->RunAwayAfterAttack())) {
            Routine runAway = RunAway();
            co_await std::move(runAway);
        }
        if (_attackSelector) _attackSelector->Clear();
        // Gives up the frame even if no step had to wait; without it such rounds could repeat for
        // ever within one frame.
        co_await NextFrame{};
    }
}

Routine AIEnemy::MoveToInitialPoint() {
    WalkMotion();
    Routine move = MoveTo(_initialPosition, {});
    co_await std::move(move);
}

Routine AIEnemy::InspectThreat() {
    Triggered = true;
    while (_threatPoint) {
        WalkMotion();
        Routine move = MoveTo(*_threatPoint, {});
        co_await std::move(move);
        // Ends the loop once the walk is over; a point left set would send the enemy to the same
        // place again and again.
        _threatPoint.reset();
    }
}

Routine AIEnemy::FollowTarget() {
    Triggered = true;
    while (HasVisibleTargets()) {
        session::CharacterHealth* target =
            scene::Helpers::GetNearest(GetTransform(), _warningTrigger->Targets);
        if (target && _follow) {
            const Vector3 start = target->GetTransform().Position();
            SendThreatPointToAlly(start);
            // The lambda holds the target by Ref and shares its last position, since the target
            // may go during the chase: if it was last seen at (3, 0, 4), the chase still gets (3,
            // 0, 4).
            Ref<session::CharacterHealth> followed(target);
            auto last = std::make_shared<Vector3>(start);
            Routine chase = _follow->FollowRoutine([followed, last] {
                if (followed) *last = followed->GetTransform().Position();
                return *last;
            });
            co_await std::move(chase);
        }
        co_await NextFrame{};
    }
}

Routine AIEnemy::AttackTarget() {
    AIBaseAttack* attack = _attackSelector ? _attackSelector->Attack() : nullptr;
    if (!CanAttackTarget() || !attack) {
        co_await NextFrame{};
        co_return;
    }
    Triggered = true;
    StopAgent();
    // The order matters: the agent stands still and the attack is prepared before its routine is
    // made, with a period of 0 if there is no descriptor.
    attack->PrepareToAttack();
    const settings::EnemyAttackDescriptor* descriptor = attack->Descriptor();
    Routine cycle = attack->AttackRoutine(descriptor ? descriptor->Period() : 0.0f);
    co_await std::move(cycle);
}

Routine AIEnemy::RunAway() {
    const settings::EnemyDescriptor* descriptor = Descriptor();
    Vector3 direction = scene::Helpers::GetRandomDirectionXZ();
    direction.y = 0;
    if (direction.Magnitude() > 1e-5f) direction = direction.Normalized();
    const float speed = descriptor ? descriptor->RunSpeed() : 0.0f;
    NavMeshAgent* agent = Agent();
    // Degrees to radians; the rotation below converts back, so an angular speed of 120 turns the
    // enemy by 120 * dt degrees a frame.
    const float turnRate = (agent ? agent->angularSpeed() : 0.0f) * std::numbers::pi_v<float> / 180.0f;
    const float radius = descriptor ? descriptor->TriggerRadius() : 0.0f;
    // The time to cover a share of the trigger radius at run speed. At speed 0 the tiny minimum
    // avoids dividing by zero: the first frame with time in it takes progress past 1 and the run
    // ends.
    const float duration =
        std::max(speed > 0 ? radius * kRunAwayShare / speed : 0.0f, std::numeric_limits<float>::denorm_min());
    ResetPath();
    float progress = 0;
    Transform& transform = GetTransform();
    while (progress < 1) {
        const float dt = Time::DeltaTime();
        progress += dt / duration;
        Move(direction * speed * dt);
        if (direction.Magnitude() > 1e-5f)
            transform.SetRotation(
                Quaternion::RotateTowards(transform.Rotation(), Quaternion::LookRotation(direction),
                                          turnRate * dt * 180.0f / std::numbers::pi_v<float>));
        if (progress >= 1) break;
        co_await NextFrame{};
    }
}

Routine AIEnemy::AttackedRoutine(Ref<session::DamageSource> attacker) {
    Triggered = true;
    // Stopped before the push, so that the loop's own steps do not move the enemy meanwhile.
    StopBehaviourRoutine();
    Transform& transform = GetTransform();
    Vector3 direction;
    if (attacker) {
        direction = transform.Position() - attacker->GetTransform().Position();
        // An attacker on the same spot gives no direction: the enemy stays put but still waits out
        // the push-off time.
        direction = direction.Magnitude() > 1e-5f ? direction.Normalized() : Vector3{};
    } else {
        direction = -transform.Forward();
    }
    float t = 0;
    for (;;) {
        const float dt = Time::DeltaTime();
        t += dt;
        Move(direction * kPushOffSpeed * dt);
        if (t >= kPushOffTime) break;
        co_await NextFrame{};
    }
    RestartBehaviourRoutine();
}

Routine AIEnemy::FrezeRoutine() {
    session::CharacterHealth* health = Health();
    if (!health) co_return;
    const Color color = health->GetHitColor(session::DamageType::Ice);
    for (;;) {
        // Health is looked up again each frame as it may be gone by then. The loop has no end of
        // its own, so whoever starts it must stop it.
        if (session::CharacterHealth* h = Health()) h->Flash(0.5f, color);
        co_await NextFrame{};
    }
}

}  // namespace wf::creatures
