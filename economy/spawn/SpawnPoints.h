#pragma once
// The zone elements that the respawn managers switch on one per zone: big trees and dig holes (their
// emitters shown or hidden), shell spawn points (a shell pick-up laid down or taken back), animal spawn
// points and surface enemy sets (creatures made when they turn active) and game-event spawn points (a
// pile of event pick-ups). An element tells its family that it is used up by clearing its zone's active
// element in the family's saved record.

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/harvest/EmitterVariants.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/resources/Resource.h"
#include "economy/spawn/IEnemySpawner.h"
#include "economy/spawn/ZoneRespawnRecords.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "scene/registries/ZoneElement.h"
#include "settings/BackpackSettings.h"
#include "settings/FarmSettings.h"
#include "settings/MissionTypes.h"

namespace wf::economy {

// Clears the element's zone choice in the family's record; nothing for an element outside any zone or
// without a record.
template <class T>
void ClearZoneChoice(scene::ZoneElement<T>& element, ZoneRespawnFamily family) {
    scene::Zone* zone = element.GetZone();
    if (!zone) return;
    if (storage::IslandZoneUpdateContainer* record = ZoneRespawnRecords::Get(family))
        record->ClearActiveElement(zone->Id(), element.Id());
}

class BigTree : public scene::ZoneElement<BigTree> {
public:
    static constexpr float kHideDelay = 1.0f;

    // The tree's emitter object is active.
    bool Active() const override;
    void SetActive(bool active) override;
    ResourceEmitter* Emitter() const { return _emitter.Get(); }
    void SetEmitter(ResourceEmitter* emitter) { _emitter.Reset(emitter); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnEnableAgain() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // A felled tree in a zone clears the zone's choice and is hidden a second later.
    void OnCollected();
    Routine HideLater();

    Ref<ResourceEmitter> _emitter;
    EventConnection _collected;

public:
    WF_SERIALIZABLE_DERIVED(BigTree, scene::ZoneElement<BigTree>, WF_FIELD(_emitter))
};

class ResourceHole : public scene::ZoneElement<ResourceHole> {
public:
    bool Active() const override;
    void SetActive(bool active) override;
    // The hole's dig-hole emitter.
    ResourceHoleEmitter* HoleEmitter() const { return _emitter.Get(); }
    void SetEmitter(ResourceHoleEmitter* emitter) { _emitter.Reset(emitter); }

protected:
    // A hole outside any zone is always there.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEnableAgain() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ResourceHoleEmitter> _emitter;
    EventConnection _collected;

public:
    WF_SERIALIZABLE_DERIVED(ResourceHole, scene::ZoneElement<ResourceHole>, WF_FIELD(_emitter))
};

class ResourceSpawnPoint : public scene::ZoneElement<ResourceSpawnPoint> {
public:
    static constexpr const char* Placement = "shell_spawn";

    // A shell lies here.
    bool Active() const override { return _resource.Get() != nullptr; }
    // True lays a shell chosen by the settings' shell chances (when none lies here); false returns the
    // lying one to its factory.
    void SetActive(bool active) override;
    Resource* LyingResource() const { return _resource.Get(); }

    // Raised when the lying shell is collected.
    Event<> ShellWasCollected;

protected:
    void Awake() override;
    void OnEnableAgain() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnCollected();
    void Forget();

    Ref<Resource> _resource;
    std::optional<SubscriptionId> _collectedHandler;
    std::vector<std::pair<settings::ResourceSpawnChance, std::function<Resource*()>>> _chances;

public:
    WF_SERIALIZABLE_BASES(ResourceSpawnPoint, scene::ZoneElement<ResourceSpawnPoint>)
};

class AnimalSpawnPoint : public scene::ZoneElement<AnimalSpawnPoint> {
public:
    bool Active() const override { return _active; }
    // Turning active makes a farm animal of a random listed type at the point's pose, through the level's
    // IFarmAnimalMaker (without one it logs the missing factory and makes none); turning inactive removes
    // none. When the animal goes back to its factory the zone's choice is cleared.
    void SetActive(bool active) override;

    void SetAnimalTypes(std::vector<settings::AIAnimalType> types) { _animalTypes = std::move(types); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnAnimalReturnedToFactory();

    std::vector<settings::AIAnimalType> _animalTypes;
    bool _active = false;
    EventConnection _animalReturned;

public:
    WF_SERIALIZABLE_DERIVED(AnimalSpawnPoint, scene::ZoneElement<AnimalSpawnPoint>,
                            WF_FIELD(_animalTypes, ser::EnumAsName()))
};

class SurfaceEnemySet : public scene::ZoneElement<SurfaceEnemySet> {
public:
    static constexpr float kSpawnInterval = 0.25f;

    bool Active() const override { return _active; }
    // Turning active spawns the group, one enemy of a random listed type every 0.25 s of game time at the
    // set's pose, then clears the zone's choice and turns inactive: the family's respawn period runs from
    // its next due update whether or not the group still lives, and choosing the set again spawns anew.
    void SetActive(bool active) override;

    void SetEnemies(std::vector<settings::AIEnemyType> types, int count) {
        _enemyTypes = std::move(types);
        _enemyCount = count;
    }

    // The enemy factory every set spawns through (installed by the creatures layer); without one a set
    // logs the missing factory and its group stays away.
    static void SetEnemySpawner(std::shared_ptr<IEnemySpawner> spawner);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Spawn();

    std::vector<settings::AIEnemyType> _enemyTypes;
    int _enemyCount = 0;
    bool _active = false;

public:
    WF_SERIALIZABLE_DERIVED(SurfaceEnemySet, scene::ZoneElement<SurfaceEnemySet>,
                            WF_FIELD(_enemyTypes, ser::EnumAsName()), WF_FIELD(_enemyCount))
};

class GameEventResourceSpawnPoint : public scene::ZoneElement<GameEventResourceSpawnPoint> {
public:
    static constexpr const char* Placement = "event_resource_spawn";
    static constexpr float kCircleRadius = 0.8f;

    const std::vector<int>& AvailableResourceTiers() const { return _availableResourceTiers; }
    void SetAvailableResourceTiers(std::vector<int> tiers) { _availableResourceTiers = std::move(tiers); }
    int ActiveResourceTier = -1;

    // Event pick-ups lie here.
    bool Active() const override { return !_resources.empty(); }
    // True lays out what the active game event gives for the tier (when nothing lies here); false
    // returns every lying pick-up to its factory.
    void SetActive(bool active) override;
    // Lays out amount pick-ups of the type around the point: on a circle of 0.8 m, or at the point itself
    // for a single one.
    void LayOut(ResourceType type, int amount);
    const std::vector<Ref<Resource>>& Resources() const { return _resources; }

    // Raised when the last lying pick-up was collected.
    Event<GameEventResourceSpawnPoint&> Cleared;

protected:
    void Awake() override;
    void OnEnableAgain() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnCollected(Resource& resource);

    std::vector<int> _availableResourceTiers;
    std::vector<Ref<Resource>> _resources;
    std::vector<SubscriptionId> _handlers;

public:
    WF_SERIALIZABLE_DERIVED(GameEventResourceSpawnPoint, scene::ZoneElement<GameEventResourceSpawnPoint>,
                            WF_FIELD(_availableResourceTiers))
};

}  // namespace wf::economy
