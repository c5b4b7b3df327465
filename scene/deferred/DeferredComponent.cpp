#include "scene/deferred/DeferredComponent.h"

#include <algorithm>

namespace wf::scene {

DeferredComponent::~DeferredComponent() {
    if (_waiter) _waiter->component = nullptr;
}

int DeferredComponent::WaitingCount() {
    return static_cast<int>(_syncState.size());
}

void DeferredComponent::ResetForTests() {
    for (auto& waiter : _syncState) waiter->component = nullptr;
    _syncState.clear();
    _deferred = true;
}

void DeferredComponent::InvokeDeferredEvents() {
    // Handlers subscribed during the replay (components created by a hook after the deferral ended never
    // subscribe, but a hook may still run before it ends) wait for a later signal.
    const auto waiting = _syncState;
    for (const auto& waiter : waiting) {
        if (waiter->component) {
            waiter->component->SyncState(waiter);
        } else {
            // Its component was destroyed while deferred: no hook, but it still ends the deferral.
            std::erase(_syncState, waiter);
            _deferred = false;
        }
    }
}

void DeferredComponent::SyncState(const std::shared_ptr<Waiter>& waiter) {
    std::erase(_syncState, waiter);
    if (_waiter == waiter) _waiter.reset();
    _deferred = false;
    if (_state == State::None || _state == State::Destroyed) return;
    DeferredCreate();
    // Each hook may change the state (a creation hook that disables its object), which cuts the replay.
    if (_state == State::Created || _state == State::Disabled) return;
    DeferredEnable();
    if (_state != State::Started) return;
    DeferredBegin();
    _startCalled = true;
}

void DeferredComponent::Awake() {
    _state = State::Created;
    if (!_deferred) {
        DeferredCreate();
        return;
    }
    _waiter = std::make_shared<Waiter>(Waiter{this});
    _syncState.push_back(_waiter);
}

void DeferredComponent::OnEnable() {
    _state = State::Enabled;
    if (!_deferred) DeferredEnable();
}

void DeferredComponent::Start() {
    _state = State::Started;
    if (_deferred) return;
    DeferredBegin();
    _startCalled = true;
}

void DeferredComponent::Update() {
    if (_startCalled) DeferredTick();
}

void DeferredComponent::OnDisable() {
    _state = State::Disabled;
    if (!_deferred) DeferredDisable();
}

void DeferredComponent::OnDestroy() {
    _state = State::Destroyed;
    if (!_deferred) DeferredDestroy();
}

}  // namespace wf::scene
