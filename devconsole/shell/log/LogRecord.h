#pragma once
// One message of the engine's log as the console keeps it.

#include <string>

#include "engine/core/DateTime.h"
#include "engine/system/Log.h"

namespace wf::devconsole {

struct LogRecord {
    wf::LogType LogType = wf::LogType::Log;
    wf::DateTime Time;  // local time when the message was received
    std::string Message;
    std::string StackTrace;  // as the engine delivers it, lines separated by line feeds
};

}  // namespace wf::devconsole
