#include "creatures/combat/Projectile.h"

#include "creatures/combat/VectorMath.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/AudioPoint.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/layers/ObjectLayer.h"

namespace wf::creatures {

namespace {

bool SoundsArrowHit(BulletType type) {
    switch (type) {
        case BulletType::Default:
        case BulletType::Arrow:
        case BulletType::Bolt:
        case BulletType::Bone:
        case BulletType::Shuriken:
        case BulletType::Arrow_OrcsTower:
        case BulletType::Disk01:
        case BulletType::Disk02:
        case BulletType::Shuriken01:
        case BulletType::Shuriken02:
        case BulletType::Shuriken03:
        case BulletType::LightArrow:
        case BulletType::JungleArrow:
        case BulletType::BloodArrow:
            return true;
        default:
            return false;
    }
}

// The fighter a collider belongs to: on its own object, else on its rigid body's.
session::CharacterHealth* FighterOf(Collider& collider) {
    if (auto* health = collider.gameObject()->GetComponent<session::CharacterHealth>()) return health;
    Rigidbody* body = collider.attachedRigidbody();
    return body ? body->gameObject()->GetComponent<session::CharacterHealth>() : nullptr;
}

}  // namespace

void Projectile::Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                            session::CharacterHealth* target, const std::string& targetMask,
                            Vector3 targetPosition, Vector3 position, Vector3 direction, float damage,
                            bool critical, const DebufDescriptor* debuf) {
    BaseProjectile::Initialize(descriptor, attacker, target, targetMask, targetPosition, position, direction,
                               damage, critical, debuf);
    _target.Reset(target);
    if (_autodestroy) DestroyWithDelay(LifeTime());
}

void Projectile::Update() {
    float dt = Time::DeltaTime();
    if (Transform* mesh = _meshToRotate.Get())
        mesh->SetLocalRotation(mesh->LocalRotation() *
                               Quaternion::AngleAxis(_rotationSpeed * dt, _localAxis));
    // A fighter that died and went back to its pool still exists and is still followed.
    session::CharacterHealth* target = _target.Get();
    if (!target || AimSpeed() <= 0) return;
    Transform* own = &GetTransform();
    Vector3 wanted = (target->GetTransform().Position() + Vector3::up - own->Position()).Normalized();
    Vector3 forward = RotateTowards(own->Forward(), wanted, AimSpeed() * dt);
    if (Rigidbody* body = _rigidbody.Get()) body->SetVelocity(forward * Speed());
    if (forward.SqrMagnitude() > 0) own->SetRotation(Quaternion::LookRotation(forward));
}

void Projectile::OnTriggerEnter(Collider& other) {
    if (!gameObject()->ActiveInHierarchy()) return;
    // Sensing volumes (a gate's box, a character's reach or pick-up zone, the hero's own attack range) are
    // neither obstacles nor bodies: the shot flies on through them. A fighter whose own collider is a
    // trigger still counts.
    if (other.IsTrigger() && !other.gameObject()->GetComponent<session::CharacterHealth>()) return;
    if (!_multyDamage && other.gameObject()->Layer() != scene::ObjectLayer::Player()) {
        HitAndDestroy(nullptr, false);
        return;
    }
    session::CharacterHealth* fighter = FighterOf(other);
    if (fighter && InMask(*fighter)) HitAndDestroy(fighter, false);
}

void Projectile::HitAndDestroy(session::CharacterHealth* target, bool force) {
    if (target) target->TakeDamage(Attacker(), _damage, _critical, Debuf(), false);
    if (SoundsArrowHit(Type())) {
        // Without an audio point factory the sound goes through the sound manager, as launch sounds do.
        if (scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance()) {
            scene::AudioPoint* point = scene::AudioPointFactory::Instance()
                                           ? scene::AudioPoint::Create(GetTransform().Position())
                                           : nullptr;
            library->ArrowHit()->Play(point ? point->GetAudioSource() : nullptr);
        }
    }
    if (force || !_multyDamage) Destroy();
}

void Projectile::Destroy() {
    DestroyNow();
}

void Projectile::DestroyNow() {
    if (_vfx != scene::CustomVfxType::None) scene::CustomVfx::Create(_vfx, GetTransform().Position());
    BaseProjectile::Destroy();
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::Projectile, "Projectile");
