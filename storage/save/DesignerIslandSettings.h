#pragma once
// The location members' designer data read from the designer settings: the level section's intro
// sequence and ignored positions, its special distant islands, the island map's containers and the flag
// editor's defaults. The start-up installs it (SaveLocationMembers::SetIslandSettings) once the designer
// settings are loaded, so a new save takes the intro's first level and the last island follows the
// islands of the map.

#include <string>

#include "storage/save/SaveLocationMembers.h"

namespace wf::settings {
class GameSettings;
}

namespace wf::storage {

class DesignerIslandSettings final : public IIslandSettings {
public:
    // The settings object is kept for the process (the remote configuration is laid over it in place).
    explicit DesignerIslandSettings(const settings::GameSettings& settings) : _settings(settings) {}

    bool UseIntro() const override;
    std::string GetIntroLevel(int index) const override;
    bool IsLocationIsland(const std::string& name, bool orUnderground) const override;
    bool HasIslandMapContainer(const std::string& levelName) const override;
    bool IgnorePositionForLevel(const std::string& level) const override;
    FlagDataContainer DefaultFlag() const override;

private:
    const settings::GameSettings& _settings;
};

}  // namespace wf::storage
