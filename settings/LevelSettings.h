#pragma once
// The game's places (sections "_levelSettings" and "_wildIslandSettings" of GameSettings): the special
// levels (the princess island, the distant fishing, hunting and farm islands, the raid hub), the caves
// that cave gates lead to, the intro sequence, the HUD options per level, the resource kinds the resource
// tips list, and the islands of the islands map in their unlock order with their kind, resources, place
// on the map, required mission and trip price. Nothing is cached: every lookup reads the current lists.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "settings/ResourceSet.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

// How an island sits on the map; a Mystery island stays hidden until it was opened on the map.
enum class IslandPlaceType : std::int32_t { Default = 0, BlackHole = 1, Mystery = 2, NotOnTheMap = 3 };
WF_ENUM_NAMES(IslandPlaceType, Default, BlackHole, Mystery, NotOnTheMap)

// The caves reached from one kind of distant island.
class IslandMapCavesContainer {
public:
    IslandMapType Type() const { return _type; }
    const std::vector<std::string>& Caves() const { return _caves; }

private:
    IslandMapType _type = IslandMapType::None;
    std::vector<std::string> _caves;

    WF_SERIALIZABLE(IslandMapCavesContainer, WF_FIELD(_type), WF_FIELD(_caves))
};

// The HUD options of one level.
class LevelCanvasSettings {
public:
    const std::string& Name() const { return _name; }
    bool HideHeroButton() const { return _hideHeroButton; }
    bool HideInventoryButton() const { return _hideInventoryButton; }
    bool HideHomeFakeButton() const { return _hideHomeFakeButton; }
    bool HideStoreButton() const { return _hideStoreButton; }
    bool HideLeaderboardButton() const { return _hideLeaderboardButton; }
    bool HideSeasonPassButton() const { return _hideSeasonPassButton; }
    bool HideFarmPassButton() const { return _hideFarmPassButton; }
    bool HideEventButton() const { return _hideEventButton; }
    bool DontShowUI() const { return _dontShowUI; }
    bool UseHomeCanvasGroup() const { return _useHomeCanvasGroup; }
    bool UseHomeEditor() const { return _useHomeEditor; }
    bool UseHomeWardrobe() const { return _useHomeWardrobe; }
    bool UseHomeBuildingsView() const { return _useHomeBuildingsView; }

private:
    std::string _name;
    bool _hideHeroButton = false;
    bool _hideInventoryButton = false;
    bool _hideHomeFakeButton = false;
    bool _hideStoreButton = false;
    bool _hideLeaderboardButton = false;
    bool _hideSeasonPassButton = false;
    bool _hideFarmPassButton = false;
    bool _hideEventButton = false;
    bool _dontShowUI = false;
    bool _useHomeCanvasGroup = false;
    bool _useHomeEditor = false;
    bool _useHomeWardrobe = false;
    bool _useHomeBuildingsView = false;

    WF_SERIALIZABLE(LevelCanvasSettings, WF_FIELD(_name), WF_FIELD(_hideHeroButton),
                    WF_FIELD(_hideInventoryButton), WF_FIELD(_hideHomeFakeButton), WF_FIELD(_hideStoreButton),
                    WF_FIELD(_hideLeaderboardButton), WF_FIELD(_hideSeasonPassButton),
                    WF_FIELD(_hideFarmPassButton), WF_FIELD(_hideEventButton), WF_FIELD(_dontShowUI),
                    WF_FIELD(_useHomeCanvasGroup), WF_FIELD(_useHomeEditor), WF_FIELD(_useHomeWardrobe),
                    WF_FIELD(_useHomeBuildingsView))
};

class LevelSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(LevelSettings);

    // The level of the main island, what every unknown place falls back to.
    static constexpr const char* BaseLevelName = "Level";

    const std::vector<std::string>& FirstCaves() const { return _firstCaves; }
    const std::vector<std::string>& SimpleCaves() const { return _caves; }
    const std::vector<std::string>& HardCaves() const { return _hardCaves; }
    const std::vector<IslandMapType>& DistantIslandCavesForPortalGate() const {
        return _distantIslandCavesForPortalGate;
    }
    const std::vector<IslandMapCavesContainer>& DistantIslandCaves() const { return _distantIslandCaves; }
    bool UsePrincessIsland() const { return _usePrincessIsland; }
    const std::string& PrincessIsland() const { return _princessIsland; }
    const std::string& FishingIsland() const { return _fishingIsland; }
    const std::string& HuntIsland() const { return _huntIsland; }
    const std::string& FarmIsland() const { return _farmIsland; }
    const std::string& RaidHub() const { return _raidHub; }
    // A save without a location starts in the first intro level; else in "Level".
    bool UseIntro() const { return _useIntro; }
    // The enemy level index used in intro scenes while the intro is in use.
    int IntroEnemyLevel() const { return _introEnemyLevel; }
    // Seconds before a teleport moves the hero.
    float TeleportDelay() const { return _teleportDelay; }
    const std::vector<LevelCanvasSettings>& LevelCanvasSettingsList() const { return _levelCanvasSettings; }
    const std::vector<ResourceType>& LevelResources() const { return _levelResources; }
    const std::vector<ResourceType>& SpecialLevelResources() const { return _specialLevelResources; }
    const std::vector<ResourceType>& UndergroundLevelResources() const { return _undergroundLevelResources; }
    const std::vector<std::string>& IgnorePositionsForLevels() const { return _ignorePositionsForLevels; }
    const std::vector<std::string>& IntroLevelSequence() const { return _introLevelSequence; }

    // The caves cave gates offer: the ordinary caves, then the caves of the distant-island kinds of the
    // portal gate; without such kinds, the hard caves once the red portal stone was found (the save
    // answers it). A new list.
    std::vector<std::string> Caves(bool redPortalStoneWasFound) const;
    // The ordinary caves, then every distant island's caves in list order. A new list.
    std::vector<std::string> AllCaves() const;
    // The caves of the first entry of that kind; none for None or without one.
    const std::vector<std::string>* GetDistantIslandCaves(IslandMapType type) const;
    // The princess island, a distant fishing, hunting or farm island, or the raid hub.
    bool IsSpecialDistantIsland(std::string_view levelName) const;
    // The first entry of that level; a record with every flag off and an empty name without one.
    LevelCanvasSettings GetLevelCanvasSettings(std::string_view levelName) const;
    bool IgnorePositionForLevel(std::string_view levelName) const;
    // The intro level at the index; "Level" at or past the end (and for a negative index).
    std::string GetIntroLevel(int index) const;

private:
    std::vector<std::string> _firstCaves;
    std::vector<std::string> _caves;
    std::vector<std::string> _hardCaves;
    std::vector<IslandMapType> _distantIslandCavesForPortalGate;
    std::vector<IslandMapCavesContainer> _distantIslandCaves;
    bool _usePrincessIsland = true;
    std::string _princessIsland = "Princess_Island";
    std::string _fishingIsland = "DistantIsland_46_Fishing";
    std::string _huntIsland = "DistantIsland_47_Hunt";
    std::string _farmIsland = "DistantIsland_48_Farm";
    std::string _raidHub = "Hub";
    bool _useIntro = true;
    int _introEnemyLevel = 2;
    float _teleportDelay = 0.5f;
    std::vector<LevelCanvasSettings> _levelCanvasSettings;
    std::vector<ResourceType> _levelResources;
    std::vector<ResourceType> _specialLevelResources;
    std::vector<ResourceType> _undergroundLevelResources;
    std::vector<std::string> _ignorePositionsForLevels;
    std::vector<std::string> _introLevelSequence;

    WF_SERIALIZABLE_OUT_OF_LINE(LevelSettings)
};

