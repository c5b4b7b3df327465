#pragma once
// Lets an animation event ("VFX") start a particle system.

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::scene {

class AnimationVfxInvoker : public wf::Component, public IAnimationEventReceiver {
public:
    // Plays the particle system when one is set.
    void VFX();
    bool OnAnimationEvent(std::string_view functionName) override;

    void SetVfx(ParticleSystem* system) { _vfx.Reset(system); }
    const ParticleSystem* GetVfx() const { return _vfx.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ParticleSystem> _vfx;

public:
    WF_SERIALIZABLE(AnimationVfxInvoker, WF_FIELD(_vfx))
};

}  // namespace wf::scene
