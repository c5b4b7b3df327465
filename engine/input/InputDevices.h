#pragma once
// Input devices as the input system lists them (gamepads described by name, mice with a position and a
// left button), the system cursor's visibility, and the player-input component that follows which
// control scheme the player uses. Headless there is no hardware: devices are added and moved by the
// program, its tests and the executable. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {

class InputDevice {
public:
    enum class Kind { Gamepad, Mouse, Touchscreen, Keyboard };
    InputDevice(std::string name, Kind kind, std::string description = {})
        : _name(std::move(name)), _kind(kind), _description(std::move(description)) {}
    virtual ~InputDevice() = default;

    const std::string& Name() const { return _name; }
    Kind DeviceKind() const { return _kind; }
    // The product text the device reports ("Wireless Controller").
    const std::string& Description() const { return _description; }
    // Whether the input system lists it now.
    bool Added() const { return _added; }

private:
    friend class InputDevices;
    std::string _name;
    Kind _kind;
    std::string _description;
    bool _added = false;
};

class Mouse final : public InputDevice {
public:
    explicit Mouse(std::string name) : InputDevice(std::move(name), Kind::Mouse) {}

    Vector2 Position() const { return _position; }
    Vector2 Delta() const { return _delta; }
    bool LeftButtonPressed() const { return _leftButton; }
    // What a device's driver writes (a virtual device's owner writes it itself).
    void SetPosition(Vector2 position) { _position = position; }
    void SetDelta(Vector2 delta) { _delta = delta; }
    void SetLeftButton(bool pressed) { _leftButton = pressed; }
    // Moves the pointer of a real mouse (the system cursor) to the position.
    void WarpCursorPosition(Vector2 position) { _position = position; }

private:
    Vector2 _position;
    Vector2 _delta;
    bool _leftButton = false;
};

class InputDevices {
public:
    // Lists the device (again, when it was removed); the list does not own it.
    static void AddDevice(InputDevice& device);
    static void RemoveDevice(InputDevice& device);
    static std::vector<InputDevice*> Devices();
    // The most recently added mouse, or null.
    static Mouse* CurrentMouse();
    // Tests: forgets every device.
    static void Reset();
};

// The system cursor.
class Cursor {
public:
    static bool Visible();
    static void SetVisible(bool visible);
};

// The player's input: the control scheme in use ("Touch", "Gamepad", ...), the devices paired with the
// player, and an event raised when the scheme changes.
class PlayerInput : public Component {
public:
    const std::string& CurrentControlScheme() const { return _currentControlScheme; }
    const std::vector<InputDevice*>& Devices() const { return _devices; }
    // Switches to the scheme with exactly these devices paired; raises ControlsChanged when the scheme
    // or the devices differ.
    void SwitchCurrentControlScheme(const std::string& scheme, std::vector<InputDevice*> devices);
    // Pairs one more device with the player (the input user's pairing); nothing for one already paired.
    void PerformPairingWithDevice(InputDevice& device);

    Event<PlayerInput&> ControlsChanged;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _currentControlScheme;
    std::vector<InputDevice*> _devices;

public:
    WF_SERIALIZABLE(PlayerInput, WF_MEMBER("_defaultControlScheme", _currentControlScheme))
};

}  // namespace wf
