#include "scene/ragdoll/Ragdoll.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wf::scene {

namespace {

void SetLayerRecursively(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.Children()) SetLayerRecursively(*child, layer);
}

}  // namespace

void Ragdoll::Awake() {
    _rigidbodies = GetGameObject().GetComponentsInChildren<Rigidbody>(true);
    _colliders = GetGameObject().GetComponentsInChildren<Collider>(true);
    if (_disableOnCreate) SetActive(false, 0);
}

void Ragdoll::Start() {
    _baseLayer = GetGameObject().Layer();
}

void Ragdoll::SetActive(bool isActive, float collisionsDelay) {
    for (Rigidbody* body : _rigidbodies) body->SetIsKinematic(!isActive);
    if (!isActive) {
        StopRoutine(_activation);
        Deactivate();
    } else if (collisionsDelay <= 0) {
        Activate();
    } else {
        _activation = StartRoutine(ActivateAfter(collisionsDelay));
    }
}

Routine Ragdoll::ActivateAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    Activate();
}

void Ragdoll::Activate() {
    SetLayerRecursively(GetGameObject(), _baseLayer);
}

void Ragdoll::SetVelocity(Vector3 velocity) {
    if (velocity.SqrMagnitude() < 1e-10f) {
        for (Rigidbody* body : _rigidbodies) body->SetVelocity(Vector3::zero);
        return;
    }
    const float spread = 0.1f * velocity.Magnitude();
    for (Rigidbody* body : _rigidbodies)
        body->SetVelocity(velocity + Vector3(Random::Range(0.0f, spread), Random::Range(0.0f, spread),
                                             Random::Range(0.0f, spread)));
}

void Ragdoll::AddTorque(Vector3 torque, ForceMode mode) {
    if (_hips) _hips->AddTorque(torque, mode);
}

void RagdollAnimator::EnableRagdoll(Vector3 startedVelocity) {
    scene::Ragdoll* ragdoll = _ragdoll.Get();
    if (!ragdoll || ragdoll->IsActive()) return;
    if (_animator) _animator->SetEnabled(false);
    ragdoll->SetActive(true, 0.5f);
    ragdoll->SetVelocity(startedVelocity);
    ragdoll->AddTorque(
        Vector3(Random::Range(60.0f, 180.0f), Random::Range(60.0f, 180.0f), Random::Range(60.0f, 180.0f)),
        ForceMode::Impulse);
}

void RagdollAnimator::DisableRagdoll() {
    scene::Ragdoll* ragdoll = _ragdoll.Get();
    if (!ragdoll || !ragdoll->IsActive()) return;
    ragdoll->GetTransform().SetLocalPosition(Vector3::zero);
    ragdoll->GetTransform().SetLocalRotation(Quaternion::identity);
    ragdoll->SetActive(false, 0);
    ragdoll->SetVelocity(Vector3::zero);
    if (Animator* animator = _animator.Get()) {
        animator->SetEnabled(true);
        animator->Update(Time::DeltaTime());
        animator->SetEnabled(false);
    }
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::Ragdoll, "Ragdoll");
WF_COMPONENT(wf::scene::RagdollAnimator, "RagdollAnimator");
