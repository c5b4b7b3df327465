#pragma once
// Opens and closes the console with a tap of three fingers. Inert, with a warning, where there is no
// touchscreen that can report three touches.

#include <memory>

#include "devconsole/shell/IDevConsole.h"

namespace wf::devconsole {

inline constexpr const char* kTouchscreenNotSupportedMessage = "Touchscreen is not supported.";
inline constexpr const char* kTouchscreenNoThreeFingersMessage = "Touchscreen doesn't support 3 fingers.";

class ThreeFingersTapTrigger final : public IDevConsoleTrigger {
public:
    ThreeFingersTapTrigger();

    // Keeps the console; the tap would toggle it.
    void BindToDevConsole(IDevConsoleDesigner& designer, IDevConsole& console) override;

private:
    std::weak_ptr<IDevConsole> _console;
};

}  // namespace wf::devconsole
