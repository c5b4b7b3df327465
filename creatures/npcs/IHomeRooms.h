#pragma once
// The home as the princess at home walks it: the room the hero is in. The home level's room set
// implements it; the princess finds it among the loaded scene's components. Main thread only.

#include <optional>

#include "engine/core/MathTypes.h"

namespace wf::creatures {

class IHomeRooms {
public:
    virtual ~IHomeRooms() = default;
    // The bounds of the room the hero is in; none before one is set.
    virtual std::optional<Bounds> CurrentRoomBounds() const = 0;
};

}  // namespace wf::creatures
