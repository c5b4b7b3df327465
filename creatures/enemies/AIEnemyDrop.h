#pragma once
// What a killed enemy leaves besides experience. The drop component sits on the enemy and hands out loot
// by the enemy's class at its own position: the boss sets or one weighted pick of ordinary loot, a chance
// of equipment and the running game event's resources. In arenas only a special-raid boss drops
// resources: one token.

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"
#include "settings/ResourceSet.h"
#include "settings/ShopTypes.h"

namespace wf::creatures {

class AIEnemyDropBase : public Component {
public:
    virtual void Drop(settings::AIEnemyClass enemyClass) = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

class AIEnemyDrop : public AIEnemyDropBase {
public:
    static constexpr const char* EnemyPlacement = "enemy_kill_drop";
    static constexpr const char* BossPlacement = "boss_kill_drop";

    // One token: the special-raid boss's loot.
    static const std::vector<settings::ResourceSet>& ArenaBossDropSpawnAmounts();

    void Drop(settings::AIEnemyClass enemyClass) override;

    WF_SERIALIZABLE(AIEnemyDrop)
};

}  // namespace wf::creatures
