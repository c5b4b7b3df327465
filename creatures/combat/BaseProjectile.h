#pragma once
// Everything shot or thrown in a fight: a pooled product of the scene's ProjectilesFactory keyed by its
// BulletType. Create takes one and starts its life with Initialize, which is the only start of a life and
// sets everything an earlier life may have left. The template object of each type decides the kind
// (straight, chain, ray, zone, bomb, grenade, grenade set); hits go through CharacterHealth::TakeDamage.

#include <optional>
#include <string>
#include <string_view>

#include "creatures/core/CharacterHealth.h"
#include "creatures/core/DamageSource.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Describe.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "settings/PlayerCharacterSettings.h"

namespace wf::creatures {

using settings::BulletType;
using settings::DebufDescriptor;
using settings::ProjectileDescriptor;

class BaseProjectile : public scene::TypedFactoryProduct<BulletType> {
public:
    // An aimed shot: the target's Id is the mask, its position the target position. Null (logged) without
    // a factory in the scene or a template of the type.
    static BaseProjectile* Create(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                                  session::CharacterHealth* target, Vector3 position, Vector3 direction,
                                  float damage, bool critical, const DebufDescriptor* debuf);
    // A shot at a place, hurting the sides the mask names (abilities, grenade sets).
    static BaseProjectile* Create(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                                  const std::string& targetMask, Vector3 targetPosition, Vector3 position,
                                  Vector3 direction, float damage, bool critical,
                                  const DebufDescriptor* debuf);

    // The base part every kind calls first or last: speed, aim speed and life time from the descriptor,
    // debuff, attacker and mask kept, placed at position facing direction, the body's velocity direction x
    // speed, damage and critical flag kept, the type's launch sound at the attacker.
    virtual void Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                            session::CharacterHealth* target, const std::string& targetMask,
                            Vector3 targetPosition, Vector3 position, Vector3 direction, float damage,
                            bool critical, const DebufDescriptor* debuf);

    float LifeTime() const { return _lifeTime; }
    void SetLifeTime(float seconds) { _lifeTime = seconds; }
    Rigidbody* GetRigidbody() const { return _rigidbody.Get(); }
    void SetRigidbody(Rigidbody* body) { _rigidbody.Reset(body); }
    float Speed() const { return _speed; }
    float AimSpeed() const { return _aimSpeed; }
    float Damage() const { return _damage; }
    bool Critical() const { return _critical; }
    session::DamageSource* Attacker() const { return _attacker.Get(); }
    const std::string& TargetMask() const { return _targetMask; }
    const DebufDescriptor* Debuf() const { return _debuf ? &*_debuf : nullptr; }

protected:
    // Whether the fighter's side is named by the mask.
    bool InMask(const session::CharacterHealth& health) const {
        return _targetMask.find(health.Id()) != std::string::npos;
    }
    // Whether one of this projectile's solid colliders touches a solid collider of something else on a
    // layer it collides with: the first collision of a thrown body.
    bool TouchesSomething() const;

    Ref<Rigidbody> _rigidbody;
    float _speed = 10;
    float _aimSpeed = 0;
    float _lifeTime = 3;
    std::optional<DebufDescriptor> _debuf;
    float _damage = 1;
    bool _critical = false;
    Ref<session::DamageSource> _attacker;
    std::string _targetMask;

public:
    WF_SERIALIZABLE_DERIVED(BaseProjectile, scene::TypedFactoryProduct<BulletType>, WF_FIELD(_rigidbody),
                            WF_FIELD(_speed), WF_FIELD(_aimSpeed), WF_FIELD(_lifeTime), WF_FIELD(_damage),
                            WF_FIELD(_critical), WF_FIELD(_attacker), WF_FIELD(_targetMask))
};

class ProjectilesFactory : public scene::TypedFactory<ProjectilesFactory, BaseProjectile, BulletType> {
public:
    // Raised as a shot is handed out, before it starts: a shot that ends within its start (a ray) can be
    // followed from here.
    Event<BaseProjectile&> Handed;

    // Designer tooling over the template list; nothing to do at run time.
    void LogDuplicates() { LogDuplicatesInternal(); }
    void RemoveDuplicates() { RemoveDuplicatesInternal(); }
};

}  // namespace wf::creatures

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::creatures::ProjectilesFactory,
                                             wf::creatures::ProjectilesFactory::Product>;
extern template class wf::scene::TypedFactory<wf::creatures::ProjectilesFactory,
                                              wf::creatures::ProjectilesFactory::Product,
                                              wf::creatures::ProjectilesFactory::Key>;
