#include "economy/spawn/RegisterSpawnComponents.h"

#include "economy/spawn/RespawnManagers.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/scene/SceneDocument.h"

namespace wf::economy {

void RegisterSpawnComponents() {
    if (ComponentRegistry::Find("BigTree")) return;
    ComponentRegistry::Register<BigTree>("BigTree");
    ComponentRegistry::Register<ResourceHole>("ResourceHole");
    ComponentRegistry::Register<ResourceSpawnPoint>("ResourceSpawnPoint");
    ComponentRegistry::Register<AnimalSpawnPoint>("AnimalSpawnPoint");
    ComponentRegistry::Register<SurfaceEnemySet>("SurfaceEnemySet");
    ComponentRegistry::Register<GameEventResourceSpawnPoint>("GameEventResourceSpawnPoint");
    ComponentRegistry::Register<BigTreeManager>("BigTreeManager");
    ComponentRegistry::Register<ResourceHoleManager>("ResourceHoleManager");
    ComponentRegistry::Register<ResourceSpawnPointManager>("ResourceSpawnPointManager");
    ComponentRegistry::Register<AnimalManager>("AnimalManager");
    ComponentRegistry::Register<SurfaceEnemyManager>("SurfaceEnemyManager");
    ComponentRegistry::Register<GameEventResourceSpawnPointManager>("GameEventResourceSpawnPointManager");
}

}  // namespace wf::economy
