/*
 * Answers the save's questions about islands, the intro and the default flag from the designer
 * settings. Nothing is cached: each call reads the referenced settings object, which must
 * therefore outlive this one.
 */
#include "storage/save/DesignerIslandSettings.h"

#include "settings/GameSettings.h"
#include "settings/LevelSettings.h"

namespace wf::storage {

bool DesignerIslandSettings::UseIntro() const {
    return _settings.UseIntro();
}

std::string DesignerIslandSettings::GetIntroLevel(int index) const {
    return _settings.GetIntroLevel(index);
}

bool DesignerIslandSettings::IsLocationIsland(const std::string& name, bool orUnderground) const {
    return _settings.IsLocationIsland(name, orUnderground);
}

bool DesignerIslandSettings::HasIslandMapContainer(const std::string& levelName) const {
    // A linear search by exact level name; with no containers the answer is false.
    for (const settings::IslandMapContainer& island : _settings.IslandMapContainers())
        if (island.LevelName() == levelName) return true;
    return false;
}

bool DesignerIslandSettings::IgnorePositionForLevel(const std::string& level) const {
    return _settings.IgnorePositionForLevel(level);
}

// Builds a fresh flag by value on each call, so a caller may change its copy without touching the
// settings.
FlagDataContainer DesignerIslandSettings::DefaultFlag() const {
    FlagDataContainer flag;
    flag.SetFlagColorType(_settings.DefaultVezoderuColorType());
    flag.SetFlagEmblemType(_settings.DefaultVezoderuEmblemType());
    flag.SetFlagEmblemColorType(_settings.DefaultVezoderuEmblemColorType());
    flag.SetFlagPatternType(_settings.DefaultVezoderuPatternType());
    flag.SetFlagPatternColorType(_settings.DefaultVezoderuPatternColorType());
    return flag;
}

}  // namespace wf::storage
