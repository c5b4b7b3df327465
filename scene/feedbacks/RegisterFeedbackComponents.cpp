#include "scene/feedbacks/RegisterFeedbackComponents.h"

#include "engine/scene/SceneDocument.h"
#include "scene/feedbacks/AudioPoint.h"

namespace wf::scene {

void RegisterFeedbackComponents() {
    if (ComponentRegistry::Find("AudioPoint")) return;
    ComponentRegistry::Register<AudioPoint>("AudioPoint");
    ComponentRegistry::Register<AudioPointFactory>("AudioPointFactory");
}

}  // namespace wf::scene
