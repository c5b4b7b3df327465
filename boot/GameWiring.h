#pragma once
// The composition root's wiring: how the upper layers answer the hooks of the layers below them (enemy
// respawns and attacker names, the economy's views and pick-up drops, the missions' level hooks, the
// revive screen) and the animation state behaviours. Called once by the start-up before the game manager
// starts; safe to call again (the same answers are installed). First it checks the component registry:
// std::logic_error naming each component name (or type) registered twice.

namespace wf::app {

void WireGame();

}  // namespace wf::app
