#pragma once
// Characters falling as physics ragdolls. `Ragdoll` switches the rigid bodies of a skeleton between
// kinematic (animated) and simulated; it is active exactly while its hips are simulated. `RagdollAnimator`
// is the character's switch: enable the ragdoll once with a starting velocity and a random spin, disable
// it at once, snapping the skeleton back into its animated pose, or blend from the fallen pose back into
// the animation over a short time. `RagdollBodyPart` remembers one bone's fallen pose for that blend.
// At creation every collider of the skeleton gets the ragdoll's physics material; at the start step every
// joint of the skeleton stops configuring its connected anchor by itself. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"

namespace wf::scene {

class Ragdoll : public Component {
public:
    const std::vector<Rigidbody*>& Rigidbodies() const { return _rigidbodies; }
    Rigidbody* Hips() const { return _hips.Get(); }
    Vector3 Velocity() const { return _hips ? _hips->Velocity() : Vector3::zero; }
    bool IsActive() const { return _hips && !_hips->IsKinematic(); }
    void SetHips(Rigidbody* hips) { _hips.Reset(hips); }
    // The surface given to every collider of the skeleton at creation (none: the engine's default).
    const std::shared_ptr<PhysicMaterial>& PhysicsMaterial() const { return _physicMaterial; }
    void SetPhysicsMaterial(std::shared_ptr<PhysicMaterial> material) {
        _physicMaterial = std::move(material);
    }

    // Every body simulated (true) or kinematic (false); switching on restores the layers after the delay
    // in seconds (at once for 0 or less).
    void SetActive(bool isActive, float collisionsDelay);
    // Zero gives every body exactly zero; any other velocity gets a random part per body, each axis in
    // [0, 0.1 × |v|].
    void SetVelocity(Vector3 velocity);
    void AddTorque(Vector3 torque, ForceMode mode);

protected:
    void Awake() override;
    void Start() override;
    virtual void Activate();
    virtual void Deactivate() {}
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ActivateAfter(float seconds);

    Ref<Rigidbody> _hips;
    std::shared_ptr<PhysicMaterial> _physicMaterial;
    bool _disableOnCreate = false;
    std::vector<Rigidbody*> _rigidbodies;
    std::vector<Collider*> _colliders;
    int _baseLayer = 0;
    RoutineHandle _activation;

public:
    WF_SERIALIZABLE(Ragdoll, WF_FIELD(_hips), WF_FIELD(_physicMaterial), WF_FIELD(_disableOnCreate))
};

// One bone of a blend back into the animation: its fallen pose, blended towards the animated one.
class RagdollBodyPart : public Component {
public:
    void Init(bool blendRotationOnly) { _blendRotationOnly = blendRotationOnly; }
    bool BlendRotationOnly() const { return _blendRotationOnly; }
    Vector3 CachedPosition() const { return _cachedPosition; }
    Quaternion CachedRotation() const { return _cachedRotation; }
    // Remembers the bone's world position and rotation now.
    void Cache();
    // Rotation from the cached one towards the bone's current (animated) one by t; the position too
    // unless rotation only (t is held to 0..1).
    void Blend(float t);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Vector3 _cachedPosition;
    Quaternion _cachedRotation = Quaternion::identity;
    bool _blendRotationOnly = false;

public:
    WF_SERIALIZABLE(RagdollBodyPart)
};

class RagdollAnimator : public Component {
public:
    Animator* GetAnimator() const { return _animator.Get(); }
    scene::Ragdoll* GetRagdoll() const { return _ragdoll.Get(); }
    void SetBlendTime(float seconds) { _blendTime = seconds; }
    void SetParts(Animator* animator, scene::Ragdoll* ragdoll) {
        _animator.Reset(animator);
        _ragdoll.Reset(ragdoll);
    }

    // Nothing while the ragdoll is active; otherwise the animator stops, the ragdoll falls (collisions
    // after 0.5 s) with the velocity and an impulse spin of 60 to 180 on each axis.
    void EnableRagdoll(Vector3 startedVelocity);
    // Nothing while the ragdoll is inactive; otherwise it is put back under the character, made kinematic
    // and still, and the animator runs one frame to pose the skeleton, then stays off.
    void DisableRagdoll();
    // The ragdoll is put back under the character (its rotation kept), made kinematic and still; then,
    // one step a frame for the blend time, the animator is advanced by hand, the character turned to lie
    // along the fallen body (when asked) and every tagged bone blended from its fallen pose into the
    // animated one. The frame after the last step the animator is enabled.
    void BlendToAnimator();
    bool IsBlending() const { return _blend.IsRunning(); }
    // With a controller the animator is enabled and given it; without one it is disabled and given the
    // default controller. True when a controller was passed.
    bool InitAnimator(const AnimatorController* controller);

    const std::vector<Ref<RagdollBodyPart>>& BodyParts() const { return _bodyParts; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Blend(Vector3 ragdollDirection);
    // Head minus the middle of the feet, flat; zero without those bones.
    Vector3 LyingDirection() const;

    Ref<Animator> _animator;
    Ref<scene::Ragdoll> _ragdoll;
    float _blendTime = 0.5f;
    std::string _bodyPartTag = "BodyPart";
    bool _keepCharacterLookToRagdoll = true;
    AnimatorController _defaultController;
    std::vector<Ref<RagdollBodyPart>> _bodyParts;
    bool _bodyPartsMade = false;
    RoutineHandle _blend;

public:
    WF_SERIALIZABLE(RagdollAnimator, WF_FIELD(_animator), WF_FIELD(_ragdoll), WF_FIELD(_blendTime),
                    WF_FIELD(_bodyPartTag), WF_FIELD(_keepCharacterLookToRagdoll),
                    WF_FIELD(_defaultController))
};

}  // namespace wf::scene
