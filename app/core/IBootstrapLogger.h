#pragma once
// The start-up logger's interface: it time-stamps the steps of the application's start and writes the
// record to the engine console when start-up ends. The application host logs every action through it.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"

namespace wf::app {

// The engine console's message kinds: Error 0, Assert 1, Warning 2, Log 3, Exception 4.
using ConsoleMessageType = wf::LogType;

// Tested as bits: 1 appends each line to the summary written at the end, 2 writes each line at once.
enum class BootstrapReportingMode : std::int32_t { Disabled = 0, Summary = 1, InPlace = 2 };
WF_ENUM_NAMES(BootstrapReportingMode, Disabled, Summary, InPlace)

class IBootstrapLogger {
public:
    virtual ~IBootstrapLogger() = default;
    virtual bool EnableAutostop() const = 0;
    virtual bool IsRunning() const = 0;
    virtual void Start() = 0;
    // Callers pass the failure whenever success is false.
    virtual void Stop(bool success, std::exception_ptr exception = nullptr) = 0;
    virtual void Log(ConsoleMessageType type, const std::string& message) = 0;
};

// BootstrapLoggerExtensions.Log: how every caller writes a start-up line (as a plain Log line).
inline void Log(IBootstrapLogger& logger, const std::string& message) {
    logger.Log(ConsoleMessageType::Log, message);
}

}  // namespace wf::app
