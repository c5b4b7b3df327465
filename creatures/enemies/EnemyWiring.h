#pragma once
// How the enemies answer the layers below them: the respawn of a killed enemy at its location, the enemy
// factory of the surface enemy sets, and the name of an enemy as an attacker. Installed once by the
// composition root (boot/GameWiring.cpp).

namespace wf::creatures {

void WireEnemyHooks();

}  // namespace wf::creatures
