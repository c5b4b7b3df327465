/*
 * Builds log records, prints them and hands them to sinks, with one process-wide state behind a
 * single lock. The logging calls all end in Write, which prints first and then runs the sinks on
 * the calling thread before it returns. LogCapture is itself a sink: it stores copies under its
 * own mutex and changes the shared print setting while it lives. Locks are taken in one order, the
 * shared state first and then the capture.
 */
#include "engine/system/Log.h"

#include <cxxabi.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

namespace wf {
namespace {

struct LogState {
    // Recursive because Write holds it while the sinks run: a sink that logs, or adds or removes a
    // sink, locks it again on the same thread, which a plain mutex does not allow.
    std::recursive_mutex mutex;
    std::map<int, Debug::Sink> sinks;
    int nextSink = 0;
    bool print = true;
    // Indexed by the value of LogType, 0 to 4, so a new kind there needs another element here.
    std::array<StackTraceLogType, 5> traceTypes{StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                                StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                                StackTraceLogType::ScriptOnly};
};

LogState& State() {
    static LogState state;
    return state;
}

std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter. On failure it returns null
    // and the raw name is used.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    std::string result = status == 0 && out ? out.get() : name;
    // Show the type's own name, as the console of the original engine does.
    auto colons = result.rfind("::");
    // std::invalid_argument becomes invalid_argument. A template name stays whole, since its last
    // "::" may lie among the arguments: ns::Box<std::string> would be cut to string>.
    if (colons != std::string::npos && result.find('<') == std::string::npos)
        result = result.substr(colons + 2);
    return result;
}

}  // namespace

void Debug::Write(LogType type, std::string_view message) {
    LogRecord record{type, std::string(message), {}};
    auto& st = State();
    std::lock_guard lock(st.mutex);
    if (st.print) {
        FILE* stream = type == LogType::Log ? stdout : stderr;
        const char* prefix = "";
        switch (type) {
            case LogType::Warning:
                prefix = "[warning] ";
                break;
            case LogType::Error:
                prefix = "[error] ";
                break;
            case LogType::Assert:
                prefix = "[assert] ";
                break;
            case LogType::Exception:
                prefix = "[exception] ";
                break;
            case LogType::Log:
                break;
        }
        std::fprintf(stream, "%s%s\n", prefix, record.message.c_str());
        std::fflush(stream);
    }
    auto sinks = st.sinks;  // a sink may remove itself
    // Sinks run in the order of their ids, oldest first. One removed by an earlier sink in this
    // pass still gets the record.
    for (auto& [id, sink] : sinks) sink(record);
}

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}

std::string Debug::ExceptionTypeName(const std::exception& e) {
    return Demangle(typeid(e).name());
}

std::string Debug::DescribeException(std::exception_ptr e) {
    // Rethrowing a null pointer is undefined, so that case is answered before the rethrow that
    // reveals the type.
    if (!e) return "Exception: (null)";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ExceptionTypeName(ex) + ": " + ex.what();
    } catch (...) {
        return "Exception: unknown exception";
    }
}

void Debug::LogException(const std::exception& e) {
    Write(LogType::Exception, ExceptionTypeName(e) + ": " + e.what());
}
void Debug::LogException(std::exception_ptr e) {
    Write(LogType::Exception, DescribeException(e));
}

void Debug::SetStackTraceLogType(LogType type, StackTraceLogType value) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.traceTypes[static_cast<int>(type)] = value;
}

StackTraceLogType Debug::GetStackTraceLogType(LogType type) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    return st.traceTypes[static_cast<int>(type)];
}

int Debug::AddSink(Sink sink) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    int id = ++st.nextSink;
    st.sinks.emplace(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.sinks.erase(id);
}

void Debug::SetPrintToStdStreams(bool print) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.print = print;
}

LogCapture::LogCapture(bool alsoPrint) {
    auto& st = State();
    {
        std::lock_guard lock(st.mutex);
        _restorePrint = st.print;
        st.print = alsoPrint;
    }
    _sink = Debug::AddSink([this](const LogRecord& r) {
        std::lock_guard lock(_mutex);
        _records.push_back(r);
    });
}

// The sink goes first: RemoveSink waits for a Write in progress on another thread, so no record
// reaches this object once its members are being destroyed. Nested captures must end in reverse
// order for the print setting to come back right.
LogCapture::~LogCapture() {
    Debug::RemoveSink(_sink);
    Debug::SetPrintToStdStreams(_restorePrint);
}

std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(_mutex);
    return _records;
}

std::vector<std::string> LogCapture::Messages() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (auto& r : _records) out.push_back(r.message);
    return out;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (auto& r : _records)
        if (r.type == type) out.push_back(r.message);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (auto& r : _records)
        if (r.message.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _records.clear();
}

}  // namespace wf
