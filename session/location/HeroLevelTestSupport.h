#pragma once
// A level a test plays in: its controller (Location) with a hero spawn point and a hero factory whose
// template is an inactive PlayerCharacter, so the level spawns its hero a few frames after it is built.

#include <string>

namespace wf {
class Scene;
}

namespace wf::session {
class PlayerCharacter;
}

namespace wf::session::testing {

// Builds the level controller into the scene (an arena's when asked); the hero is not yet spawned. With a
// body, the hero is a kinematic body with a health of the "Player" side, as fights need.
void BuildHeroLevel(Scene& scene, bool isArena = false, bool withBody = false);
// Builds the level, with the hero's body, on the active scene and runs frames until the hero is spawned (at
// the origin); none when it was not.
PlayerCharacter* SpawnHeroLevel();

}  // namespace wf::session::testing
