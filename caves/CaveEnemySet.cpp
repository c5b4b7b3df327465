/*
 * Keeps one cave's fight state in the save's world group and answers questions about its boss.
 * Saving, restoring and clearing walk the same list of spawn points, while the boss queries read
 * the stored health before they ask a point. A hero's death moves part of the bag into pick-ups
 * and into the cave's record, and a later restore lays the recorded amounts out again and shrinks
 * the record as they are collected. Each path that reads or writes the record gets it through one
 * cached lookup. Outside arenas the state is live; in arenas the storing, restoring and dropping
 * calls return early.
 */
#include "caves/CaveEnemySet.h"

#include "economy/harvest/EmitterGroups.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/Resource.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/ComponentRegistration.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveWorldMembers.h"
#include "storage/save/WorldRecords.h"
#include "storage/service/StorageService.h"

namespace wf::caves {

using settings::ResourceType;

bool CaveEnemySet::IsArena() {
    const session::Location* location = session::Location::Instance();
    return location && location->IsArena();
}

storage::IslandCaveStateContainer* CaveEnemySet::IslandCaveStateContainer() const {
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    if (!world) return nullptr;
    // An expired group locks to null, which never equals the live one, so a replaced save always
    // leads to a new lookup.
    if (!_islandCaveStateContainer || _world.lock() != world) {
        const session::Location* location = session::Location::Instance();
        // The record is keyed by the location's level name, then by the scene's name, then by an
        // empty string.
        const std::string name = location                     ? location->LevelName()
                                 : GetGameObject().GetScene() ? GetGameObject().GetScene()->Name()
                                                              : std::string();
        _islandCaveStateContainer = &world->GetIslandCaveStateContainer(name);
        _world = world;
    }
    return _islandCaveStateContainer;
}

bool CaveEnemySet::IsBossAlive() const {
    if (IsArena()) return true;
    for (const auto& point : _enemySpawnPoints)
        if (point && IsBossAndAlive(*point)) return true;
    return false;
}

bool CaveEnemySet::IsBossAndAlive(creatures::AIEnemySpawnPoint& spawnPoint) const {
    if (!spawnPoint.IsBoss()) return false;
    float health = 0;
    // The stored value wins over the point: a stored 0 reads dead even if nothing has spawned yet,
    // and 40 reads alive.
    if (const storage::IslandCaveStateContainer* cave = IslandCaveStateContainer();
        cave && cave->GetEntityHealthCondition(spawnPoint.Id(), health))
        return health > 0;
    return spawnPoint.IsAlive();
}

creatures::AIEnemySpawnPoint* CaveEnemySet::GetBoss() const {
    for (const auto& point : _enemySpawnPoints)
        if (point && point->IsBoss()) return point.Get();
    return nullptr;
}

// Only the first boss point in the list counts here, whereas IsBossAlive looks through all of
// them.
bool CaveEnemySet::BossTriggered() const {
    const creatures::AIEnemySpawnPoint* boss = GetBoss();
    return boss && boss->Triggered();
}

void CaveEnemySet::StoreHealthCondition() {
    if (IsArena()) return;
    for (const auto& point : _enemySpawnPoints)
        if (point) point->StoreHealthCondition();
    economy::CaveResourceEmitter::StoreStateAll();
    if (storage::IslandCaveStateContainer* cave = IslandCaveStateContainer()) cave->UpdateStoreTime();
}

void CaveEnemySet::OnEnable() {
    // The handler holds a bare pointer to this set, so the connection must end before the set
    // does; OnDisable ends it.
    _autoSaveStarted =
        storage::StorageService::Instance().AutoSaveStarted.Connect([this] { StoreHealthForAutoSave(); });
}

void CaveEnemySet::OnDisable() {
    _autoSaveStarted.Disconnect();
}

void CaveEnemySet::StoreHealthForAutoSave() {
    // Once the state is cleared, an autosave must not write the old health back into the record.
    if (_stateCleared || IsArena()) return;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // Without settings the health is still stored; only an explicit setting turns this off.
    if (gameSettings && !gameSettings->StoreEnemyStateWithoutDeath()) return;
    // A point whose enemy was not seen is skipped, so the health from an earlier visit stays in
    // the record.
    for (const auto& point : _enemySpawnPoints)
        if (point && point->HasHealthToStore()) point->StoreHealthCondition();
}

void CaveEnemySet::RestoreHealthCondition() {
    if (IsArena()) return;
    for (const auto& point : _enemySpawnPoints)
        if (point) point->RestoreHealthCondition();
    economy::CaveResourceEmitter::RestoreStateAll();
}

void CaveEnemySet::ClearHealthCondition() {
    if (IsArena()) return;
    _stateCleared = true;
    for (const auto& point : _enemySpawnPoints)
        if (point) point->ClearHealthCondition();
}

void CaveEnemySet::DropPlayerResources(scene::ResourceCollector& hero, const std::string& placement) {
    auto* collector = dynamic_cast<economy::ResourceCollector*>(&hero);
    economy::ResourceStorage* bag = collector ? collector->GetResourceStorage() : nullptr;
    if (!bag) {
        if (!IsArena()) Debug::LogError("Cave: the hero has no bag; nothing is dropped on its death");
        return;
    }
    DropPlayerResources(*bag, placement);
}

void CaveEnemySet::DropPlayerResources(economy::ResourceStorage& storage, const std::string& placement) {
    if (IsArena()) return;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    storage::IslandCaveStateContainer* cave = IslandCaveStateContainer();
    if (!gameSettings || !cave) return;
    const float share = gameSettings->ResourceTypesToDropWithDeathValue();
    const std::vector<ResourceType>& listed = gameSettings->ResourceTypesToDropWithDeath();
    storage::ResourceStorageContainer& dropped = cave->DroppedResources();
    // An earlier drop that was not collected back is forgotten.
    for (const auto& [type, amount] : std::map<ResourceType, int>(dropped.GetResources()))
        dropped.RemoveResource(type, amount, placement);
    const Vector3 point = storage.GetTransform().Position();
    // A copy: removing from the bag changes the map being walked.
    const std::map<ResourceType, int> held = storage.GetResources();
    for (const auto& [type, amount] : held) {
        if (std::find(listed.begin(), listed.end(), type) == listed.end()) continue;
        // The cast cuts the fraction: with a share of 0.1, 25 gives 2 and 9 gives 0, which the
        // next line skips.
        const int drop = static_cast<int>(share * static_cast<float>(amount));
        if (drop < 1) continue;
        economy::Resource::CreateSet(
            type, point, drop,
            scene::ResourceBehaviourType::DontDestroy | scene::ResourceBehaviourType::DontCollect, placement);
        // Bag and record change by the same amount as the pick-ups: of 25 wood, 23 stay in the bag
        // and 2 are recorded.
        storage.RemoveResource(type, drop, placement);
        dropped.AddResource(type, drop, placement, true);
    }
    // Reached even when nothing was dropped, so the point always belongs to the latest death.
    cave->SetDroppedResourcesPoint(point);
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->ChestOpened()->Play();
}

void CaveEnemySet::RestorePlayerResources(const std::string& placement) {
    if (IsArena()) return;
    storage::IslandCaveStateContainer* cave = IslandCaveStateContainer();
    if (!cave) return;
    const Vector3 point = cave->DroppedResourcesPoint();
    // A copy, because collecting a pick-up removes from the record. Laying the drop out leaves the
    // record as it is, so whatever is not collected can be laid out again.
    const std::map<ResourceType, int> dropped = cave->DroppedResources().GetResources();
    Ref<CaveEnemySet> self(this);
    for (const auto& [type, amount] : dropped) {
        if (amount <= 0) continue;
        // Without the DontCollect flag of the death drop, these pick-ups can be collected.
        for (economy::Resource* pickup : economy::Resource::CreateSet(
                 type, point, amount, scene::ResourceBehaviourType::DontDestroy, placement)) {
            // A pooled pick-up drops its handlers when it is dropped again, so the handler runs at most
            // once for this drop.
            pickup->Collected.Subscribe(
                [self, placement](scene::IBaseResource& collected, scene::ResourceCollector&) {
                    auto* resource = dynamic_cast<economy::Resource*>(&collected);
                    // The pick-up may be collected after this set is gone, so the handler checks
                    // its reference first.
                    if (!self || !resource) return;
                    // The record is looked up at collection time, not captured, since the save may
                    // have been replaced since the drop was laid out. Each pick-up takes off only
                    // its own amount.
                    if (storage::IslandCaveStateContainer* record = self->IslandCaveStateContainer())
                        record->DroppedResources().RemoveResource(resource->Type(), resource->Amount(),
                                                                  placement);
                });
        }
    }
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::CaveEnemySet, "CaveEnemySet");
