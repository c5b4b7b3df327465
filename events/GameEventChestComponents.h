#pragma once
// The components of an event chest's template object: its fly-in and fly-out animation followed by the
// idle one, the relay of the fly-in clip's end event, and its effect, which a hosting screen moves into
// its own UI.

#include <string_view>

#include "app/lark/AnimationEventInvokers.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"

namespace wf::events {

// On the movement animator's object: the fly-in clip calls "InvokeEvent" as it ends.
class GameEventChestAnimationEventInvoker : public lark::AnimationEventInvoker {};

class GameEventChestAnimationsController : public Component {
public:
    static constexpr const char* kFlyInTrigger = "FlyIn";
    static constexpr const char* kFlyOutTrigger = "FlyOut";

    // Each call listens once more to the clip's end event.
    void FlyIn();
    void FlyOut();
    // The movement is over: the idle animation takes over.
    void OnFlyInAnimationCompleted();
    Animator* MovementAnimator() const { return _movementAnimator.Get(); }
    Animator* IdleAnimator() const { return _idleAnimator.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Animator> _movementAnimator;
    Ref<Animator> _idleAnimator;

public:
    WF_SERIALIZABLE(GameEventChestAnimationsController, WF_FIELD(_movementAnimator), WF_FIELD(_idleAnimator))
};

class GameEventChestVfxController : public Component {
public:
    // Moves the effect under `root` (offset subtracted, flat on the UI plane) and onto the UI layer.
    void MoveTo(Transform& root, Vector3 offset);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Transform> _vfx;

public:
    WF_SERIALIZABLE(GameEventChestVfxController, WF_FIELD(_vfx))
};

}  // namespace wf::events
