/*
 * Takes projectiles from the scene's factory, starts their flight and tests thrown ones for
 * contact. Both Create overloads go through TakeProjectile and then the virtual Initialize, so
 * each kind can add its own start. They differ in how the target is given: as a fighter, or as a
 * mask and a place.
 */
#include "creatures/combat/BaseProjectile.h"

#include <stdexcept>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "scene/feedbacks/FeedbacksLibrary.h"

namespace wf::creatures {

namespace {

BaseProjectile* TakeProjectile(BulletType type) {
    ProjectilesFactory* factory = ProjectilesFactory::Instance();
    if (!factory) {
        Debug::LogError("No ProjectilesFactory in the scene for projectile " + ser::NameOrNumber(type));
        return nullptr;
    }
    try {
        BaseProjectile* projectile = factory->Create(type);
        // Listeners run before Initialize, so the speed, damage and attacker they could read here
        // are not yet those of this shot.
        if (projectile) factory->Handed.Invoke(*projectile);
        return projectile;
    } catch (const std::invalid_argument& e) {
        Debug::LogError("No projectile " + ser::NameOrNumber(type) + ": " + e.what());
        return nullptr;
    }
}

}  // namespace

BaseProjectile* BaseProjectile::Create(const ProjectileDescriptor& descriptor,
                                       session::DamageSource* attacker, session::CharacterHealth* target,
                                       Vector3 position, Vector3 direction, float damage, bool critical,
                                       const DebufDescriptor* debuf) {
    BaseProjectile* projectile = TakeProjectile(descriptor._type);
    if (!projectile) return nullptr;
    // Without a target the mask is empty and the shot's own start serves as the target position.
    std::string mask = target ? target->Id() : std::string();
    Vector3 targetPosition = target ? target->GetTransform().Position() : position;
    projectile->Initialize(descriptor, attacker, target, mask, targetPosition, position, direction, damage,
                           critical, debuf);
    return projectile;
}

BaseProjectile* BaseProjectile::Create(const ProjectileDescriptor& descriptor,
                                       session::DamageSource* attacker, const std::string& targetMask,
                                       Vector3 targetPosition, Vector3 position, Vector3 direction,
                                       float damage, bool critical, const DebufDescriptor* debuf) {
    BaseProjectile* projectile = TakeProjectile(descriptor._type);
    if (!projectile) return nullptr;
    // No fighter is passed on, so an override of Initialize must accept a null target and rely on
    // the mask and position.
    projectile->Initialize(descriptor, attacker, nullptr, targetMask, targetPosition, position, direction,
                           damage, critical, debuf);
    return projectile;
}

void BaseProjectile::Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                                session::CharacterHealth* /*target*/, const std::string& targetMask,
                                Vector3 /*targetPosition*/, Vector3 position, Vector3 direction, float damage,
                                bool critical, const DebufDescriptor* debuf) {
    _speed = descriptor._speed;
    _aimSpeed = descriptor._aimSpeed;
    _lifeTime = descriptor._lifeTime;
    // Keeps a copy, so the caller's debuff need not outlive the call; null clears what an earlier
    // life left.
    _debuf = debuf ? std::optional<DebufDescriptor>(*debuf) : std::nullopt;
    _attacker.Reset(attacker);
    _targetMask = targetMask;
    Transform* own = &GetTransform();
    own->SetPosition(position);
    // A zero direction gives nothing to face, so the present rotation stays.
    if (direction.SqrMagnitude() > 0) own->SetRotation(Quaternion::LookRotation(direction));
    // The direction is not normalised here, so its length counts: length 2 at speed 10 flies at
    // 20.
    if (Rigidbody* body = _rigidbody.Get()) body->SetVelocity(direction * _speed);
    _damage = damage;
    _critical = critical;
    if (scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance())
        library->PlayCreateProjectile(Type(), attacker ? attacker->GetTransform().Position() : position);
}

// Compares boxes, not exact shapes: each own collider is tested by its bounds with no rotation, so
// a turned or round collider can report a touch slightly before the surfaces meet.
bool BaseProjectile::TouchesSomething() const {
    for (Collider* own : gameObject()->GetComponentsInChildren<Collider>()) {
        if (own->IsTrigger() || !own->IsActiveAndEnabled()) continue;
        Bounds box = own->bounds();
        // Triggers are left out on this side too, so flying through a sight or damage volume is no
        // collision.
        for (Collider* other : Physics::OverlapBox(box.center, box.extents, Quaternion::identity,
                                                   Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
            if (other->gameObject() == gameObject()) continue;
            // Layers that ignore each other never collide.
            if (Physics::GetIgnoreLayerCollision(own->gameObject()->Layer(), other->gameObject()->Layer()))
                continue;
            Rigidbody* body = other->attachedRigidbody();
            // Skips colliders on child objects that belong to the projectile's own body. The null
            // check matters: without it, a projectile with no body would take scenery with no body
            // for its own part and skip it.
            if (body && body == _rigidbody.Get()) continue;
            return true;
        }
    }
    return false;
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::ProjectilesFactory, "ProjectilesFactory");

// These pair with the extern template declarations in the header, which stop other sources from
// instantiating the factory; without them its members could be missing at link time.
template class wf::scene::FactoryBase<wf::creatures::ProjectilesFactory,
                                      wf::creatures::ProjectilesFactory::Product>;
template class wf::scene::TypedFactory<wf::creatures::ProjectilesFactory,
                                       wf::creatures::ProjectilesFactory::Product,
                                       wf::creatures::ProjectilesFactory::Key>;
