#pragma once
// How the raid portals start an arena: the arena level of an enemy level mode (the save's index for the
// mode, or a random index from the mode's seeded generator when the index lies beyond the settings' arena
// levels), the hero's return position, and the restart on the arena's scene behind the raid splash.

#include <string>

#include "caves/raids/ResourceHintResult.h"
#include "engine/core/MathTypes.h"
#include "settings/SettingsEnums.h"

namespace wf::session {
class PlayerCharacter;
}
namespace wf::session::travel {
class IGateServices;
}

namespace wf::caves {

// The game's dungeon selection: the selection screen's availability rule and the screen itself.
IDungeonSelection& GameDungeonSelection();
// Keeps, for the analytics of the arena that follows, that it was entered without the selection: not
// skipped, no skip time or price, random.
void RecordEntryWithoutSelection();

// The scene of the mode's arena level; empty (logged) without arena levels in the settings.
std::string ArenaSceneFor(settings::EnemyLevelMode mode);
// Where the hero comes back to after the arena: the level's stored position (not in a battle zone), or the
// save's current position without a level controller.
void StoreReturnPosition(Vector3 position);
// Makes the scene the current level and restarts on it in the mode, behind the raid splash.
void RestartOnArena(const std::string& scene, settings::EnemyLevelMode mode,
                    session::travel::IGateServices& services);

}  // namespace wf::caves
