#pragma once
// How an enemy picks the attack of a cycle: by the records' weights, or by the nearest seen fighter's
// distance (melee when it is within the melee reach, else ranged). Both keep an attack still chosen and
// give the enemy's reach trigger the chosen attack's radius.

#include <string_view>

#include "creatures/enemies/AIBaseAttack.h"

namespace wf::creatures {

class AIDefaultAttackSelector : public AIBaseAttackSelector {
public:
    void Select() override;

    WF_SERIALIZABLE_BASES(AIDefaultAttackSelector, AIBaseAttackSelector)
};

class AIMindFlayerAttackSelector : public AIBaseAttackSelector {
public:
    void Select() override;
    void SetAttacks(AIBaseAttack* melee, AIBaseAttack* ranged) {
        _meleeAttack.Reset(melee);
        _rangedAttack.Reset(ranged);
    }

private:
    Ref<AIBaseAttack> _meleeAttack;
    Ref<AIBaseAttack> _rangedAttack;

public:
    WF_SERIALIZABLE_DERIVED(AIMindFlayerAttackSelector, AIBaseAttackSelector, WF_FIELD(_meleeAttack),
                            WF_FIELD(_rangedAttack))
};

}  // namespace wf::creatures
