/*
 * Keeps the world's part of the save: which cave each gate leads to, the cooldowns of caves and
 * distant islands, enemy sets, collected objects, and dungeon and arena progress. GetNextCave is
 * the centre: it takes its candidates and the matching draw history from GetCaves, leaves out
 * caves that other gates hold, and records its pick in the history. It does not assign the pick to
 * the gate; that takes SetCaveGate, and ClearCaveGate frees the cave again. Location, farm and
 * store data come from the other groups of the same save.
 */
#include "storage/save/SaveWorldMembers.h"

#include <algorithm>
#include <utility>

#include "app/lark/ArrayExtensions.h"
#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "storage/save/BlankText.h"
#include "storage/save/LocationKind.h"
#include "storage/save/OfferResource.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::storage {

SaveWorldMembers::SaveWorldMembers() = default;
SaveWorldMembers::~SaveWorldMembers() = default;

namespace {

// Can be null, so callers check it before use.
const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The period minus the seconds since `since` (device clock), not below 0.
float TimeLeft(float period, DateTime since) {
    // Both times are brought to UTC before subtracting. With a period of 300, 120 seconds passed
    // leave 180, and 400 passed leave 0.
    const double elapsed = (DeviceClock::UtcNow() - since.ToUniversalTime()).TotalSeconds();
    return static_cast<float>(std::max(0.0, double(period) - elapsed));
}

}  // namespace

// ---- island enemy sets ----

IslandEnemySetContainer& SaveWorldMembers::GetIslandEnemySet(const std::string& id) {
    // Indexing creates a null pointer for a new id, and the next line fills it. An entry that is
    // present but null is filled the same way.
    auto& set = _islandEnemySets[id];
    if (!set) set = std::make_shared<IslandEnemySetContainer>();
    return *set;
}

// ---- caves and gates ----

std::map<std::string, std::string>& SaveWorldMembers::GetCaveGates() {
    const auto* settings = Settings();
    // Assignments to caves the settings no longer name are dropped. The hard caves count too: the gate is
    // asked for its cave twice as the hero goes through (to fetch the level, then to enter it), and a hard
    // cave dropped in between would send the hero to another cave than the one drawn.
    std::vector<std::string> known = settings ? settings->AllCaves() : std::vector<std::string>();
    if (settings) known.insert(known.end(), settings->HardCaves().begin(), settings->HardCaves().end());
    // Pruning happens on each access, so the other gate methods go through this one instead of
    // reading the map directly.
    std::erase_if(_caveGates, [&](const auto& gate) { return !Contains(known, gate.second); });
    return _caveGates;
}

void SaveWorldMembers::SetCaveGate(const std::string& id, const std::string& caveName) {
    // Replaces an earlier assignment of the gate. A cave name the settings do not know is dropped
    // at the next access.
    GetCaveGates()[id] = caveName;
}

bool SaveWorldMembers::IsCaveGateUsed(const std::string& id) {
    // Not const because the lookup prunes first: a gate whose cave has left the settings counts as
    // unused.
    return GetCaveGates().contains(id);
}

void SaveWorldMembers::ClearCaveGate(const std::string& caveName) {
    if (IsBlank(caveName)) return;
    // Goes by cave, not by gate, because GetNextCave can let two gates share a cave; all of them
    // are released together.
    std::erase_if(GetCaveGates(), [&](const auto& gate) { return gate.second == caveName; });
}

void SaveWorldMembers::CompleteOneOfFirstCaves(const std::string& caveName) {
    // Kept free of duplicates. GetNextCave stops offering a first cave once it is listed here.
    if (!Contains(_firstCaves, caveName)) _firstCaves.push_back(caveName);
}

// Answers the candidates as a copy, but the history as a pointer into the save, so that the
// caller's changes to it are kept. The pointer is set before the settings are checked and is
// therefore never null on return.
void SaveWorldMembers::GetCaves(std::vector<std::string>& caves, std::vector<std::string>*& randomCaves) {
    caves.clear();
    randomCaves = &_randomCaves;
    const auto* settings = Settings();
    if (!settings) return;
    const settings::IslandMapType type =
        settings->GetIslandMapTypeByLevelName(SaveGroup<SaveLocationMembers>(Self()).LastIslandLocation());
    const std::vector<std::string>* distant = settings->GetDistantIslandCaves(type);
    // A type without distant caves, or with an empty list, falls through to the ordinary caves and
    // their shared history.
    if (distant && !distant->empty()) {
        caves = *distant;
        // Each island type has its own history, created at first use, so a cycle on one type does
        // not use up caves of another. Map entries keep their address, so the pointer survives
        // later insertions.
        randomCaves = &_randomDistantIslandCaves[type];
        return;
    }
    // The red portal stone opens the hard caves.
    caves = settings->Caves(SaveGroup<SaveFarmMembers>(Self()).RedPortalStoneWasFound());
}

