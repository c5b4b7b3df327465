#pragma once
// The level being played as the settings ask for it: the level controller of the scene and the
// session's enemy level mode, read when asked.

#include <optional>

#include "settings/RunningLevel.h"

namespace wf::session {

class RunningLevel final : public settings::IRunningLevel {
public:
    bool HasLocation() const override;
    bool IsArena() const override;
    std::optional<settings::EnemyLevelMode> SessionEnemyLevelMode() const override;
};

}  // namespace wf::session
