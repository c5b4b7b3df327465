/*
 * Requests an enemy for each set spawn point and follows each one through a Killed connection kept
 * in _watched. A kill removes its entry and lowers the count. The kill that brings the count to
 * zero calls the stored callback.
 */
#include "missions/rescue/RescueEnemies.h"

#include <algorithm>

#include "creatures/enemies/AIEnemy.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"

namespace wf::missions {

void RescueEnemies::Spawn(const Component& owner, const std::vector<Ref<Transform>>& spawnPoints,
                          const std::vector<settings::AIEnemyType>& enemyTypes,
                          std::function<void()> lastKilled) {
    _lastKilled = std::move(lastKilled);
    if (enemyTypes.empty()) {
        Debug::LogError("A rescue set on '" + owner.gameObject()->Name() + "' lists no enemy types.");
        return;
    }
    std::weak_ptr<ObjectHandle> alive = owner.Handle();
    for (const Ref<Transform>& point : spawnPoints) {
        if (!point) continue;
        const settings::AIEnemyType type =
            enemyTypes[static_cast<std::size_t>(Random::Range(0, static_cast<int>(enemyTypes.size())))];
        // Counted before the enemy is handed over, so a request still on its way holds the fight
        // open: with three points and two kills the count is 1 and the callback waits.
        ++_count;
        creatures::AIEnemy::Create(
            type, point->Position(), point->Rotation(), false, [this, alive](creatures::AIEnemy& enemy) {
                auto handle = alive.lock();
                if (!handle || !handle->object) return;
                _watched.push_back(
                    {&enemy, enemy.Killed.Connect([this](creatures::AIEnemy& killed) { OnKilled(killed); })});
            });
    }
}

void RescueEnemies::OnKilled(creatures::AIEnemy& enemy) {
    auto it = std::find_if(_watched.begin(), _watched.end(),
                           [&](const Watched& watched) { return watched.enemy == &enemy; });
    if (it == _watched.end()) return;
    // With the entry gone, a repeated report of the same enemy finds nothing and can't count down
    // twice.
    _watched.erase(it);
    if (--_count == 0 && _lastKilled) _lastKilled();
}

void RescueEnemies::Clear() {
    _watched.clear();
    _count = 0;
}

}  // namespace wf::missions
