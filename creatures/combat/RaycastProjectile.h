#pragma once
// An instant shot: a ray from the start along the direction against the default and characters' layers.
// The first collider hit decides: its fighter takes the hit unless it is of the attacker's own side; the
// hit and spawn effects show and the shot goes back to its factory at once. A ray that hits nothing
// leaves the shot in the scene until its life time is over.

#include <string_view>

#include "creatures/combat/BaseProjectile.h"
#include "scene/effects/CustomVfxType.h"

namespace wf::creatures {

class RaycastProjectile : public BaseProjectile {
public:
    void Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                    session::CharacterHealth* target, const std::string& targetMask, Vector3 targetPosition,
                    Vector3 position, Vector3 direction, float damage, bool critical,
                    const DebufDescriptor* debuf) override;

private:
    scene::CustomVfxType _hitVfx = scene::CustomVfxType::None;
    scene::CustomVfxType _spawnVfx = scene::CustomVfxType::None;

public:
    WF_SERIALIZABLE_DERIVED(RaycastProjectile, BaseProjectile, WF_FIELD(_hitVfx), WF_FIELD(_spawnVfx))
};

}  // namespace wf::creatures
