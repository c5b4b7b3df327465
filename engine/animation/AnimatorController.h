#pragma once
// The state machine of an animator as designer data, kept in the template beside the animator: declared
// parameters with their defaults, and per layer the states (with the behaviours attached to each, by
// registered type name and field values) and the transitions between them. Nothing here runs; the
// animator reads it.
//
//   { "parameters": [ { "name": "Run", "type": "Bool" }, { "name": "Hit", "type": "Trigger" } ],
//     "layers": [ { "name": "Base", "defaultState": "Idle",
//       "states": [ { "name": "Idle", "speed": 1, "length": 1,
//                     "behaviours": [ { "type": "SomeBehaviour", "fields": { ... } } ] } ],
//       "transitions": [ { "from": "Idle", "to": "Run", "exitTime": 0,
//                          "conditions": [ { "mode": "If", "parameter": "Run" } ] } ] } ] }
//
// A transition without "from" leaves any state. "exitTime" (seconds in the state, scaled by speed) holds a
// transition back until the state has run that long; 0 means conditions alone decide.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/Serializer.h"

namespace wf {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
WF_ENUM_NAMES(AnimatorControllerParameterType, Float, Int, Bool, Trigger)

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
WF_ENUM_NAMES(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    int NameHash() const;

    WF_SERIALIZABLE(AnimatorControllerParameter, WF_FIELD(name), WF_FIELD(type, ser::EnumAsName()),
                    WF_FIELD(defaultFloat), WF_FIELD(defaultInt), WF_FIELD(defaultBool))
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;

    WF_SERIALIZABLE(AnimatorCondition, WF_FIELD(mode, ser::EnumAsName()), WF_FIELD(parameter),
                    WF_FIELD(threshold))
};

struct AnimatorStateTransition {
    std::string from;  // empty: from any state
    std::string to;
    float exitTime = 0;
    std::vector<AnimatorCondition> conditions;

    WF_SERIALIZABLE(AnimatorStateTransition, WF_FIELD(from), WF_FIELD(to), WF_FIELD(exitTime),
                    WF_FIELD(conditions))
};

struct AnimatorStateBehaviourData {
    std::string type;
    nlohmann::json fields;

    WF_SERIALIZABLE(AnimatorStateBehaviourData, WF_FIELD(type), WF_FIELD(fields))
};

struct AnimatorStateData {
    std::string name;
    float speed = 1;
    float length = 1;  // seconds of one play at speed 1; normalised time counts in these
    std::vector<AnimatorStateBehaviourData> behaviours;

    WF_SERIALIZABLE(AnimatorStateData, WF_FIELD(name), WF_FIELD(speed), WF_FIELD(length),
                    WF_FIELD(behaviours))
};

struct AnimatorLayerData {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorStateTransition> transitions;
    // How much the layer counts when it starts; the first layer always counts fully.
    float defaultWeight = 0;

    WF_SERIALIZABLE(AnimatorLayerData, WF_FIELD(name), WF_FIELD(defaultState), WF_FIELD(states),
                    WF_FIELD(transitions), WF_FIELD(defaultWeight, ser::OmitDefault()))
};

struct AnimatorController {
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorLayerData> layers;

    bool IsEmpty() const { return parameters.empty() && layers.empty(); }

    WF_SERIALIZABLE(AnimatorController, WF_FIELD(parameters), WF_FIELD(layers))
};

}  // namespace wf
