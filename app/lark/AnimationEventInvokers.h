#pragma once
// Targets for animation events: AnimationEventInvoker raises AnimationEventInvoked from the event
// "InvokeEvent"; AnimationEventParticleSystemInvoker plays its particle system from the event
// "InvokeParticleSystem".

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf::lark {

class AnimationEventInvoker : public Component, public IAnimationEventReceiver {
public:
    Event<> AnimationEventInvoked;

    void InvokeEvent() { AnimationEventInvoked.Invoke(); }
    bool OnAnimationEvent(std::string_view functionName) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

class AnimationEventParticleSystemInvoker : public Component, public IAnimationEventReceiver {
public:
    void SetParticleSystem(ParticleSystem* system) { _particleSystem.Reset(system); }
    const ParticleSystem* GetParticleSystem() const { return _particleSystem.Get(); }

    // Plays the particle system when it exists.
    void InvokeParticleSystem();
    bool OnAnimationEvent(std::string_view functionName) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ParticleSystem> _particleSystem;

public:
    WF_SERIALIZABLE(AnimationEventParticleSystemInvoker, WF_FIELD(_particleSystem))
};

}  // namespace wf::lark
