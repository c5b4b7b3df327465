/*
 * Moves an enemy toward a target through coroutines that the caller awaits. The walking chase
 * reads the target's position anew each frame, while the leaping one reads it once and either
 * jumps to that fixed point or hands over to the walk. Speed and acceleration come from the
 * enemy's descriptor when there is one.
 */
#include "creatures/enemies/AIFollows.h"

#include "creatures/enemies/AIEnemy.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::creatures {

Routine AIDefaultFollow::FollowRoutine(std::function<Vector3()> targetPosition) {
    auto* enemy = dynamic_cast<AIEnemy*>(Attacker());
    if (!enemy) co_return;
    if (const settings::EnemyDescriptor* descriptor = enemy->Descriptor())
        enemy->SetMotionParameters(descriptor->Speed(), descriptor->Acceleration());
    for (;;) {
        const Vector3 p = targetPosition();
        if (Vector3::Distance(GetTransform().Position(), p) <= kReachDistance) break;
        // Compared with the current destination, not the last frame's target, so slow drift adds
        // up until it passes the limit.
        if (Vector3::Distance(p, enemy->CurrentDestination()) > kRefreshDistance) enemy->SetDestination(p);
        co_await NextFrame{};
    }
    co_await NextFrame{};
}

Routine AIDogsharkFollow::FollowRoutine(std::function<Vector3()> targetPosition) {
    auto* enemy = dynamic_cast<AIEnemy*>(Attacker());
    const settings::EnemyDescriptor* descriptor = enemy ? enemy->Descriptor() : nullptr;
    const Vector3 target = targetPosition();
    // With a trigger radius of 8 the limit is 6.4: a target at 7 is jumped at, one at 6 is walked
    // to.
    if (descriptor &&
        Vector3::Distance(GetTransform().Position(), target) > kJumpShare * descriptor->TriggerRadius()) {
        Routine jump = JumpRoutine(target);
        co_await std::move(jump);
        co_return;
    }
    Routine walk = AIDefaultFollow::FollowRoutine(std::move(targetPosition));
    co_await std::move(walk);
}

Routine AIDogsharkFollow::JumpRoutine(Vector3 target) {
    auto* enemy = dynamic_cast<AIEnemy*>(Attacker());
    scene::CharacterAnimator* animator = enemy ? enemy->Animator() : nullptr;
    if (!enemy || !animator) {
        // Yields a frame, so a caller that loops over follows still lets time pass.
        co_await NextFrame{};
        co_return;
    }
    animator->SetInteger(AttackIndex, _index);
    animator->SetBool(WaitAtEndOfAttack, true);
    animator->DoCharacterAction(scene::CharacterAction::UseSword);
    if (const settings::EnemyDescriptor* descriptor = enemy->Descriptor())
        enemy->SetMotionParameters(descriptor->JumpSpeed(), descriptor->JumpAcceleration());
    Routine move = enemy->MoveTo(target, {});
    co_await std::move(move);
    animator->DoCharacterAction(scene::CharacterAction::Empty);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AIDefaultFollow, "AIDefaultFollow");

WF_COMPONENT(wf::creatures::AIDogsharkFollow, "AIDogsharkFollow");
