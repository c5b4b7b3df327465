#pragma once
// What a player of a play file would see happen, written to the console: the HUD joystick's reports
// (press, release, direction, swipe). Hooked into the frame loop only while a play runs.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace wf::session {
class Joystick;
}

namespace wf::tools {

class PlayWatch {
public:
    // Looks for a new joystick after each input phase (a reload makes a new one).
    void Start();
    void Stop();
    ~PlayWatch() { Stop(); }

private:
    void Watch();

    int _hook = 0;
    Ref<session::Joystick> _joystick;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
