#pragma once
// Small effects of HUD elements and screens.
//
// UIBaid fades a canvas group in and out along a designer curve over a duration (game time), ending at
// alpha 0 whatever the curve ends with. VerticalBounceAnimator bobs its element up and down for ever, one
// pass of its curve every _time seconds. UIScaleFitter scales its element uniformly so that its width
// matches a target area's (the parent's unless set), again whenever either width changes.

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace wf::ui {

class UIBaid : public Component {
public:
    void DoPlay(float duration);
    // Stops a running fade.
    void TryStopRoutine();
    bool IsPlaying() const { return _fx.IsRunning(); }

protected:
    void Start() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Fade(float duration);
    void SetGroupAlpha(float alpha);

    AnimationCurve _fadeCurve;
    Ref<CanvasGroup> _canvasGroup;
    RoutineHandle _fx;

public:
    WF_SERIALIZABLE(UIBaid, WF_FIELD(_fadeCurve), WF_FIELD(_canvasGroup))
};

class VerticalBounceAnimator : public Component {
public:
    float Progress() const { return _progress; }

protected:
    void OnEnable() override { _progress = 0; }
    void Update() override;

private:
    float _height = 20;
    float _time = 1;
    AnimationCurve _curve = AnimationCurve::EaseInOut(0, 0, 0, 0);
    float _progress = 0;

public:
    WF_SERIALIZABLE(VerticalBounceAnimator, WF_FIELD(_height), WF_FIELD(_time), WF_FIELD(_curve))
};

class UIScaleFitter : public UIBehaviour {
public:
    void UpdateLayout();
    void SetTargetArea(RectTransform* area) { _targetArea.Reset(area); }
    // The area set, else the parent's rectangle; null for a root object without one.
    RectTransform* TargetArea() const;

protected:
    void OnRectTransformDimensionsChange() override { UpdateLayout(); }
    void Update() override;

private:
    RectTransform& Self();

    Ref<RectTransform> _targetArea;
    Ref<RectTransform> _rectTransform;
    float _lastSelfWidth = 0;
    float _lastTargetWidth = 0;

public:
    WF_SERIALIZABLE(UIScaleFitter, WF_FIELD(_targetArea))
};

}  // namespace wf::ui
