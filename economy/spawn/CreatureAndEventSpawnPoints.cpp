// The spawn points of animals and enemies, and the piles a game event lays out.
#include "economy/spawn/RespawnManagers.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/scene/SceneDocument.h"

namespace wf::economy {

// ---- animals and enemies ----

void AnimalSpawnPoint::SetActive(bool active) {
    if (active == _active) return;
    _active = active;
    if (!active || _animalTypes.empty()) return;
    // Its return to the factory clears the zone's choice in the animal record.
    // Waits for the farm animals: AIFarmAnimal.Create(random listed type, position, rotation, false).
}

void SurfaceEnemySet::SetActive(bool active) {
    if (active == _active) return;
    _active = active;
    if (active && !_enemyTypes.empty()) StartRoutine(Spawn());
}

Routine SurfaceEnemySet::Spawn() {
    for (int count = _enemyCount; count > 0; --count) {
        // Waits for the creatures: AIEnemy.Create(a random listed type, position, rotation, false, none).
        ++_requested;
        co_await WaitForSeconds{kSpawnInterval};
    }
    ClearZoneChoice(*this, ZoneRespawnFamily::SurfaceEnemy);
}

// ---- game-event piles ----

void GameEventResourceSpawnPoint::Awake() {
    ZoneElement::Awake();
    SetActive(false);
}

void GameEventResourceSpawnPoint::OnEnableAgain() {
    if (auto* manager = GameEventResourceSpawnPointManager::Instance()) manager->UpdateElements(true);
}

void GameEventResourceSpawnPoint::SetActive(bool active) {
    if (active) {
        if (!_resources.empty()) return;
        // The answer's first entry gives the type and its entry count the amount for LayOut.
        // Waits for the game events: GameEventsController.GetEventResources(SpawnPoint, tier, none, none).
        return;
    }
    for (std::size_t i = 0; i < _resources.size(); ++i) {
        if (Resource* lying = _resources[i].Get()) {
            lying->Collected.Unsubscribe(_handlers[i]);
            lying->Destroy();
        }
    }
    _resources.clear();
    _handlers.clear();
}

void GameEventResourceSpawnPoint::LayOut(ResourceType type, int amount) {
    if (!_resources.empty() || amount <= 0) return;
    const float radius = amount < 2 ? 0.0f : kCircleRadius;
    for (Resource* resource :
         Resource::CreateSet(type, transform()->Position(), amount, radius,
                             ResourceBehaviourType::Static | ResourceBehaviourType::DontDestroy, Placement)) {
        _resources.emplace_back(resource);
        _handlers.push_back(resource->Collected.Subscribe(
            [this, resource](scene::IBaseResource&, scene::ResourceCollector&) { OnCollected(*resource); }));
    }
}

void GameEventResourceSpawnPoint::OnCollected(Resource& resource) {
    for (std::size_t i = 0; i < _resources.size(); ++i) {
        if (_resources[i].Get() != &resource) continue;
        resource.Collected.Unsubscribe(_handlers[i]);
        _resources.erase(_resources.begin() + static_cast<std::ptrdiff_t>(i));
        _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    if (_resources.empty()) Cleared(*this);
}

}  // namespace wf::economy

WF_COMPONENT_REGISTRATION(wf::economy::AnimalSpawnPoint);

WF_COMPONENT_REGISTRATION(wf::economy::SurfaceEnemySet);

WF_COMPONENT_REGISTRATION(wf::economy::GameEventResourceSpawnPoint);
