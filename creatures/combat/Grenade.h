#pragma once
// A thrown bomb that explodes after a delay: with a rigid body it flies a ballistic arc and its first
// collision starts the fuse; without one it lies at its target at once while its view shows the flight.
// The explosion hurts every fighter of its mask inside its trigger once. ProjectileGrenade adds a spinning
// mesh that faces along the flight.

#include <string_view>

#include "creatures/combat/BaseProjectile.h"
#include "creatures/combat/GrenadeViews.h"
#include "creatures/combat/SimpleCharacterHealthTrigger.h"
#include "scene/effects/CustomVfxType.h"
#include "session/camera/GameplayCamera.h"

namespace wf::creatures {

class Grenade : public BaseProjectile {
public:
    // The launch velocity of a throw at angle degrees from position that lands at targetPosition under the
    // physics gravity, before the descriptor's speed factor. A throw with nowhere to go (target straight
    // above or below, at no distance, or on the launch line itself) gives the zero vector.
    static Vector3 CalculateDirection(Vector3 position, Vector3 targetPosition, float angle);

    void Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                    session::CharacterHealth* target, const std::string& targetMask, Vector3 targetPosition,
                    Vector3 position, Vector3 direction, float damage, bool critical,
                    const DebufDescriptor* debuf) override;

    bool IsExploding() const { return _routine.IsRunning(); }
    float Radius() const { return _radius; }
    float ExplosionTime() const { return _explosionTime; }
    float Angle() const { return _angle; }
    StaticGrenadeView* View() const { return _view.Get(); }

    // Designer data for templates built in code.
    void SetTrigger(SimpleCharacterHealthTrigger* trigger) { _trigger.Reset(trigger); }
    void SetView(StaticGrenadeView* view) { _view.Reset(view); }
    void SetExplosionVfx(scene::CustomVfxType type) { _explosionVfx = type; }

protected:
    void Update() override;
    void FixedUpdate() override;
    void StartExplosion();

private:
    Routine ExplosionRoutine();

    scene::CustomVfxType _explosionVfx = scene::CustomVfxType::FxGreandeExplosion;
    float _radius = 1;
    float _explosionTime = 1;
    float _angle = 60;
    Ref<Transform> _explosionIndicator;
    Ref<Transform> _explosionIndicatorDot;
    Ref<SimpleCharacterHealthTrigger> _trigger;
    session::GameplayCamera::ShakeType _shake = session::GameplayCamera::ShakeType::None;
    Ref<StaticGrenadeView> _view;
    RoutineHandle _routine;

public:
    WF_SERIALIZABLE_DERIVED(Grenade, BaseProjectile, WF_FIELD(_explosionVfx), WF_FIELD(_radius),
                            WF_FIELD(_explosionTime), WF_FIELD(_angle), WF_FIELD(_explosionIndicator),
                            WF_FIELD(_explosionIndicatorDot), WF_FIELD(_trigger), WF_FIELD(_shake),
                            WF_FIELD(_view))
};

class ProjectileGrenade : public Grenade {
public:
protected:
    void Update() override;

private:
    Ref<Transform> _bulletMesh;
    Ref<Transform> _bulletRotationMesh;

public:
    WF_SERIALIZABLE_DERIVED(ProjectileGrenade, Grenade, WF_FIELD(_bulletMesh), WF_FIELD(_bulletRotationMesh))
};

}  // namespace wf::creatures
