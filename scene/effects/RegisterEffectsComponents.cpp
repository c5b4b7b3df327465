/*
 * Pairs the visual effect component types with the names they are found by in ComponentRegistry.
 * The declarations at global scope and the calls in the function cover the same seven types, so a
 * new effect component needs a line in both places.
 */
#include "scene/effects/RegisterEffectsComponents.h"

#include "engine/scene/SceneDocument.h"
#include "scene/effects/AnimationVfxInvoker.h"
#include "scene/effects/CustomVfx.h"
#include "scene/effects/Rotator3D.h"
#include "scene/effects/SpiralFollower.h"
#include "scene/effects/TransformCopy.h"
#include "scene/effects/Vfx.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::Vfx);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::CustomVfx);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::CustomVfxFactory);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::Rotator3D);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::SpiralFollower);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::AnimationVfxInvoker);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::TransformCopy);

namespace wf::scene {

void RegisterEffectsComponents() {
    // The first name stands for the whole set: Vfx is registered before the others, so once it is
    // found a repeated call returns without registering anything twice.
    if (ComponentRegistry::Find("Vfx")) return;
    ComponentRegistry::Register<Vfx>("Vfx");
    ComponentRegistry::Register<CustomVfx>("CustomVfx");
    ComponentRegistry::Register<CustomVfxFactory>("CustomVfxFactory");
    ComponentRegistry::Register<Rotator3D>("Rotator3D");
    ComponentRegistry::Register<SpiralFollower>("SpiralFollower");
    ComponentRegistry::Register<AnimationVfxInvoker>("AnimationVfxInvoker");
    ComponentRegistry::Register<TransformCopy>("TransformCopy");
}

}  // namespace wf::scene
