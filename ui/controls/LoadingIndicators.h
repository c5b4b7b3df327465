#pragma once
// Loading looks: a button that shows a loading state while enabled, jumping dots, and a full-screen
// overlay that stays up for a minimum time once activated.

#include <functional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/Image.h"
#include "ui/buttons/NimboButton.h"

namespace wf::ui {

// While enabled the button is not interactable and its loading objects are shown instead of its normal
// ones; disabling the component brings the normal look back.
class LoadingButtonState : public Component {
public:
    void SetState(bool isLoading);
    void SetParts(NimboButton* button, std::vector<GameObject*> loadingState,
                  std::vector<GameObject*> normalState);

protected:
    void OnEnable() override { SetState(true); }
    void OnDisable() override { SetState(false); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<NimboButton> _button;
    std::vector<Ref<GameObject>> _loadingState;
    std::vector<Ref<GameObject>> _normalState;

public:
    WF_SERIALIZABLE(LoadingButtonState, WF_FIELD(_button), WF_FIELD(_loadingState), WF_FIELD(_normalState))
};

// The dots' curves and timing (designer data; the defaults are flat curves).
class LoadingDotsSettings {
public:
    const AnimationCurve& JumpCurve() const { return _jumpCurve; }
    const AnimationCurve& ScaleCurve() const { return _scaleCurve; }
    float JumpHeight() const { return _jumpHeight; }
    float ScaleShift() const { return _scaleShift; }
    float Time() const { return _time; }
    float Delay() const { return _delay; }
    float Pause() const { return _pause; }

private:
    AnimationCurve _jumpCurve = AnimationCurve::Constant(0, 1, 0);
    AnimationCurve _scaleCurve = AnimationCurve::Constant(0, 1, 1);
    float _jumpHeight = 10;
    float _scaleShift = 0.3f;
    float _time = 1;
    float _delay = 0.1f;
    float _pause = 1;

public:
    WF_SERIALIZABLE(LoadingDotsSettings, WF_FIELD(_jumpCurve), WF_FIELD(_scaleCurve), WF_FIELD(_jumpHeight),
                    WF_FIELD(_scaleShift), WF_FIELD(_time), WF_FIELD(_delay), WF_FIELD(_pause))
};

// Dots that jump one after the other, looping, while the component is enabled.
class LoadingDots : public Component {
public:
    // Every dot back to its recorded place at scale 1, then one looping sequence per dot, the dot i
    // starting d(i + 1) / (d(i + 1) + t) seconds into each cycle (d the delay, t the jump time).
    void Play();
    void Show() { GetGameObject().SetActive(true); }
    void Hide() { GetGameObject().SetActive(false); }

    // The sequences' id: the component's instance identifier.
    int TweenIdValue() const { return GetInstanceID(); }
    void SetDots(std::vector<Image*> dots);
    const std::vector<Ref<Image>>& Dots() const { return _dots; }
    float JumpHeight() const { return _settings.JumpHeight(); }

protected:
    void Awake() override;
    void OnEnable() override { Play(); }
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<Image>> _dots;
    LoadingDotsSettings _settings;
    std::vector<Vector3> _basePositions;

public:
    WF_SERIALIZABLE(LoadingDots, WF_FIELD(_dots), WF_FIELD(_settings))
};

// A full-screen loading overlay (its own object) that stays visible at least its minimum time.
class OverlayLoadingController : public Component {
public:
    // Notes the real time and shows the overlay.
    void Activate();
    // Returns at once; the overlay is hidden, and the callback (when given) invoked, once the minimum time
    // since Activate has passed: at once when it already has.
    void Deactivate(std::function<void()> callback = {});

    int MinimumTime() const { return _minimumTime; }
    void SetMinimumTime(int milliseconds) { _minimumTime = milliseconds; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    int _minimumTime = 2000;
    float _startedIn = 0;

public:
    WF_SERIALIZABLE(OverlayLoadingController, WF_FIELD(_minimumTime))
};

}  // namespace wf::ui
