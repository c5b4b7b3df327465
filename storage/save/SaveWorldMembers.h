#pragma once
// The save's open world: the respawn state of the five zone families, the island enemy sets, which cave
// each cave gate leads to and which caves were offered in the current cycle, the cave and distant-island
// cooldowns (device clock), the saved state of each cave or distant island, the collected cave objects,
// the resources that must not revive in a zone, the dungeon completion counts and the two arena level
// indexes.
//
// A cave gate keeps its cave until the cave is left through its exit; a gate asking anew is offered every
// cave of its list once per cycle, skipping the caves other gates lead to. While a first cave of the
// designer list is not completed, every gate on the main island leads to it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/IslandZoneUpdateContainer.h"
#include "storage/save/WorldRecords.h"

namespace wf::storage {

class GameSaveData;

class SaveWorldMembers {
public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveWorldMembers();
    ~SaveWorldMembers();

    // Placed in the store's bank section as new once a dungeon store resource became available.
    static constexpr const char* ScrollsBankProduct = "scrolls";
    static constexpr const char* GemsBankProduct = "gems";
    // The collections on a distant island (counted before the increase) that force the next tool offer.
    static constexpr int FirstForcedToolCollection = 14;
    static constexpr int SecondForcedToolCollection = 114;

    // ---- zone families ----
    IslandZoneUpdateContainer& HoleUpdate() { return _holeUpdate; }
    IslandZoneUpdateContainer& BigTreeUpdate() { return _bigTreeUpdate; }
    IslandZoneUpdateContainer& ResourceSpawnPointUpdate() { return _resourceSpawnPointUpdate; }
    IslandZoneUpdateContainer& SurfaceEnemyUpdate() { return _surfaceEnemyUpdate; }
    IslandZoneUpdateContainer& AnimalUpdate() { return _animalUpdate; }

    // ---- island enemy sets ----
    // Made (and stored) when missing.
    IslandEnemySetContainer& GetIslandEnemySet(const std::string& id);

    // ---- caves and gates ----
    // The gate map after dropping every gate whose cave the designer settings no longer list.
    std::map<std::string, std::string>& GetCaveGates();
    void SetCaveGate(const std::string& id, const std::string& caveName);
    bool IsCaveGateUsed(const std::string& id);
    // Every gate leading to the cave forgets it; nothing for a blank name.
    void ClearCaveGate(const std::string& caveName);
    void CompleteOneOfFirstCaves(const std::string& caveName);
    // The candidate caves for the last island (its distant-island list when its map type has caves,
    // else the general list) and the list of those offered in the current cycle.
    void GetCaves(std::vector<std::string>& caves, std::vector<std::string>*& randomCaves);
    // Whether a cave can be loaded at all (the content holds its scene).
    using CaveLoadable = std::function<bool(const std::string& cave)>;
    // The cave the gate shall lead to; the caller stores it with SetCaveGate. Empty (with an error
    // logged) when the designer settings list no cave. With `loadable`, a cave it refuses is never drawn
    // (each is logged), and a gate that was kept on such a cave forgets it and draws anew.
    std::string GetNextCave(const std::string& id, const CaveLoadable& loadable = {});
    // False for a blank cave; otherwise the cave is in the list afterwards.
    static bool AddCaveToRandomCollection(const std::string& cave, std::vector<std::string>& randomCaves);
    const std::vector<std::string>& RandomCaves() const { return _randomCaves; }
    const std::vector<std::string>& FirstCaves() const { return _firstCaves; }

    // ---- cooldowns (seconds, device clock) ----
    static float CavePeriod();
    static float DistantIslandPeriod();
    float IslandCaveTimeToUpdate() const;
    void IslandCaveUpdateTime();
    void ClearIslandCaveUpdateTime() { _islandCaveLastUpdateTime = DateTime::MinValue(); }
    float DistantIslandTimeToUpdate() const;
    void DistantIslandUpdateTime();
    void ClearDistantIslandUpdateTime() { _distantIslandLastUpdateTime = DateTime::MinValue(); }

    // ---- saved state of caves and distant islands ----
    // Made (and stored) when missing.
    IslandCaveStateContainer& GetIslandCaveStateContainer(const std::string& name);
    // A resource was collected: away from the main island and the intro, the place's counter rises, and
    // its 15th and 115th collection force the next tool offer.
    void DistantIslandUpdateCollectedResource();

    // ---- collected cave objects ----
    void CollectCaveObject(const std::string& location, const std::string& id);
    bool WasCaveObjectCollected(const std::string& location, const std::string& id) const;
    void ClearCollectCaveObjects(const std::string& location) {
        _colectedEnemyResourceEmitters.erase(location);
    }

    // ---- dungeons and resources that must not revive ----
    bool IsDungeonStoreResourceAvailable() const { return _isDungeonStoreResourceAvailable; }
    // Turning it on marks the bank products "scrolls" and "gems" new in the store.
    void SetIsDungeonStoreResourceAvailable(bool value);
    void IncreaseDungeonCompletionRate(const std::string& dungeonName) { ++_completedDungeons[dungeonName]; }
    // The number of the current passage of the dungeon: its completions plus 1.
    int GetDungeonCompletedStat(const std::string& dungeonName) const;
    const std::map<std::string, int>& CompletedDungeons() const { return _completedDungeons; }
    void SetZoneDontReviveResourceStatus(const std::string& zoneSceneName, const std::string& resourceId);
    bool TryGetDontReviveStatus(const std::string& zoneSceneName, const std::string& resourceId) const;
    void ClearDontReviveZoneResources(const std::string& zoneSceneName) {
        _zoneToDontReviveResourcesDictionary.erase(zoneSceneName);
    }

    // ---- arenas ----
    int ArenaLevelIndex() const { return _arenaLevelIndex; }
    // SimpleArenaCompleted follows a change.
    void SetArenaLevelIndex(int value);
    int SpecialArenaLevelIndex() const { return _specialArenaLevelIndex; }
    // SpecialArenaCompleted follows a change.
    void SetSpecialArenaLevelIndex(int value);

    Event<> SimpleArenaCompleted;
    Event<> SpecialArenaCompleted;

protected:
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    IslandZoneUpdateContainer _holeUpdate;
    IslandZoneUpdateContainer _bigTreeUpdate;
    IslandZoneUpdateContainer _resourceSpawnPointUpdate;
    IslandZoneUpdateContainer _surfaceEnemyUpdate;
    IslandZoneUpdateContainer _animalUpdate;
    std::map<std::string, std::shared_ptr<IslandEnemySetContainer>> _islandEnemySets;
    std::map<std::string, std::string> _caveGates;
    std::map<settings::IslandMapType, std::vector<std::string>> _randomDistantIslandCaves;
    std::vector<std::string> _randomCaves;
    std::vector<std::string> _firstCaves;
    bool _isDungeonStoreResourceAvailable = false;
    std::map<std::string, int> _completedDungeons;
    std::map<std::string, std::vector<std::string>> _zoneToDontReviveResourcesDictionary;
    std::map<std::string, IslandCaveStateContainer> _islandCaveUpdateContainers;
    DateTime _islandCaveLastUpdateTime = DateTime::MinValue();
    int _arenaLevelIndex = 0;
    int _specialArenaLevelIndex = 0;
    DateTime _distantIslandLastUpdateTime = DateTime::MinValue();
    std::map<std::string, std::vector<std::string>> _colectedEnemyResourceEmitters;

    WF_SERIALIZABLE_OUT_OF_LINE(SaveWorldMembers)
};

}  // namespace wf::storage
