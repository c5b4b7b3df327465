#pragma once
// A volley around a target point: five sub-projectiles, 0.25 s apart, each started 2 to 6 units from
// the target in a random direction at the attacker's height; the set goes back to its factory its life
// time after the last.

#include <string_view>

#include "creatures/combat/BaseProjectile.h"

namespace wf::creatures {

class StaticGrenadeSet : public BaseProjectile {
public:
    static constexpr int kCount = 5;
    static constexpr float kInterval = 0.25f;

    void Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                    session::CharacterHealth* target, const std::string& targetMask, Vector3 targetPosition,
                    Vector3 position, Vector3 direction, float damage, bool critical,
                    const DebufDescriptor* debuf) override;

    void SetSubProjectileDescriptor(const ProjectileDescriptor& descriptor) {
        _subProjectileDescriptor = descriptor;
    }

private:
    Routine SpawnRoutine(Vector3 targetPosition);

    ProjectileDescriptor _subProjectileDescriptor;
    RoutineHandle _routine;

public:
    WF_SERIALIZABLE_DERIVED(StaticGrenadeSet, BaseProjectile, WF_FIELD(_subProjectileDescriptor))
};

}  // namespace wf::creatures
