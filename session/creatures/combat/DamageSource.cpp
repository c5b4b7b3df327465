#include "session/creatures/combat/DamageSource.h"

namespace wf::session {

const std::string& DamageSource::AttackerId() {
    ValidateAttackerId();
    return _attackerId;
}

void DamageSource::SetAttackerId(std::string attackerId) {
    _attackerId = std::move(attackerId);
    ValidateAttackerId();
}

void DamageSource::ValidateAttackerId() {
    if (!_attackerId.empty()) return;
    // Waits for AIEnemy: an enemy on the same object names its AIEnemyType here before the fallback.
    _attackerId = UnknownKiller;
}

}  // namespace wf::session
