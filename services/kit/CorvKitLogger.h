#pragma once
// A service logger that sends its lines to the publisher kit as analytics events: the event name is
// the logger's, the first parameter the level's name and the second the line.

#include <string>

#include "app/core/Logging.h"

namespace wf::services {

class CorvKitLogger : public app::ILogger {
public:
    CorvKitLogger(std::string eventName, app::LogLevel level)
        : _level(level), _eventName(std::move(eventName)) {}

    // Lines above the threshold (a higher level is more verbose) or refused by IsMessageAllowed are dropped.
    void Log(app::LogLevel level, const std::string& message) override;
    // Every line is allowed here; a subclass may filter.
    virtual bool IsMessageAllowed(app::LogLevel level, const std::string& message);

    const std::string& EventName() const { return _eventName; }
    app::LogLevel Level() const { return _level; }

private:
    app::LogLevel _level;
    std::string _eventName;
};

}  // namespace wf::services
