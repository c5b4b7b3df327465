/*
 * Enters the audio point component and its factory in the component registry, where they are then
 * found by name.
 */
#include "scene/feedbacks/RegisterFeedbackComponents.h"

#include "engine/scene/SceneDocument.h"
#include "scene/feedbacks/AudioPoint.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::AudioPoint);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::AudioPointFactory);

namespace wf::scene {

void RegisterFeedbackComponents() {
    // The two names are registered together, so finding the first stands for both.
    if (ComponentRegistry::Find("AudioPoint")) return;
    ComponentRegistry::Register<AudioPoint>("AudioPoint");
    ComponentRegistry::Register<AudioPointFactory>("AudioPointFactory");
}

}  // namespace wf::scene
