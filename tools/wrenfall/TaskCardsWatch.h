#pragma once
// Tells how the HUD's column of task cards is arranged once it rests: which of the shown cards is
// expanded and which collapsed to its tab, how wide the collapsed card's slot stands, and where the
// available-quests button shows (or that it went).

#include <cstdint>
#include <string>

#include "engine/scene/Object.h"

namespace wf::missions {
class TaskCardsHandler;
}

namespace wf::tools {

class TaskCardsWatch final {
public:
    // Called once a frame while a play runs.
    void Watch();
    void Clear();

private:
    Ref<missions::TaskCardsHandler> _handler;
    // The hierarchy's version at a search that found no handler: none can appear before it changes.
    std::uint64_t _searchedAt = 0;
    // What was last told, and what the column showed on the frame before (told once it holds still).
    std::string _told;
    std::string _last;
};

}  // namespace wf::tools
