#pragma once
// A light flare that sweeps across a button or panel again and again, bouncing the element as it passes.
//
// One cycle (real time): the flare waits just left of the target at alpha 0, shows at _alpha, slides to
// just right of the target over _duration while the target swells to _maxScale and back, hides, then
// rests _delay seconds. With the defaults a cycle lasts 2.5 s. PlayFx starts the loop after a pre-delay
// (negative: _autoplayPredelay); StopFx puts the flare back and ends the loop. A running flare pauses
// while disabled and sweeps again at once when enabled; with autoplay, enabling a stopped flare starts it
// after the autoplay pre-delay. Without a target it does nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace wf::ui {

class UIFlareFx : public Component {
public:
    void PlayFx(float preDelay = -1);
    void StopFx();
    bool Running() const { return _running; }

    void Setup(RectTransform* target, RectTransform* flare, Image* image);
    float Duration() const { return _duration; }
    float Delay() const { return _delay; }
    // Whether a sweep loop is running now (it pauses while the component is disabled).
    bool LoopRunning() const { return _effectRoutine.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ResetFx();
    void ReleaseFx();
    void ResumeFx(float preDelay);
    void SetFlareAlpha(float alpha);
    Routine Sweep(float preDelay);

    Ref<RectTransform> _targetTransform;
    Ref<RectTransform> _flareTransform;
    Ref<Image> _image;
    float _duration = 0.5f;
    float _delay = 2;
    bool _autoplayEnabled = true;
    float _autoplayPredelay = 1;
    float _maxScale = 1.1f;
    float _alpha = 0.75f;
    RoutineHandle _effectRoutine;
    bool _running = false;

public:
    WF_SERIALIZABLE(UIFlareFx, WF_FIELD(_targetTransform), WF_FIELD(_flareTransform), WF_FIELD(_image),
                    WF_FIELD(_duration), WF_FIELD(_delay), WF_FIELD(_autoplayEnabled),
                    WF_FIELD(_autoplayPredelay), WF_FIELD(_maxScale), WF_FIELD(_alpha))
};

}  // namespace wf::ui
