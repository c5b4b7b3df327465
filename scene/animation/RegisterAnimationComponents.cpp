/*
 * Registers the character animator under its document name, once per process however often the
 * function is called.
 */
#include "scene/animation/RegisterAnimationComponents.h"

#include "engine/scene/SceneDocument.h"
#include "scene/animation/CharacterAnimator.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::CharacterAnimator);

namespace wf::scene {

void RegisterAnimationComponents() {
    static bool registered = false;
    if (registered) return;
    // Set before the registration, so a call made during it returns at once.
    registered = true;
    ComponentRegistry::Register<CharacterAnimator>("CharacterAnimator");
}

}  // namespace wf::scene
