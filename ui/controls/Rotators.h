#pragma once
// Spinners and a one-shot slide: DiscreteRotator turns in steps (a ticking loading spinner), Rotator turns
// smoothly by a fixed angle every frame, Sparkable slides its local x once from one position to another
// (sparkle effects).

#include <functional>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace wf::ui {

class DiscreteRotator : public Component {
public:
    void SetSteps(float angularSpeed, float discreteAngle) {
        _angularSpeed = angularSpeed;
        _discreteAngle = discreteAngle;
    }

protected:
    // Restarts from the current angle about z.
    void OnEnable() override;
    // Turns to the phase plus a whole number of steps, on unscaled time, repeating every 360 / speed s.
    void Update() override;

private:
    float _angularSpeed = 60;
    float _discreteAngle = 10;
    float _time = 0;
    float _phase = 0;

public:
    WF_SERIALIZABLE(DiscreteRotator, WF_FIELD(_angularSpeed), WF_FIELD(_discreteAngle))
};

class Rotator : public Component {
public:
    void SetSpeed(float degreesPerFrame) { _speed = degreesPerFrame; }
    float Speed() const { return _speed; }

protected:
    // Turns by the speed about the own forward axis: the rate follows the frame rate.
    void Update() override;

private:
    float _speed = -0.1f;

public:
    WF_SERIALIZABLE(Rotator, WF_FIELD(_speed))
};

class Sparkable : public Component {
public:
    // Slides the local x to the end position over the duration; the callback, when given, runs at the end.
    void Sparkle(std::function<void()> callback = {});
    // Editor aids: keep the current local x as the start or end position; replay the slide.
    void SaveFromPosition();
    void SaveToPosition();
    void SimulatePlay();

    void SetPath(float from, float to, float duration) {
        _from = from;
        _to = to;
        _duration = duration;
    }

protected:
    // Puts the local x at the start position.
    void Awake() override;
    void OnDestroy() override { _tween.Kill(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    float _from = 0;
    float _to = 0;
    float _duration = 1;
    Ease _ease = Ease::InOutCubic;
    Tween _tween;

public:
    WF_SERIALIZABLE(Sparkable, WF_FIELD(_from), WF_FIELD(_to), WF_FIELD(_duration), WF_FIELD(_ease))
};

}  // namespace wf::ui
