#include "app/core/CommonBootstrapLogger.h"

#include <cstdint>

#include "app/core/Logging.h"
#include "engine/core/Time.h"
#include "engine/system/Log.h"

namespace wf::app {
namespace {

bool HasModeBit(BootstrapReportingMode mode, std::int32_t bit) {
    return (static_cast<std::int32_t>(mode) & bit) != 0;
}

const char* Tag(ConsoleMessageType type) {
    switch (type) {
        case ConsoleMessageType::Warning:
            return "WRN";
        case ConsoleMessageType::Log:
            return "INF";
        default:
            return "ERR";
    }
}

}  // namespace

wf::TimeSpan CommonBootstrapLogger::Timestamp() const {
    return wf::TimeSpan::FromSeconds(_stopwatch.ElapsedSeconds()) + _stopwatchOffset;
}

void CommonBootstrapLogger::Start() {
    if (_isRunning) return;
    _isRunning = true;
    _summary.clear();
    _summary.reserve(4096);
    _summary += kBootstrapLoggerHeader;
    _summary += '\n';
    _stopwatch = Stopwatch{};
    // Stamped before the stopwatch runs: the first start marks time 0.
    Log(ConsoleMessageType::Log, "App started");
    _stopwatch.Start();
    _stopwatchOffset = wf::TimeSpan::FromSeconds(wf::Time::RealtimeSinceStartup());
    Log(ConsoleMessageType::Log, "Log started");
    LoggerStarted();
}

void CommonBootstrapLogger::Log(ConsoleMessageType type, const std::string& message) {
    if (!_isRunning || _reportingMode == BootstrapReportingMode::Disabled) return;
    wf::TimeSpan timestamp = Timestamp();
    MessageReceived(message, type, timestamp);
    std::string line = "[";
    line += Tag(type);
    line += " | ";
    line += timestamp.ToString();
    line += "]: ";
    line += message;
    if (HasModeBit(_reportingMode, 2)) LogToConsole(kBootstrapLoggerConsolePrefix + line, type);
    if (HasModeBit(_reportingMode, 1)) {
        _summary += line;
        _summary += '\n';
    }
}

void CommonBootstrapLogger::LogToConsole(const std::string& message, ConsoleMessageType type) {
    ConsoleMessageType effective = type == ConsoleMessageType::Warning || type == ConsoleMessageType::Log
                                       ? type
                                       : ConsoleMessageType::Error;
    // Start-up lines never carry a stack trace.
    auto remembered = wf::Debug::GetStackTraceLogType(effective);
    wf::Debug::SetStackTraceLogType(effective, wf::StackTraceLogType::None);
    wf::Debug::Write(effective, message);
    wf::Debug::SetStackTraceLogType(effective, remembered);
    MessageLogged(message, effective);
}

void CommonBootstrapLogger::Stop(bool success, std::exception_ptr exception) {
    if (!_isRunning) return;
    _stopwatch.Stop();
    ConsoleMessageType consoleType = ConsoleMessageType::Log;
    if (success) {
        Log(ConsoleMessageType::Log, "Done");
    } else {
        _summary += '\n';
        _summary += ExceptionText(exception);
        _summary += '\n';
        consoleType = ConsoleMessageType::Error;
    }
    LogToConsole(_summary, consoleType);
    _summary.clear();
    _isRunning = false;
    LoggerStopped();
}

}  // namespace wf::app
