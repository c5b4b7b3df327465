#pragma once
// Registers the utility library's scene components under their class names, so scene and template
// documents can use them ("LarkText", "MaxTextSize", "ThreeStateToggle", "ColorSchemeComponent",
// "StateChangeDetector", "StatusEventSender", "StateSyncComponent", "RectTransformChangedCatcher",
// "Aligner", "Area", "ComponentReactivator", "ChildrenTransformFreezer", "SpriteCameraFollower",
// "SphereGizmo", "AnimationEventInvoker", "AnimationEventParticleSystemInvoker"), together with the
// engine's UI, render and physics types they point at. Template instance lists are registered by their
// concrete classes. Safe to call more than once.

namespace wf::lark {

void RegisterLarkComponents();

}  // namespace wf::lark
