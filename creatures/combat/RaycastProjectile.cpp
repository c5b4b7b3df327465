/*
 * Settles a ray shot entirely inside Initialize, so by the time it returns a shot that met
 * something has dealt its damage, told its listeners and gone back.
 */
#include "creatures/combat/RaycastProjectile.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "scene/effects/CustomVfx.h"
#include "scene/layers/ObjectLayer.h"

namespace wf::creatures {

void RaycastProjectile::Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                                   session::CharacterHealth* target, const std::string& targetMask,
                                   Vector3 targetPosition, Vector3 position, Vector3 direction, float damage,
                                   bool critical, const DebufDescriptor* debuf) {
    if (auto hit = Physics::Raycast(position, direction, Mathf::Infinity,
                                    scene::ObjectLayerMask::ProjectileTarget())) {
        // A hit collider may sit on a child of the fighter, so the object of its rigid body is
        // asked; a wall without a body answers for itself.
        GameObject* owner = hit->rigidbody ? hit->rigidbody->gameObject() : hit->collider->gameObject();
        auto* fighter = owner->GetComponent<session::CharacterHealth>();
        // From here a spared ally looks like a wall, and listeners get null. Without an attacker
        // there is no side to spare.
        if (fighter && attacker && fighter->Id() == attacker->Id()) fighter = nullptr;
        if (fighter) fighter->TakeDamage(attacker, damage, critical, debuf, false);
        Struck.Invoke(attacker, position, hit->point, fighter);
        if (_hitVfx != scene::CustomVfxType::None)
            scene::CustomVfx::Create(_hitVfx, hit->point, Quaternion::LookRotation(hit->normal));
        // A zero direction gives LookRotation no heading.
        if (_spawnVfx != scene::CustomVfxType::None && direction.SqrMagnitude() > 0)
            scene::CustomVfx::Create(_spawnVfx, position, Quaternion::LookRotation(direction));
        Destroy();
        BaseProjectile::Initialize(descriptor, attacker, target, targetMask, targetPosition, position,
                                   direction, damage, critical, debuf);
        return;
    }
    // Comes before the delay, which reads the life time of this shot.
    BaseProjectile::Initialize(descriptor, attacker, target, targetMask, targetPosition, position, direction,
                               damage, critical, debuf);
    DestroyWithDelay(LifeTime());
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::RaycastProjectile, "RaycastProjectile");
