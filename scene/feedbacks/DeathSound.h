#pragma once
// The kinds of death sound a creature makes.

#include <cstdint>

#include "engine/serialization/Enum.h"

namespace wf::scene {

enum class DeathSound : std::int32_t { None = -1, Bipedal = 0, Tank = 1, Other = 2, Player = 3 };
WF_ENUM_NAMES(DeathSound, None, Bipedal, Tank, Other, Player)

}  // namespace wf::scene
