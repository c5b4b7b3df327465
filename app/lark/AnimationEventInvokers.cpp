/*
 * Answers animation events by comparing the function name: a match runs the component's action and
 * returns true, while another name returns false and changes nothing.
 */
#include "app/lark/AnimationEventInvokers.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::lark {

bool AnimationEventInvoker::OnAnimationEvent(std::string_view functionName) {
    if (functionName != "InvokeEvent") return false;
    InvokeEvent();
    return true;
}

void AnimationEventParticleSystemInvoker::InvokeParticleSystem() {
    // Without a system this does nothing, yet OnAnimationEvent still reports the event as handled.
    if (ParticleSystem* system = _particleSystem.Get()) system->Play();
}

bool AnimationEventParticleSystemInvoker::OnAnimationEvent(std::string_view functionName) {
    if (functionName != "InvokeParticleSystem") return false;
    InvokeParticleSystem();
    return true;
}

}  // namespace wf::lark

WF_COMPONENT(wf::lark::AnimationEventInvoker, "AnimationEventInvoker");

WF_COMPONENT(wf::lark::AnimationEventParticleSystemInvoker, "AnimationEventParticleSystemInvoker");
