#pragma once
// The kinds the game events' designer records and the player save share: which screen an event uses, the
// sections of that screen, and the play action an event drop applies to.

#include <cstdint>

#include "engine/serialization/Enum.h"

namespace wf::settings {

// Which event screen an event uses: "GameEventScreenFull" or "GameEventScreenShort".
enum class GameEventScreenType : std::int32_t { Full = 0, Short = 1 };
WF_ENUM_NAMES(GameEventScreenType, Full, Short)

// The sections of an event screen: its pages, tabs, badges and the store analytics.
enum class GameEventScreenSectionType : std::int32_t {
    None = 0,
    Products = 1,
    Offers = 2,
    Pass = 3,
    Quests = 4
};
WF_ENUM_NAMES(GameEventScreenSectionType, None, Products, Offers, Pass, Quests)

// The play action an event drop applies to.
enum class GameEventResourceSource : std::int32_t {
    None = 0,
    ResourceEmitter = 1,
    Resource = 2,
    SpawnPoint = 3,
    Enemy = 4,
    PortTrade = 5,
    Hunt = 6,
    DungeonCrate = 7,
    DungeonChest = 8,
    EnemyBoss = 9,
};
WF_ENUM_NAMES(GameEventResourceSource, None, ResourceEmitter, Resource, SpawnPoint, Enemy, PortTrade, Hunt,
              DungeonCrate, DungeonChest, EnemyBoss)

}  // namespace wf::settings
