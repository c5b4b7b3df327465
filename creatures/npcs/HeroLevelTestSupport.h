#pragma once
// Shared by the tests that need a spawned hero: a level's location on the active scene whose hero (a
// kinematic body with a health of the "Player" side) is spawned at the origin.

namespace wf::session {
class PlayerCharacter;
}

namespace wf::creatures::testing {

// Builds the level on the active scene and runs frames until the hero is spawned; none when it was not.
session::PlayerCharacter* SpawnHeroLevel();

}  // namespace wf::creatures::testing
