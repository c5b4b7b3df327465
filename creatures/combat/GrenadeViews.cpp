/*
 * Moves a grenade's visible projectile along a computed path. Initialize fixes the three points
 * and the directions of the ballistic curve, so it has to run before Lerp, which then places the
 * projectile from t alone. The meteorite view needs no such call and works from its height.
 */
#include "creatures/combat/GrenadeViews.h"

#include <cmath>

#include "creatures/combat/VectorMath.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::creatures {

void BallisticGrenadeView::Initialize(float angle, Vector3 position, Vector3 targetPosition) {
    float d = Vector3::Distance(position, targetPosition);
    _start = position;
    _target = targetPosition;
    // At 45 degrees over a level distance of 10 the centre is raised by 5; the curve is only drawn
    // towards it and peaks at 2.5.
    _center =
        (position + targetPosition) * 0.5f + Vector3::up * (std::tan(angle * Mathf::Deg2Rad) * d * 0.5f);
    _startToCenter = (_center - _start).Normalized();
    _centerToTarget = (_target - _center).Normalized();
    _startToTarget = (_target - _start).Normalized();
}

void BallisticGrenadeView::Lerp(float t) {
    Transform* projectile = _projectile.Get();
    if (!projectile) return;
    Vector3 facing =
        Slerp(Slerp(_startToCenter, _startToTarget, t), Slerp(_startToTarget, _centerToTarget, t), t);
    // A zero vector gives no direction to look along, so the projectile keeps its last rotation.
    if (facing.SqrMagnitude() > 0) projectile->SetRotation(Quaternion::LookRotation(facing));
    float u = Mathf::Clamp01(t);
    projectile->SetPosition(
        Vector3::Lerp(Vector3::Lerp(_start, _center, u), Vector3::Lerp(_center, _target, u), u));
}

void MeteoriteGrenadeView::Lerp(float t) {
    Transform* projectile = _projectile.Get();
    if (!projectile) return;
    // The squared cosine takes a height of 10 to 10, 5 and 0 at t = 0, 0.5 and 1.
    float fall = std::cos(t * Mathf::PI / 2);
    projectile->SetLocalPosition(Vector3::up * (_height * fall * fall));
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::BallisticGrenadeView, "BallisticGrenadeView");

WF_COMPONENT(wf::creatures::MeteoriteGrenadeView, "MeteoriteGrenadeView");
