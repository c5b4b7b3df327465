/*
 * Runs on entry to an animator state, either drawing a variant for a selector or setting one
 * parameter back. Both behaviours address parameters by id, hashed from the name on first use and
 * kept, so a name has to be in place before the first entry.
 */
#include "app/lark/AnimatorBehaviours.h"

#include "app/core/Exceptions.h"
#include "engine/core/Random.h"

namespace wf::lark {

std::optional<int> SwitchCondition::ConditionParameter() {
    // Tested before hashing so that an empty name yields no id, which the randomizer takes as a
    // condition that holds.
    if (_conditionParameter.empty()) return std::nullopt;
    if (!_conditionParameterHash) _conditionParameterHash = Animator::StringToHash(_conditionParameter);
    return _conditionParameterHash;
}

int SwitchCondition::SelectorParameter() {
    if (!_selectorParameterHash) _selectorParameterHash = Animator::StringToHash(_selectorParameter);
    return *_selectorParameterHash;
}

void AnimatorRandomizer::OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo,
                                      int layerIndex) {
    for (SwitchCondition& condition : _conditions) {
        const std::optional<int> parameter = condition.ConditionParameter();
        if (parameter && !animator.GetBool(*parameter)) continue;
        animator.SetInteger(condition.SelectorParameter(), wf::Random::Range(0, condition.TotalVariants()));
        // At most one selector is written per entry, so the order of the conditions is their
        // priority; one without a parameter hides those after it.
        break;
    }
    StateMachineBehaviour::OnStateEnter(animator, stateInfo, layerIndex);
}

void AnimatorParameterResetter::OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo,
                                             int layerIndex) {
    if (!_parameterHash) _parameterHash = Animator::StringToHash(_parameter);
    switch (_type) {
        case ParameterType::Bool:
            animator.SetBool(*_parameterHash, false);
            break;
        case ParameterType::Int:
            animator.SetInteger(*_parameterHash, 0);
            break;
        case ParameterType::Float:
            animator.SetFloat(*_parameterHash, 0.0f);
            break;
        // An enum can carry a number outside its names; the throw then also skips the base call
        // below.
        default:
            throw app::ArgumentOutOfRangeException("_type");
    }
    StateMachineBehaviour::OnStateEnter(animator, stateInfo, layerIndex);
}

}  // namespace wf::lark
