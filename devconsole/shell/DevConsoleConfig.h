#pragma once
// The developer console's configuration, filled before the host runs, and the modifier keys of its hot
// key.

#include <cstdint>
#include <memory>
#include <vector>

#include "devconsole/shell/IDevConsole.h"

namespace wf::devconsole {

struct CanvasSettings {
    int SortingOrder = 10;  // given to the console's canvas
};

class DevConsoleConfig {
public:
    CanvasSettings Canvas;
    // Bound at initialisation, in list order; an empty list gets the default openers.
    std::vector<std::shared_ptr<IDevConsoleTrigger>> ConsoleTriggers;
    // Read by the game's console, not by the shell.
    bool ShowFpsMonitor = true;
    bool ShowConsoleButton = true;
};

enum class KeyModifiers : std::int32_t { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };

constexpr KeyModifiers operator|(KeyModifiers a, KeyModifiers b) {
    return KeyModifiers(std::int32_t(a) | std::int32_t(b));
}
constexpr KeyModifiers operator&(KeyModifiers a, KeyModifiers b) {
    return KeyModifiers(std::int32_t(a) & std::int32_t(b));
}
constexpr bool HasFlag(KeyModifiers value, KeyModifiers flag) {
    return (value & flag) == flag;
}

}  // namespace wf::devconsole
