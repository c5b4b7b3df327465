#include "engine/animation/Animator.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIBehaviour.h"

namespace wf {
namespace {

template <class M, class V = typename M::mapped_type>
V Lookup(const M& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? V{} : it->second;
}

}  // namespace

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
    if (behaviour) _behaviours.push_back({layer, StringToHash(state), std::move(behaviour)});
}

void Animator::Notify(int layer, int stateHash, bool enter) {
    AnimatorStateInfo info{stateHash, layer};
    // A behaviour may attach others; walk a copy.
    auto behaviours = _behaviours;
    for (const auto& entry : behaviours) {
        if (entry.layer != layer || entry.stateHash != stateHash) continue;
        if (enter)
            entry.behaviour->OnStateEnter(*this, info, layer);
        else
            entry.behaviour->OnStateExit(*this, info, layer);
    }
}

void Animator::Play(std::string_view state, int layer) {
    auto current = _currentStates.find(layer);
    if (current != _currentStates.end()) Notify(layer, current->second, false);
    const int hash = StringToHash(state);
    _currentStates[layer] = hash;
    Notify(layer, hash, true);
}

int Animator::CurrentStateHash(int layer) const {
    return Lookup(_currentStates, layer);
}

bool Animator::FireEvent(std::string_view functionName) {
    if (!gameObject() || !GetGameObject().ActiveInHierarchy()) return false;
    bool handled = false;
    // Destroys are deferred, so the components stay valid through the walk.
    for (Component* c : GetGameObject().GetComponents<Component>())
        if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(c))
            handled = receiver->OnAnimationEvent(functionName) || handled;
    return handled;
}

void Animator::ApplyAnimatedProperties() {
    if (!gameObject()) return;
    for (UIBehaviour* behaviour : GetGameObject().GetComponents<UIBehaviour>())
        behaviour->OnDidApplyAnimationProperties();
}

}  // namespace wf
