#pragma once
// The animator of a scene object as far as the game's code meets it: parameters (bool, integer, float,
// trigger) by the hash of their names, a state machine from designer data (AnimatorController: declared
// parameters, states with behaviours, transitions on conditions), behaviours that hear when their state
// is entered, updated and left, animation events that call a named function on the object's components,
// and the notice to the UI behaviours that animated property values were written. Headless, no clip is
// sampled: a state's time runs by its length and speed, and whoever stands in for a clip writes the
// properties and calls ApplyAnimatedProperties.
//
// Each frame's update (or an explicit Update(deltaTime); Update(0) applies parameter changes at once) goes,
// per layer: enter the default state when none is current; advance the state's time by deltaTime x the
// animator's speed x the state's speed; take the first transition (those from any state first, then those
// from the current state, each in data order) whose exit time is reached and whose conditions all hold —
// its triggers are consumed, the state left and the new one entered — or, when none is taken, tell the
// state's behaviours of the update. One transition per layer per update. A transition from any state
// never re-enters the current state.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {

class Animator;

// The bones of a humanoid skeleton an animator can name (the engine's order).
enum class HumanBodyBones {
    Hips = 0,
    LeftUpperLeg = 1,
    RightUpperLeg = 2,
    LeftLowerLeg = 3,
    RightLowerLeg = 4,
    LeftFoot = 5,
    RightFoot = 6,
    Spine = 7,
    Chest = 8,
    Neck = 9,
    Head = 10,
    LeftShoulder = 11,
    RightShoulder = 12,
    LeftUpperArm = 13,
    RightUpperArm = 14,
    LeftLowerArm = 15,
    RightLowerArm = 16,
    LeftHand = 17,
    RightHand = 18,
};
WF_ENUM_NAMES(HumanBodyBones, Hips, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot,
              RightFoot, Spine, Chest, Neck, Head, LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm,
              LeftLowerArm, RightLowerArm, LeftHand, RightHand)

// Which clock drives the animator's frame update: the game's scaled time or the real one (a screen's
// model keeps moving while the game is paused).
enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };
WF_ENUM_NAMES(AnimatorUpdateMode, Normal, UnscaledTime)

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int layerIndex = 0;
    float normalizedTime = 0;  // time in the state over its length (1 after one full play)
    float length = 1;          // seconds
    float speed = 1;           // the state's own speed

    bool IsName(std::string_view name) const;
};

// A behaviour attached to an animator state (not a component: it belongs to the state).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                              int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                               int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {}
};

// A component that animation events can call: answers true when it has a function of that name (and ran it).
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(std::string_view functionName) = 0;
};

class Animator : public Component {
public:
    // The stable id of a parameter or state name (32-bit FNV-1a of its bytes).
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    // Parameters; reading one never set gives false or 0.
    void SetBool(int id, bool value) { _bools[id] = value; }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetInteger(int id, int value) { _ints[id] = value; }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetFloat(int id, float value) { _floats[id] = value; }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetTrigger(int id) { _triggers[id] = true; }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id) { _triggers[id] = false; }
    bool IsTriggerSet(int id) const;

    // The state machine; setting one makes its behaviours anew and starts every layer over.
    const AnimatorController& Controller() const { return _controller; }
    void SetController(AnimatorController controller);
    // The parameters the controller declares (their values start at the declared defaults).
    const std::vector<AnimatorControllerParameter>& Parameters() const { return _controller.parameters; }
    int ParameterCount() const { return int(_controller.parameters.size()); }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    // Layers by index in the controller's order. The index of a named layer is -1 without one. A layer's
    // weight starts at its data's default (the first layer's is always 1); a weight is kept between 0 and
    // 1, and an index out of range reads 0 and takes nothing.
    int LayerCount() const { return int(_controller.layers.size()); }
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    using Component::Update;
    // Advances the state machine by deltaTime seconds (see above).
    void Update(float deltaTime);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // Attaches a behaviour to the state of that name on a layer.
    void AddStateBehaviour(std::string_view state, std::shared_ptr<StateMachineBehaviour> behaviour,
                           int layer = 0);
    // Leaves the layer's current state and enters the named one now: the behaviours of each hear it.
    void Play(std::string_view state, int layer = 0);
    // The hash of the layer's current state; 0 before any Play.
    int CurrentStateHash(int layer = 0) const;

    // The skeleton's transform of a humanoid bone: the character's avatar maps bone names ("Head",
    // "LeftFoot") to the names of objects under the animator's object. Null when the bone is not mapped
    // or no such object is there.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    void SetHumanBone(HumanBodyBones bone, std::string objectName);

    // Calls the function on every component of the object that has it; false when none had it.
    bool FireEvent(std::string_view functionName);
    // Tells the UI behaviours of the object that animated property values were just written.
    void ApplyAnimatedProperties();

protected:
    void Awake() override { Prepare(); }
    void Update() override;

private:
    enum class Phase { Enter, Update, Exit };
    struct StateBehaviour {
        int layer;
        int stateHash;
        std::shared_ptr<StateMachineBehaviour> behaviour;
        bool fromController = false;
    };
    // Parameter defaults and the controller's behaviours, once.
    void Prepare();
    void Notify(int layer, int stateHash, Phase phase);
    void Enter(int layer, int stateHash);
    const AnimatorStateData* FindState(int layer, int stateHash) const;
    const AnimatorControllerParameter* FindParameter(int id) const;
    bool Holds(const AnimatorCondition& condition, int id, const AnimatorControllerParameter* declared) const;
    void StepLayer(int layer, float deltaTime);
    // The controller's names hashed once, when it is prepared: a frame's step looks at every transition
    // of the current state and every parameter a condition names.
    struct TransitionIds {
        int from = 0;
        int to = 0;
        std::vector<int> conditions;
        // Each condition's parameter as the controller declares it (its place in the list), -1 when not.
        std::vector<int> declared;
    };
    struct LayerIds {
        std::vector<int> states;
        std::vector<TransitionIds> transitions;
    };
    void HashNames();

    AnimatorController _controller;
    float _speed = 1;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    bool _prepared = false;
    std::map<int, float> _layerWeights;  // layer -> weight set since the controller was given
    std::map<int, float> _stateTimes;    // layer -> seconds in the current state, scaled by speed

    std::map<int, bool> _bools;
    std::map<int, int> _ints;
    std::map<int, float> _floats;
    std::map<int, bool> _triggers;
    std::vector<StateBehaviour> _behaviours;
    std::map<int, int> _currentStates;               // layer -> state hash
    std::map<std::string, std::string> _humanBones;  // bone name -> skeleton object name
    std::vector<int> _parameterIds;
    std::vector<LayerIds> _layerIds;

public:
    WF_SERIALIZABLE(Animator, WF_MEMBER("m_Controller", _controller), WF_MEMBER("m_Speed", _speed),
                    WF_MEMBER("m_UpdateMode", _updateMode, ser::OmitDefault(), ser::EnumAsName()),
                    WF_MEMBER("m_HumanBones", _humanBones, ser::OmitDefault()))
};

}  // namespace wf
