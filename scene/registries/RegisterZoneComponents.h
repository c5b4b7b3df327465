#pragma once
// Registers the zone and level components with the component registry under their class names ("Zone",
// "ZoneObjectsSet", "LevelFactorySet") so that scene and template documents can create them. The generic
// registry and zone-element bases are registered by their concrete classes. What the built-in level factory
// set holds (the one-shot effects, the audio points and their sources) is registered too. Safe to call more
// than once.

namespace wf::scene {

void RegisterZoneComponents();

}  // namespace wf::scene
