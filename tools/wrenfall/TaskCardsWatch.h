#pragma once
// Tells how the HUD's column of task cards is arranged once it rests: which of the shown cards is
// expanded and which collapsed to its tab, how wide the collapsed card's slot stands, and where the
// available-quests button shows (or that it went).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Object.h"

namespace wf::missions {
class TaskCardsHandler;
}

namespace wf::tools {

class TaskCardsWatch final {
public:
    // What the column shows: each card's state (0 hidden, 1 collapsed, 2 expanded), whether room is kept
    // for a collapsed card, and where the available-quests button stands (0 hidden, 1 in the collapsed
    // card's place, 2 at the column's end).
    struct Column {
        int mission = 0;
        int quest = 0;
        bool roomKept = false;
        int button = 0;
        bool operator==(const Column&) const = default;
    };

    // Called once a frame while a play runs.
    void Watch();
    void Clear();

private:
    Ref<missions::TaskCardsHandler> _handler;
    // The hierarchy's version at a search that found no handler: none can appear before it changes.
    std::uint64_t _searchedAt = 0;
    // What was last told, and what the column showed on the frame before (told once it holds still).
    std::optional<Column> _told;
    std::optional<Column> _last;
};

}  // namespace wf::tools
