/*
 * A launch loads the grenade record, prepares the zone and works out the throw before the base
 * class starts the flight. From then on two things run side by side: trigger contacts deal the
 * direct hit, and the physics step watches for the collision that starts the explosion routine.
 * The routine handle marks whether the bomb has gone off, and the list of touching fighters
 * decides whether a contact is new. Both are reset at launch, so nothing from an earlier flight
 * carries over.
 */
#include "creatures/combat/DropProjectile.h"

#include <algorithm>

#include "creatures/combat/Grenade.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "settings/EnemySettings.h"
#include "settings/GameSettings.h"

namespace wf::creatures {

void DropProjectile::Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                                session::CharacterHealth* target, const std::string& targetMask,
                                Vector3 targetPosition, Vector3 position, Vector3 /*direction*/, float damage,
                                bool critical, const DebufDescriptor* debuf) {
    // The default record for this type serves when there are no game settings.
    settings::GrenadeDescriptor grenade = settings::GrenadeDescriptor::Create(descriptor._type);
    if (const settings::GameSettings* gameSettings = settings::GameSettings::Instance())
        grenade = gameSettings->GetGrenadeDescriptor(descriptor._type);
    _explosionTime = grenade._explosionTime;
    if (DamageZone* zone = _damageZone.Get()) {
        zone->SetAttacker(attacker);
        zone->SetDebuf(debuf);
        zone->SetDamage(damage);
        zone->SetRadius(grenade._radius);
    }
    if (_routine.IsRunning()) StopRoutine(_routine);
    _routine = {};
    _touching.clear();
    // The caller's direction is ignored; the launch velocity is worked out from both end points
    // and the record's throw angle.
    BaseProjectile::Initialize(descriptor, attacker, target, targetMask, targetPosition, position,
                               Grenade::CalculateDirection(position, targetPosition, grenade._attackAngle),
                               damage, critical, debuf);
}

// A collider may sit on a child object, so the fighter is looked for on the object of its rigid
// body, and on the collider's own object only when there is no body.
session::CharacterHealth* DropProjectile::FighterOf(Collider& collider) {
    Rigidbody* body = collider.attachedRigidbody();
    GameObject* owner = body ? body->gameObject() : collider.gameObject();
    return owner->GetComponent<session::CharacterHealth>();
}

void DropProjectile::OnTriggerEnter(Collider& other) {
    session::CharacterHealth* fighter = FighterOf(other);
    if (!fighter || !InMask(*fighter)) return;
    auto touch = std::find_if(_touching.begin(), _touching.end(),
                              [fighter](const Touch& t) { return t.fighter.Get() == fighter; });
    if (touch != _touching.end()) {
        // Two colliders of one fighter coming in give a count of 2 but one hit. The entry goes
        // when both have left, and only then does a new touch hurt again.
        ++touch->colliders;
        return;
    }
    _touching.push_back({Ref<session::CharacterHealth>(fighter), 1});
    fighter->TakeDamage(Attacker(), _damage, _critical, Debuf(), false);
}

void DropProjectile::OnTriggerExit(Collider& other) {
    session::CharacterHealth* fighter = FighterOf(other);
    auto touch = std::find_if(_touching.begin(), _touching.end(),
                              [fighter](const Touch& t) { return t.fighter.Get() == fighter; });
    // An exit without a recorded entry is ignored, such as that of a fighter outside the mask.
    if (touch == _touching.end()) return;
    if (--touch->colliders <= 0) _touching.erase(touch);
}

void DropProjectile::FixedUpdate() {
    // A running routine means the bomb has already gone off, so further collisions must not start
    // a second one.
    if (!_rigidbody || _routine.IsRunning()) return;
    if (TouchesSomething()) _routine = StartRoutine(ExplosionRoutine());
}

Routine DropProjectile::ExplosionRoutine() {
    if (Rigidbody* body = _rigidbody.Get()) {
        body->SetVelocity(Vector3::zero);
        body->SetAngularVelocity(Vector3::zero);
    }
    if (DamageZone* zone = _damageZone.Get()) zone->Activate(true);
    co_await WaitForSeconds{_explosionTime};
    if (DamageZone* zone = _damageZone.Get()) zone->Activate(false);
    co_await WaitForSeconds{0.5f};
    Destroy();
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::DropProjectile, "DropProjectile");
