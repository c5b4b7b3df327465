#pragma once
// Where a provider feature (gzip, BSON) is switched on: in the running game (Player) and/or the
// authoring tool (Editor), which this build never is.

#include <cstdint>

namespace wf::storage {

enum class RuntimeMode : std::int32_t { Disabled = 0, Player = 1, Editor = 2 };

constexpr RuntimeMode operator|(RuntimeMode a, RuntimeMode b) {
    return RuntimeMode(std::int32_t(a) | std::int32_t(b));
}
constexpr RuntimeMode operator&(RuntimeMode a, RuntimeMode b) {
    return RuntimeMode(std::int32_t(a) & std::int32_t(b));
}
constexpr bool HasFlag(RuntimeMode value, RuntimeMode flag) {
    return (value & flag) == flag;
}
// Whether the feature is on in the running game.
constexpr bool IsOnInPlayer(RuntimeMode mode) {
    return HasFlag(mode, RuntimeMode::Player);
}

}  // namespace wf::storage
