#pragma once
// What every enemy-like fighter offers its attack, selector and follow components: walking enemies and
// enemy buildings alike. The components find it on their own object and see their owner only through it.

#include <vector>

#include "creatures/core/CharacterHealth.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scene/animation/CharacterAnimator.h"
#include "scene/ids/EntityId.h"
#include "settings/EnemySettings.h"

namespace wf::creatures {

class IEnemy {
public:
    virtual ~IEnemy() = default;

    virtual scene::EntityId* EntityId() const = 0;
    virtual GameObject* EnemyObject() const = 0;
    virtual Transform& EnemyTransform() const = 0;
    // Set by an island's enemy set for every enemy it manages.
    virtual bool IslandBattleZone() const = 0;
    virtual void SetIslandBattleZone(bool value) = 0;
    // The designer record of the enemy's type; null when the settings have none.
    virtual const settings::EnemyDescriptor* Descriptor() = 0;
    virtual session::CharacterHealth* Health() const = 0;
    // The fighters in reach that a ray from one unit above the enemy sees.
    virtual std::vector<session::CharacterHealth*> VisibleTargetsToAttack() = 0;
    virtual scene::CharacterAnimator* Animator() const = 0;
};

}  // namespace wf::creatures
