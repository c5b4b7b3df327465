#pragma once
// A mouse the gamepad drives: a virtual mouse device added to the input system, moved by the "UI" map's
// "NavigateUI" stick after every input update and clicked by its "Click" action, drawn as an on-screen
// cursor kept a padding inside the screen's edges. Switching between touch and gamepad hands the pointer
// over between the system mouse and the virtual one.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/input/InputDevices.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/gamepad/ControllerTypes.h"

namespace wf::services {

class VirtualMouse final : public Component {
public:
    static constexpr const char* kDeviceName = "VirtualMouse";

    ~VirtualMouse() override;

    void Init(IGameInputActions* inputActions);
    void DeInit();
    void UpdateMotion();
    // Puts the cursor at the screen point.
    void SyncView(float x, float y);
    void OnControlsChanged(PlayerInput& playerInput);

    Mouse* VirtualDevice() const { return _virtualMouse.get(); }
    float Padding() const { return _padding; }
    float Speed() const { return _speed; }
    void SetUp(Canvas* canvas, RectTransform* canvasRect, PlayerInput* playerInput, RectTransform* cursor) {
        _canvas = canvas;
        _canvasRect = canvasRect;
        _playerInput = playerInput;
        _cursor = cursor;
    }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetCursorShown(bool shown);

    Ref<Canvas> _canvas;
    Ref<RectTransform> _canvasRect;
    Ref<PlayerInput> _playerInput;
    Ref<RectTransform> _cursor;
    float _speed = 1000;
    float _padding = 10;
    Mouse* _realMouse = nullptr;
    std::unique_ptr<Mouse> _virtualMouse;
    IGameInputActions* _inputActions = nullptr;
    std::string _previousScheme = kTouchScheme;
    bool _clickState = false;
    int _afterUpdateHandler = 0;
    EventConnection _controlsChanged;

public:
    WF_SERIALIZABLE(VirtualMouse, WF_FIELD(_canvas), WF_FIELD(_canvasRect), WF_FIELD(_playerInput),
                    WF_FIELD(_cursor), WF_FIELD(_speed), WF_FIELD(_padding))
};

}  // namespace wf::services
