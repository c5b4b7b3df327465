#pragma once
// The kinds of health bar; each kind has its own template in the scene's health-bar factory.

#include <cstdint>

#include "engine/serialization/Enum.h"

namespace wf::session {

enum class HealthBarType : std::int32_t {
    Player = 0,
    Enemy = 1,
    Fish = 2,
    Tentacle = 3,
    AnimalRed = 4,
    Cthulhu = 5,
    StoneGolem = 6,
    Kraken = 7,
    AnimalBlue = 8,
    EnemySmall = 9,
    Boss = 10,
};
WF_ENUM_NAMES(HealthBarType, Player, Enemy, Fish, Tentacle, AnimalRed, Cthulhu, StoneGolem, Kraken,
              AnimalBlue, EnemySmall, Boss)

}  // namespace wf::session