// One island of the islands map.
class IslandMapContainer {
public:
    const std::string& LevelName() const { return _levelName; }
    IslandMapType Type() const { return _type; }
    const std::vector<ResourceType>& Resourcetypes() const { return _resourcetypes; }
    const std::vector<ResourceType>& MapResourcetypes() const { return _mapResourcetypes; }
    IslandPlaceType PlaceType() const { return _islandPlaceType; }
    // A mission or quest that must have started before the island shows as open; empty for none.
    const std::string& RequiredMissionId() const { return _requiredMissionId; }
    const std::vector<std::string>& MissionsFromOtherIslands() const { return _missionsFromOtherIslands; }
    const std::string& MissionsFromOtherIslandsMask() const { return _missionsFromOtherIslandsMask; }
    // The id is listed, or contains the mask when there is one.
    bool HasMissionFromOtherIsland(std::string_view missionId) const;

private:
    std::string _levelName;
    IslandMapType _type = IslandMapType::None;
    std::vector<ResourceType> _resourcetypes;
    std::vector<ResourceType> _mapResourcetypes;
    IslandPlaceType _islandPlaceType = IslandPlaceType::Default;
    std::string _requiredMissionId;
    std::vector<std::string> _missionsFromOtherIslands;
    std::string _missionsFromOtherIslandsMask;

    WF_SERIALIZABLE(IslandMapContainer, WF_FIELD(_levelName), WF_FIELD(_type), WF_FIELD(_resourcetypes),
                    WF_FIELD(_mapResourcetypes), WF_FIELD(_islandPlaceType), WF_FIELD(_requiredMissionId),
                    WF_FIELD(_missionsFromOtherIslands), WF_FIELD(_missionsFromOtherIslandsMask))
};

// The boat trip price to one island.
class IslandMapPriceContainer {
public:
    const std::string& LevelName() const { return _levelName; }
    const ResourceSet& TripPrice() const { return _tripPrice; }

private:
    std::string _levelName;
    ResourceSet _tripPrice;

    WF_SERIALIZABLE(IslandMapPriceContainer, WF_FIELD(_levelName), WF_FIELD(_tripPrice))
};

class WildIslandSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(WildIslandSettings);

    // Whether the save marked the island's level completed.
    using IslandCompleted = std::function<bool(const std::string& levelName)>;

    const ResourceSet& DefaultIslandTripPrice() const { return _defaultIslandTripPrice; }
    const std::vector<IslandMapPriceContainer>& IslandTripPriceOverrides() const {
        return _islandTripPriceOverrides;
    }
    const std::vector<IslandMapContainer>& IslandMapContainers() const { return _islandMapContainers; }
    const std::vector<ResourceType>& DistantResources() const { return _distantResources; }

    // The first override's price for the island when it is valid (a resource and a count above 0); the
    // default price otherwise and for a blank name.
    ResourceSet IslandTripPrice(std::string_view levelName) const;
    // False for a blank name; true for an island of the map or a special distant island of the level
    // section; otherwise only for "UndergroundLevel" with orUnderground.
    bool IsLocationIsland(std::string_view levelName, bool orUnderground, const LevelSettings& levels) const;
    // The kind of the first island of that level; None for a blank name, for "Level" and without one.
    IslandMapType GetIslandMapTypeByLevelName(std::string_view levelName) const;
    // The first island of that level; null for a blank name, for "Level" and without one.
    const IslandMapContainer* GetIslandMapContainerByLevelName(std::string_view levelName) const;
    // The first island, in unlock order, the save has not marked completed; the last island when all
    // are; none without islands.
    std::optional<std::string> GetLastUnlockedIsland(const IslandCompleted& wasIslandCompleted) const;
    // The island before the first one of that level; none for a blank name, the first island or one not
    // listed.
    std::optional<std::string> GetPreviousIsland(std::string_view levelName) const;
    bool ShowMapAfterExploreIsland(std::string_view) const { return true; }

private:
    ResourceSet _defaultIslandTripPrice;
    std::vector<IslandMapPriceContainer> _islandTripPriceOverrides;
    std::vector<IslandMapContainer> _islandMapContainers;
    std::vector<ResourceType> _distantResources;

    WF_SERIALIZABLE_OUT_OF_LINE(WildIslandSettings)
};

}  // namespace wf::settings
