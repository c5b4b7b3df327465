#pragma once
// How a surface enemy set puts its enemies into the world. The enemies and their factory live in the
// creatures layer above the economy, so the creatures implement this and the composition root installs it
// (creatures::WireEnemyHooks); the sets only name a type and a pose.

#include "engine/core/MathTypes.h"
#include "settings/MissionTypes.h"

namespace wf::economy {

class IEnemySpawner {
public:
    virtual ~IEnemySpawner() = default;
    // One enemy of the type at the pose, with its drop; the factory may finish it later (a pooled or
    // downloaded template).
    virtual void SpawnEnemy(settings::AIEnemyType type, Vector3 position, Quaternion rotation) = 0;
};

}  // namespace wf::economy
