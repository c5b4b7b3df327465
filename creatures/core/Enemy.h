#pragma once
// The registry of active enemies: every enabled Enemy component, in the order they were enabled. Enemy
// templates carry one; the hero heals when the list runs empty and attacks and abilities aim at it. The
// list is class-wide and outlives levels, since it holds exactly the enabled components.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::session {

class Enemy : public Component {
public:
    static const std::vector<Enemy*>& ActiveEnemies();
    // Raised after each enable and disable, once the list holds the change.
    static Event<>& EnemyCountChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(Enemy)
};

}  // namespace wf::session
