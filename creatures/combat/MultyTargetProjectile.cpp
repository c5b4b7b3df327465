/*
 * Runs a chain shot by using one projectile again for each target. Initialize starts the first
 * flight, SetTargets then fills the chain, and each HitAndDestroy strikes one target and launches
 * the shot at the next.
 */
#include "creatures/combat/MultyTargetProjectile.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::creatures {

void MultyTargetProjectile::Initialize(const ProjectileDescriptor& descriptor,
                                       session::DamageSource* attacker, session::CharacterHealth* target,
                                       const std::string& targetMask, Vector3 targetPosition,
                                       Vector3 position, Vector3 direction, float damage, bool critical,
                                       const DebufDescriptor* debuf) {
    _descriptor = descriptor;
    // Empties the chain, so SetTargets has to come after Initialize.
    _targets.clear();
    Projectile::Initialize(descriptor, attacker, target, targetMask, targetPosition, position, direction,
                           damage, critical, debuf);
    // Started once per shot. Re-aiming calls the base Initialize directly and so neither restarts
    // this delay nor clears the chain.
    if (!_autodestroy) DestroyWithDelay(LifeTime());
}

void MultyTargetProjectile::SetTargets(const std::vector<session::CharacterHealth*>& targets) {
    _targets.assign(targets.begin(), targets.end());
}

void MultyTargetProjectile::HitAndDestroy(session::CharacterHealth* target, bool force) {
    if (!target) {
        Projectile::HitAndDestroy(nullptr, true);
        return;
    }
    // Targets that no longer exist are dropped along with the one being hit, so the front of the
    // list is valid below.
    std::erase_if(_targets, [&](const Ref<session::CharacterHealth>& t) { return !t || t.Get() == target; });
    Projectile::HitAndDestroy(target, force || _targets.empty());
    // The base call may have ended the shot even with targets left, and an inactive shot must not
    // be launched again.
    if (_targets.empty() || !gameObject()->ActiveInHierarchy()) return;
    session::CharacterHealth* next = _targets.front().Get();
    Vector3 aim = next->GetTransform().Position();
    if (Collider* collider = next->gameObject()->GetComponent<Collider>())
        aim.y = collider->bounds().center.y;
    Vector3 position = GetTransform().Position();
    Projectile::Initialize(_descriptor, Attacker(), next, next->Id(), aim, position,
                           (aim - position).Normalized(), _damage, false, Debuf());
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::MultyTargetProjectile, "MultyTargetProjectile");
