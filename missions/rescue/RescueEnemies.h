#pragma once
// The enemies of a rescue fight: one of a random listed type at each spawn point, counted from the
// request on, each kill counted down. Whoever holds it hears when the last one falls.

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "settings/MissionTypes.h"

namespace wf {
class Component;
class Transform;
}  // namespace wf

namespace wf::creatures {
class AIEnemy;
}

namespace wf::missions {

class RescueEnemies {
public:
    // Requests one enemy per spawn point, in order (drops left on); the count rises by one per point at
    // once. owner guards the callbacks: a spawn or kill heard after it is gone is ignored.
    void Spawn(const Component& owner, const std::vector<Ref<Transform>>& spawnPoints,
               const std::vector<settings::AIEnemyType>& enemyTypes, std::function<void()> lastKilled);
    int Count() const { return _count; }
    void Clear();

private:
    void OnKilled(creatures::AIEnemy& enemy);

    int _count = 0;
    std::function<void()> _lastKilled;
    struct Watched {
        creatures::AIEnemy* enemy;
        EventConnection connection;
    };
    std::vector<Watched> _watched;
};

}  // namespace wf::missions
