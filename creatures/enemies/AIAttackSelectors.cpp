/*
 * Chooses an enemy's next attack, either by weighted chance or by distance to a target. Both
 * selectors keep the choice in _attack and do nothing while it is set, so it has to be cleared
 * before another can be made. Both hand the result to Choose, which also fits the enemy's attack
 * trigger to the attack's radius.
 */
#include "creatures/enemies/AIAttackSelectors.h"

#include <limits>

#include "app/lark/WeightedRandom.h"
#include "creatures/enemies/AIEnemy.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "scene/helpers/Helpers.h"

namespace wf::creatures {

namespace {

void Choose(AIEnemy& enemy, AIBaseAttack* attack, Ref<AIBaseAttack>& slot) {
    slot.Reset(attack);
    // A null attack empties the slot but leaves the trigger at the radius it had.
    if (!attack) return;
    const settings::EnemyAttackDescriptor* descriptor = attack->Descriptor();
    if (descriptor && enemy.AttackTrigger()) enemy.AttackTrigger()->SetRadius(descriptor->Radius());
}

}  // namespace

void AIDefaultAttackSelector::Select() {
    if (_attack) return;
    auto* enemy = dynamic_cast<AIEnemy*>(Attacker());
    if (!enemy) return;
    // An enemy with one attack that can come up takes it without a draw.
    AIBaseAttack* only = nullptr;
    int possible = 0;
    for (AIBaseAttack* attack : enemy->Attacks())
        if (attack && attack->Chance() > 0) {
            only = attack;
            ++possible;
        }
    // Chances 0, 0 and 5 leave one candidate, taken without a draw, so the random stream does not
    // advance.
    if (possible == 1) {
        Choose(*enemy, only, _attack);
        return;
    }
    // The draw is seeded from the world's random stream, as the level's other draws are, so the same fight
    // from the same state chooses the same attacks.
    Rng draw(Random::Range(0, std::numeric_limits<int>::max()));
    auto chosen = lark::RandomElementByWeight(enemy->Attacks(), draw,
                                              [](AIBaseAttack* attack) { return attack->Chance(); });
    // No choice leaves the slot empty, and the next Select tries again.
    Choose(*enemy, chosen ? *chosen : nullptr, _attack);
}

void AIMindFlayerAttackSelector::Select() {
    if (_attack) return;
    auto* enemy = dynamic_cast<AIEnemy*>(Attacker());
    if (!enemy) return;
    session::CharacterHealth* nearest = nullptr;
    if (AIHealthTrigger* warning = enemy->WarningTrigger())
        nearest = scene::Helpers::GetNearest(GetTransform(), warning->Targets);
    // Ranged is the default: it stands with no warning trigger, no target or no melee attack.
    AIBaseAttack* attack = _rangedAttack.Get();
    if (nearest && _meleeAttack) {
        const settings::EnemyAttackDescriptor* melee = _meleeAttack->Descriptor();
        const float distance =
            Vector3::Distance(GetTransform().Position(), nearest->GetTransform().Position());
        // The edge counts as melee: radius 3 takes a target at 3, while 3.1 stays ranged.
        if (melee && melee->Radius() >= distance) attack = _meleeAttack.Get();
    }
    Choose(*enemy, attack, _attack);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AIDefaultAttackSelector, "AIDefaultAttackSelector");

WF_COMPONENT(wf::creatures::AIMindFlayerAttackSelector, "AIMindFlayerAttackSelector");
