#pragma once
// The save's locations, islands and flags: the current location and the last island, the player's
// stored position per location, per-island records, the sets of completed, opened and appeared islands,
// the wild island chosen on the map, and the premium flag parts bought in the flag editor.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "storage/save/IslandRecords.h"

namespace wf::storage {

class GameSaveData;

// The designer data the location members consult: the intro sequence, the island map, the level
// section's position list and the flag editor's defaults. The start-up installs DesignerIslandSettings over
// the designer settings (SaveLocationMembers::SetIslandSettings). Without one the members behave as with
// empty designer data: no intro, no island map or special distant islands, no ignored positions, and the
// flag record's own defaults.
class IIslandSettings {
public:
    virtual ~IIslandSettings() = default;
    virtual bool UseIntro() const = 0;
    // The intro level at index; "Level" past the end of the intro sequence.
    virtual std::string GetIntroLevel(int index) const = 0;
    // False for a blank name; true for an island map container's level or a special distant island;
    // otherwise orUnderground and the name is "UndergroundLevel".
    virtual bool IsLocationIsland(const std::string& name, bool orUnderground) const = 0;
    // An island map container has this level name.
    virtual bool HasIslandMapContainer(const std::string& levelName) const = 0;
    virtual bool IgnorePositionForLevel(const std::string& level) const = 0;
    virtual FlagDataContainer DefaultFlag() const = 0;
};

// A place where the player character is put when a level starts.
class IPlayerSpawnPoint {
public:
    virtual ~IPlayerSpawnPoint() = default;
    // Always put the player here, whatever position is stored.
    virtual bool FixedPosition() const = 0;
    virtual Vector3 WorldPosition() const = 0;
};

// Writes the stored positions as objects with the members x, y and z.
struct LocationPositionsConverter {
    static void Write(ser::Writer& writer, const std::map<std::string, Vector3>& positions);
    static void Read(const ser::Reader& reader, std::map<std::string, Vector3>& positions);
};

class SaveLocationMembers {
    // The data-version migrations rewrite obsolete and current members in place.
    friend class GameSaveData;

public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveLocationMembers();
    ~SaveLocationMembers();

    static constexpr const char* HomeName = "Home";
    static constexpr const char* HomeShopName = "HomeShop";
    static constexpr const char* UndergroundLevelName = "UndergroundLevel";
    static constexpr const char* LevelName = "Level";
    static constexpr const char* HubName = "Hub";
    static constexpr const char* SimpleDamgeonName = "Cave G_Simple";
    static constexpr const char* DistantIslandMask = "DistantIsland";
    static constexpr const char* UnknownLevelName = "UnknownLevel";
    // Default island names: the main island, and an island of the map the player has not named.
    static constexpr const char* MainIslandDefaultName = "Wrenfall";
    static constexpr const char* MysteryIslandDefaultName = "Mystery land";
    static constexpr const char* HubNameKey = "island_of_heroes_key";

    // ---- designer data and neighbours ----
    // Null restores the built-in source (empty designer data).
    static void SetIslandSettings(std::shared_ptr<const IIslandSettings> settings);
    static const IIslandSettings& IslandSettings();

    // ---- locations ----
    // The level name of the current location; a new save takes the first intro level (with the intro)
    // or "Level" on first read.
    const std::string& CurrentLocation();
    // A different name is reported to analytics (extra level started / completed), stored and offered
    // as the last island location.
    void SetCurrentLocation(const std::string& value);
    const std::string& LastIslandLocation() const { return _lastIslandLocation; }
    // Stored only when it differs and counts as an island (the underground too); marks it visited.
    void SetLastIslandLocation(const std::string& value);
    std::int32_t GetLocationAnalyticsStep(const std::string& name) const;
    void SetLocationAnalyticsStep(const std::string& name, std::int32_t value);
    // A position is stored for it, or its island record was visited.
    bool LocationWasVisited(const std::string& name);
    // At game start: before the intro was passed forgets the current location's position; after it,
    // leaves a distant island or the underground as they are and otherwise returns to the last island.
    void ResetCurrentIslandPosition();
    // The stored position of the current location, unless the spawn point is fixed or the level's
    // positions are ignored: then the spawn point's position, which is stored.
    Vector3 GetCurrentPosition(const IPlayerSpawnPoint& spawnPoint);
    void SetCurrentPosition(Vector3 position);
    const std::map<std::string, Vector3>& LocationPositions() const { return _locationPositions; }

