#pragma once
// A bomb thrown in an arc (its grenade record gives the angle, the zone's radius and the burn time): a
// fighter of its mask that touches it is hurt once per contact, however many of the fighter's colliders
// (its body, its pick-up and attack ranges) come in at once; its first collision stops it and switches
// its zone on for the explosion time, then it goes back to its factory half a second later.

#include <string_view>

#include <vector>

#include "creatures/combat/BaseProjectile.h"
#include "creatures/combat/DamageZone.h"

namespace wf::creatures {

class DropProjectile : public BaseProjectile {
public:
    void Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                    session::CharacterHealth* target, const std::string& targetMask, Vector3 targetPosition,
                    Vector3 position, Vector3 direction, float damage, bool critical,
                    const DebufDescriptor* debuf) override;
    bool IsExploding() const { return _routine.IsRunning(); }
    void SetDamageZone(DamageZone* zone) { _damageZone.Reset(zone); }

protected:
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Routine ExplosionRoutine();
    static session::CharacterHealth* FighterOf(Collider& collider);

    // The fighters touching the bomb now, each with the number of its colliders inside.
    struct Touch {
        Ref<session::CharacterHealth> fighter;
        int colliders = 0;
    };
    std::vector<Touch> _touching;

    float _explosionTime = 1;
    Ref<DamageZone> _damageZone;
    RoutineHandle _routine;

public:
    WF_SERIALIZABLE_DERIVED(DropProjectile, BaseProjectile, WF_FIELD(_explosionTime), WF_FIELD(_damageZone))
};

}  // namespace wf::creatures
