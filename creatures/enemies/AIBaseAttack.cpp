/*
 * Resolves on demand what attacks, follows and selectors need from their enemy: first the owner,
 * then its descriptor, then the attack record found in it by name. Only a non-null result is kept,
 * so a lookup that fails is tried again on the next call.
 */
#include "creatures/enemies/AIBaseAttack.h"

namespace wf::creatures {

namespace {

IEnemy* ResolveAttacker(const Ref<Component>& named, const Component& self) {
    // A named component that is gone, or that does not implement IEnemy, falls through to the
    // lookup on this object.
    if (Component* attacker = named.Get())
        if (auto* enemy = dynamic_cast<IEnemy*>(attacker)) return enemy;
    return self.GetComponent<IEnemy>();
}

}  // namespace

IEnemy* AIBaseComponent::Attacker() const {
    return ResolveAttacker(_attacker, *this);
}

const settings::EnemyDescriptor* AIBaseComponent::AttackerDescriptor() {
    if (!_descriptor)
        if (IEnemy* attacker = Attacker()) _descriptor = attacker->Descriptor();
    return _descriptor;
}

const settings::EnemyAttackDescriptor* AIBaseAttack::Descriptor() {
    if (!_attackDescriptor)
        if (const settings::EnemyDescriptor* descriptor = AttackerDescriptor())
            _attackDescriptor = descriptor->GetAttackDescriptor(_type);
    return _attackDescriptor;
}

float AIBaseAttack::Chance() {
    const settings::EnemyAttackDescriptor* descriptor = Descriptor();
    return descriptor ? descriptor->Chance() : 0.0f;
}

IEnemy* AIBaseAttackSelector::Attacker() const {
    return ResolveAttacker(_attacker, *this);
}

const settings::EnemyDescriptor* AIBaseAttackSelector::AttackerDescriptor() {
    if (!_descriptor)
        if (IEnemy* attacker = Attacker()) _descriptor = attacker->Descriptor();
    return _descriptor;
}

}  // namespace wf::creatures
