/*
 * Keeps the list of strikeable fighters and the range display in step with the held weapon, the
 * selected tool and the active enemies. Tool changes, enabling and enemy-count events all end in
 * RefreshTriggerBound, which works out visibility afresh from current state, so their order does
 * not matter. The weapon filter runs on top of the base trigger's own check.
 */
#include "creatures/combat/PlayerAttackTrigger.h"

#include "creatures/core/Enemy.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::creatures {

void TriggerBound::SetRadius(float radius) {
    GetTransform().SetLocalScale(Vector3(2 * radius, 2 * radius, 2 * radius));
}

const IAttackWeapon* PlayerAttackTrigger::Weapon() const {
    // A component that does not implement IAttackWeapon yields null here, which IsValid treats
    // like holding no weapon.
    return dynamic_cast<const IAttackWeapon*>(_weapon.Get());
}

void PlayerAttackTrigger::OnWeaponSelected(Component* weapon) {
    _weapon.Reset(weapon);
    gameObject()->SetActive(weapon != nullptr);
}

void PlayerAttackTrigger::OnToolSelected(session::CharacterTool* tool) {
    // A null tool leaves the previous wish in place.
    if (tool) _useTriggerBound = tool->UseTriggerBound();
    RefreshTriggerBound();
}

void PlayerAttackTrigger::SetRadius(float radius) {
    CharacterHealthTrigger::SetRadius(radius);
    if (_triggerBound) _triggerBound->SetRadius(radius);
}

void PlayerAttackTrigger::OnEnable() {
    CharacterHealthTrigger::OnEnable();
    _enemyCountChanged = session::Enemy::EnemyCountChanged().Connect([this] { RefreshTriggerBound(); });
    // Catches up with enemy changes that went unheard while the connection was down.
    RefreshTriggerBound();
}

void PlayerAttackTrigger::OnDisable() {
    _enemyCountChanged.Disconnect();
    CharacterHealthTrigger::OnDisable();
}

bool PlayerAttackTrigger::IsValid(session::CharacterHealth& health) {
    if (!CharacterHealthTrigger::IsValid(health)) return false;
    const IAttackWeapon* weapon = Weapon();
    return !weapon || health.WeaponMask().empty() ||
           health.WeaponMask().find(weapon->Id()) != std::string::npos;
}

void PlayerAttackTrigger::RefreshTriggerBound() {
    if (!_triggerBound) return;
    _triggerBound->gameObject()->SetActive(_useTriggerBound && !session::Enemy::ActiveEnemies().empty());
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::TriggerBound, "TriggerBound");
WF_COMPONENT(wf::creatures::PlayerAttackTrigger, "PlayerAttackTrigger");
