#pragma once
// The save's animal farms, resource mines and story milestones: the animals on each farm, each mine's
// timer record, which special (gem) mines are switched on and their production, speed and capacity
// levels with the moves of those levels when the designers replace the special-mine tables, and the flags
// of the princess, the kraken, the fisher level and the three portal stones. Main thread only.

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/LevelContainers.h"
#include "storage/save/ResourcePairs.h"

namespace wf::storage {

class GameSaveData;

class SaveFarmMembers {
public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveFarmMembers();
    ~SaveFarmMembers();

    // The animals on one farm.
    class FarmData {
    public:
        FarmData() = default;
        explicit FarmData(std::int32_t count) : _count(count) {}
        std::int32_t Count() const { return _count; }
        void UpdateCount(std::int32_t count) { _count = count; }

    private:
        std::int32_t _count = 0;

        WF_SERIALIZABLE(FarmData, WF_FIELD(_count))
    };

    // The player carries an animal now (the farms and the hero set and read it).
    bool IsHoldingAnimal = false;

    // ---- farms ----
    // Made with no animals and stored on first lookup.
    FarmData& GetFarmData(const std::string& id);
    std::int32_t GetAnimalCount(const std::string& farmId) { return GetFarmData(farmId).Count(); }
    const std::map<std::string, FarmData>& Farms() const { return _farms; }
    // The animals of that kind on the farms the designers list for it (farms without a record add none).
    std::int32_t GetAnimalCountFromAllFarms(settings::AIAnimalType animal) const;
    // A different count is logged, stored and raises AnimalCountUpdated.
    void SetAnimalCount(const std::string& farmId, std::int32_t value);
    // The counts of an older save format, read only by the migrations (which move them onto the farms).
    std::map<settings::AIAnimalType, std::int32_t>& AnimalCounts() { return _animalCounts; }

    // ---- resource mines ----
    // Made and stored on first lookup.
    ResourceMineContainer& GetResourceMineContainer(const std::string& id) {
        return _resourceMineContainers[id];
    }
    // Every mine's timer by id; the migrations move timers of older ids.
    std::map<std::string, ResourceMineContainer>& ResourceMineContainers() { return _resourceMineContainers; }
    bool IsSpecialResourceMineActive(const std::string& id) const;
    // A change of state adds or removes the id and raises SpecialResourceMineStateChanged.
    void SetSpecialResourceMineActive(const std::string& id, bool value);
    ResourceLevelContainer& SpecialMineProduction() { return _specialMineProduction; }
    ResourceLevelContainer& SpecialMineSpeed() { return _specialMineSpeed; }
    ResourceLevelContainer& SpecialMineCapacity() { return _specialMineCapacity; }
    // The level record of the upgrade kind; null for a kind without one.
    ResourceLevelContainer* GetSpecialMineUpgradeLevelContainer(settings::UpgradeMineType type);
    // The level number (index + 1) of the resource in that record; -1 for a kind without one.
    std::int32_t GetUpgradeLevel(settings::ResourceType resourceType, settings::UpgradeMineType type);
    // The older mine grade level, read and reset by the migrations.
    std::int32_t ResourceMinesGradesLevel() const { return _resourceMinesGradesLevel; }
    void SetResourceMinesGradesLevel(std::int32_t value) { _resourceMinesGradesLevel = value; }
    const std::set<std::string>& CompletedSpecialMineSettingsMigrations() const {
        return _completedSpecialMineSettingsMigration;
    }
    // Applies each designer migration of the special-mine tables not applied yet (see the .cpp).
    void ValidateSpecialResourceMines();

    // ---- story flags ----
    bool PrincessWasEscaped() const { return _princessWasEscaped; }
    // A change is stored, sends "princess_release" when she was freed, and raises PrincessEscaped.
    void SetPrincessWasEscaped(bool value);
    bool PrincessEscapedStoryWasShown() const { return _princessEscapedStoryWasShown; }
    void SetPrincessEscapedStoryWasShown(bool value) { _princessEscapedStoryWasShown = value; }
    bool PrincessCaveCompleted() const { return _princessCaveCompleted; }
    void SetPrincessCaveCompleted(bool value) { _princessCaveCompleted = value; }
    bool KrackenWasDefeated() const { return _krackenWasDefeated; }
    // Always stored; every true raises OnKrackenWasDefeated, even when it was true already.
    void SetKrackenWasDefeated(bool value);
    std::int32_t FisherLevel() const { return _fisherLevel; }
    // The fisher level never goes down.
    void UnlockFisherLevel(std::int32_t level) { _fisherLevel = std::max(_fisherLevel, level); }
    // The farm island was visited.
    bool IsDistantIslandsAvailable();
    // A change is stored, sends "portal_stone_was_found" when the stone was found, and raises
    // PortalStoneWasFound with the stone's resource type.
    bool BluePortalStoneWasFound() const { return _bluePortalStoneWasFound; }
    void SetBluePortalStoneWasFound(bool value);
    bool GreenPortalStoneWasFound() const { return _greenPortalStoneWasFound; }
    void SetGreenPortalStoneWasFound(bool value);
    bool RedPortalStoneWasFound() const { return _redPortalStoneWasFound; }
    void SetRedPortalStoneWasFound(bool value);

    Event<const std::string&, std::int32_t> AnimalCountUpdated;
    Event<const std::string&, bool> SpecialResourceMineStateChanged;
    Event<> PrincessEscaped;
    Event<> OnKrackenWasDefeated;
    Event<settings::ResourceType> PortalStoneWasFound;

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    void SetPortalStoneFound(bool& flag, bool value, settings::ResourceType stone);

    std::map<std::string, FarmData> _farms;
    std::map<std::string, ResourceMineContainer> _resourceMineContainers;
    std::vector<std::string> _activeSpecialResourceMines;
    ResourceLevelContainer _specialMineProduction;
    ResourceLevelContainer _specialMineSpeed;
    ResourceLevelContainer _specialMineCapacity;
    std::int32_t _resourceMinesGradesLevel = -1;
    std::set<std::string> _completedSpecialMineSettingsMigration;
    bool _princessWasEscaped = false;
    bool _princessCaveCompleted = false;
    bool _princessEscapedStoryWasShown = false;
    bool _krackenWasDefeated = false;
    std::int32_t _fisherLevel = 1;
    bool _bluePortalStoneWasFound = false;
    bool _greenPortalStoneWasFound = false;
    bool _redPortalStoneWasFound = false;
    std::map<settings::AIAnimalType, std::int32_t> _animalCounts;

    WF_SERIALIZABLE_OUT_OF_LINE(SaveFarmMembers)
};

}  // namespace wf::storage
