#pragma once
// The six zone respawn managers, one per element family: the family's saved record, its respawn period
// from the settings' zone section, and the zone's registered elements as the choice.

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "economy/spawn/IslandDropManager.h"
#include "economy/spawn/SpawnPoints.h"
#include "economy/spawn/ZoneRespawnRecords.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/UpgradeSettings.h"

namespace wf::session {
class IGameEventResources;
}

namespace wf::economy {

// The registered instances of an element class in a zone, copied.
template <class T>
std::vector<T*> ZoneElements(scene::Zone& zone) {
    std::vector<T*> elements;
    for (T* element : T::GetInstances(&zone)) elements.push_back(element);
    return elements;
}

// A manager over one of the save's five family records, with the period its settings give.
template <class TManager, class T, ZoneRespawnFamily Family>
class SavedFamilyManager : public IslandDropManager<TManager, T> {
public:
    storage::IslandZoneUpdateContainer* GetZoneUpdateContainer() override {
        return ZoneRespawnRecords::Get(Family);
    }
    std::vector<T*> GetAvailableElements(scene::Zone& zone) override { return ZoneElements<T>(zone); }
};

class BigTreeManager : public SavedFamilyManager<BigTreeManager, BigTree, ZoneRespawnFamily::BigTree> {
public:
    float GetRespawnTime() override;
    WF_SERIALIZABLE(BigTreeManager)
};

class ResourceHoleManager
    : public SavedFamilyManager<ResourceHoleManager, ResourceHole, ZoneRespawnFamily::Hole> {
public:
    float GetRespawnTime() override;
    WF_SERIALIZABLE(ResourceHoleManager)
};

class ResourceSpawnPointManager : public SavedFamilyManager<ResourceSpawnPointManager, ResourceSpawnPoint,
                                                            ZoneRespawnFamily::ResourceSpawnPoint> {
public:
    float GetRespawnTime() override;
    WF_SERIALIZABLE(ResourceSpawnPointManager)
};

class AnimalManager : public SavedFamilyManager<AnimalManager, AnimalSpawnPoint, ZoneRespawnFamily::Animal> {
public:
    float GetRespawnTime() override;

protected:
    // Besides the first start, every enable updates.
    void OnEnable() override;

public:
    WF_SERIALIZABLE(AnimalManager)
};

class SurfaceEnemyManager
    : public SavedFamilyManager<SurfaceEnemyManager, SurfaceEnemySet, ZoneRespawnFamily::SurfaceEnemy> {
public:
    float GetRespawnTime() override;
    // Until the player has the first attack-power level (and without the settings to tell).
    bool Locked() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerAttackPowerAdded();

    settings::IUpgradeDescriptor* _upgradeDescriptor = nullptr;
    std::optional<SubscriptionId> _upgradeApplied;

public:
    WF_SERIALIZABLE(SurfaceEnemyManager)
};

class GameEventResourceSpawnPointManager
    : public IslandDropManager<GameEventResourceSpawnPointManager, GameEventResourceSpawnPoint> {
public:
    // The running event's spawn-point condition of the manager's tier: its saved respawn state and its
    // cooldown as the respawn time. Locked while no event runs (and without the events controller).
    storage::IslandZoneUpdateContainer* GetZoneUpdateContainer() override;
    float GetRespawnTime() override;
    bool Locked() override;
    // The zone's event spawn points whose tiers hold the manager's tier, in registration order.
    std::vector<GameEventResourceSpawnPoint*> GetAvailableElements(scene::Zone& zone) override;

    void SetResourceTier(int tier) { _resourceTier = tier; }
    // The events it follows instead of the game manager's (taken when enabled); null follows none.
    void SetEventResources(session::IGameEventResources* events);
    // What the events controller's completion does: every available point of every zone returns its
    // pick-ups.
    void ClearAllPoints();

protected:
    // Follows the events controller while enabled: an event that starts lays out the piles, one that
    // completes takes its remaining pick-ups back.
    void OnEnable() override;
    void OnDisable() override;
    // Listens to the point's Cleared once, and gives it the manager's tier.
    void PrepareElementBeforeSetActive(GameEventResourceSpawnPoint& element) override;

private:
    void SpawnPointOnCleared(GameEventResourceSpawnPoint& element);
    void Follow(session::IGameEventResources* events);

    session::IGameEventResources* _events = nullptr;
    bool _eventsGiven = false;
    EventConnection _eventStarted;
    EventConnection _eventCompleted;

    int _resourceTier = 0;
    // The handler on each prepared point's Cleared, by the point's instance id.
    std::map<int, SubscriptionId> _clearedHandlers;

public:
    WF_SERIALIZABLE(GameEventResourceSpawnPointManager, WF_FIELD(_resourceTier))
};

}  // namespace wf::economy
