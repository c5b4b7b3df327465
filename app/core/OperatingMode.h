#pragma once
// A set of operating modes, for settings that switch a feature on in the game, in the editor, both or
// neither.

#include <cstdint>

#include "engine/serialization/Enum.h"

namespace wf::app {

enum class OperatingMode : std::int32_t { Disabled = 0, Player = 1, Editor = 2 };
WF_ENUM_NAMES(OperatingMode, Disabled, Player, Editor)

constexpr OperatingMode operator|(OperatingMode a, OperatingMode b) {
    return OperatingMode(std::int32_t(a) | std::int32_t(b));
}
constexpr OperatingMode operator&(OperatingMode a, OperatingMode b) {
    return OperatingMode(std::int32_t(a) & std::int32_t(b));
}

namespace OperatingModeExtensions {
// The mode of the running application: Editor inside the engine's editor, Player otherwise.
OperatingMode CurrentMode();
// Whether the set includes the mode of the running application.
bool IsEnabled(OperatingMode mode);
}  // namespace OperatingModeExtensions

inline bool IsEnabled(OperatingMode mode) {
    return OperatingModeExtensions::IsEnabled(mode);
}

}  // namespace wf::app
