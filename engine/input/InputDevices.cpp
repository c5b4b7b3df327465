/*
 * Keeps the listed devices and the cursor's visibility in one function-local static, while a
 * PlayerInput holds its own scheme and paired devices. Both lists hold bare pointers, so a device
 * must leave them before it is destroyed.
 */
#include "engine/input/InputDevices.h"

#include <algorithm>

namespace wf {
namespace {

struct DeviceState {
    std::vector<InputDevice*> devices;
    bool cursorVisible = true;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

// Erasing first lists a device once and moves a re-added one to the end: with mice A and B listed,
// adding A again makes CurrentMouse return A.
void InputDevices::AddDevice(InputDevice& device) {
    auto& devices = State().devices;
    devices.erase(std::remove(devices.begin(), devices.end(), &device), devices.end());
    devices.push_back(&device);
    device._added = true;
}

void InputDevices::RemoveDevice(InputDevice& device) {
    auto& devices = State().devices;
    devices.erase(std::remove(devices.begin(), devices.end(), &device), devices.end());
    device._added = false;
}

std::vector<InputDevice*> InputDevices::Devices() {
    return State().devices;
}

Mouse* InputDevices::CurrentMouse() {
    auto& devices = State().devices;
    for (auto it = devices.rbegin(); it != devices.rend(); ++it) {
        if ((*it)->DeviceKind() == InputDevice::Kind::Mouse) return static_cast<Mouse*>(*it);
    }
    return nullptr;
}

void InputDevices::Reset() {
    for (InputDevice* device : State().devices) device->_added = false;
    State() = DeviceState{};
}

bool Cursor::Visible() {
    return State().cursorVisible;
}

void Cursor::SetVisible(bool visible) {
    State().cursorVisible = visible;
}

// Device order counts in the comparison. Both fields are set before the event, so handlers read
// the new scheme.
void PlayerInput::SwitchCurrentControlScheme(const std::string& scheme, std::vector<InputDevice*> devices) {
    if (scheme == _currentControlScheme && devices == _devices) return;
    _currentControlScheme = scheme;
    _devices = std::move(devices);
    ControlsChanged.Invoke(*this);
}

// Changes the pairing without raising ControlsChanged.
void PlayerInput::PerformPairingWithDevice(InputDevice& device) {
    if (std::find(_devices.begin(), _devices.end(), &device) == _devices.end()) _devices.push_back(&device);
}

}  // namespace wf
