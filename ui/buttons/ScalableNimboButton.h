#pragma once
// A button that shrinks its content while held, on real time. While not interactable it ignores presses
// and releases entirely (no scaling, no sound, no haptic, no pointer events).

#include "engine/core/MathTypes.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/tween/Tween.h"
#include "ui/buttons/NimboButton.h"

namespace wf::ui {

class ScalableNimboButton : public NimboButton {
public:
    // The transform that is scaled: the designer's, else the button's own once enabled.
    Transform* ContentTransform() const { return _contentTransform.Get(); }
    void SetContentTransform(Transform* content) { _contentTransform.Reset(content); }
    Vector2 PressScale() const { return _pressScale; }
    void SetPressScale(Vector2 scale) { _pressScale = scale; }
    float PressDuration() const { return _pressDuration; }
    void SetPressDuration(float seconds) { _pressDuration = seconds; }
    // The running scale tween (an empty or killed handle when none runs).
    const Tween& ScaleTween() const { return _tween; }

    // The base reset, then the own transform as the content.
    void Reset() override;
    // Kills the running tween and scales the content to the press scale over the press duration of
    // real time, then the base press.
    void OnPointerDown(PointerEventData& eventData) override;
    // Kills the running tween and scales the content back to 1 over the press duration, then the base
    // release.
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ScaleTo(Vector3 scale);

    Vector2 _pressScale{0.9f, 0.9f};
    float _pressDuration = 0.1f;
    Ref<Transform> _contentTransform;
    Tween _tween;

    WF_SERIALIZABLE_DERIVED(ScalableNimboButton, NimboButton, WF_FIELD(_pressScale), WF_FIELD(_pressDuration),
                            WF_FIELD(_contentTransform))
};

}  // namespace wf::ui
