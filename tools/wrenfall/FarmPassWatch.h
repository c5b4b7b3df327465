#pragma once
// What the player sees of the farm pass during a play: the screen opening on a tab with its stage, points
// and the day's missions, the premium cell and the bonus chest; a mission finishing and its reward taken;
// a stage reached; a reward button's state changing or the message a press shows; the tabs switching; the
// screen closing. It only looks at the open screen.

#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace wf::events {
class FarmPassScreen;
}

namespace wf::tools {

class FarmPassWatch {
public:
    // Called once a frame.
    void Watch();
    void Clear();

private:
    void Opened(events::FarmPassScreen& screen);
    void Follow(events::FarmPassScreen& screen);

    Ref<events::FarmPassScreen> _screen;
    bool _shown = false;
    std::string _tab;
    std::string _stage;
    // Per reward button in stage order: its state and messages shown last frame.
    std::vector<std::string> _states;
    std::vector<int> _messages;
    // Per mission row: its state last frame.
    std::vector<std::string> _rows;
    std::string _bonus;
};

}  // namespace wf::tools
