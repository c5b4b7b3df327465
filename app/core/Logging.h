#pragma once
// The service loggers: a five-level ILogger, a logger that writes to the engine console, wrappers that
// combine the loggers configured for a service into one (and swallow their failures), and the
// LoggerExtensions free functions (LogError, LogWarning, LogInfo, LogDebug, LogException) that format
// messages and exceptions for them.
//
// Exceptions can carry the level at which a catching site should log them ("NT_LogLevel"). C++
// exceptions have no data dictionary, so an exception type opts in by deriving from LogLevelTagged:
//
//     class NotConnectedException : public std::runtime_error, public wf::app::LogLevelTagged { ... };
//     throw SetLogLevel(NotConnectedException("offline"), LogLevel::Warning);
//     ...
//     catch (const std::exception& e) { LogException(*logger, "Sync failed", e); }   // logged as Warning
//
// LeveledException is a ready-made runtime error with the tag for throwers that have no type of their own.

#include <concepts>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/serialization/Enum.h"

namespace wf::app {

// Lower values are more severe; a logger with a threshold writes the levels at most the threshold.
enum class LogLevel : std::int32_t { Exception = 0, Error = 1, Warning = 2, Information = 3, Debug = 4 };
WF_ENUM_NAMES(LogLevel, Exception, Error, Warning, Information, Debug)

// "Exception", "Error", ...; the number for a value without a name.
std::string LogLevelName(LogLevel level);

class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Log(LogLevel level, const std::string& message) = 0;
};

// Writes to the engine console: Exception as the error "[EXCEPTION] <message>", Error as an error,
// Warning as a warning, Information as a plain line, Debug as the plain line "[Debug] <message>".
class ConsoleLogger final : public ILogger {
public:
    explicit ConsoleLogger(LogLevel threshold = LogLevel::Error) : _threshold(threshold) {}
    LogLevel Threshold() const { return _threshold; }
    void Log(LogLevel level, const std::string& message) override;

private:
    LogLevel _threshold;
};

// Forwards to one logger; whatever that logger throws is dropped.
class LoggerWrapper final : public ILogger {
public:
    explicit LoggerWrapper(std::shared_ptr<ILogger> logger) : _logger(std::move(logger)) {}
    void Log(LogLevel level, const std::string& message) override;
    const std::shared_ptr<ILogger>& Wrapped() const { return _logger; }

private:
    std::shared_ptr<ILogger> _logger;
};

// Forwards to every logger of a list copied at construction, in order; one logger's failure is dropped
// and the next one is still called.
class MultipleLoggersWrapper final : public ILogger {
public:
    explicit MultipleLoggersWrapper(std::vector<std::shared_ptr<ILogger>> loggers)
        : _loggers(std::move(loggers)) {}
    void Log(LogLevel level, const std::string& message) override;
    const std::vector<std::shared_ptr<ILogger>>& Loggers() const { return _loggers; }

private:
    std::vector<std::shared_ptr<ILogger>> _loggers;
};

// Logs nothing.
class StubWrapper final : public ILogger {
public:
    void Log(LogLevel, const std::string&) override {}
};

namespace LoggerUtils {
// One logger: a LoggerWrapper; several: a MultipleLoggersWrapper; none: a StubWrapper when asked for,
// else null (callers then skip logging). Null entries of the list are left out.
std::shared_ptr<ILogger> GetLoggerWrapper(const std::vector<std::shared_ptr<ILogger>>& loggers,
                                          bool creatStubIfRequired);
}  // namespace LoggerUtils

// ---- the level an exception asks to be logged at ----

inline constexpr const char* kLogLevelDataKey = "NT_LogLevel";

// Mix-in for exception types that can carry a log level (the exception's "NT_LogLevel" entry).
class LogLevelTagged {
public:
    std::optional<LogLevel> NT_LogLevel;
};

// A runtime error that can carry a log level.
class LeveledException : public std::runtime_error, public LogLevelTagged {
public:
    using std::runtime_error::runtime_error;
};

// The level stored in the exception, else the default (also for exceptions that cannot carry one).
LogLevel GetLogLevel(const std::exception& exception, LogLevel defaultLogLevel = LogLevel::Exception);
LogLevel GetLogLevel(const std::exception_ptr& exception, LogLevel defaultLogLevel = LogLevel::Exception);

// Stores the level in the exception (replacing an earlier one) and hands the same exception back, so
// that a thrower can tag and throw in one expression: throw SetLogLevel(E(...), LogLevel::Warning).
template <class E>
requires std::derived_from<std::remove_cvref_t<E>, LogLevelTagged> E &&
    SetLogLevel(E&& exception, LogLevel level) {
    exception.NT_LogLevel = level;
    return std::forward<E>(exception);
}

// The exception's full printed form, "<Type>: <what>" (the engine keeps no stack traces).
std::string ExceptionText(const std::exception& exception);
std::string ExceptionText(const std::exception_ptr& exception);

// ---- LoggerExtensions ----

void LogError(ILogger& logger, std::string_view message);
void LogError(ILogger& logger, const std::exception& exception);
void LogError(ILogger& logger, const std::exception_ptr& exception);
// "{0}\n{1}": the message, a newline, the exception's text.
void LogError(ILogger& logger, std::string_view message, const std::exception& exception);
void LogError(ILogger& logger, std::string_view message, const std::exception_ptr& exception);
void LogWarning(ILogger& logger, std::string_view message);
void LogWarning(ILogger& logger, std::string_view message, const std::exception& exception);
void LogWarning(ILogger& logger, std::string_view message, const std::exception_ptr& exception);
void LogInfo(ILogger& logger, std::string_view message);
void LogDebug(ILogger& logger, std::string_view message);
// At the exception's own level (GetLogLevel), else at the default.
void LogException(ILogger& logger, std::string_view message, const std::exception& exception,
                  LogLevel defaultLogLevel = LogLevel::Exception);
void LogException(ILogger& logger, std::string_view message, const std::exception_ptr& exception,
                  LogLevel defaultLogLevel = LogLevel::Exception);
void LogException(ILogger& logger, const std::exception& exception,
                  LogLevel defaultLogLevel = LogLevel::Exception);
void LogException(ILogger& logger, const std::exception_ptr& exception,
                  LogLevel defaultLogLevel = LogLevel::Exception);

}  // namespace wf::app
