#include "session/input/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "session/input/GameInputActions.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"

namespace wf::session {

InputAction* Joystick::JoystickAction() const {
    GameManager* manager = GameManager::Instance();
    GameInputActions* actions = manager ? manager->InputActions() : nullptr;
    return actions ? &actions->Player().Joystick() : nullptr;
}

Vector2 Joystick::KnobPosition() const {
    if (!_stickHandle) return {};
    Vector3 p = _stickHandle->GetTransform().LocalPosition();
    return {p.x, p.y};
}

void Joystick::SetKnobPosition(Vector2 position) {
    if (_stickHandle) _stickHandle->GetTransform().SetLocalPosition({position.x, position.y, 0});
}

void Joystick::Awake() {
    if (_stick && _stickHandle) _maxStickTilt = (_stick->Size().x - _stickHandle->Size().x) * 0.5f;
    StartRoutine(Tutorial());
    if (InputAction* action = JoystickAction()) {
        _action = InputActionRef(action);
        _started = action->started.Connect([this](const InputActionCallbackContext&) {
            _deviceHeld = true;
            PointerDown.Invoke(true);
        });
        _performed = action->performed.Connect([this](const InputActionCallbackContext& context) {
            Vector2 value = context.ReadValueVector2();
            UpdateStickPosition({value.x * _maxStickTilt, value.y * _maxStickTilt});
        });
        _canceled = action->canceled.Connect([this](const InputActionCallbackContext&) {
            _deviceHeld = false;
            Release();
        });
    }
}

void Joystick::OnEnable() {
    if (InputAction* action = _action.Get()) action->Enable();
    // The press went on while the joystick was off (a camera flight): its frames count too.
    if (_disabledAt) _pressTimer += static_cast<float>(Time::TimeSinceStart() - *_disabledAt);
    _disabledAt.reset();
    if (_pressed) ResumePress();
}

void Joystick::ResumePress() {
    // The finger that pressed the stick may still hold it: the stick is taken up again where the finger
    // is now, without a new press. Released meanwhile, the press is over.
    EventSystem* events = EventSystem::current();
    const PointerEventData* pointer = events ? events->PointerData(_pointerId) : nullptr;
    Vector2 local;
    if (!pointer || pointer->pointerPress.Get() != &GetGameObject() || !_stick) {
        _pressed = false;
        SetKnobPosition({});
        return;
    }
    ShowStick(true);
    PointerDown.Invoke(true);
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*_stick, pointer->position, nullptr, local))
        UpdateStickPosition(local);
}

void Joystick::OnDisable() {
    _disabledAt = Time::TimeSinceStart();
    DirectionUpdated.Invoke(Vector2{});
    // Only a stick that was held is let go: a released report of an idle stick makes its listeners act
    // (the hero draws a new pose) on a press that never was. A switched-off device stick reports its
    // start again once it is back on, so it is held no longer.
    if (_pressed || _deviceHeld) PointerDown.Invoke(false);
    _deviceHeld = false;
    ShowStick(false);
    if (GameManager::Instance())
        if (InputAction* action = _action.Get()) action->Disable();
}

void Joystick::OnDestroy() {
    if (GameManager::Instance()) {
        _started.Disconnect();
        _performed.Disconnect();
        _canceled.Disconnect();
    }
}

void Joystick::Update() {
    _pressTimer += Time::DeltaTime();
}

void Joystick::ShowStick(bool show) {
    if (_stick) _stick->GetGameObject().SetActive(show);
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    if (!_rectTransform) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*_rectTransform, eventData.position,
                                                                  nullptr, local))
        return;
    ShowStick(true);
    if (_stick) _stick->GetTransform().SetLocalPosition({local.x, local.y, 0});
    // The knob starts where the finger lands: the hint's swing is no offset of the player's, and a tap
    // that never drags releases at the centre, no swipe.
    SetKnobPosition({});
    _pressed = true;
    _pointerId = eventData.pointerId;
    _pressTimer = 0;
    PointerDown.Invoke(true);
}

void Joystick::OnDrag(PointerEventData& eventData) {
    if (!_stick) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*_stick, eventData.position, nullptr,
                                                                  local))
        return;
    UpdateStickPosition(local);
}

void Joystick::OnPointerUp(PointerEventData&) {
    ShowStick(false);
    Release();
}

void Joystick::UpdateStickPosition(Vector2 position) {
    if (position.Magnitude() > _maxStickTilt) {
        float scale = _maxStickTilt / position.Magnitude();
        position = {position.x * scale, position.y * scale};
    }
    SetKnobPosition(position);
    UpdateDirection();
    Moved.Invoke();
}

void Joystick::UpdateDirection() {
    _moved = true;
    Vector2 knob = KnobPosition();
    if (_maxStickTilt <= 0) {
        DirectionUpdated.Invoke(Vector2{});
        return;
    }
    DirectionUpdated.Invoke(Vector2{knob.x / _maxStickTilt, knob.y / _maxStickTilt});
}

void Joystick::Release() {
    Vector2 before = KnobPosition();
    SetKnobPosition({});
    UpdateDirection();
    Vector2 direction =
        _maxStickTilt > 0 ? Vector2{before.x / _maxStickTilt, before.y / _maxStickTilt} : Vector2{};
    UpdatePointerDown(false, direction);
}

void Joystick::UpdatePointerDown(bool pressed, Vector2 direction) {
    _pressed = pressed;
    if (pressed) _pressTimer = 0;
    if (!pressed && (direction.x != 0 || direction.y != 0)) PointerSwipe.Invoke(direction, _pressTimer);
    PointerDown.Invoke(_pressed);
}

Routine Joystick::Tutorial() {
    co_await Location::WaitForSpawnPlayer();
    // A level that hides the hint starts its play session at once, as a first move would.
    if (Location* location = Location::Instance(); location && location->HideTutorial()) {
        ShowStick(false);
        if (!_moved) {
            _moved = true;
            Moved.Invoke();
        }
        co_return;
    }
    ShowStick(true);
    const float reach = _maxStickTilt / kHintDivisor;
    float t = 0;
    while (!_moved) {
        // A finger on the stick holds the knob; the hint swings on once it lets go.
        if (!_pressed) {
            t += kHintSpeed * Time::DeltaTime();
            float swing = std::clamp(std::sin(t), 0.0f, 1.0f);
            SetKnobPosition({reach * swing, reach * swing});
        }
        co_await NextFrame{};
    }
}

}  // namespace wf::session

WF_COMPONENT(wf::session::Joystick, "Joystick");
