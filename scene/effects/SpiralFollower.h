#pragma once
// Makes its object circle around a target on a wandering spiral (fireflies, spirits, orbiting bits): the
// angle turns at the circling speed, the radius follows its curve over a looping phase, the height bounces
// between the two heights along its curve, and the object eases toward that goal, facing back along its
// way.

#include <string_view>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf::scene {

class SpiralFollower : public wf::Component {
public:
    static constexpr float Pi2 = 6.28318530717958647692f;

    void SetTarget(Transform* target) { _target.Reset(target); }
    const Transform* Target() const { return _target.Get(); }
    void SetHeightSpeed(float speed) { _heightSpeed = speed; }
    void SetCirclingSpeed(float speed) { _circlingSpeed = speed; }
    void SetFollowingEase(float ease) { _followingEase = ease; }
    void SetHeight(const Vector2& lowestHighest) { _height = lowestHighest; }
    // The phases, for set-ups that need a known start.
    void SetPhases(float rad, float radius, float height, int direction);
    float CurrentHeight() const { return _currentHeight; }
    int Direction() const { return _direction; }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Transform> _target;
    float _timeScale = 1;
    float _radius = 1;
    float _circlingSpeed = 1;
    float _radiusCurvingSpeed = 1;
    AnimationCurve _radiusCurve = AnimationCurve::EaseInOut(0, 1, 1, 1);
    Vector2 _height{0, 1};
    float _heightSpeed = 1;
    AnimationCurve _heightCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    float _followingEase = 0.01f;

    Vector3 _position;
    float _currentRad = 0;
    float _currentRadius = 0;
    float _currentHeight = 0;
    int _direction = 1;

public:
    WF_SERIALIZABLE(SpiralFollower, WF_FIELD(_target), WF_FIELD(_timeScale), WF_FIELD(_radius),
                    WF_FIELD(_circlingSpeed), WF_FIELD(_radiusCurvingSpeed), WF_FIELD(_radiusCurve),
                    WF_FIELD(_height), WF_FIELD(_heightSpeed), WF_FIELD(_heightCurve),
                    WF_FIELD(_followingEase))
};

}  // namespace wf::scene
