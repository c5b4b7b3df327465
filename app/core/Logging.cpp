/*
 * Sends service messages to the engine console or to other loggers, and turns exceptions into log
 * text. The free Log functions build one string and pass it with a level to an ILogger, which may
 * be a wrapper around one or several others. The wrappers swallow what a logger throws, while
 * ConsoleLogger filters by its threshold. Only the LogException functions let an exception choose
 * its own level.
 */
#include "app/core/Logging.h"

#include <string>

#include "engine/system/Log.h"

namespace wf::app {

std::string LogLevelName(LogLevel level) {
    // The null pointer carries nothing but its type, which selects the name table. A value without
    // a name there falls through to its number as text.
    if (auto name = WfEnumTable(static_cast<LogLevel*>(nullptr)).NameOf(level)) return std::string(*name);
    return std::to_string(static_cast<std::int32_t>(level));
}

void ConsoleLogger::Log(LogLevel level, const std::string& message) {
    // Drops levels numerically above the threshold; a message exactly at the threshold is still
    // written.
    if (level > _threshold) return;
    switch (level) {
        case LogLevel::Exception:
            wf::Debug::LogError("[EXCEPTION] " + message);
            break;
        case LogLevel::Error:
            wf::Debug::LogError(message);
            break;
        case LogLevel::Warning:
            wf::Debug::LogWarning(message);
            break;
        case LogLevel::Information:
            wf::Debug::Log(message);
            break;
        default:
            // Levels without a case of their own share the plain log call, so the level's name
            // goes into the text to keep them apart.
            wf::Debug::Log("[" + LogLevelName(level) + "] " + message);
            break;
    }
}

void LoggerWrapper::Log(LogLevel level, const std::string& message) {
    if (!_logger) return;
    try {
        _logger->Log(level, message);
    } catch (...) {
        // A failing logger must never break the service that logs.
    }
}

void MultipleLoggersWrapper::Log(LogLevel level, const std::string& message) {
    for (auto& logger : _loggers) {
        if (!logger) continue;
        // The try sits inside the loop so that a throw ends only this logger's turn.
        try {
            logger->Log(level, message);
        } catch (...) {
            // Dropped; the next logger still gets the message.
        }
    }
}

// Null loggers are dropped before counting, so a list of one null and one logger gets the single
// wrapper. With none left the result is a stub or, when no stub was asked for, null, which the
// caller must then handle.
std::shared_ptr<ILogger> LoggerUtils::GetLoggerWrapper(const std::vector<std::shared_ptr<ILogger>>& loggers,
                                                       bool creatStubIfRequired) {
    std::vector<std::shared_ptr<ILogger>> present;
    for (auto& logger : loggers)
        if (logger) present.push_back(logger);
    if (present.size() == 1) return std::make_shared<LoggerWrapper>(present.front());
    if (present.size() > 1) return std::make_shared<MultipleLoggersWrapper>(std::move(present));
    if (creatStubIfRequired) return std::make_shared<StubWrapper>();
    return nullptr;
}

LogLevel GetLogLevel(const std::exception& exception, LogLevel defaultLogLevel) {
    // The cast finds the tag only on exceptions whose class also derives from LogLevelTagged. A
    // tag that holds no level counts as no tag.
    if (auto* tagged = dynamic_cast<const LogLevelTagged*>(&exception); tagged && tagged->NT_LogLevel)
        return *tagged->NT_LogLevel;
    return defaultLogLevel;
}

LogLevel GetLogLevel(const std::exception_ptr& exception, LogLevel defaultLogLevel) {
    if (!exception) return defaultLogLevel;
    try {
        // An exception_ptr cannot be inspected directly, so it is thrown again and caught by
        // reference, which keeps the full type for the tag lookup. Anything not derived from
        // std::exception gets the default level.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return GetLogLevel(e, defaultLogLevel);
    } catch (...) {
        return defaultLogLevel;
    }
}

std::string ExceptionText(const std::exception& exception) {
    return wf::Debug::ExceptionTypeName(exception) + ": " + exception.what();
}

std::string ExceptionText(const std::exception_ptr& exception) {
    // Null gives an empty text, so a caller that joins it to a message logs that message followed
    // by a bare line break.
    if (!exception) return {};
    return wf::Debug::DescribeException(exception);
}

namespace {

// Joins both parts into one string so that they reach the logger as a single entry: "load failed"
// and "Error: x" become two lines of one message.
std::string WithException(std::string_view message, const std::string& exceptionText) {
    std::string text(message);
    text += '\n';
    text += exceptionText;
    return text;
}

}  // namespace

void LogError(ILogger& logger, std::string_view message) {
    logger.Log(LogLevel::Error, std::string(message));
}
// The level is fixed here: a level tagged on the exception is ignored, unlike in LogException.
void LogError(ILogger& logger, const std::exception& exception) {
    logger.Log(LogLevel::Error, ExceptionText(exception));
}
void LogError(ILogger& logger, const std::exception_ptr& exception) {
    logger.Log(LogLevel::Error, ExceptionText(exception));
}
void LogError(ILogger& logger, std::string_view message, const std::exception& exception) {
    logger.Log(LogLevel::Error, WithException(message, ExceptionText(exception)));
}
void LogError(ILogger& logger, std::string_view message, const std::exception_ptr& exception) {
    logger.Log(LogLevel::Error, WithException(message, ExceptionText(exception)));
}
void LogWarning(ILogger& logger, std::string_view message) {
    logger.Log(LogLevel::Warning, std::string(message));
}
void LogWarning(ILogger& logger, std::string_view message, const std::exception& exception) {
    logger.Log(LogLevel::Warning, WithException(message, ExceptionText(exception)));
}
void LogWarning(ILogger& logger, std::string_view message, const std::exception_ptr& exception) {
    logger.Log(LogLevel::Warning, WithException(message, ExceptionText(exception)));
}
void LogInfo(ILogger& logger, std::string_view message) {
    logger.Log(LogLevel::Information, std::string(message));
}
void LogDebug(ILogger& logger, std::string_view message) {
    logger.Log(LogLevel::Debug, std::string(message));
}
// The level given is only a fallback. With a default of Error, an exception tagged Warning is
// logged as a Warning, and a threshold may then drop it.
void LogException(ILogger& logger, std::string_view message, const std::exception& exception,
                  LogLevel defaultLogLevel) {
    logger.Log(GetLogLevel(exception, defaultLogLevel), WithException(message, ExceptionText(exception)));
}
void LogException(ILogger& logger, std::string_view message, const std::exception_ptr& exception,
                  LogLevel defaultLogLevel) {
    logger.Log(GetLogLevel(exception, defaultLogLevel), WithException(message, ExceptionText(exception)));
}
void LogException(ILogger& logger, const std::exception& exception, LogLevel defaultLogLevel) {
    logger.Log(GetLogLevel(exception, defaultLogLevel), ExceptionText(exception));
}
// A null pointer is still logged, as an empty message at the default level.
void LogException(ILogger& logger, const std::exception_ptr& exception, LogLevel defaultLogLevel) {
    logger.Log(GetLogLevel(exception, defaultLogLevel), ExceptionText(exception));
}

}  // namespace wf::app
