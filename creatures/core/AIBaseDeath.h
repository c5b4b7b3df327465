#pragma once
// The corpse that replaces a killed creature: a pooled product that takes the creature's pose, plays the
// death animation (at normal or high speed), lies still for a while, sinks into the ground and returns to
// its factory. T is the key of the creature kind; each kind has its own corpse class and factory.

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "scene/animation/CharacterAnimator.h"
#include "scene/factories/TypedFactoryProduct.h"

namespace wf::session {

template <class T>
class AIBaseDeath : public scene::TypedFactoryProduct<T> {
    using Product = scene::TypedFactoryProduct<T>;

public:
    // The animator float that sets the death animation's speed.
    static constexpr int DeathSpeed = Animator::StringToHash("DeathSpeed");
    static constexpr float kLieSeconds = 4.0f;
    static constexpr float kSinkSeconds = 5.0f;
    static constexpr float kSinkDepth = 1.0f;

    // For templates set up in code; designers set "_animator".
    void SetAnimator(scene::CharacterAnimator* animator) { _animator.Reset(animator); }

protected:
    AIBaseDeath() = default;

    // Called by the kinds' creation operations right after taking the corpse from their factory; a pooled
    // corpse starts a fresh sink from the new pose.
    void Initialize(const Transform& pose, bool fast) {
        Transform& transform = this->GetTransform();
        transform.SetPositionAndRotation(pose.Position(), pose.Rotation());
        if (_animator) _animator->DoCharacterAction(scene::CharacterAction::Death);
        this->StartRoutine(SinkIntoGroundRoutine());
        if (_animator) _animator->SetFloat(DeathSpeed, fast ? 100.0f : 1.0f);
    }

    Ref<scene::CharacterAnimator> _animator;

private:
    // Returning the corpse to its factory deactivates it, which ends this routine where it stands.
    Routine SinkIntoGroundRoutine() {
        co_await WaitForSeconds{kLieSeconds};
        Transform& transform = this->GetTransform();
        const Vector3 target = transform.Position() + Vector3(0, -kSinkDepth, 0);
        // Each frame covers t / 5 of what is left, so the descent eases out.
        float t = 0;
        while (t < kSinkSeconds) {
            const Vector3 position = transform.Position();
            transform.SetPosition(position + (target - position) * std::clamp(t / kSinkSeconds, 0.0f, 1.0f));
            t += Time::DeltaTime();
            co_await NextFrame{};
        }
        this->Destroy();
    }

public:
    WF_SERIALIZABLE_DERIVED(AIBaseDeath, Product, WF_FIELD(_animator))
};

}  // namespace wf::session
