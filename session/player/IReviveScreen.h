#pragma once
// The revive screen as the hero's death handling sees it. The screen belongs to the reward and result
// screens, above the session; the composition root installs it (PlayerCharacter::SetReviveScreen).
// Without one the defeat follows every death.

#include <cstdint>
#include <functional>

#include "engine/serialization/Enum.h"

namespace wf::session {

// The kind of battle area the hero fell in; the designer's revive settings are listed by its value.
enum class BattleAreaType : std::int32_t { Dungeon = 0, Raid = 1, HeroRaid = 2 };
WF_ENUM_NAMES(BattleAreaType, Dungeon, Raid, HeroRaid)

class IReviveScreen {
public:
    virtual ~IReviveScreen() = default;
    // Opens the screen for the area. `done` runs once, after the screen closed, with whether the player took
    // the revival (false when the countdown ran out or the screen was closed).
    virtual void Show(BattleAreaType area, std::function<void(bool offerTaken)> done) = 0;
};

}  // namespace wf::session
