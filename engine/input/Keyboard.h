#pragma once
// The keyboard as the game reads it: which keys went down in the current frame. Key presses are injected
// through InputSystem::PressKey and become visible in the engine's input phase of the next frame.

#include <string>
#include <string_view>

namespace wf {

enum class Key {
    None,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    D,
    S,
    W,
    Z,
    F1,
};

class Keyboard {
public:
    // True during the frame whose input phase delivered a press of the key.
    static bool WasPressedThisFrame(Key key);
    // The binding path of the key ("<Keyboard>/escape"); empty for Key::None.
    static std::string BindingPath(Key key);
    // The key of a keyboard binding path, Key::None for other paths.
    static Key FromBindingPath(std::string_view path);
};

}  // namespace wf
