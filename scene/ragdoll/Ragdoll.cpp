/*
 * Hands a character's skeleton back and forth between the animator and the physics bodies. Awake
 * gathers the bodies once, and the later switches and velocity changes walk that list. The
 * animator side drives it: a fall turns the animator off before the bodies are released, and a
 * return makes them kinematic before the animated pose is written again. A blended return caches
 * the fallen pose first, then a routine mixes it each frame with a pose the animator is advanced
 * to by hand.
 */
#include "scene/ragdoll/Ragdoll.h"

#include "app/lark/EngineClassesExtensions.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Joint.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wf::scene {

// Bodies and colliders, inactive ones included, are collected only here, so bones must exist
// before this runs. SetActive comes last because it walks the collected bodies.
void Ragdoll::Awake() {
    _rigidbodies = GetGameObject().GetComponentsInChildren<Rigidbody>(true);
    _colliders = GetGameObject().GetComponentsInChildren<Collider>(true);
    for (Collider* collider : _colliders) collider->SetSharedMaterial(_physicMaterial);
    if (_disableOnCreate) SetActive(false, 0);
}

void Ragdoll::Start() {
    // Activate later gives this one layer to the whole hierarchy.
    _baseLayer = GetGameObject().Layer();
    // The limbs keep the anchors of the pose they start in: a joint that followed the pose would let a
    // fallen limb drift away from its parent.
    for (Joint* joint : GetGameObject().GetComponentsInChildren<Joint>(true))
        joint->SetAutoConfigureConnectedAnchor(false);
}

