/*
 * Runs the volley as one routine on the set itself: Initialize passes the shot to the base class
 * and starts SpawnRoutine, which creates the sub-projectiles, waits and destroys the set. The
 * target point is fixed when the routine starts, while attacker, mask and damage are read again at
 * each spawn.
 */
#include "creatures/combat/StaticGrenadeSet.h"

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::creatures {

void StaticGrenadeSet::Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                                  session::CharacterHealth* target, const std::string& targetMask,
                                  Vector3 targetPosition, Vector3 position, Vector3 direction, float damage,
                                  bool critical, const DebufDescriptor* debuf) {
    BaseProjectile::Initialize(descriptor, attacker, target, targetMask, targetPosition, position, direction,
                               damage, critical, debuf);
    // A set initialised again during a volley drops the old routine; otherwise two volleys would
    // overlap and the older would destroy the set early.
    if (_routine.IsRunning()) StopRoutine(_routine);
    _routine = StartRoutine(SpawnRoutine(targetPosition));
}

Routine StaticGrenadeSet::SpawnRoutine(Vector3 targetPosition) {
    for (int i = 0; i < kCount; ++i) {
        if (i > 0) co_await WaitForSeconds{kInterval};
        // The height is replaced below, so an offset of (3, 4, 0), 5 units long, starts 3 units
        // away horizontally.
        Vector3 start = targetPosition + Random::OnUnitSphere() * Random::Range(2.0f, 6.0f);
        // The attacker's height as it is now; a set whose attacker is gone keeps the target's.
        start.y = Attacker() ? Attacker()->GetTransform().Position().y : targetPosition.y;
        Create(_subProjectileDescriptor, Attacker(), TargetMask(), targetPosition, start, Vector3::zero,
               _damage, _critical, nullptr);
    }
    // The fifth spawn comes at 1 s, so with a life time of 2 s the set is destroyed at about 3.25
    // s.
    co_await WaitForSeconds{kInterval};
    co_await WaitForSeconds{LifeTime()};
    Destroy();
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::StaticGrenadeSet, "StaticGrenadeSet");