// Decides in three steps: an uncompleted first cave on the main level, then the cave the gate
// already holds, then a random draw. Answers an empty string when no candidate is left.
std::string SaveWorldMembers::GetNextCave(const std::string& id, const CaveLoadable& loadable) {
    // A cave named in the settings but missing from the content could never load: drawing it would leave
    // the gate refusing every trip.
    const auto canLoad = [&](const std::string& cave) {
        // Without a check function every cave counts as loadable.
        if (!loadable || loadable(cave)) return true;
        Debug::LogError("Cave gate '" + id + "': the content has no cave \"" + cave +
                        "\"; it is left out of the draw.");
        return false;
    };
    const auto* settings = Settings();
    // This comes before the gate's own assignment, so on the main level an uncompleted first cave
    // wins over a stored one. The same cave is answered again until CompleteOneOfFirstCaves lists
    // it; noting it in the history keeps it out of the rest of the current random cycle.
    if (settings &&
        SaveGroup<SaveLocationMembers>(Self()).LastIslandLocation() == SaveLocationMembers::LevelName) {
        for (const std::string& first : settings->FirstCaves()) {
            if (Contains(_firstCaves, first) || !canLoad(first)) continue;
            AddCaveToRandomCollection(first, _randomCaves);
            return first;
        }
    }

    std::vector<std::string> caves;
    std::vector<std::string>* offered = nullptr;
    GetCaves(caves, offered);
    auto& gates = GetCaveGates();
    // A gate that has a cave keeps it, so asking again does not draw again.
    if (auto gate = gates.find(id); gate != gates.end()) {
        if (!loadable || loadable(gate->second)) return gate->second;
        Debug::LogError("Cave gate '" + id + "' was kept on \"" + gate->second +
                        "\", which the content has not; it draws anew.");
        // Removed before the free caves are gathered, so the entry no longer marks its cave as
        // held.
        gates.erase(gate);
    }
    std::erase_if(caves, [&](const std::string& cave) { return !canLoad(cave); });

    std::vector<std::string> free;
    // Two filters narrow the draw: not held by a gate, then not yet offered in this cycle. With
    // caves A, B and C, A held and B offered, only C is fresh.
    for (const std::string& cave : caves) {
        const bool held =
            std::any_of(gates.begin(), gates.end(), [&](const auto& g) { return g.second == cave; });
        if (!held) free.push_back(cave);
    }
    std::vector<std::string> fresh;
    for (const std::string& cave : free)
        if (!Contains(*offered, cave)) fresh.push_back(cave);

    std::string pick;
    if (fresh.empty()) {
        // Every free cave was offered in this cycle: a new cycle starts.
        if (!free.empty()) pick = lark::GetRandom(free);
        // Cleared before the pick is added below, so the new cycle begins with this pick already
        // counted as offered.
        offered->clear();
    } else {
        pick = lark::GetRandom(fresh);
    }
    // Fails only when the pick is blank, which here means that every candidate is held by a gate
    // or that there are no candidates.
    if (!AddCaveToRandomCollection(pick, *offered)) {
        if (caves.empty()) {
            Debug::LogError("The designer settings list no cave for the gate '" + id +
                            "'; it leads nowhere.");
            return std::string();
        }
        // All candidates are held, so one is shared: with A and B both taken by other gates, this
        // gate gets A or B as well.
        pick = lark::GetRandom(caves);
        AddCaveToRandomCollection(pick, *offered);
    }
    return pick;
}

// The result tells whether the name was usable, not whether it was added: a cave already listed
// also answers true.
bool SaveWorldMembers::AddCaveToRandomCollection(const std::string& cave,
                                                 std::vector<std::string>& randomCaves) {
    if (IsBlank(cave)) return false;
    if (!Contains(randomCaves, cave)) randomCaves.push_back(cave);
    return true;
}

// ---- cooldowns ----

float SaveWorldMembers::CavePeriod() {
    const auto* settings = Settings();
    // Without settings the period is 0, so a cooldown that started in the past reads as over.
    return settings ? settings->CaveCooldown() : 0.0f;
}

float SaveWorldMembers::DistantIslandPeriod() {
    const auto* settings = Settings();
    return settings ? settings->DistantIslandCooldown() : 0.0f;
}

float SaveWorldMembers::IslandCaveTimeToUpdate() const {
    return TimeLeft(CavePeriod(), _islandCaveLastUpdateTime);
}

void SaveWorldMembers::IslandCaveUpdateTime() {
    // Restarts the cooldown; IslandCaveTimeToUpdate counts down from this moment.
    _islandCaveLastUpdateTime = DeviceClock::UtcNow();
}

float SaveWorldMembers::DistantIslandTimeToUpdate() const {
    return TimeLeft(DistantIslandPeriod(), _distantIslandLastUpdateTime);
}

void SaveWorldMembers::DistantIslandUpdateTime() {
    _distantIslandLastUpdateTime = DeviceClock::UtcNow();
}

// ---- saved state of caves and distant islands ----

