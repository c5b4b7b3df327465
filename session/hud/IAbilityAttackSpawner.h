#pragma once
// What fires an ability in the level, as the HUD's ability button asks it: the level's ability factory
// (creatures/abilities) implements it and is found in the loaded scenes. Main thread only.

#include "settings/SectionEnums.h"

namespace wf::session {

class DamageSource;

class IAbilityAttackSpawner {
public:
    virtual ~IAbilityAttackSpawner() = default;
    // False when no ability of the type could be made.
    virtual bool SpawnAbilityAttack(settings::AbilityAttackType type, DamageSource* attacker) = 0;
};

}  // namespace wf::session
