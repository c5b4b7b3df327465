/*
 * Keeps an enabled obstacle known to the navigation code and works out the ground it covers. The
 * setters store a value and report it through Changed, while enabling and disabling add and remove
 * the obstacle. FootprintOf turns shape and transform into a flat world-space footprint with a
 * height range, from which Outline and Bounds derive the widened polygon and its box.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <cmath>

#include "engine/navigation/NavMeshData.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"

namespace wf {

void NavMeshObstacle::SetShape(Shape shape) {
    _shape = shape;
    Changed();
}

void NavMeshObstacle::SetCenter(Vector3 center) {
    _center = center;
    Changed();
}

void NavMeshObstacle::SetSize(Vector3 size) {
    _size = size;
    Changed();
}

void NavMeshObstacle::SetCarving(bool value) {
    _carve = value;
    Changed();
}

void NavMeshObstacle::Changed() {
    // A disabled obstacle only stores the new value; OnEnable adds it later with whatever the
    // fields hold by then.
    if (IsActiveAndEnabled()) navigation_detail::ObstacleChanged(*this);
}

void NavMeshObstacle::OnEnable() {
    navigation_detail::AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    navigation_detail::RemoveObstacle(*this);
}

namespace navigation_detail {
namespace {
constexpr int kCircleSides = 12;
}

Footprint FootprintOf(const NavMeshObstacle& obstacle) {
    const Transform& t = obstacle.GetTransform();
    const Vector3 scale = t.LossyScale();
    // Absolute values, because a mirrored object's negative scale would put minY above maxY.
    const Vector3 size{std::fabs(obstacle.Size().x * scale.x), std::fabs(obstacle.Size().y * scale.y),
                       std::fabs(obstacle.Size().z * scale.z)};
    const Vector3 center = t.TransformPoint(obstacle.Center());
    Footprint f;
    f.center = {center.x, center.z};
    f.minY = center.y - size.y * 0.5f;
    f.maxY = center.y + size.y * 0.5f;
    if (obstacle.GetShape() == NavMeshObstacle::Shape::Box) {
        // Turned about the vertical only: the box's own axes laid on the ground.
        Vector3 right = t.Rotation() * Vector3::right;
        Vector2 ax{right.x, right.z};
        // A box whose right axis points straight up leaves nothing on the ground to normalise, so
        // world x stands in.
        if (ax.SqrMagnitude() < 1e-8f) ax = {1, 0};
        ax = ax.Normalized();
        f.axisX = ax;
        f.axisZ = {-ax.y, ax.x};
        f.half = {size.x * 0.5f, size.z * 0.5f};
    } else {
        f.box = false;
        f.radius = std::max(size.x, size.z) * 0.5f;
    }
    return f;
}

std::vector<Vector2> Footprint::Outline(float widen) const {
    std::vector<Vector2> out;
    if (box) {
        const Vector2 hx = axisX * (half.x + widen), hz = axisZ * (half.y + widen);
        out = {center - hx - hz, center - hx + hz, center + hx + hz, center + hx - hz};
    } else {
        // A polygon around the circle (its sides touch it).
        const float r = (radius + widen) / std::cos(float(M_PI) / kCircleSides);
        for (int i = 0; i < kCircleSides; ++i) {
            // The angle runs backwards so that the corners wind the same way as the box's. A
            // widened radius of 1 puts them at 1 / cos(15 degrees), about 1.035.
            const float a = -2.0f * float(M_PI) * float(i) / kCircleSides;
            out.push_back(center + Vector2{std::cos(a), std::sin(a)} * r);
        }
    }
    return out;
}

void Footprint::Bounds(float widen, Vector2& min, Vector2& max) const {
    min = max = center;
    for (Vector2 p : Outline(widen)) {
        min = Vector2::Min(min, p);
        max = Vector2::Max(max, p);
    }
}

}  // namespace navigation_detail
}  // namespace wf

WF_COMPONENT(wf::NavMeshObstacle, "NavMeshObstacle");
