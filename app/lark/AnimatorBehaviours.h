#pragma once
// Behaviours of animator states. AnimatorRandomizer, on entering its state, picks a random variant for
// the first of its conditions that holds (its bool parameter is true, or it names none): the condition's
// integer selector gets a draw in [0, total variants). AnimatorParameterResetter, on entering its state,
// sets one parameter back to false, 0 or 0.0. Parameter names become the animator's ids on first use.
// The editing form shows "Leave condition empty for always true behaviour." above the conditions.

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/serialization/Describe.h"

namespace wf::lark {

class SwitchCondition {
public:
    SwitchCondition() = default;
    SwitchCondition(std::string conditionParameter, std::string selectorParameter, int totalVariants)
        : _conditionParameter(std::move(conditionParameter)),
          _selectorParameter(std::move(selectorParameter)),
          _totalVariants(totalVariants) {}

    // The bool parameter's id; none when the condition names no parameter (always true).
    std::optional<int> ConditionParameter();
    int SelectorParameter();
    int TotalVariants() const { return _totalVariants; }
    const std::string& ConditionName() const { return _conditionParameter; }

private:
    std::string _conditionParameter;
    std::string _selectorParameter;
    int _totalVariants = 0;
    std::optional<int> _selectorParameterHash;
    std::optional<int> _conditionParameterHash;

public:
    WF_SERIALIZABLE(SwitchCondition, WF_FIELD(_conditionParameter), WF_FIELD(_selectorParameter),
                    WF_FIELD(_totalVariants))
};

class AnimatorRandomizer : public StateMachineBehaviour {
public:
    static constexpr const char* kEditorHeader = "Leave condition empty for always true behaviour.";

    AnimatorRandomizer() = default;
    explicit AnimatorRandomizer(std::vector<SwitchCondition> conditions)
        : _conditions(std::move(conditions)) {}

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    std::vector<SwitchCondition> _conditions;

public:
    WF_SERIALIZABLE(AnimatorRandomizer, WF_FIELD(_conditions))
};

class AnimatorParameterResetter : public StateMachineBehaviour {
public:
    enum class ParameterType { Bool = 0, Int = 1, Float = 2 };

    AnimatorParameterResetter() = default;
    AnimatorParameterResetter(ParameterType type, std::string parameter)
        : _type(type), _parameter(std::move(parameter)) {}

    // Throws ArgumentOutOfRangeException for a type outside the three.
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    ParameterType _type = ParameterType::Bool;
    std::string _parameter;
    std::optional<int> _parameterHash;

public:
    WF_SERIALIZABLE(AnimatorParameterResetter, WF_FIELD(_type), WF_FIELD(_parameter))
};

}  // namespace wf::lark
