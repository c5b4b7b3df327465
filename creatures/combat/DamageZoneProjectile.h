#pragma once
// A shot that is a zone at its target: placed there facing the world forward, its zone (attacker and
// damage per second of the shot) switches on a frame later for the life time, then the shot goes back to
// its factory half a second after switching off.

#include <string_view>

#include "creatures/combat/BaseProjectile.h"
#include "creatures/combat/DamageZone.h"

namespace wf::creatures {

class DamageZoneProjectile : public BaseProjectile {
public:
    void Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                    session::CharacterHealth* target, const std::string& targetMask, Vector3 targetPosition,
                    Vector3 position, Vector3 direction, float damage, bool critical,
                    const DebufDescriptor* debuf) override;
    void SetDamageZone(DamageZone* zone) { _damageZone.Reset(zone); }
    // Whether its zone burns now.
    bool IsBurning() const { return _damageZone && _damageZone->IsActive(); }

private:
    Routine ZoneRoutine();

    Ref<DamageZone> _damageZone;
    RoutineHandle _routine;

public:
    WF_SERIALIZABLE_DERIVED(DamageZoneProjectile, BaseProjectile, WF_FIELD(_damageZone))
};

}  // namespace wf::creatures
