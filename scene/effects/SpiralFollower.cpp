/*
 * Keeps three running phases (angle, radius and height) and turns them each frame into a goal
 * point around the target, toward which the object eases. The smoothed position is held in a field
 * of its own and written to the transform, so moves made to the transform by others are
 * overwritten at the next update with a target.
 */
#include "scene/effects/SpiralFollower.h"

#include <algorithm>
#include <cmath>

#include "app/lark/NumericExtensions.h"
#include "app/lark/Random.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"

namespace wf::scene {

// Start draws the phases at random, so values set before it runs are lost. The direction is
// reduced to -1 or 1 because Update uses it as a factor of the height step; zero counts as up.
void SpiralFollower::SetPhases(float rad, float radius, float height, int direction) {
    _currentRad = rad;
    _currentRadius = radius;
    _currentHeight = height;
    _direction = direction < 0 ? -1 : 1;
}

void SpiralFollower::Start() {
    _currentRad = Random::Value() * Pi2;
    _currentRadius = Random::Value();
    _currentHeight = Random::Value();
    _direction = lark::Random::FlipCoin() ? 1 : -1;
    _position = GetTransform().Position();
}

void SpiralFollower::Update() {
    Transform* target = _target.Get();
    if (!target) return;
    const float dt = Time::DeltaTime() * _timeScale;
    _currentRad = std::fmod(_currentRad + dt * _circlingSpeed, Pi2);
    _currentRadius = std::fmod(_currentRadius + dt * _radiusCurvingSpeed, 1.0f);
    _currentHeight += dt * _heightSpeed * static_cast<float>(_direction);
    // The height phase bounces instead of wrapping. With phase 0.95, direction 1 and a step of 0.1
    // it reaches 1.05, is set to 1 and sinks from the next frame on; the overshoot is dropped.
    while (_currentHeight > 1 || _currentHeight < 0) {
        if (_currentHeight > 1) {
            _currentHeight = 1;
            _direction = -1;
        } else {
            _currentHeight = 0;
            _direction = 1;
        }
    }
    const float r = _radius * _radiusCurve.Evaluate(_currentRadius);
    const float h = lark::Map(_heightCurve.Evaluate(_currentHeight), 0.0f, 1.0f, _height.x, _height.y);
    const Vector3 goal =
        target->Position() + Vector3(r * std::sin(_currentRad), h, r * std::cos(_currentRad));
    // Taken before the position is eased, this points from the goal to the old position, so the
    // object looks away from where it is heading.
    Vector3 back = _position - goal;
    // A vector of almost no length gives no usable direction, so the last rotation is kept then.
    const bool apart = back.Magnitude() > 0.00001f;
    _position = Vector3::Lerp(_position, goal, std::clamp(_followingEase, 0.0f, 1.0f));
    GetTransform().SetPosition(_position);
    if (apart) GetTransform().SetRotation(Quaternion::LookRotation(back.Normalized()));
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::SpiralFollower, "SpiralFollower");
