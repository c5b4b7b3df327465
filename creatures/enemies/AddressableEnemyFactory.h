#pragma once
// The two downloadable-content factories of enemies: enemies and their bodies, each keyed by the enemy
// type. A type's template is the remote content named after the type followed by the factory's postfix.

#include <string_view>

#include "creatures/enemies/AIEnemy.h"
#include "creatures/enemies/AIEnemyDeath.h"
#include "scene/remote/AddressableFactory.h"

namespace wf::creatures {

class AddressableEnemyFactory
    : public scene::AddressableFactory<AddressableEnemyFactory, AIEnemy, AIEnemyType> {
public:
};

class AddressableEnemyDeathFactory
    : public scene::AddressableFactory<AddressableEnemyDeathFactory, AIEnemyDeath, AIEnemyType> {
public:
};

}  // namespace wf::creatures
