/*
 * Ages and extends the trail once per update: expired points go first, even with emission off,
 * then the object's current position may join.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"

namespace wf {

std::vector<Vector3> TrailRenderer::Positions() const {
    std::vector<Vector3> positions;
    positions.reserve(_points.size());
    for (const Point& point : _points) positions.push_back(point.position);
    return positions;
}

void TrailRenderer::AddPosition(const Vector3& position) {
    _points.push_back({position, wf::Time::TimeSinceStart()});
}

void TrailRenderer::DropExpired(double now) {
    // With a time of 0.5, a point born at 2.0 goes once the clock reads 2.5.
    std::erase_if(_points, [&](const Point& point) { return now - point.bornAt >= _time; });
}

void TrailRenderer::Update() {
    const double now = wf::Time::TimeSinceStart();
    DropExpired(now);
    if (!_emitting) return;
    const Vector3 position = GetTransform().Position();
    // A resting object's last point expires too, which leaves the list empty, so a fresh one is
    // added at the same place.
    if (_points.empty() || _points.back().position != position) AddPosition(position);
}

}  // namespace wf

WF_COMPONENT(wf::TrailRenderer, "TrailRenderer");
