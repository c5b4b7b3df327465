#pragma once
// The floating stick on the HUD through which the hero is steered. Where a finger lands in the touch area
// the stick's base appears; dragging moves the knob within the base's travel radius, and the knob's
// offset is published as a direction of length 0 to 1 (x right, y up). A gamepad's left stick, its
// direction pad and the arrow keys feed the same stick through the input map's Player "Joystick" action,
// so every consumer sees one stream of events whatever the device.

#include <optional>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/input/InputAction.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"

namespace wf::session {

class Joystick : public app::Singleton<Joystick>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler {
public:
    // The hint's knob swings towards the upper right: (1/√2, 1/√2) of the radius.
    static constexpr float kHintDivisor = 1.4142135f;
    static constexpr float kHintSpeed = 3.0f;

    // Raised on every knob update by a drag or the device stick (and once when the hint is skipped).
    Event<> Moved;
    // The knob offset over the travel radius.
    Event<Vector2> DirectionUpdated;
    Event<bool> PointerDown;
    // On a release away from the centre: the release offset (as DirectionUpdated) and the press's seconds.
    Event<Vector2, float> PointerSwipe;

    void ShowStick(bool show);
    // The release and press bookkeeping: a release with a non-zero direction is a swipe.
    void UpdatePointerDown(bool pressed, Vector2 direction);

    bool IsPressed() const { return _pressed; }
    bool HasMoved() const { return _moved; }
    float MaxStickTilt() const { return _maxStickTilt; }
    float PressTimer() const { return _pressTimer; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    // Designer data for a joystick built in code (set before it first wakes).
    void SetRects(RectTransform* touchArea, RectTransform* stick, RectTransform* stickHandle) {
        _rectTransform.Reset(touchArea);
        _stick.Reset(stick);
        _stickHandle.Reset(stickHandle);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void UpdateStickPosition(Vector2 position);
    void UpdateDirection();
    void Release();
    void ResumePress();
    Routine Tutorial();
    InputAction* JoystickAction() const;
    Vector2 KnobPosition() const;
    void SetKnobPosition(Vector2 position);

    Ref<RectTransform> _rectTransform;
    Ref<RectTransform> _stick;
    Ref<RectTransform> _stickHandle;
    bool _moved = false;
    bool _pressed = false;
    // The device stick's action has started and not yet been cancelled.
    bool _deviceHeld = false;
    float _maxStickTilt = 0;
    float _pressTimer = 0;
    // The pointer of the touch press, and when the joystick was last switched off (none while it is on).
    int _pointerId = 0;
    std::optional<double> _disabledAt;
    InputActionRef _action;
    EventConnection _started;
    EventConnection _performed;
    EventConnection _canceled;

public:
    WF_SERIALIZABLE(Joystick, WF_FIELD(_rectTransform), WF_FIELD(_stick), WF_FIELD(_stickHandle))
};

}  // namespace wf::session
