/*
 * Keeps a class-wide list in step with the enable and disable callbacks and raises one shared
 * event after each change.
 */
#include "creatures/core/Enemy.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"

namespace wf::session {

namespace {

std::vector<Enemy*>& Registry() {
    static std::vector<Enemy*> enemies;
    return enemies;
}

}  // namespace

const std::vector<Enemy*>& Enemy::ActiveEnemies() {
    return Registry();
}

Event<>& Enemy::EnemyCountChanged() {
    static Event<> changed;
    return changed;
}

void Enemy::OnEnable() {
    Registry().push_back(this);
    EnemyCountChanged().Invoke();
}

void Enemy::OnDisable() {
    auto& enemies = Registry();
    // Later entries shift down, so a loop over ActiveEnemies() that can disable an enemy needs a
    // copy of the list.
    enemies.erase(std::remove(enemies.begin(), enemies.end(), this), enemies.end());
    EnemyCountChanged().Invoke();
}

}  // namespace wf::session

WF_COMPONENT(wf::session::Enemy, "Enemy");
