/*
 * Runs a layered state machine over designer data and passes its events to state behaviours and
 * components. Preparing a controller hashes its names, so a frame compares integers instead of
 * strings. An update enters the default state of layers that have none, then steps the layers:
 * time advances, and either a transition leads to Enter or the behaviours hear the update. Play
 * and transitions both go through Enter, so exit is heard before enter. The id lists run parallel
 * to the controller's lists, so once prepared, a controller has to be replaced through
 * SetController to keep the two in step.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>

#include "engine/animation/AnimatedPropertiesListener.h"
#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"

namespace wf {
namespace {

// A missing id reads as false or zero and adds no entry to the map. That matters because Holds
// takes the presence of an integer entry as a sign of the parameter's type.
template <class M, class V = typename M::mapped_type>
V Lookup(const M& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? V{} : it->second;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return shortNameHash == Animator::StringToHash(name);
}

int AnimatorControllerParameter::NameHash() const {
    return Animator::StringToHash(name);
}

bool Animator::GetBool(int id) const {
    return Lookup(_bools, id);
}

int Animator::GetInteger(int id) const {
    return Lookup(_ints, id);
}

float Animator::GetFloat(int id) const {
    return Lookup(_floats, id);
}

bool Animator::IsTriggerSet(int id) const {
    return Lookup(_triggers, id);
}

void Animator::AddStateBehaviour(std::string_view state, std::shared_ptr<StateMachineBehaviour> behaviour,
                                 int layer) {
    // The entry keeps fromController at false, so it outlives a change of controller. The state is
    // stored by hash alone and need not exist yet; a null behaviour is dropped here, so Notify can
    // call its entries without a check.
    if (behaviour) _behaviours.push_back({layer, StringToHash(state), std::move(behaviour)});
}

// Parameter values are kept across the change: Prepare adds defaults only for ids that have no
// value. If "Run" was set to true and the new controller declares it false, it still reads true.
// The old states are dropped without an exit notice.
void Animator::SetController(AnimatorController controller) {
    _controller = std::move(controller);
    std::erase_if(_behaviours, [](const StateBehaviour& b) { return b.fromController; });
    _currentStates.clear();
    _stateTimes.clear();
    _layerWeights.clear();
    // The flag has to be cleared first, or Prepare returns at once and the ids still describe the
    // old controller.
    _prepared = false;
    Prepare();
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int layer = 0; layer < LayerCount(); ++layer)
        if (_controller.layers[layer].name == name) return layer;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    // The range check comes before the rule for the first layer, so an animator without layers
    // gives 0 for layer 0, not 1.
    if (layer < 0 || layer >= LayerCount()) return 0;
    if (layer == 0) return 1;
    auto it = _layerWeights.find(layer);
    return it != _layerWeights.end() ? it->second
                                     : std::clamp(_controller.layers[layer].defaultWeight, 0.0f, 1.0f);
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The first layer always counts fully, as the engine's own does.
    if (layer <= 0 || layer >= LayerCount()) return;
    _layerWeights[layer] = std::clamp(weight, 0.0f, 1.0f);
}

// Builds the lists in the same order as the controller's, so index i in one is index i in the
// other. With parameters "Run" and "Hit", a condition on "Hit" gets declared place 1 and one on an
// unknown name gets -1. When a name is declared twice, the first place wins.
void Animator::HashNames() {
    _parameterIds.clear();
    for (const auto& p : _controller.parameters) _parameterIds.push_back(p.NameHash());
    _layerIds.assign(_controller.layers.size(), {});
    for (std::size_t layer = 0; layer < _controller.layers.size(); ++layer) {
        LayerIds& ids = _layerIds[layer];
        for (const auto& state : _controller.layers[layer].states)
            ids.states.push_back(StringToHash(state.name));
        for (const auto& t : _controller.layers[layer].transitions) {
            TransitionIds& tids = ids.transitions.emplace_back();
            tids.from = StringToHash(t.from);
            tids.to = StringToHash(t.to);
            for (const auto& c : t.conditions) {
                const int id = StringToHash(c.parameter);
                tids.conditions.push_back(id);
                const auto at = std::find(_parameterIds.begin(), _parameterIds.end(), id);
                tids.declared.push_back(at == _parameterIds.end() ? -1 : int(at - _parameterIds.begin()));
            }
        }
    }
}

// Runs once per controller, whichever of Awake, Play, Update or SetController comes first; the
// later calls return at the flag.
void Animator::Prepare() {
    if (_prepared) return;
    _prepared = true;
    HashNames();
    for (const auto& p : _controller.parameters) {
        const int id = p.NameHash();
        switch (p.type) {
            case AnimatorControllerParameterType::Float:
                // try_emplace leaves an existing value alone, so a parameter set before the first
                // awake is not overwritten by its default.
                _floats.try_emplace(id, p.defaultFloat);
                break;
            case AnimatorControllerParameterType::Int:
                _ints.try_emplace(id, p.defaultInt);
                break;
            case AnimatorControllerParameterType::Bool:
                _bools.try_emplace(id, p.defaultBool);
                break;
            case AnimatorControllerParameterType::Trigger:
                _triggers.try_emplace(id, false);
                break;
        }
    }
    const std::string owner = gameObject() ? GetGameObject().Name() : std::string("?");
    for (int layer = 0; layer < int(_controller.layers.size()); ++layer) {
        for (const auto& state : _controller.layers[layer].states) {
            for (const auto& data : state.behaviours) {
                // A behaviour the data cannot make is left out; the rest of the state machine still runs.
                try {
                    // Create runs before push_back, so a throw leaves the list as it was. The
                    // final true marks the entry for removal by the next SetController.
                    _behaviours.push_back({layer, StringToHash(state.name),
                                           StateBehaviourRegistry::Create(data.type, data.fields), true});
                } catch (const std::exception& e) {
                    Debug::LogError("Animator of '" + owner + "': behaviour '" + data.type + "' of state '" +
                                    state.name + "' left out: " + e.what());
                }
            }
        }
    }
}

// Before the controller is prepared (a state read before the first awake) the names are hashed on the
// way.
const AnimatorStateData* Animator::FindState(int layer, int stateHash) const {
    // The pointer leads into _controller and is good until the controller is replaced. Null also
    // covers a layer the controller lacks, which StepLayer and the state info both accept.
    if (layer < 0 || layer >= int(_controller.layers.size())) return nullptr;
    const auto& states = _controller.layers[layer].states;
    if (_prepared) {
        const std::vector<int>& ids = _layerIds[layer].states;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == stateHash) return &states[i];
        return nullptr;
    }
    for (const auto& state : states)
        if (StringToHash(state.name) == stateHash) return &state;
    return nullptr;
}

const AnimatorControllerParameter* Animator::FindParameter(int id) const {
    if (_prepared) {
        for (std::size_t i = 0; i < _parameterIds.size(); ++i)
            if (_parameterIds[i] == id) return &_controller.parameters[i];
        return nullptr;
    }
    for (const auto& p : _controller.parameters)
        if (p.NameHash() == id) return &p;
    return nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    info.layerIndex = layer;
    info.shortNameHash = CurrentStateHash(layer);
    if (const AnimatorStateData* state = FindState(layer, info.shortNameHash)) {
        info.length = state->length;
        info.speed = state->speed;
    }
    const float time = Lookup(_stateTimes, layer);
    // Not wrapped at 1: 3 seconds in a state of length 2 gives 1.5. A state the data does not
    // declare keeps the default length of 1, so its value counts seconds. A length of 0 gives 0
    // rather than a division by zero.
    info.normalizedTime = info.length > 0 ? time / info.length : 0.0f;
    return info;
}

void Animator::Notify(int layer, int stateHash, Phase phase) {
    // A behaviour may attach or drop others: the ones to call are picked, in order, before any is called,
    // and held so that none goes away mid-walk. Most states have none and few more than a handful, so
    // they are held without a list.
    constexpr std::size_t kHeldInline = 4;
    std::array<std::shared_ptr<StateMachineBehaviour>, kHeldInline> held;
    std::vector<std::shared_ptr<StateMachineBehaviour>> moreHeld;
    std::size_t count = 0;
    for (const StateBehaviour& entry : _behaviours) {
        if (entry.layer != layer || entry.stateHash != stateHash) continue;
        if (count < kHeldInline)
            held[count] = entry.behaviour;
        else
            moreHeld.push_back(entry.behaviour);
        ++count;
    }
    if (count == 0) return;
    // Taken once before the first call, so if a behaviour switches the state, the ones after it
    // still get the info of the state they were picked for.
    AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layer);
    info.shortNameHash = stateHash;
    for (std::size_t i = 0; i < count; ++i) {
        // The fifth behaviour, index 4, is the first in moreHeld.
        StateMachineBehaviour& behaviour = i < kHeldInline ? *held[i] : *moreHeld[i - kHeldInline];
        switch (phase) {
            case Phase::Enter:
                behaviour.OnStateEnter(*this, info, layer);
                break;
            case Phase::Update:
                behaviour.OnStateUpdate(*this, info, layer);
                break;
            case Phase::Exit:
                behaviour.OnStateExit(*this, info, layer);
                break;
        }
    }
}

void Animator::Enter(int layer, int stateHash) {
    auto current = _currentStates.find(layer);
    // Exit goes out before the state and time change, so behaviours that leave can still read how
    // long the state ran. Entering the current state again also gives an exit and an enter.
    if (current != _currentStates.end()) Notify(layer, current->second, Phase::Exit);
    _currentStates[layer] = stateHash;
    // Reset before the enter notice, so those behaviours see a normalized time of 0.
    _stateTimes[layer] = 0;
    Notify(layer, stateHash, Phase::Enter);
}

void Animator::Play(std::string_view state, int layer) {
    // Without this, a Play before the first awake would miss the behaviours the controller
    // declares for the state.
    Prepare();
    Enter(layer, StringToHash(state));
}

int Animator::CurrentStateHash(int layer) const {
    return Lookup(_currentStates, layer);
}

bool Animator::Holds(const AnimatorCondition& condition, int id,
                     const AnimatorControllerParameter* declared) const {
    const auto type = declared ? std::optional(declared->type) : std::nullopt;
    auto numeric = [&]() -> float {
        // An undeclared parameter counts as an integer once one was stored under its id, otherwise
        // as a float. Integers are compared as floats, so 3 equals a threshold of 3.
        if (type == AnimatorControllerParameterType::Int || (!type && _ints.count(id)))
            return float(GetInteger(id));
        return GetFloat(id);
    };
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            if (type == AnimatorControllerParameterType::Trigger) return IsTriggerSet(id);
            if (type == AnimatorControllerParameterType::Bool) return GetBool(id);
            // With neither a trigger nor a bool declared, a value in either map will do.
            return GetBool(id) || IsTriggerSet(id);
        case AnimatorConditionMode::IfNot:
            return !GetBool(id);
        case AnimatorConditionMode::Greater:
            return numeric() > condition.threshold;
        case AnimatorConditionMode::Less:
            return numeric() < condition.threshold;
        case AnimatorConditionMode::Equals:
            return numeric() == condition.threshold;
        case AnimatorConditionMode::NotEqual:
            return numeric() != condition.threshold;
    }
    return false;
}

void Animator::StepLayer(int layer, float deltaTime) {
    const int current = CurrentStateHash(layer);
    const AnimatorStateData* state = FindState(layer, current);
    // Map references stay valid when other layers are added, so this one holds through the search
    // below. With deltaTime 0.5, animator speed 2 and state speed 1.5 it grows by 1.5.
    float& time = _stateTimes[layer];
    time += deltaTime * _speed * (state ? state->speed : 1.0f);
    // A layer beyond the controller's, entered by Play, has no transitions but still gains time
    // and has its behaviours updated.
    if (layer < int(_controller.layers.size())) {
        const AnimatorStateTransition* taken = nullptr;
        // Transitions from any state are looked at before those from the current one.
        const TransitionIds* takenIds = nullptr;
        const auto& transitions = _controller.layers[layer].transitions;
        const std::vector<TransitionIds>& ids = _layerIds[layer].transitions;
        for (int pass = 0; pass < 2 && !taken; ++pass) {
            for (std::size_t i = 0; i < transitions.size(); ++i) {
                const AnimatorStateTransition& t = transitions[i];
                const TransitionIds& tids = ids[i];
                const bool fromAny = t.from.empty();
                // The first pass keeps only transitions with an empty from, the second only those
                // whose from is the current state.
                if (pass == 0 ? !fromAny : (fromAny || tids.from != current)) continue;
                if (fromAny && tids.to == current) continue;
                if (t.exitTime > 0 && time < t.exitTime) continue;
                // Starts true, so a transition without conditions is taken as soon as its exit
                // time allows, or on the next step if it has none.
                bool holds = true;
                for (std::size_t c = 0; c < t.conditions.size(); ++c)
                    holds = holds &&
                            Holds(t.conditions[c], tids.conditions[c],
                                  tids.declared[c] < 0 ? nullptr : &_controller.parameters[tids.declared[c]]);
                if (holds) {
                    taken = &t;
                    takenIds = &tids;
                    break;
                }
            }
        }
        if (taken) {
            // Triggers are cleared before Enter, so one that a behaviour sets again while the
            // state changes is kept for the next step.
            for (const int id : takenIds->conditions)
                if (_triggers.count(id)) ResetTrigger(id);
            // The target hash is passed by value and nothing found above is used afterwards, since
            // behaviours called from Enter may replace the controller these pointers lead into.
            Enter(layer, takenIds->to);
            return;
        }
    }
    Notify(layer, current, Phase::Update);
}

void Animator::Update(float deltaTime) {
    Prepare();
    for (int layer = 0; layer < int(_controller.layers.size()); ++layer) {
        const std::string& initial = _controller.layers[layer].defaultState;
        // A layer already put into a state by Play skips its default. A default entered here is
        // stepped in this same update, so it gains deltaTime at once.
        if (!_currentStates.count(layer) && !initial.empty()) Enter(layer, StringToHash(initial));
    }
    // The layers as they stand now (a layer a behaviour enters on the way steps from the next frame on),
    // without a list for the usual few.
    constexpr std::size_t kLayersInline = 8;
    std::array<int, kLayersInline> layers{};
    std::vector<int> moreLayers;
    std::size_t count = 0;
    // Copied because stepping can add to the map while it is walked. The map is ordered, so lower
    // layers step first.
    for (const auto& entry : _currentStates) {
        if (count < kLayersInline)
            layers[count] = entry.first;
        else
            moreLayers.push_back(entry.first);
        ++count;
    }
    for (std::size_t i = 0; i < count; ++i)
        StepLayer(i < kLayersInline ? layers[i] : moreLayers[i - kLayersInline], deltaTime);
}

void Animator::Update() {
    Update(_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

namespace {

// Searches depth first, the root included: everything under the first child is looked at before
// the second child, and the first match wins when names repeat.
Transform* FindByName(Transform& root, const std::string& name) {
    if (root.GetGameObject().Name() == name) return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (Transform* found = FindByName(*root.GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace

// Searches the hierarchy anew on each call, so renamed or moved objects are found as they are now,
// at the cost of a walk. An empty mapped name counts as no mapping.
Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    if (!gameObject()) return nullptr;
    const auto mapped = _humanBones.find(ser::NameOrNumber(bone));
    if (mapped == _humanBones.end() || mapped->second.empty()) return nullptr;
    return FindByName(GetGameObject().GetTransform(), mapped->second);
}

void Animator::SetHumanBone(HumanBodyBones bone, std::string objectName) {
    _humanBones[ser::NameOrNumber(bone)] = std::move(objectName);
}

bool Animator::FireEvent(std::string_view functionName) {
    if (!gameObject() || !GetGameObject().ActiveInHierarchy()) return false;
    bool handled = false;
    // Destroys are deferred, so the components stay valid through the walk.
    for (Component* c : GetGameObject().GetComponents<Component>())
        if (auto* receiver = ComponentAs<IAnimationEventReceiver>(c))
            handled = receiver->OnAnimationEvent(functionName) || handled;
    return handled;
}

// Unlike FireEvent, this does not ask whether the object is active, so listeners on an inactive
// one are told too.
void Animator::ApplyAnimatedProperties() {
    if (!gameObject()) return;
    for (Component* c : GetGameObject().GetComponents<Component>())
        if (auto* listener = ComponentAs<IAnimatedPropertiesListener>(c))
            listener->OnDidApplyAnimationProperties();
}

}  // namespace wf

WF_COMPONENT(wf::Animator, "Animator");
