// The respawn managers of animals, surface enemies and game-event piles.
#include <algorithm>

#include "economy/resources/GameEventDrops.h"
#include "economy/spawn/RespawnManagers.h"
#include "engine/scene/ComponentRegistration.h"
#include "settings/GameEventsSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/GameEventRecords.h"

namespace wf::economy {

// Without a settings instance the time is 0; no error is raised. The surface enemies' time follows
// the same rule.
float AnimalManager::GetRespawnTime() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings ? settings->AnimalRespawnTime() : 0.0f;
}
float SurfaceEnemyManager::GetRespawnTime() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings ? settings->SurfaceEnemyRespawnTime() : 0.0f;
}

void AnimalManager::OnEnable() {
    UpdateElements(false);
}

// Level 0 of the player's attack power keeps surface enemies locked. A missing descriptor counts
// as locked too, so without settings they stay away.
bool SurfaceEnemyManager::Locked() {
    return !_upgradeDescriptor || _upgradeDescriptor->CurrentLevel() == 0;
}

void SurfaceEnemyManager::OnEnable() {
    settings::GameSettings* settings = settings::GameSettings::Instance();
    _upgradeDescriptor =
        settings ? &settings->GetUpgradeDescriptor(settings::UpgradeType::PlayerAttackPower, "") : nullptr;
    // Listens only while still locked; at level 1 or above there is nothing left to wait for. The
    // pointer is tested on its own because Locked() is also true when it is null.
    if (_upgradeDescriptor && Locked())
        _upgradeApplied =
            _upgradeDescriptor->UpgradeApplied().Subscribe([this] { OnPlayerAttackPowerAdded(); });
}

// The handler captures this manager, so it must not stay subscribed while the manager is disabled.
// The token is empty when none was taken or the upgrade has already come.
void SurfaceEnemyManager::OnDisable() {
    if (_upgradeDescriptor && _upgradeApplied)
        _upgradeDescriptor->UpgradeApplied().Unsubscribe(*_upgradeApplied);
    _upgradeApplied.reset();
}

// Works once: the first upgrade drops the subscription, then refreshes the elements. Resetting the
// token first leaves OnDisable nothing to unsubscribe a second time.
void SurfaceEnemyManager::OnPlayerAttackPowerAdded() {
    if (_upgradeDescriptor && _upgradeApplied)
        _upgradeDescriptor->UpgradeApplied().Unsubscribe(*_upgradeApplied);
    _upgradeApplied.reset();
    UpdateElements(true);
}

// The record of this manager's tier for the spawn-point source. It is null without an event source
// or without data for the tier, so callers test it; the pointer leads into that data and is not
// owned.
storage::IslandZoneUpdateContainer* GameEventResourceSpawnPointManager::GetZoneUpdateContainer() {
    session::IGameEventResources* events = _events;
    storage::GameEventResourceConditionData* data =
        events ? events->GetEventResourceConditionData(_resourceTier,
                                                       settings::GameEventResourceSource::SpawnPoint)
               : nullptr;
    return data ? &data->UpdateContainer() : nullptr;
}

float GameEventResourceSpawnPointManager::GetRespawnTime() {
    session::IGameEventResources* events = _events;
    const settings::GameEventResourceCondition* condition =
        events
            ? events->GetEventResourceCondition(_resourceTier, settings::GameEventResourceSource::SpawnPoint)
            : nullptr;
    return condition ? condition->Cooldown() : 0;
}

bool GameEventResourceSpawnPointManager::Locked() {
    session::IGameEventResources* events = _events;
    return !events || !events->IsEventActive();
}

// Keeps the zone's points whose tier list holds this manager's tier: a point listing 1 and 3 is
// offered for tier 3 and left out for tier 2. One point can therefore serve several managers.
std::vector<GameEventResourceSpawnPoint*> GameEventResourceSpawnPointManager::GetAvailableElements(
    scene::Zone& zone) {
    std::vector<GameEventResourceSpawnPoint*> elements;
    for (GameEventResourceSpawnPoint* point : ZoneElements<GameEventResourceSpawnPoint>(zone)) {
        const std::vector<int>& tiers = point->AvailableResourceTiers();
        if (std::find(tiers.begin(), tiers.end(), _resourceTier) != tiers.end()) elements.push_back(point);
    }
    return elements;
}

void GameEventResourceSpawnPointManager::SetEventResources(session::IGameEventResources* events) {
    // Remembers that a source was given, even a null one; OnEnable then keeps it and does not fall
    // back to the shared source.
    _eventsGiven = true;
    Follow(events);
}

// Replaces both connections together, so they belong to the current source; a null source leaves
// them empty. A starting event refreshes the elements and a completed one clears the points.
void GameEventResourceSpawnPointManager::Follow(session::IGameEventResources* events) {
    _events = events;
    _eventStarted = events ? events->OnEventStarted([this](const std::string&) { UpdateElements(false); })
                           : EventConnection{};
    _eventCompleted = events ? events->OnEventCompleted([this](const std::string&) { ClearAllPoints(); })
                             : EventConnection{};
}

void GameEventResourceSpawnPointManager::OnEnable() {
    IslandDropManager::OnEnable();
    Follow(_eventsGiven ? _events : GameEventResources());
}

void GameEventResourceSpawnPointManager::OnDisable() {
    // Only the connections go; the source pointer stays, and OnEnable connects to it again if it
    // was given.
    _eventStarted = {};
    _eventCompleted = {};
    IslandDropManager::OnDisable();
}

void GameEventResourceSpawnPointManager::PrepareElementBeforeSetActive(GameEventResourceSpawnPoint& element) {
    const int key = element.GetInstanceID();
    // A point can be prepared again before it was ever cleared. Dropping the old handler first
    // keeps one per point, so a clearing is handled once.
    if (auto it = _clearedHandlers.find(key); it != _clearedHandlers.end())
        element.Cleared.Unsubscribe(it->second);
    _clearedHandlers[key] =
        element.Cleared.Subscribe([this](GameEventResourceSpawnPoint& point) { SpawnPointOnCleared(point); });
    // Set before activation, because the point asks for its resources by this tier as it turns
    // active.
    element.ActiveResourceTier = _resourceTier;
}

void GameEventResourceSpawnPointManager::SpawnPointOnCleared(GameEventResourceSpawnPoint& element) {
    if (auto it = _clearedHandlers.find(element.GetInstanceID()); it != _clearedHandlers.end()) {
        element.Cleared.Unsubscribe(it->second);
        _clearedHandlers.erase(it);
    }
    // Frees the zone's choice in the saved record, which needs both a zone and a record; without
    // either, only the handler is removed.
    if (scene::Zone* zone = element.GetZone())
        if (storage::IslandZoneUpdateContainer* record = GetZoneUpdateContainer())
            record->ClearActiveElement(zone->Id(), element.Id());
}

// Switching a point off does not raise Cleared, so the zone records keep their active elements
// here.
void GameEventResourceSpawnPointManager::ClearAllPoints() {
    for (const Ref<scene::Zone>& zone : Zones())
        if (zone)
            for (GameEventResourceSpawnPoint* point : GetAvailableElements(*zone)) point->SetActive(false);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::AnimalManager, "AnimalManager");

WF_COMPONENT(wf::economy::SurfaceEnemyManager, "SurfaceEnemyManager");

WF_COMPONENT(wf::economy::GameEventResourceSpawnPointManager, "GameEventResourceSpawnPointManager");
