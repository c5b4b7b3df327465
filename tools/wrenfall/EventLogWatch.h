#pragma once
// What a designer reads in the gameplay event log as the play goes: each entry as the game adds it (its
// type, id, extra data and the level of the mission current then).

#include <cstddef>

#include "engine/scene/Object.h"

namespace wf::devconsole {
class GameEventLog;
}

namespace wf::tools {

class EventLogWatch {
public:
    void Watch();
    void Clear();

private:
    Ref<devconsole::GameEventLog> _log;
    std::size_t _told = 0;
};

}  // namespace wf::tools
