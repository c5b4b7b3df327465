/*
 * Keeps the save's farm animal counts, special-mine levels and story flags, and tells listeners
 * when they change. Most setters compare first, then store, then raise their event, so handlers
 * see the new value and a repeated one stays silent. Static data comes from the game settings,
 * which may be absent, and the data version and visited locations come from sibling groups of the
 * same save. ValidateSpecialResourceMines converts stored mine levels when the settings presets
 * change. The list at the end names the members that are serialized.
 */
#include "storage/save/SaveFarmMembers.h"

#include <algorithm>

#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/system/Log.h"
#include "settings/FarmSettings.h"
#include "settings/GameEventLog.h"
#include "settings/GameSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "storage/save/ISaveServices.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"

namespace wf::storage {

// Defaulted here and not in the class, so the code that builds and destroys the members is
// generated in this file alone.
SaveFarmMembers::SaveFarmMembers() = default;
SaveFarmMembers::~SaveFarmMembers() = default;

namespace {

using settings::ResourceType;
using settings::SpecialMineSettings;
using settings::UpgradeMineType;

// May be null, so the callers test the result and fall back to 0, false or doing nothing.
const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

}  // namespace

// ---- farms ----

SaveFarmMembers::FarmData& SaveFarmMembers::GetFarmData(const std::string& id) {
    // Creates a record with count 0 for an unknown id and leaves an existing one as it is. Even a
    // mere lookup therefore adds to _farms, which is stored with the save.
    return _farms.try_emplace(id, 0).first->second;
}

// The animal type is taken from the settings, so a saved record whose farm has no descriptor is
// left out of the total.
std::int32_t SaveFarmMembers::GetAnimalCountFromAllFarms(settings::AIAnimalType animal) const {
    const auto* settings = Settings();
    if (!settings) return 0;
    std::int32_t total = 0;
    // Only farms of the wanted type enter this set, because the type is tested first. With A
    // listed twice and B once, holding 2 and 3 animals, the total is 5.
    std::set<std::string> counted;
    for (const settings::FarmDescriptor& farm : settings->FarmDescriptors()) {
        // A farm listed twice counts once: the sum is over the saved records.
        if (farm.Type() != animal || !counted.insert(farm.FarmId()).second) continue;
        // Uses find so that counting adds no records; a farm without one contributes nothing.
        if (const auto it = _farms.find(farm.FarmId()); it != _farms.end()) total += it->second.Count();
    }
    return total;
}

void SaveFarmMembers::SetAnimalCount(const std::string& farmId, std::int32_t value) {
    FarmData& farm = GetFarmData(farmId);
    // An unchanged count is neither logged nor announced, though the lookup above has already
    // created a missing record.
    if (farm.Count() == value) return;
    settings::GameEventLog::Log(settings::GameEventType::AnimalPurchase, farmId, "");
    farm.UpdateCount(value);
    AnimalCountUpdated(farmId, value);
}

// ---- resource mines ----

bool SaveFarmMembers::IsSpecialResourceMineActive(const std::string& id) const {
    return std::find(_activeSpecialResourceMines.begin(), _activeSpecialResourceMines.end(), id) !=
           _activeSpecialResourceMines.end();
}

void SaveFarmMembers::SetSpecialResourceMineActive(const std::string& id, bool value) {
    // This check also keeps the list free of duplicates, since an id is appended only when it is
    // absent.
    if (IsSpecialResourceMineActive(id) == value) return;
    if (value)
        _activeSpecialResourceMines.push_back(id);
    else
        std::erase(_activeSpecialResourceMines, id);
    SpecialResourceMineStateChanged(id, value);
}

// The pointer refers to a member of this object and is valid only as long as the object lives.
// Types without a container give null, which callers must test.
ResourceLevelContainer* SaveFarmMembers::GetSpecialMineUpgradeLevelContainer(UpgradeMineType type) {
    switch (type) {
        case UpgradeMineType::Production:
            return &_specialMineProduction;
        case UpgradeMineType::Speed:
            return &_specialMineSpeed;
        case UpgradeMineType::Capacity:
            return &_specialMineCapacity;
        default:
            return nullptr;
    }
}

std::int32_t SaveFarmMembers::GetUpgradeLevel(ResourceType resourceType, UpgradeMineType type) {
    const ResourceLevelContainer* container = GetSpecialMineUpgradeLevelContainer(type);
    // Levels shown outside count from the index plus one, so index 0 is level 1. That leaves -1
    // free to mean an upgrade type without a container.
    return container ? container->GetLevelIndex(resourceType) + 1 : -1;
}

// Each designer migration is considered once per save, in the designers' order. One whose version range
// holds the save's special-mine data version moves every level to the lowest level of the target preset
// whose value reaches the value held before (level 0 when none does), and raises the data version to its
// target (never past the save's structure version); one whose range does not hold it is only marked done,
// and is never applied later. A save several versions behind climbs step by step within one call.
void SaveFarmMembers::ValidateSpecialResourceMines() {
    const auto* settings = Settings();
    if (!settings) return;
    for (const settings::SpecialMineSettingsMigration& migration :
         settings->SpecialMineSettingsMigrations()) {
        // Ids already in the set were applied or passed over before, so calling this again does
        // not convert the levels twice.
        if (_completedSpecialMineSettingsMigration.contains(migration.Id())) continue;
        // Read anew for each migration, because the one before may have raised it. From version 1,
        // a migration for 1 to 1 with target 2 lets a following one for 2 to 3 apply in the same
        // call.
        const std::int32_t version = SaveGroup<SaveCoreMembers>(Self()).SpecialMineDataVersion();
        if (version >= migration.MinVersion() && version <= migration.MaxVersion()) {
            // The capped number also selects the target preset below: with a target of 7 and a
            // structure version of 5, the levels are converted to preset 5 and the version becomes
            // 5.
            const std::int32_t target =
                std::min(migration.TargetVersion(), SaveCoreMembers::StructureVersion);
            const settings::SpecialMineSettingsPreset* from = settings->GetSpecialMineSettingsPreset(version);
            const settings::SpecialMineSettingsPreset* to = settings->GetSpecialMineSettingsPreset(target);
            if (!from || !to) {
                // Only the conversion is skipped here. The data version is still raised and the
                // migration marked done, so it is not tried again.
                Debug::LogError("The special-mine migration " + migration.Id() +
                                " finds no settings preset; the mine levels stay as they are.");
            } else {
                for (const SpecialMineSettings& source : from->Settings()) {
                    const ResourceType type = source.ResourceType();
                    const SpecialMineSettings* destination = to->GetSpecialMineSettings(type);
                    if (!destination) {
                        // Every preset is expected to list the same types; a type the target lacks keeps
                        // its levels.
                        Debug::LogError("The special-mine migration " + migration.Id() +
                                        " finds no target settings for " +
                                        std::string(ser::NameOrNumber(type)) +
                                        "; its levels stay as they are.");
                        // Skips this resource type alone; the others are still converted.
                        continue;
                    }
                    // The stored index is turned into its capacity in the old preset, and that
                    // capacity into an index of the new one. With old capacities 10, 20, 30 and
                    // new ones 15, 30, 45, index 2 holds 30 and becomes index 1. Copying the index
                    // would have raised the capacity to 45.
                    _specialMineCapacity.SetLevelIndex(
                        type, destination->GetCapacityLevelIndex(
                                  source.GetCapacitySettings(_specialMineCapacity.GetLevelIndex(type))));
                    _specialMineSpeed.SetLevelIndex(
                        type, destination->GetSpeedLevelIndex(
                                  source.GetSpeedSettings(_specialMineSpeed.GetLevelIndex(type))));
                    _specialMineProduction.SetLevelIndex(
                        type, destination->GetProductionLevelIndex(
                                  source.GetProductionSettings(_specialMineProduction.GetLevelIndex(type))));
                }
            }
            // Comes after the loop because the version tells which preset the stored indices
            // belong to.
            SaveGroup<SaveCoreMembers>(Self()).SetSpecialMineDataVersion(target);
        }
        _completedSpecialMineSettingsMigration.insert(migration.Id());
    }
}

// ---- story flags ----

void SaveFarmMembers::SetPrincessWasEscaped(bool value) {
    if (value == _princessWasEscaped) return;
    _princessWasEscaped = value;
    // The service hears only of the flag being set, while the event below is raised for clearing
    // it too.
    if (auto* services = SaveServices(); value && services) services->PrincessWasSaved();
    PrincessEscaped();
}

void SaveFarmMembers::SetKrackenWasDefeated(bool value) {
    // Stored without comparing: setting true again raises the event again, and setting false
    // raises none.
    _krackenWasDefeated = value;
    if (value) OnKrackenWasDefeated();
}

bool SaveFarmMembers::IsDistantIslandsAvailable() {
    const auto* settings = Settings();
    // Rests on a visit to the farm island recorded in the location group; without settings the
    // answer is false.
    return settings && SaveGroup<SaveLocationMembers>(Self()).LocationWasVisited(settings->FarmIsland());
}

// Shared by the three stone setters. The flag is a reference to the caller's member, so the
// assignment changes the save directly, and the stone tells the service and listeners which flag
// it was.
void SaveFarmMembers::SetPortalStoneFound(bool& flag, bool value, ResourceType stone) {
    if (value == flag) return;
    flag = value;
    // Clearing a flag does not reach the service, but the event is raised in both directions.
    if (auto* services = SaveServices(); value && services) services->PortalStoneWasFound(stone);
    PortalStoneWasFound(stone);
}

void SaveFarmMembers::SetBluePortalStoneWasFound(bool value) {
    SetPortalStoneFound(_bluePortalStoneWasFound, value, ResourceType::PortalStoneBlue);
}
void SaveFarmMembers::SetGreenPortalStoneWasFound(bool value) {
    SetPortalStoneFound(_greenPortalStoneWasFound, value, ResourceType::PortalStoneGreen);
}
void SaveFarmMembers::SetRedPortalStoneWasFound(bool value) {
    SetPortalStoneFound(_redPortalStoneWasFound, value, ResourceType::PortalStoneRed);
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(SaveFarmMembers, WF_FIELD(IsHoldingAnimal), WF_FIELD(_farms),
                       WF_FIELD(_resourceMineContainers), WF_FIELD(_activeSpecialResourceMines),
                       WF_FIELD(_specialMineProduction), WF_FIELD(_specialMineSpeed),
                       WF_FIELD(_specialMineCapacity), WF_FIELD(_resourceMinesGradesLevel),
                       WF_FIELD(_completedSpecialMineSettingsMigration), WF_FIELD(_princessWasEscaped),
                       WF_FIELD(_princessCaveCompleted), WF_FIELD(_princessEscapedStoryWasShown),
                       WF_FIELD(_krackenWasDefeated), WF_FIELD(_fisherLevel),
                       WF_FIELD(_bluePortalStoneWasFound), WF_FIELD(_greenPortalStoneWasFound),
                       WF_FIELD(_redPortalStoneWasFound))

}  // namespace wf::storage
