#pragma once
// An instant shot: a ray from the start along the direction against the default and characters' layers.
// The first collider hit decides: its fighter takes the hit unless it is of the attacker's own side; the
// hit and spawn effects show and the shot goes back to its factory at once. A ray that hits nothing
// leaves the shot in the scene until its life time is over. Struck tells of each ray that met something:
// who shot it, where it started, where it struck and the fighter it hurt (none for a wall or one of the
// shooter's own side).

#include <string_view>

#include "creatures/combat/BaseProjectile.h"
#include "engine/core/Event.h"
#include "scene/effects/CustomVfxType.h"

namespace wf::creatures {

class RaycastProjectile : public BaseProjectile {
public:
    void Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                    session::CharacterHealth* target, const std::string& targetMask, Vector3 targetPosition,
                    Vector3 position, Vector3 direction, float damage, bool critical,
                    const DebufDescriptor* debuf) override;

    Event<session::DamageSource* /*shooter*/, Vector3 /*from*/, Vector3 /*at*/,
          session::CharacterHealth* /*hurt*/>
        Struck;

private:
    scene::CustomVfxType _hitVfx = scene::CustomVfxType::None;
    scene::CustomVfxType _spawnVfx = scene::CustomVfxType::None;

public:
    WF_SERIALIZABLE_DERIVED(RaycastProjectile, BaseProjectile, WF_FIELD(_hitVfx), WF_FIELD(_spawnVfx))
};

}  // namespace wf::creatures
