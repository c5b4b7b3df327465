#pragma once
// What the player sees on the way into a dungeon during a play: the arena portal's glyph screen as it
// opens (the glyphs left to place and the arena reward they make) and closes with the player's answer, and
// the dungeon selection screen once its carousel has its entries (each entry's name, open or locked with
// its countdown, the one in focus and the button it offers with its price), each new countdown text of the
// entry in focus, the choice recorded for the arena's analytics when a dungeon is entered, and the close.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace wf::caves {
class DungeonSelectionScreen;
class GlyphSelectionScreen;
}  // namespace wf::caves

namespace wf::tools {

class DungeonWatch {
public:
    // Called once a frame while a play runs with the objects that appeared since the last call (every
    // active one on the first call).
    void Watch(const std::vector<GameObject*>& appeared);
    void Clear();

private:
    void WatchGlyphs();
    void WatchSelection();
    void WatchCountdown();

    Ref<caves::GlyphSelectionScreen> _glyphs;
    Ref<caves::DungeonSelectionScreen> _selection;
    std::vector<Ref<caves::GlyphSelectionScreen>> _glyphScreens;
    std::vector<Ref<caves::DungeonSelectionScreen>> _selectionScreens;
    // The selection screen followed whose entries were told.
    bool _entriesTold = false;
    std::string _countdown;
    std::string _choice;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
