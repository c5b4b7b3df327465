// The spawn points of animals and enemies.
#include <utility>

#include "app/lark/ArrayExtensions.h"
#include "economy/spawn/IFarmAnimalMaker.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"

namespace wf::economy {

namespace {

std::shared_ptr<IEnemySpawner>& EnemySpawnerSlot() {
    static std::shared_ptr<IEnemySpawner> spawner;
    return spawner;
}

}  // namespace

void AnimalSpawnPoint::SetActive(bool active) {
    if (active == _active) return;
    _active = active;
    if (!active || _animalTypes.empty()) return;
    auto* maker = FindObjectOfType<IFarmAnimalMaker>();
    if (!maker) {
        Debug::LogError(gameObject()->Name() +
                        ": no animal factory is in the level; the spawn point makes no animal.");
        return;
    }
    const settings::AIAnimalType type = lark::GetRandom(_animalTypes);
    const Transform& transform = GetTransform();
    auto* animal = maker->CreateFarmAnimal(type, transform.Position(), transform.Rotation());
    if (!animal) return;
    _animalReturned = animal->ReturnedToFactory.Connect([this](auto&) { OnAnimalReturnedToFactory(); });
}

// The animal's own life (caught, sold, killed) decides when the zone may choose again.
void AnimalSpawnPoint::OnAnimalReturnedToFactory() {
    _animalReturned = {};
    ClearZoneChoice(*this, ZoneRespawnFamily::Animal);
}

void SurfaceEnemySet::SetEnemySpawner(std::shared_ptr<IEnemySpawner> spawner) {
    EnemySpawnerSlot() = std::move(spawner);
}

void SurfaceEnemySet::SetActive(bool active) {
    if (active == _active) return;
    _active = active;
    if (active && !_enemyTypes.empty()) StartRoutine(Spawn());
}

Routine SurfaceEnemySet::Spawn() {
    const std::shared_ptr<IEnemySpawner> spawner = EnemySpawnerSlot();
    if (!spawner && _enemyCount > 0)
        Debug::LogError(gameObject()->Name() +
                        ": no enemy factory is installed; the enemy set spawns nothing.");
    for (int count = spawner ? _enemyCount : 0; count > 0; --count) {
        const settings::AIEnemyType type =
            _enemyTypes[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_enemyTypes.size())))];
        const Transform& transform = GetTransform();
        spawner->SpawnEnemy(type, transform.Position(), transform.Rotation());
        co_await WaitForSeconds{kSpawnInterval};
    }
    ClearZoneChoice(*this, ZoneRespawnFamily::SurfaceEnemy);
    // The group is out and the zone holds no choice: the next due update that chooses the set again turns
    // it active anew, and so spawns the next group.
    _active = false;
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::AnimalSpawnPoint, "AnimalSpawnPoint");

WF_COMPONENT(wf::economy::SurfaceEnemySet, "SurfaceEnemySet");
