#pragma once
// A set of platforms, for settings that switch a feature on per platform the application is built for.

#include <cstdint>

#include "engine/serialization/Enum.h"

namespace wf::app {

enum class Platforms : std::int32_t { None = 0, Editor = 1, Android = 2, Ios = 4, Player = 6 };
WF_ENUM_NAMES(Platforms, None, Editor, Android, Ios, Player)

constexpr Platforms operator|(Platforms a, Platforms b) {
    return Platforms(std::int32_t(a) | std::int32_t(b));
}
constexpr Platforms operator&(Platforms a, Platforms b) {
    return Platforms(std::int32_t(a) & std::int32_t(b));
}

namespace PlatformsExtensions {
// The platform the application was built for: Editor inside the editor, Ios on the other mobile
// platform, Android otherwise (this build's platform, also when run headless on a desktop).
Platforms CurrentPlatform();
// Whether the set includes the platform the application was built for.
bool IsEnabled(Platforms platforms);
}  // namespace PlatformsExtensions

inline bool IsEnabled(Platforms platforms) {
    return PlatformsExtensions::IsEnabled(platforms);
}

}  // namespace wf::app
