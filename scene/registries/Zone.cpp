/*
 * Resolves a zone's id and active state through references that may be unset or gone, reading the
 * guard's record afresh at each call instead of caching it.
 */
#include "scene/registries/Zone.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"

namespace wf::scene {

std::string Zone::Id() const {
    if (const scene::EntityId* id = _enityId.Get()) return id->Id();
    // Without a game object the message uses the component's own name.
    Debug::LogError("Zone '" + (gameObject() ? gameObject()->Name() : Name()) + "' has no entity id");
    return {};
}

bool Zone::Active() const {
    IIslandEnemySet* set = _islandEnemySet.Get();
    if (!set) return true;
    const IslandEnemySetContainer* record = set->EnemySetContainer();
    // Without a record the guard has not been seen defeated.
    return record && record->Unlocked();
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::Zone, "Zone");
