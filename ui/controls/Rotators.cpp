/*
 * Moves scene objects by writing their local transform: the two rotators do it in every Update,
 * while the slide is handed to a tween whose handle stays in _tween, so that a replay can kill the
 * previous one.
 */
#include "ui/controls/Rotators.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace wf::ui {

void DiscreteRotator::OnEnable() {
    _time = 0;
    float angle = std::fmod(GetTransform().LocalEulerAngles().z, 360.0f);
    // fmod keeps the sign of its dividend, so -90 becomes 270 here.
    if (angle < 0) angle += 360.0f;
    _phase = angle;
}

void DiscreteRotator::Update() {
    if (_angularSpeed == 0) return;
    const float period = 360.0f / _angularSpeed;
    if (_time >= period) _time = std::fmod(_time, period);
    // With speed 60 and step 10, at 0.5 s: floor(60 * 0.5 / 10) = 3 steps, so the angle is the
    // phase plus 30.
    const float steps =
        _discreteAngle == 0 ? 0 : std::floor(_angularSpeed * _time / std::fabs(_discreteAngle));
    GetTransform().SetLocalEulerAngles(Vector3(0, 0, _phase + _discreteAngle * steps));
    _time += Time::UnscaledDeltaTime();
}

void Rotator::Update() {
    GetTransform().Rotate(Vector3(0, 0, _speed));
}

void Sparkable::Awake() {
    Transform& transform = GetTransform();
    Vector3 position = transform.LocalPosition();
    position.x = _from;
    transform.SetLocalPosition(position);
}

void Sparkable::Sparkle(std::function<void()> callback) {
    _tween.Kill();
    _tween = DOLocalMoveX(GetTransform(), _to, _duration).SetEase(_ease).OnComplete([callback] {
        if (callback) callback();
    });
}

void Sparkable::SaveFromPosition() {
    _from = GetTransform().LocalPosition().x;
}

void Sparkable::SaveToPosition() {
    _to = GetTransform().LocalPosition().x;
}

void Sparkable::SimulatePlay() {
    // Awake puts x back at _from, since Sparkle sets only the end.
    Awake();
    Sparkle();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::DiscreteRotator, "DiscreteRotator");
WF_COMPONENT(wf::ui::Rotator, "Rotator");
WF_COMPONENT(wf::ui::Sparkable, "Sparkable");
