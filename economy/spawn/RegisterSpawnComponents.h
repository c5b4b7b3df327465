#pragma once
// Registers the zone elements and the respawn managers by their type names ("BigTree", "ResourceHole",
// "ResourceSpawnPoint", "AnimalSpawnPoint", "SurfaceEnemySet", "GameEventResourceSpawnPoint",
// "BigTreeManager", "ResourceHoleManager", "ResourceSpawnPointManager", "AnimalManager",
// "SurfaceEnemyManager", "GameEventResourceSpawnPointManager"). Idempotent.

namespace wf::economy {

void RegisterSpawnComponents();

}  // namespace wf::economy
