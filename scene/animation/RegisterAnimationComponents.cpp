#include "scene/animation/RegisterAnimationComponents.h"

#include "engine/scene/SceneDocument.h"
#include "scene/animation/CharacterAnimator.h"

namespace wf::scene {

void RegisterAnimationComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<CharacterAnimator>("CharacterAnimator");
}

}  // namespace wf::scene