    // ---- island records (reading an island creates its record) ----
    // "Level" for "UndergroundLevel", "Home", "HomeShop" and ""; otherwise the name.
    static std::string CheckLocationName(const std::string& name);
    IslandDataContainer& GetIslandData(const std::string& islandId);
    bool GetIslandWasVisitedValue(const std::string& islandId);
    // Raises IslandVisited with the id as given.
    void SetIslandWasVisitedValue(const std::string& islandId, bool value);
    void SetIslandProgressValue(const std::string& islandId, std::int32_t value);
    std::int32_t GetIslandProgressValue(const std::string& islandId);
    void SetIslandName(const std::string& islandId, std::string name);
    // The island's name; a blank one takes the default name ("Wrenfall" for the main island, the hub's
    // localized name, "Mystery land" for an island of the map), else the last island name shown. A name
    // found becomes the last island name.
    std::string GetIslandName(const std::string& islandId);
    void SetIslandFlagData(const std::string& islandId, FlagDataContainer flag);
    FlagDataContainer& GetIslandFlagData(const std::string& islandId);
    void SetIslandCaveGiftWasDroppedValue(const std::string& islandId, bool value);
    bool GetIslandCaveGiftWasDroppedValue(const std::string& islandId);
    const std::map<std::string, IslandDataContainer>& IslandsData() const { return _islandsData; }

    // ---- island sets and names ----
    // Records a new, non-blank island as completed and the last completed one, and reports the step.
    void IslandWasCompleted(const std::string& id);
    // The main island always counts as completed.
    bool WasIslandCompleted(const std::string& islandId) const;
    // Empty when none.
    std::string LastCompletedIsland() const { return _lastCompletedIsland.value_or(std::string()); }
    void ClearLastCompletedIsland() { _lastCompletedIsland.reset(); }
    void MysteryIslandWasOpened(const std::string& id);
    void IslandWasOpenedOnMap(const std::string& id);
    void MysteryIslandWasAppeared(const std::string& id);
    bool WasMysteryIslandOpened(const std::string& id) const { return _openedMysteryIslands.contains(id); }
    bool WasIslandOpenedOnMap(const std::string& id) const { return _openedOnMapIslands.contains(id); }
    bool WasMysteryIslandAppeared(const std::string& id) const {
        return _appearedMysteryIslands.contains(id);
    }
    const std::string& GetCurrentWildIslandId() const { return _currentWildIsland; }
    void SetCurrentWildIslandId(std::string id) { _currentWildIsland = std::move(id); }
    void ResetCurrentWildIsland() { _currentWildIsland.clear(); }
    bool IsCurrentWildIslandExist() const;
    const std::string& LastIslandName() const { return _lastIslandName; }
    void SetLastIslandName(std::string name) { _lastIslandName = std::move(name); }

    // ---- premium flag parts ----
    void SetPremiumColorUnlocked(VezoderuColorType color);
    void SetPremiumEmblemUnlocked(VezoderuEmblemType emblemType);
    void SetPremiumPatternUnlocked(VezoderuPatternType patternType);
    bool IsPremiumColorUnlocked(VezoderuColorType color) const;
    bool IsPremiumEmblemUnlocked(VezoderuEmblemType emblemType) const;
    // Either name of a value with two names counts.
    bool IsPremiumPatternUnlocked(VezoderuPatternType patternType) const;

    void FlagUpdateEvent() { FlagUpdated(); }
    void IslandNameUpdateEvent() { IslandNameUpdated(); }
    void VezoderuScreenWasShownEvent() { VezoderuScreenWasShown(); }

    // ---- events ----
    Event<const std::string&, bool> IslandVisited;
    Event<> FlagUpdated;
    Event<> IslandNameUpdated;
    Event<> VezoderuScreenWasShown;

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    std::optional<std::string> _currentLocation;
    std::string _lastIslandLocation = LevelName;
    std::map<std::string, Vector3> _locationPositions;
    std::map<std::string, std::int32_t> _locationAnalyticsSteps;
    std::vector<std::string> _unlockedPremiumColors;
    std::vector<std::string> _unlockedPremiumEmblems;
    std::vector<std::string> _unlockedPremiumPatterns;
    std::string _lastIslandName;
    std::optional<std::string> _lastCompletedIsland = std::string(LevelName);
    std::set<std::string> _completedIslands;
    std::set<std::string> _openedMysteryIslands;
    std::set<std::string> _openedOnMapIslands;
    std::set<std::string> _appearedMysteryIslands;
    std::map<std::string, IslandDataContainer> _islandsData;
    std::string _currentWildIsland;

    WF_SERIALIZABLE_OUT_OF_LINE(SaveLocationMembers)
};

}  // namespace wf::storage
