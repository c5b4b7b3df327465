/*
 * Makes the zone elements and their respawn managers known to the component registry by their type
 * names. The declarations ahead of the function refer to registrations compiled with the
 * components themselves; the function then enters the same twelve types under their names,
 * elements first and managers after. Its first lookup lets it be called again without entering
 * anything twice.
 */
#include "economy/spawn/RegisterSpawnComponents.h"

#include "economy/spawn/RespawnManagers.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/scene/SceneDocument.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::BigTree);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceHole);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceSpawnPoint);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::AnimalSpawnPoint);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::SurfaceEnemySet);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::GameEventResourceSpawnPoint);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::BigTreeManager);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceHoleManager);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceSpawnPointManager);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::AnimalManager);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::SurfaceEnemyManager);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::GameEventResourceSpawnPointManager);

namespace wf::economy {

void RegisterSpawnComponents() {
    // BigTree stands for the whole set: once its name is found, the other eleven are taken as
    // registered too and the call ends. It must therefore stay in the list below, and a type
    // registered somewhere else is not noticed here.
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
