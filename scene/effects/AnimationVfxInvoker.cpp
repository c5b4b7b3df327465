#include "scene/effects/AnimationVfxInvoker.h"
#include "engine/scene/SceneDocument.h"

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

WF_COMPONENT_REGISTRATION(wf::scene::AnimationVfxInvoker);
