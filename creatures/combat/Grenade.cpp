/*
 * A launch reads the grenade's settings, works out the throw and passes it to the base class. With
 * a rigid body, the physics step waits for a collision and then starts the explosion; without one,
 * the launch does so itself after moving the grenade to its target. Both ways meet in one routine
 * that grows the warning, deals the damage and destroys the grenade. The routine handle guards
 * against a second start and is cleared at launch, so a relaunched grenade begins anew.
 */
#include "creatures/combat/Grenade.h"

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "scene/effects/CustomVfx.h"
#include "settings/EnemySettings.h"
#include "settings/GameSettings.h"

namespace wf::creatures {

Vector3 Grenade::CalculateDirection(Vector3 position, Vector3 targetPosition, float angle) {
    float h = targetPosition.y - position.y;
    Vector3 flat = targetPosition - position;
    flat.y = 0;
    float d = flat.Magnitude();
    float a = angle * Mathf::Deg2Rad;
    float g = Physics::Gravity().y;
    // A rise of d * tan(a) over the ground distance d tilts the direction by exactly the throw
    // angle.
    Vector3 dir(flat.x, d * std::tan(a), flat.z);
    dir = dir.Magnitude() < 0.00001f ? Vector3::zero : dir.Normalized();
    // The throw's formula divides by the drop below the launch line; at no distance, or with the target on
    // that line, there is no arc to fly, and a division by zero would give the body an endless or
    // undefined velocity.
    float cosine = std::cos(a);
    // Solves the arc for its speed: v * v = d * d * g / (2 * cos(a)^2 * (h - d * tan(a))). For a
    // level throw over 10 at 45 degrees the denominator is -10; with a gravity of -9.81 the speed
    // is the root of 98.1, about 9.9.
    float denominator = cosine * cosine * 2 * (h - d * std::tan(a));
    if (d < 0.00001f || std::fabs(denominator) < 1e-6f) return Vector3::zero;
    float v = std::sqrt(std::fabs(d * d * g / denominator));
    if (!std::isfinite(v)) return Vector3::zero;
    return dir * v;
}

void Grenade::Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                         session::CharacterHealth* target, const std::string& targetMask,
                         Vector3 targetPosition, Vector3 position, Vector3 /*direction*/, float damage,
                         bool critical, const DebufDescriptor* debuf) {
    if (SimpleCharacterHealthTrigger* trigger = _trigger.Get()) trigger->SetTargetMask(targetMask);
    // Without game settings the grenade keeps the values stored in its own fields. This has to
    // come before the throw is worked out, which uses the angle.
    if (const settings::GameSettings* gameSettings = settings::GameSettings::Instance()) {
        settings::GrenadeDescriptor grenade = gameSettings->GetGrenadeDescriptor(descriptor._type);
        _radius = grenade._radius;
        _explosionTime = grenade._explosionTime;
        _angle = grenade._attackAngle;
    }
    if (_routine.IsRunning()) StopRoutine(_routine);
    _routine = {};
    // Dot and indicator start at zero size, so no warning shows before the fuse is lit.
    if (Transform* dot = _explosionIndicatorDot.Get()) dot->SetLocalScale(Vector3::zero);
    if (Transform* indicator = _explosionIndicator.Get()) indicator->SetLocalScale(Vector3::zero);
    Vector3 velocity = CalculateDirection(position, targetPosition, _angle);
    BaseProjectile::Initialize(descriptor, attacker, target, targetMask, targetPosition, position, velocity,
                               damage, critical, debuf);
    if (_rigidbody) return;  // it flies; its first collision lights the fuse
    // The base call was given the launch position, so the move to the target comes after it, and
    // the explosion starts once the grenade lies there.
    GetTransform().SetPosition(targetPosition);
    if (StaticGrenadeView* view = _view.Get()) view->Initialize(_angle, position, targetPosition);
    StartExplosion();
}

void Grenade::StartExplosion() {
    // Keeps the fuse to a single run; a second routine would deal the damage twice.
    if (_routine.IsRunning()) return;
    _routine = StartRoutine(ExplosionRoutine());
}

void Grenade::FixedUpdate() {
    if (!_rigidbody || _routine.IsRunning()) return;
    if (TouchesSomething()) StartExplosion();
}

Routine Grenade::ExplosionRoutine() {
    if (Rigidbody* body = _rigidbody.Get()) {
        body->SetVelocity(Vector3::zero);
        body->SetAngularVelocity(Vector3::zero);
    }
    float t = 0;
    if (Transform* indicator = _explosionIndicator.Get()) indicator->SetLocalScale(Vector3::one * _radius);
    // The first step is taken in the frame that starts the fuse, and the end is tested before
    // waiting. With an explosion time of 1 s at 60 frames a second, t grows by about 0.017 a
    // frame.
    while (true) {
        t += Time::DeltaTime() / _explosionTime;
        if (Transform* dot = _explosionIndicatorDot.Get()) dot->SetLocalScale(Vector3::one * t);
        if (StaticGrenadeView* view = _view.Get()) view->Lerp(t);
        if (t >= 1) break;
        co_await NextFrame{};
    }
    if (_explosionVfx != scene::CustomVfxType::None)
        scene::CustomVfx::Create(_explosionVfx, GetTransform().Position());
    if (SimpleCharacterHealthTrigger* trigger = _trigger.Get()) {
        // Walks a copy, latest entrant first, so a change to Targets while damage is dealt cannot
        // upset the loop. Each reference is tested again in case its fighter has gone by then.
        std::vector<Ref<session::CharacterHealth>> inside(trigger->Targets.rbegin(), trigger->Targets.rend());
        for (const Ref<session::CharacterHealth>& fighter : inside)
            if (fighter) fighter->TakeDamage(Attacker(), _damage, _critical, Debuf(), false);
    }
    if (_shake != session::GameplayCamera::ShakeType::None)
        if (session::GameplayCamera* camera = session::GameplayCamera::Instance()) camera->DoShake(_shake, 1);
    // Comes last, as the effect, the damage and the shake still need the grenade's position and
    // fields.
    Destroy();
}

// Applies the shortest turn from the indicator's own up to the world's up, which levels it and
// leaves the rest of its rotation alone.
void Grenade::Update() {
    // The indicator lies flat on the ground whatever the grenade's turn.
    if (Transform* indicator = _explosionIndicator.Get())
        indicator->SetRotation(Quaternion::FromToRotation(indicator->Up(), Vector3::up) *
                               indicator->Rotation());
}

// The mesh turns only while the body moves, since a zero velocity gives no direction to face. Once
// the explosion has stopped the body, the mesh keeps its last heading.
void ProjectileGrenade::Update() {
    Grenade::Update();
    if (Transform* mesh = _bulletMesh.Get())
        if (Rigidbody* body = _rigidbody.Get(); body && body->Velocity().SqrMagnitude() > 0)
            mesh->SetRotation(Quaternion::LookRotation(body->Velocity()));
    // One full turn a second about the mesh's own forward axis, 6 degrees in a frame of 1/60 s.
    if (Transform* spin = _bulletRotationMesh.Get())
        spin->SetLocalRotation(spin->LocalRotation() *
                               Quaternion::AngleAxis(360 * Time::DeltaTime(), Vector3::forward));
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::Grenade, "Grenade");

WF_COMPONENT(wf::creatures::ProjectileGrenade, "ProjectileGrenade");
