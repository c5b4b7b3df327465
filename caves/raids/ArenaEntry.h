#pragma once
// How the raid portals start an arena: the arena level of an enemy level mode (the save's index for the
// mode, or a random index from the mode's seeded generator when the index lies beyond the settings' arena
// levels), the hero's return position, and the restart on the arena's scene behind the raid splash.

#include <string>

#include "caves/raids/ResourceHintResult.h"
#include "engine/core/MathTypes.h"
#include "services/haptics/IHapticService.h"
#include "settings/SettingsEnums.h"

namespace wf {
class Transform;
}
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
// Stores the portal's return point as that position. A portal without one logs it and leaves the stored
// position as it was: the hero's own spot lies inside the portal's volume and would open it again on the way
// back.
void StoreReturnPoint(const Transform* returnPoint, const char* portal);
// The vibration a portal plays as it opens its screen, through the haptic service when there is one.
void PlayPortalVibration(services::HapticFeedbackType type);
// The island analytics event of leaving the island through a portal ("island_exit").
void TrackIslandExit();
// Makes the scene the current level and restarts on it in the mode, behind the raid splash.
void RestartOnArena(const std::string& scene, settings::EnemyLevelMode mode,
                    session::travel::IGateServices& services);

}  // namespace wf::caves
