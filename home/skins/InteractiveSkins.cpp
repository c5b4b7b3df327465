/*
 * Turns collider contacts into interactions and moves decorative objects. An
 * ObjectInteractionTrigger turns physics callbacks into events. DynamicObjectViewSkin subscribes
 * to them in Awake, filters them by _isInteracted and the cooldown, and calls its interaction,
 * which for ObjectAnimatedInteraction sets a trigger on an animator. Setup has to run before
 * Awake, because Awake decides from the references it finds which volumes to listen to. The
 * levitation and the aligner work on their own transform and share no state with the skin.
 */
#include "home/skins/InteractiveSkins.h"

#include <cmath>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "scene/layers/ObjectLayer.h"

namespace wf::home {

// ---- the trigger ----

void ObjectInteractionTrigger::OnTriggerEnter(Collider& other) {
    if (other.GetGameObject().Layer() == scene::ObjectLayer::Player()) InteractionStarted.Invoke();
}

void ObjectInteractionTrigger::OnTriggerExit(Collider& other) {
    if (other.GetGameObject().Layer() == scene::ObjectLayer::Player()) InteractionEnded.Invoke();
}

// ---- the animated interaction ----

void ObjectAnimatedInteraction::Setup(Animator* animator, std::string startTrigger, std::string endTrigger) {
    _animator.Reset(animator);
    _startTrigger = std::move(startTrigger);
    _endTrigger = std::move(endTrigger);
}

void ObjectAnimatedInteraction::StartInteraction() {
    if (_animator && !_startTrigger.empty()) _animator->SetTrigger(_startTrigger);
}

void ObjectAnimatedInteraction::EndInteraction() {
    if (_animator && !_endTrigger.empty()) _animator->SetTrigger(_endTrigger);
}

// ---- the interactive skin ----

void DynamicObjectViewSkin::Setup(ObjectInteractionBase* interaction, ObjectInteractionTrigger* start,
                                  ObjectInteractionTrigger* end, float cooldown) {
    _interaction.Reset(interaction);
    _startTrigger.Reset(start);
    _endTrigger.Reset(end);
    _cooldown = cooldown;
}

void DynamicObjectViewSkin::Awake() {
    if (_startTrigger) {
        _connections.push_back(_startTrigger->InteractionStarted.Connect([this] { OnStartEntered(); }));
        _connections.push_back(_startTrigger->InteractionEnded.Connect([this] { OnStartLeft(); }));
    }
    if (_endTrigger) {
        _connections.push_back(_endTrigger->InteractionStarted.Connect([this] { OnEndEntered(); }));
        // Leaving the end volume does nothing; the subscription is kept so both volumes are heard alike.
        _connections.push_back(_endTrigger->InteractionEnded.Connect([] {}));
    }
}

void DynamicObjectViewSkin::OnDestroy() {
    _connections.clear();
}

// Measures from the last end on the device clock. The field starts at DateTime::MinValue(), so a
// first start normally passes. With a cooldown of 5, 3 s gives false and exactly 5 s gives true.
bool DynamicObjectViewSkin::CooldownPassed() const {
    const double since = (DeviceClock::UtcNow() - _lastInteractionDateTime).TotalSeconds();
    return since >= _cooldown;
}

void DynamicObjectViewSkin::OnStartEntered() {
    if (_isInteracted || !CooldownPassed()) return;
    // Without an affecting object nothing is checked here. A refused entry is not remembered: the
    // interaction starts at a later entry, not when the object becomes active.
    if (GameObject* affecting = AffectingObject(); affecting && !affecting->ActiveInHierarchy()) return;
    _isInteracted = true;
    if (_interaction) _interaction->StartInteraction();
}

void DynamicObjectViewSkin::OnStartLeft() {
    // With an end volume, only entering that volume ends the interaction. Without one, each leave
    // calls End, even if no start was accepted, and so restarts the cooldown.
    if (_endTrigger) return;
    End();
}

void DynamicObjectViewSkin::OnEndEntered() {
    if (!_isInteracted || !CooldownPassed()) return;
    End();
}

void DynamicObjectViewSkin::End() {
    // The state and the time are set before the call, so an interaction that reads the skin sees
    // it already ended.
    _isInteracted = false;
    _lastInteractionDateTime = DeviceClock::UtcNow();
    if (_interaction) _interaction->EndInteraction();
}

// ---- the motions ----

void ObjectLevitation::Awake() {
    _initialPosition = GetTransform().LocalPosition();
}

Vector3 ObjectLevitation::PositionAt(double t) const {
    // The offset is taken from the fixed start position, not added to the last one, so no error
    // builds up. _speed is in radians per second: amplitude 0.5 and speed 2 at t = pi/4 give
    // sin(pi/2) * 0.5 = 0.5.
    const float offset = static_cast<float>(std::sin(t * _speed)) * _amplitude;
    return _initialPosition + Vector3::up * offset;
}

void ObjectLevitation::Update() {
    GetTransform().SetLocalPosition(PositionAt(Time::TimeSinceLevelLoad()));
}

void ObjectAligner::OnEnable() {
    // Sets the world rotation, so a turned parent does not matter at this moment. It is not
    // repeated per frame.
    GetTransform().SetRotation(Quaternion::LookRotation(Vector3::forward));
}

}  // namespace wf::home

WF_COMPONENT(wf::home::ObjectInteractionTrigger, "ObjectInteractionTrigger");
WF_COMPONENT(wf::home::ObjectAnimatedInteraction, "ObjectAnimatedInteraction");
WF_COMPONENT(wf::home::DynamicObjectViewSkin, "DynamicObjectViewSkin");
WF_COMPONENT(wf::home::ObjectLevitation, "ObjectLevitation");
WF_COMPONENT(wf::home::ObjectAligner, "ObjectAligner");
