#pragma once
// A level a test plays in: its controller (Location) with a hero spawn point and a hero factory whose
// template is an inactive PlayerCharacter, so the level spawns its hero a few frames after it is built.

#include <string>

namespace wf {
class Scene;
}

namespace wf::session::testing {

// Builds the level controller into the scene (an arena's when asked); the hero is not yet spawned.
void BuildHeroLevel(Scene& scene, bool isArena = false);

}  // namespace wf::session::testing
