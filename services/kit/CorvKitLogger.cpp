/*
 * Filters a line first by level and then by IsMessageAllowed, and sends what is left to the kit as
 * an event.
 */
#include "services/kit/CorvKitLogger.h"

#include "platform/corvkit/CorvKit.h"

namespace wf::services {

void CorvKitLogger::Log(app::LogLevel level, const std::string& message) {
    // A line at the threshold itself passes: with Warning set, Error and Warning go out and
    // Information is dropped.
    if (static_cast<int>(level) > static_cast<int>(_level)) return;
    if (!IsMessageAllowed(level, message)) return;
    platform::CorvKit::TrackEvent(_eventName,
                                  {{"eventParam", app::LogLevelName(level)}, {"eventParam2", message}});
}

bool CorvKitLogger::IsMessageAllowed(app::LogLevel, const std::string&) {
    return true;
}

}  // namespace wf::services
