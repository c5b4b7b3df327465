#pragma once
// How an enemy chases what it sees: walking after the target's live position until within a unit of it,
// or, for the leaping kinds, one jump at a target farther than 0.8 of the sight radius.

#include <string_view>

#include "creatures/enemies/AIBaseAttack.h"
#include "engine/animation/Animator.h"

namespace wf::creatures {

class AIDefaultFollow : public AIBaseFollow {
public:
    // The chase ends within this distance; the destination is refreshed only for moves beyond the second.
    static constexpr float kReachDistance = 1.0f;
    static constexpr float kRefreshDistance = 0.5f;

    Routine FollowRoutine(std::function<Vector3()> targetPosition) override;

    WF_SERIALIZABLE_BASES(AIDefaultFollow, AIBaseFollow)
};

class AIDogsharkFollow : public AIDefaultFollow {
public:
    static constexpr int AttackIndex = Animator::StringToHash("AttackIndex");
    static constexpr int WaitAtEndOfAttack = Animator::StringToHash("WaitAtEndOfAttack");
    static constexpr float kJumpShare = 0.8f;

    Routine FollowRoutine(std::function<Vector3()> targetPosition) override;

private:
    Routine JumpRoutine(Vector3 target);

    int _index = -1;

public:
    WF_SERIALIZABLE_DERIVED(AIDogsharkFollow, AIDefaultFollow, WF_FIELD(_index))
};

}  // namespace wf::creatures
