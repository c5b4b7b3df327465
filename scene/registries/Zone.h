#pragma once
// One zone of an island: its persistent id and the enemy set that guards it. A zone is active once its
// guard is defeated (or when it has none); the zone respawn managers switch on one element of each zone.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "scene/ids/EntityId.h"
#include "scene/registries/IIslandEnemySet.h"

namespace wf::scene {

class Zone : public wf::Component {
public:
    // The text of the zone's entity id; empty (and logged) when the designer set none.
    std::string Id() const;
    // True without a guarding enemy set (or once it is gone); otherwise the set's saved unlocked flag.
    bool Active() const;

    // Designer data for objects built in code.
    void SetEntityId(scene::EntityId* id) { _enityId.Reset(id); }
    void SetIslandEnemySet(IIslandEnemySet* set) { _islandEnemySet.Reset(set); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<scene::EntityId> _enityId;
    Ref<IIslandEnemySet> _islandEnemySet;

public:
    WF_SERIALIZABLE(Zone, WF_FIELD(_enityId), WF_FIELD(_islandEnemySet))
};

}  // namespace wf::scene
