#pragma once
// What the player sees on the way into a dungeon during a play: the arena portal's glyph screen as it
// opens (the glyphs left to place and the arena reward they make) and closes with the player's answer, and
// the dungeon selection screen once its carousel has its entries (each entry's name, open or locked with
// its countdown, the one in focus and the button it offers with its price), each new countdown text of the
// entry in focus, the random dungeon's question mark with the follower that stands on it, the choice
// recorded for the arena's analytics when a dungeon is entered, and the close.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::caves {
class DungeonButton;
class DungeonButtonSet;
class DungeonDoor;
class DungeonFallingFloor;
class DungeonTrapInterval;
class DungeonTrapTriggered;
class DungeonSelectionScreen;
class GlyphSelectionScreen;
}  // namespace wf::caves

namespace wf::tools {

class DungeonWatch {
public:
    // Called once a frame while a play runs with the objects that appeared since the last call (every
    // active one on the first call).
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    void WatchGlyphs();
    void WatchSelection();
    void WatchCountdown();
    // The random dungeon's question mark with its follower on it, once for each opening of the selection.
    void WatchQuestionMarks();

    Ref<caves::GlyphSelectionScreen> _glyphs;
    Ref<caves::DungeonSelectionScreen> _selection;
    std::vector<Ref<caves::GlyphSelectionScreen>> _glyphScreens;
    std::vector<Ref<caves::DungeonSelectionScreen>> _selectionScreens;
    // The selection screen followed whose entries were told.
    bool _entriesTold = false;
    std::vector<Ref<Object>> _marksTold;
    std::string _countdown;
    std::string _choice;
    std::vector<EventConnection> _connections;
};

// What the hero meets in a dungeon room: each floor plate sinking under him or rising again, a set of
// plates all down or no longer, each door with its own view (a sliding leaf or an energy curtain) opening
// or shutting, each trap on a rhythm coming on or going off while the hero is within reach of it, a crusher
// sliding out and coming to rest, and a floor tile giving way or lying in place again.
class DungeonRoomWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

    // A component followed with the state it was last seen in.
    template <class T>
    struct Followed {
        Ref<T> it;
        bool state = false;
    };

private:
    std::vector<Ref<caves::DungeonButton>> _buttons;
    std::vector<Ref<caves::DungeonButtonSet>> _sets;
    std::vector<Followed<caves::DungeonDoor>> _doors;
    std::vector<Followed<caves::DungeonTrapInterval>> _intervals;
    std::vector<Followed<caves::DungeonTrapTriggered>> _crushers;
    std::vector<Followed<caves::DungeonFallingFloor>> _floors;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
