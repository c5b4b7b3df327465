#pragma once
// Registers the visual effect components by their type names ("Vfx", "CustomVfx", "CustomVfxFactory",
// "Rotator3D", "SpiralFollower", "AnimationVfxInvoker", "TransformCopy"). Idempotent.

namespace wf::scene {

void RegisterEffectsComponents();

}  // namespace wf::scene
