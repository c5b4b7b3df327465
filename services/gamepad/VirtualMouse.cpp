/*
 * Init adds the virtual device, puts the player on the touch scheme and hooks into input updates
 * and scheme changes. After each input update the stick becomes a clamped position that is written
 * to the device and drawn as the cursor. A scheme change carries the position over between the
 * system mouse and the device.
 */
#include "services/gamepad/VirtualMouse.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Screen.h"
#include "engine/ui/RectTransformUtility.h"

namespace wf::services {

VirtualMouse::~VirtualMouse() {
    DeInit();
}

void VirtualMouse::OnDestroy() {
    DeInit();
}

void VirtualMouse::SetCursorShown(bool shown) {
    if (RectTransform* cursor = _cursor.Get()) cursor->gameObject()->SetActive(shown);
}

void VirtualMouse::Init(IGameInputActions* inputActions) {
    _inputActions = inputActions;
    // Read before the virtual device is added, so that the new device cannot be picked. On a
    // repeated Init it may already be the current mouse, and then it counts as no system mouse.
    _realMouse = InputDevices::CurrentMouse();
    if (_realMouse && _realMouse == _virtualMouse.get()) _realMouse = nullptr;
    if (!_virtualMouse) _virtualMouse = std::make_unique<Mouse>(kDeviceName);
    if (!_virtualMouse->Added()) InputDevices::AddDevice(*_virtualMouse);
    PlayerInput* playerInput = _playerInput.Get();
    if (playerInput) playerInput->SwitchCurrentControlScheme(kTouchScheme, {});
    if (RectTransform* cursor = _cursor.Get()) {
        _virtualMouse->SetPosition(cursor->AnchoredPosition());
        SetCursorShown(false);
    }
    if (_afterUpdateHandler == 0)
        _afterUpdateHandler = InputSystem::AddAfterUpdateHandler([this] { UpdateMotion(); });
    if (playerInput)
        _controlsChanged =
            playerInput->ControlsChanged.Connect([this](PlayerInput& p) { OnControlsChanged(p); });
}

// Can run more than once, as OnDestroy and the destructor both call it: a removed device and a
// zero handler are skipped. The device object itself is kept, so a later Init can add it again.
void VirtualMouse::DeInit() {
    if (_virtualMouse && _virtualMouse->Added()) InputDevices::RemoveDevice(*_virtualMouse);
    if (_afterUpdateHandler != 0) InputSystem::RemoveAfterUpdateHandler(_afterUpdateHandler);
    _afterUpdateHandler = 0;
    _controlsChanged.Disconnect();
    _inputActions = nullptr;
}

void VirtualMouse::UpdateMotion() {
    if (!_inputActions || !_virtualMouse) return;
    InputActionMap& ui = _inputActions->UI();
    Vector2 stick;
    if (InputAction* navigate = ui.FindAction("NavigateUI")) stick = navigate->ReadVector2();
    // Unscaled time keeps the pointer moving while the game is paused.
    const float scale = _speed * Time::UnscaledDeltaTime();
    Vector2 delta{stick.x * scale, stick.y * scale};
    Vector2 position = _virtualMouse->Position();
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow: a width of 15 with padding 10 gives 5, raised to 10.
    position.x = std::clamp(position.x + delta.x, _padding, std::max(_padding, Screen::Width() - _padding));
    position.y = std::clamp(position.y + delta.y, _padding, std::max(_padding, Screen::Height() - _padding));
    _virtualMouse->SetPosition(position);
    _virtualMouse->SetDelta(delta);
    SyncView(position.x, position.y);

    InputAction* click = ui.FindAction("Click");
    const bool pressed = click && click->IsPressed();
    // The device is written on changes only; a missing action counts as released.
    if (pressed != _clickState) {
        _virtualMouse->SetLeftButton(pressed);
        _clickState = pressed;
    }
}

void VirtualMouse::SyncView(float x, float y) {
    RectTransform* cursor = _cursor.Get();
    RectTransform* canvasRect = _canvasRect.Get();
    if (!cursor || !canvasRect) return;
    Canvas* canvas = _canvas.Get();
    // Screen canvases are seen through their (UI) camera; an overlay canvas through none.
    const Camera* camera =
        canvas && canvas->GetRenderMode() != RenderMode::ScreenSpaceOverlay ? canvas->WorldCamera() : nullptr;
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, Vector2{x, y}, camera, local))
        cursor->SetAnchoredPosition(local);
}

void VirtualMouse::OnControlsChanged(PlayerInput& playerInput) {
    const std::string& scheme = playerInput.CurrentControlScheme();
    // Only crossing into or out of the gamepad scheme moves the pointer.
    if (_previousScheme == kGamepadScheme && scheme != kGamepadScheme) {
        SetCursorShown(false);
        if (_realMouse && _virtualMouse) {
            _realMouse->WarpCursorPosition(_virtualMouse->Position());
            Cursor::SetVisible(true);
        }
    } else if (_previousScheme != kGamepadScheme && scheme == kGamepadScheme) {
        SetCursorShown(true);
        if (_virtualMouse) playerInput.PerformPairingWithDevice(*_virtualMouse);
        if (_realMouse && _virtualMouse) {
            _virtualMouse->SetPosition(_realMouse->Position());
            // Draws the cursor at the new place now instead of at the next input update.
            SyncView(_virtualMouse->Position().x, _virtualMouse->Position().y);
            Cursor::SetVisible(false);
        }
    }
    _previousScheme = scheme;
}

}  // namespace wf::services