IslandCaveStateContainer& SaveWorldMembers::GetIslandCaveStateContainer(const std::string& name) {
    // Creates an empty state for a name not seen before, so even a plain lookup adds an entry to
    // the save.
    return _islandCaveUpdateContainers[name];
}

void SaveWorldMembers::DistantIslandUpdateCollectedResource() {
    const std::string location = SaveGroup<SaveLocationMembers>(Self()).CurrentLocation();
    if (location == SaveLocationMembers::LevelName) return;
    // A location without a known kind is still counted; only intro scenes are excluded.
    if (const auto kind = CurrentLocationKind(); kind && kind->introScene) return;
    IslandCaveStateContainer& state = GetIslandCaveStateContainer(location);
    const int before = state.CollectedResourceCounter();
    state.SetCollectedResourceCounter(before + 1);
    // Compares the count before this collection: with a constant of 4 it would be the fifth
    // collection that forces a tool. Equality makes each threshold fire once as the counter
    // climbs.
    if (before == FirstForcedToolCollection || before == SecondForcedToolCollection)
        OfferResource::ForceCreateTool = true;
}

// ---- collected cave objects ----

void SaveWorldMembers::CollectCaveObject(const std::string& location, const std::string& id) {
    // Repeated ids are appended again; the lookup only asks whether the id is present.
    _colectedEnemyResourceEmitters[location].push_back(id);
}

bool SaveWorldMembers::WasCaveObjectCollected(const std::string& location, const std::string& id) const {
    // Uses find because indexing would add an empty entry for each location asked about.
    auto it = _colectedEnemyResourceEmitters.find(location);
    return it != _colectedEnemyResourceEmitters.end() && Contains(it->second, id);
}

// ---- dungeons and resources that must not revive ----

void SaveWorldMembers::SetIsDungeonStoreResourceAvailable(bool value) {
    if (_isDungeonStoreResourceAvailable == value) return;
    _isDungeonStoreResourceAvailable = value;
    // Only a change from false to true announces the two bank products; setting true again does
    // nothing.
    if (!value) return;
    SaveGroup<SaveStoreMembers>(Self()).AddStoreNewProduct(StoreSectionType::Bank, ScrollsBankProduct);
    SaveGroup<SaveStoreMembers>(Self()).AddStoreNewProduct(StoreSectionType::Bank, GemsBankProduct);
}

int SaveWorldMembers::GetDungeonCompletedStat(const std::string& dungeonName) const {
    auto it = _completedDungeons.find(dungeonName);
    // Answers the stored count plus one: 1 for a dungeon with no entry, 3 for a stored 2.
    return it == _completedDungeons.end() ? 1 : it->second + 1;
}

void SaveWorldMembers::SetZoneDontReviveResourceStatus(const std::string& zoneSceneName,
                                                       const std::string& resourceId) {
    _zoneToDontReviveResourcesDictionary[zoneSceneName].push_back(resourceId);
}

bool SaveWorldMembers::TryGetDontReviveStatus(const std::string& zoneSceneName,
                                              const std::string& resourceId) const {
    auto it = _zoneToDontReviveResourcesDictionary.find(zoneSceneName);
    return it != _zoneToDontReviveResourcesDictionary.end() && Contains(it->second, resourceId);
}

// ---- arenas ----

void SaveWorldMembers::SetArenaLevelIndex(int value) {
    // The event follows changes only, and is raised after the new value is stored so that
    // subscribers read the new index.
    if (_arenaLevelIndex == value) return;
    _arenaLevelIndex = value;
    SimpleArenaCompleted();
}

void SaveWorldMembers::SetSpecialArenaLevelIndex(int value) {
    if (_specialArenaLevelIndex == value) return;
    _specialArenaLevelIndex = value;
    SpecialArenaCompleted();
}

// Only fields listed here are saved, and each is stored under its own name. A new field must be
// added to the list, and renaming one, odd spellings included, would leave its data in existing
// saves unread.
WF_MEMBERS_OUT_OF_LINE(SaveWorldMembers, WF_FIELD(_holeUpdate), WF_FIELD(_bigTreeUpdate),
                       WF_FIELD(_resourceSpawnPointUpdate), WF_FIELD(_surfaceEnemyUpdate),
                       WF_FIELD(_animalUpdate), WF_FIELD(_islandEnemySets), WF_FIELD(_caveGates),
                       WF_FIELD(_randomDistantIslandCaves), WF_FIELD(_randomCaves), WF_FIELD(_firstCaves),
                       WF_FIELD(_isDungeonStoreResourceAvailable), WF_FIELD(_completedDungeons),
                       WF_FIELD(_zoneToDontReviveResourcesDictionary), WF_FIELD(_islandCaveUpdateContainers),
                       WF_FIELD(_islandCaveLastUpdateTime), WF_FIELD(_arenaLevelIndex),
                       WF_FIELD(_specialArenaLevelIndex), WF_FIELD(_distantIslandLastUpdateTime),
                       WF_FIELD(_colectedEnemyResourceEmitters))

}  // namespace wf::storage
