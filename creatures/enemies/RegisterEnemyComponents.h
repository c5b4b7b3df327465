#pragma once

namespace wf::creatures {

// The enemy components by type name, their health and loot helpers, and the level's respawn of killed
// enemies.
void RegisterEnemyComponents();

}  // namespace wf::creatures
