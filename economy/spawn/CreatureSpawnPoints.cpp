// The spawn points of animals and enemies.
#include "economy/spawn/SpawnPoints.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf::economy {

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

}  // namespace wf::economy

WF_COMPONENT(wf::economy::AnimalSpawnPoint, "AnimalSpawnPoint");

WF_COMPONENT(wf::economy::SurfaceEnemySet, "SurfaceEnemySet");
