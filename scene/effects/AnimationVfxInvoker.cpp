/*
 * Starts a particle system when an animation event named exactly "VFX" arrives, and answers false
 * to other names so they count as unhandled.
 */
#include "scene/effects/AnimationVfxInvoker.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::scene {

void AnimationVfxInvoker::VFX() {
    if (ParticleSystem* system = _vfx.Get()) system->Play();
}

bool AnimationVfxInvoker::OnAnimationEvent(std::string_view functionName) {
    if (functionName != "VFX") return false;
    VFX();
    return true;
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::AnimationVfxInvoker, "AnimationVfxInvoker");
