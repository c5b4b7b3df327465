#pragma once
// The dungeon type of the level being played, for the revive lists of the player-character settings:
// 0 without a level or outside an arena; in an arena 2 when the session plays the special raid, else 1
// (also when there is no session). The level controller and the session sit in the layers above; they
// answer through IRunningLevel.

#include <optional>

#include "settings/SettingsEnums.h"

namespace wf::settings {

class IRunningLevel {
public:
    virtual ~IRunningLevel() = default;
    virtual bool HasLocation() const = 0;
    virtual bool IsArena() const = 0;
    // Empty without a session.
    virtual std::optional<EnemyLevelMode> SessionEnemyLevelMode() const = 0;
};

int GetCurrentDungeonType(const IRunningLevel& level);

}  // namespace wf::settings
