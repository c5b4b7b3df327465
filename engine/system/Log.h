#pragma once
// The engine console log: plain, warning, error and exception records, delivered to sinks. By default
// records are printed (plain to stdout, the rest to stderr); tests capture them with LogCapture.

#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
enum class StackTraceLogType { None = 0, ScriptOnly = 1, Full = 2 };

struct LogRecord {
    LogType type = LogType::Log;
    std::string message;
    std::string stackTrace;  // filled only where the record's kind asks for one and a trace is known
};

class Debug {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // Writes "<ExceptionType>: <what>" as an exception record.
    static void LogException(const std::exception& e);
    static void LogException(std::exception_ptr e);
    static void Write(LogType type, std::string_view message);

    static void SetStackTraceLogType(LogType type, StackTraceLogType value);
    static StackTraceLogType GetStackTraceLogType(LogType type);

    // Sinks receive every record on the thread that wrote it (records are serialised by a lock).
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Whether records are printed to the standard streams as well.
    static void SetPrintToStdStreams(bool print);

    // "<demangled type name>: <what>", or the text for non-standard exceptions.
    static std::string DescribeException(std::exception_ptr e);
    static std::string ExceptionTypeName(const std::exception& e);
};

// Collects the records written while it lives (for tests and the headless executable).
class LogCapture {
public:
    explicit LogCapture(bool alsoPrint = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> Records() const;
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(LogType type) const;
    bool Contains(std::string_view text) const;  // any record's message contains the text
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogRecord> _records;
    int _sink = 0;
    bool _restorePrint = true;
};

}  // namespace wf
