#pragma once
// The start-up logger of the host library: time-stamps each start-up line with the real time since the
// application started and, when start-up ends, writes the whole record to the engine console as one
// message (Summary mode); InPlace mode writes every line at once as well.
//
// Line form: "[{tag} | {time}]: {message}" with the tags "INF" (Log), "WRN" (Warning) and "ERR" (every
// other kind) and the time in the constant duration form, e.g. "[INF | 00:00:01.5000000]: Log started".
// The clock is the engine's real time since start-up (Time::RealtimeSinceStartup).

#include <string>
#include "app/core/RealtimeStopwatch.h"

#include "app/core/IBootstrapLogger.h"
#include "engine/core/TimeSpan.h"

namespace wf::app {

inline constexpr const char* kBootstrapLoggerHeader = "BootstrapLogger";
inline constexpr const char* kBootstrapLoggerConsolePrefix = "BootstrapLogger: ";

class CommonBootstrapLogger : public IBootstrapLogger {
public:
    explicit CommonBootstrapLogger(BootstrapReportingMode reportingMode = BootstrapReportingMode::Summary,
                                   bool enableAutostop = true)
        : _reportingMode(reportingMode), _enableAutostop(enableAutostop) {}

    BootstrapReportingMode ReportingMode() const { return _reportingMode; }
    bool EnableAutostop() const override { return _enableAutostop; }
    bool IsRunning() const override { return _isRunning; }

    // Starts a fresh record with the header and the lines "App started" (time 0 at the first start)
    // and "Log started". Nothing when running.
    void Start() override;
    // Logs "Done" on success, or appends an empty line and the failure's text; then writes the record
    // to the console as one message (plain on success, an error on failure) and stops. Nothing when
    // not running.
    void Stop(bool success, std::exception_ptr exception = nullptr) override;
    // Nothing unless running and the mode is not Disabled.
    void Log(ConsoleMessageType type, const std::string& message) override;

    // The record so far (empty when not running).
    const std::string& SummaryText() const { return _summary; }

protected:
    virtual void LoggerStarted() {}
    virtual void LoggerStopped() {}
    virtual void MessageLogged(const std::string& /*message*/, ConsoleMessageType /*type*/) {}
    virtual void MessageReceived(const std::string& /*message*/, ConsoleMessageType /*type*/,
                                 wf::TimeSpan /*timestamp*/) {}

private:
    using Stopwatch = RealtimeStopwatch;

    wf::TimeSpan Timestamp() const;
    // Writes to the console without a stack trace, as a warning, a plain line or an error.
    void LogToConsole(const std::string& message, ConsoleMessageType type);

    Stopwatch _stopwatch;
    wf::TimeSpan _stopwatchOffset;
    std::string _summary;
    BootstrapReportingMode _reportingMode;
    bool _enableAutostop;
    bool _isRunning = false;
};

}  // namespace wf::app
