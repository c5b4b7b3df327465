#pragma once
// The animator of a scene object as far as the game's code meets it: parameters (bool, integer, float,
// trigger) by the hash of their names, states whose behaviours hear when the state is entered and left,
// animation events that call a named function on the object's components, and the notice to the UI
// behaviours that animated property values were written. Headless, no clip is sampled: a state is entered
// by Play, and whoever stands in for a clip writes the properties and calls ApplyAnimatedProperties.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace wf {

class Animator;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int layerIndex = 0;
};

// A behaviour attached to an animator state (not a component: it belongs to the state).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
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

    // Attaches a behaviour to the state of that name on a layer.
    void AddStateBehaviour(std::string_view state, std::shared_ptr<StateMachineBehaviour> behaviour, int layer = 0);
    // Leaves the layer's current state and enters the named one now: the behaviours of each hear it.
    void Play(std::string_view state, int layer = 0);
    // The hash of the layer's current state; 0 before any Play.
    int CurrentStateHash(int layer = 0) const;

    // Calls the function on every component of the object that has it; false when none had it.
    bool FireEvent(std::string_view functionName);
    // Tells the UI behaviours of the object that animated property values were just written.
    void ApplyAnimatedProperties();

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    struct StateBehaviour {
        int layer;
        int stateHash;
        std::shared_ptr<StateMachineBehaviour> behaviour;
    };
    void Notify(int layer, int stateHash, bool enter);

    std::map<int, bool> _bools;
    std::map<int, int> _ints;
    std::map<int, float> _floats;
    std::map<int, bool> _triggers;
    std::vector<StateBehaviour> _behaviours;
    std::map<int, int> _currentStates;  // layer -> state hash
};

}  // namespace wf
