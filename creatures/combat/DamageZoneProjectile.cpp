/*
 * Launching hands the shot's data to the base class, moves the shot to the target point and starts
 * one routine that runs the rest of its life. The routine switches the zone on, waits, switches it
 * off and ends in Destroy. It looks the zone up again at each step, so a zone that is unset or
 * gone is skipped while the timing runs on.
 */
#include "creatures/combat/DamageZoneProjectile.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::creatures {

void DamageZoneProjectile::Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                                      session::CharacterHealth* target, const std::string& targetMask,
                                      Vector3 targetPosition, Vector3 position, Vector3 direction,
                                      float damage, bool critical, const DebufDescriptor* debuf) {
    BaseProjectile::Initialize(descriptor, attacker, target, targetMask, targetPosition, position, direction,
                               damage, critical, debuf);
    // Comes after the base call, which is given the launch position, so the target point is the
    // one that stays.
    GetTransform().SetPositionAndRotation(targetPosition, Quaternion::LookRotation(Vector3::forward));
    // The zone takes the shot's attacker and damage; the debuff stays with the shot.
    if (DamageZone* zone = _damageZone.Get()) {
        zone->SetAttacker(attacker);
        zone->SetDamage(damage);
    }
    // Without this a relaunched shot would have two routines, and the older one would switch off
    // the zone and destroy the shot too early.
    if (_routine.IsRunning()) StopRoutine(_routine);
    _routine = StartRoutine(ZoneRoutine());
}

Routine DamageZoneProjectile::ZoneRoutine() {
    co_await NextFrame{};
    if (DamageZone* zone = _damageZone.Get()) zone->Activate(true);
    co_await WaitForSeconds{LifeTime()};
    if (DamageZone* zone = _damageZone.Get()) zone->Activate(false);
    co_await WaitForSeconds{0.5f};
    Destroy();
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::DamageZoneProjectile, "DamageZoneProjectile");