void Ragdoll::SetActive(bool isActive, float collisionsDelay) {
    // The bodies switch at once; only the layer change waits for the delay.
    for (Rigidbody* body : _rigidbodies) body->SetIsKinematic(!isActive);
    if (!isActive) {
        // Without this, a delayed activation still waiting would change the layers after the
        // ragdoll was switched off.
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

// Deactivate is empty in this class, so this undoes layer changes made elsewhere, for example by
// an override of Deactivate.
void Ragdoll::Activate() {
    lark::EngineClassesExtensions::SetLayerRecursively(&GetGameObject(), _baseLayer);
}

void Ragdoll::SetVelocity(Vector3 velocity) {
    // The squared length is compared, so speeds under 1e-5 count as zero and no random part is
    // drawn.
    if (velocity.SqrMagnitude() < 1e-10f) {
        for (Rigidbody* body : _rigidbodies) body->SetVelocity(Vector3::zero);
        return;
    }
    // For (0, 0, 10) the spread is 1: each body gets z between 10 and 11, and x and y between 0
    // and 1.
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
    // A repeated call during a fall must not launch the bodies again.
    if (!ragdoll || ragdoll->IsActive()) return;
    // An animator left on would keep writing its pose over the simulated bones.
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
    // Only the skeleton's root is put back here; the bones below it are left to the animator
    // update at the end.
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

void RagdollAnimator::BlendToAnimator() {
    scene::Ragdoll* ragdoll = _ragdoll.Get();
    if (!ragdoll) return;
    // This precedes Cache, which stores world positions: the blend then starts from the skeleton's
    // place under the character.
    ragdoll->GetTransform().SetLocalPosition(Vector3::zero);
    ragdoll->SetActive(false, 0);
    ragdoll->SetVelocity(Vector3::zero);

    // The tagged bones under the hips are looked up on the first call only; later calls reuse the
    // parts.
    if (!_bodyPartsMade) {
        _bodyPartsMade = true;
        if (Rigidbody* hips = ragdoll->Hips()) {
            Transform& hipsTransform = hips->GetTransform();
            for (Transform* bone : hips->GetGameObject().GetComponentsInChildren<Transform>(true)) {
                if (!bone->GetGameObject().CompareTag(_bodyPartTag)) continue;
                RagdollBodyPart* part = bone->GetGameObject().GetComponent<RagdollBodyPart>();
                if (!part) part = bone->GetGameObject().AddComponent<RagdollBodyPart>();
                // Only the hips blend their position. The other bones blend rotation alone, which
                // keeps their distances to their parents.
                part->Init(bone != &hipsTransform);
                _bodyParts.emplace_back(part);
            }
        }
    }
    for (const Ref<RagdollBodyPart>& part : _bodyParts)
        if (part) part->Cache();

    // Two blends running together would both write the same bones.
    StopRoutine(_blend);
    // The direction is measured here, before the routine's first animator update replaces the
    // fallen pose.
    _blend = StartRoutine(Blend(LyingDirection()));
}

Vector3 RagdollAnimator::LyingDirection() const {
    Animator* animator = _animator.Get();
    if (!animator) return Vector3::zero;
    Transform* left = animator->GetBoneTransform(HumanBodyBones::LeftFoot);
    Transform* right = animator->GetBoneTransform(HumanBodyBones::RightFoot);
    Transform* head = animator->GetBoneTransform(HumanBodyBones::Head);
    if (!left || !right || !head) return Vector3::zero;
    Vector3 direction = head->Position() - (left->Position() + right->Position()) * 0.5f;
    // With the head at (1, 0.3, 0) and the feet's middle at (-1, 0, 0) this leaves (2, 0, 0). The
    // length is not normalized.
    direction.y = 0;
    return direction;
}

// The order within a step matters: the animator writes its pose, the character is turned, and only
// then are the parts blended, so that they aim at the turned, animated pose.
Routine RagdollAnimator::Blend(Vector3 ragdollDirection) {
    float progress = 0;
    while (progress < _blendTime) {
        const float delta = Time::DeltaTime();
        // Time is added before blending, so the first step already moves: at 60 frames a second
        // and 0.5 s, t is 1/30.
        progress += delta;
        if (Animator* animator = _animator.Get()) {
            animator->Update(delta);
            if (_keepCharacterLookToRagdoll && ragdollDirection.SqrMagnitude() > 1e-10f) {
                const Vector3 current = LyingDirection().Normalized();
                // An animated pose with no horizontal line from feet to head, such as standing
                // upright, gives no direction to turn from.
                if (current.SqrMagnitude() > 1e-10f) {
                    Transform& character = animator->GetTransform();
                    character.SetRotation(character.Rotation() *
                                          Quaternion::FromToRotation(current, ragdollDirection));
                }
            }
        }
        const float t = _blendTime > 0 ? progress / _blendTime : 1.0f;
        for (const Ref<RagdollBodyPart>& part : _bodyParts)
            if (part) part->Blend(t);
        co_await NextFrame{};
    }
    // A blend time of 0 or less skips the loop and comes straight here.
    if (Animator* animator = _animator.Get()) animator->SetEnabled(true);
}

// The result depends on the controller alone, so true is returned even when there is no animator.
bool RagdollAnimator::InitAnimator(const AnimatorController* controller) {
    Animator* animator = _animator.Get();
    if (controller) {
        if (animator) {
            animator->SetEnabled(true);
            animator->SetController(*controller);
        }
        return true;
    }
    if (animator) {
        animator->SetEnabled(false);
        animator->SetController(_defaultController);
    }
    return false;
}

void RagdollBodyPart::Cache() {
    // World space keeps the stored pose fixed while Blend turns the character above the bone.
    _cachedPosition = GetTransform().Position();
    _cachedRotation = GetTransform().Rotation();
}

void RagdollBodyPart::Blend(float t) {
    Transform& bone = GetTransform();
    // The bone's current rotation is the target, so the animator must have rewritten it this
    // frame. Starting from the cached pose each time keeps progress tied to t instead of
    // compounding.
    bone.SetRotation(Quaternion::Slerp(_cachedRotation, bone.Rotation(), t));
    if (!_blendRotationOnly) bone.SetPosition(Vector3::Lerp(_cachedPosition, bone.Position(), t));
}

}  // namespace wf::scene

// The quoted names are what templates give as a component's type, so changing one breaks the
// templates that use it.
WF_COMPONENT(wf::scene::Ragdoll, "Ragdoll");
WF_COMPONENT(wf::scene::RagdollBodyPart, "RagdollBodyPart");
WF_COMPONENT(wf::scene::RagdollAnimator, "RagdollAnimator");
