#pragma once
// What a grenade without a rigid body shows while it "flies": the view carries the visible projectile
// along its way during the explosion time (Lerp(t), t from 0 to 1) while the grenade itself already lies
// at its target.

#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"

namespace wf::creatures {

class StaticGrenadeView : public Component {
public:
    virtual void Lerp(float t) = 0;
    virtual void Initialize(float /*angle*/, Vector3 /*position*/, Vector3 /*targetPosition*/) {}

protected:
    StaticGrenadeView() = default;
    bool WantsFrameCallbacks() const override { return false; }
};

// An arc from the start over a centre raised tan(angle) x half the distance to the target.
class BallisticGrenadeView : public StaticGrenadeView {
public:
    void Initialize(float angle, Vector3 position, Vector3 targetPosition) override;
    void Lerp(float t) override;
    void SetProjectile(Transform* projectile) { _projectile.Reset(projectile); }

private:
    Ref<Transform> _projectile;
    Vector3 _start, _target, _center;
    Vector3 _startToCenter, _centerToTarget, _startToTarget;

public:
    WF_SERIALIZABLE(BallisticGrenadeView, WF_FIELD(_projectile))
};

// A fall from _height straight onto the grenade.
class MeteoriteGrenadeView : public StaticGrenadeView {
public:
    void Lerp(float t) override;
    void SetProjectile(Transform* projectile) { _projectile.Reset(projectile); }
    Transform* Projectile() const { return _projectile.Get(); }
    float Height() const { return _height; }

private:
    Ref<Transform> _projectile;
    float _height = 10;

public:
    WF_SERIALIZABLE(MeteoriteGrenadeView, WF_FIELD(_projectile), WF_FIELD(_height))
};

}  // namespace wf::creatures
