// Enemies are made by the level's addressable enemy factory; kept apart from AIEnemy.cpp because the
// factory's loading code is the heaviest part of compiling either.
#include "creatures/enemies/AddressableEnemyFactory.h"

#include "creatures/enemies/AIEnemy.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"

namespace wf::creatures {

void AIEnemy::Create(AIEnemyType type, Vector3 position, Quaternion rotation, bool disableDrop,
                     CreateCallback callback) {
    AddressableEnemyFactory* factory = AddressableEnemyFactory::Instance();
    if (!factory) {
        Debug::LogError("No enemy factory: cannot create " + ser::NameOrNumber(type));
        return;
    }
    factory->Create(type, nullptr,
                    [position, rotation, disableDrop, callback = std::move(callback)](AIEnemy& enemy) {
                        enemy.Initialize(position, rotation, true);
                        enemy._disableDrop = disableDrop;
                        if (callback) callback(enemy);
                    });
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AddressableEnemyFactory, "AddressableEnemyFactory");
WF_COMPONENT(wf::creatures::AddressableEnemyDeathFactory, "AddressableEnemyDeathFactory");
