#pragma once
// A straight shot (arrows, shuriken, magic): it flies on its rigid body, homes in on its target at most
// AimSpeed radians per second, hits the first fighter of its mask it touches and is destroyed by anything
// solid that is not a character. A _multyDamage shot passes through everything and hurts every fighter of
// its mask it touches; its life time ends it. Fighters outside the mask are always passed through.

#include <string_view>

#include "creatures/combat/BaseProjectile.h"
#include "engine/scene/Transform.h"
#include "scene/effects/CustomVfxType.h"

namespace wf::creatures {

class Projectile : public BaseProjectile {
public:
    void Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                    session::CharacterHealth* target, const std::string& targetMask, Vector3 targetPosition,
                    Vector3 position, Vector3 direction, float damage, bool critical,
                    const DebufDescriptor* debuf) override;
    // Hurts the target (when any), sounds the arrow hit for arrow-like types and, when forced or not
    // _multyDamage, returns to the factory.
    virtual void HitAndDestroy(session::CharacterHealth* target, bool force);
    // The end effect, then back to the factory.
    void Destroy() override;

    session::CharacterHealth* Target() const { return _target.Get(); }
    bool MultyDamage() const { return _multyDamage; }

    // Designer data for templates built in code.
    void SetMultyDamage(bool value) { _multyDamage = value; }
    void SetAutodestroy(bool value) { _autodestroy = value; }
    void SetVfx(scene::CustomVfxType type) { _vfx = type; }
    void SetMeshToRotate(Transform* mesh) { _meshToRotate.Reset(mesh); }

protected:
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    // The straight projectile's own Destroy, for kinds that delay it.
    void DestroyNow();

    Ref<Transform> _meshToRotate;
    Vector3 _localAxis{0, 1, 0};
    float _rotationSpeed = 1;
    scene::CustomVfxType _vfx = scene::CustomVfxType::None;
    bool _multyDamage = false;
    bool _autodestroy = true;
    Ref<session::CharacterHealth> _target;

public:
    WF_SERIALIZABLE_DERIVED(Projectile, BaseProjectile, WF_FIELD(_meshToRotate), WF_FIELD(_localAxis),
                            WF_FIELD(_rotationSpeed), WF_FIELD(_vfx), WF_FIELD(_multyDamage),
                            WF_FIELD(_autodestroy), WF_FIELD(_target))
};

}  // namespace wf::creatures
