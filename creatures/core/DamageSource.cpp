/*
 * Fills in an attacker id on demand: the getter and the setter both end in one check that asks a
 * class-wide namer, then falls back to a fixed name.
 */
#include "creatures/core/DamageSource.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::session {

namespace {

DamageSource::AttackerNamer& Namer() {
    static DamageSource::AttackerNamer namer;
    return namer;
}

}  // namespace

void DamageSource::SetAttackerNamer(AttackerNamer namer) {
    Namer() = std::move(namer);
}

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
    // The answer is stored, so a namer installed later changes nothing here until an empty id is
    // set.
    if (const AttackerNamer& namer = Namer()) _attackerId = namer(*this);
    if (_attackerId.empty()) _attackerId = UnknownKiller;
}

}  // namespace wf::session

WF_COMPONENT(wf::session::DamageSource, "DamageSource");
