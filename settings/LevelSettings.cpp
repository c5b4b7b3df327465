/*
 * Answers lookups over the level and island lists by scanning them in their stored order, so the
 * first matching entry wins and the order of the data matters. WildIslandSettings holds the
 * islands of the map and asks the LevelSettings passed to it about the special distant ones. Most
 * results are copies, but the pointers returned by some lookups refer into the lists and are good
 * only while those stay unchanged.
 */
#include "settings/LevelSettings.h"

#include <algorithm>

#include "settings/SettingsHelpers.h"

namespace wf::settings {

namespace {

constexpr std::string_view UndergroundLevelName = "UndergroundLevel";

// The value keeps its own type, so a string_view is compared with the stored strings without
// building a std::string.
template <class T>
bool Contains(const std::vector<T>& list, const auto& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// ---- LevelSettings ----

std::vector<std::string> LevelSettings::Caves(bool redPortalStoneWasFound) const {
    std::vector<std::string> caves = _caves;
    // Any configured gate kind switches the hard caves off, whatever the stone flag says. With
    // caves {A}, hard caves {H} and no gate kinds, the result is {A, H} once the stone was found
    // and {A} before. Duplicates are kept.
    if (!_distantIslandCavesForPortalGate.empty()) {
        for (const IslandMapCavesContainer& distant : _distantIslandCaves)
            if (Contains(_distantIslandCavesForPortalGate, distant.Type()))
                caves.insert(caves.end(), distant.Caves().begin(), distant.Caves().end());
    } else if (redPortalStoneWasFound) {
        caves.insert(caves.end(), _hardCaves.begin(), _hardCaves.end());
    }
    return caves;
}

// The hard caves and the first caves are not part of this list.
std::vector<std::string> LevelSettings::AllCaves() const {
    std::vector<std::string> caves = _caves;
    for (const IslandMapCavesContainer& distant : _distantIslandCaves)
        caves.insert(caves.end(), distant.Caves().begin(), distant.Caves().end());
    return caves;
}

const std::vector<std::string>* LevelSettings::GetDistantIslandCaves(IslandMapType type) const {
    // An entry whose kind was not set also has type None, so without this check a search for None
    // could match it.
    if (type == IslandMapType::None) return nullptr;
    for (const IslandMapCavesContainer& distant : _distantIslandCaves)
        if (distant.Type() == type) return &distant.Caves();
    return nullptr;
}

bool LevelSettings::IsSpecialDistantIsland(std::string_view levelName) const {
    return levelName == _princessIsland || levelName == _fishingIsland || levelName == _huntIsland ||
           levelName == _farmIsland || levelName == _raidHub;
}

LevelCanvasSettings LevelSettings::GetLevelCanvasSettings(std::string_view levelName) const {
    for (const LevelCanvasSettings& canvas : _levelCanvasSettings)
        if (canvas.Name() == levelName) return canvas;
    return LevelCanvasSettings();
}

bool LevelSettings::IgnorePositionForLevel(std::string_view levelName) const {
    return Contains(_ignorePositionsForLevels, levelName);
}

std::string LevelSettings::GetIntroLevel(int index) const {
    // With two intro levels, indices 0 and 1 give their names, while 2 and -1 give "Level".
    if (index < 0 || static_cast<std::size_t>(index) >= _introLevelSequence.size()) return BaseLevelName;
    return _introLevelSequence[static_cast<std::size_t>(index)];
}

// ---- IslandMapContainer ----

bool IslandMapContainer::HasMissionFromOtherIsland(std::string_view missionId) const {
    if (Contains(_missionsFromOtherIslands, missionId)) return true;
    // The check for an empty mask is needed because an empty string is found in every id, which
    // would make every mission match.
    return !_missionsFromOtherIslandsMask.empty() &&
           missionId.find(_missionsFromOtherIslandsMask) != std::string_view::npos;
}

// ---- WildIslandSettings ----

ResourceSet WildIslandSettings::IslandTripPrice(std::string_view levelName) const {
    if (IsBlankName(levelName)) return _defaultIslandTripPrice;
    // The first entry with the name ends the search: if its price is invalid the default applies,
    // even when a later entry for the same island has a valid one.
    for (const IslandMapPriceContainer& price : _islandTripPriceOverrides)
        if (price.LevelName() == levelName)
            return price.TripPrice().IsValid() ? price.TripPrice() : _defaultIslandTripPrice;
    return _defaultIslandTripPrice;
}

bool WildIslandSettings::IsLocationIsland(std::string_view levelName, bool orUnderground,
                                          const LevelSettings& levels) const {
    // Rejected first, since a blank name could otherwise equal a special island whose configured
    // name is empty.
    if (IsBlankName(levelName)) return false;
    for (const IslandMapContainer& island : _islandMapContainers)
        if (island.LevelName() == levelName) return true;
    if (levels.IsSpecialDistantIsland(levelName)) return true;
    return orUnderground && levelName == UndergroundLevelName;
}

const IslandMapContainer* WildIslandSettings::GetIslandMapContainerByLevelName(
    std::string_view levelName) const {
    if (IsBlankName(levelName) || levelName == LevelSettings::BaseLevelName) return nullptr;
    for (const IslandMapContainer& island : _islandMapContainers)
        if (island.LevelName() == levelName) return &island;
    return nullptr;
}

IslandMapType WildIslandSettings::GetIslandMapTypeByLevelName(std::string_view levelName) const {
    const IslandMapContainer* island = GetIslandMapContainerByLevelName(levelName);
    return island ? island->Type() : IslandMapType::None;
}

// With islands A, B, C and only A completed the result is B; it is also B when A and C are
// completed. An empty callback counts as nothing completed and gives A.
std::optional<std::string> WildIslandSettings::GetLastUnlockedIsland(
    const IslandCompleted& wasIslandCompleted) const {
    if (_islandMapContainers.empty()) return std::nullopt;
    for (const IslandMapContainer& island : _islandMapContainers)
        if (!wasIslandCompleted || !wasIslandCompleted(island.LevelName())) return island.LevelName();
    return _islandMapContainers.back().LevelName();
}

std::optional<std::string> WildIslandSettings::GetPreviousIsland(std::string_view levelName) const {
    if (IsBlankName(levelName)) return std::nullopt;
    for (std::size_t i = 0; i < _islandMapContainers.size(); ++i) {
        if (_islandMapContainers[i].LevelName() != levelName) continue;
        // Without this return, i - 1 would wrap around for the unsigned index 0 and read outside
        // the list.
        if (i == 0) return std::nullopt;
        return _islandMapContainers[i - 1].LevelName();
    }
    return std::nullopt;
}

}  // namespace wf::settings
