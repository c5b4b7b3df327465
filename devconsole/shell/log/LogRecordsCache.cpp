#include "devconsole/shell/log/LogRecordsCache.h"

#include "engine/system/DeviceClock.h"

namespace wf::devconsole {

namespace {

std::shared_ptr<LogRecordsCache>& CurrentSlot() {
    static std::shared_ptr<LogRecordsCache> current;
    return current;
}

}  // namespace

std::shared_ptr<LogRecordsCache> LogRecordsCache::Create() {
    return std::shared_ptr<LogRecordsCache>(new LogRecordsCache());
}

// std::deque cannot reserve; the capacity only sizes the page that shows the records.
LogRecordsCache::LogRecordsCache() = default;

LogRecordsCache::~LogRecordsCache() {
    if (_sink != 0) Debug::RemoveSink(_sink);
}

std::shared_ptr<LogRecordsCache> LogRecordsCache::Current() {
    return CurrentSlot();
}

bool LogRecordsCache::TrySetAsCurrent() {
    if (CurrentSlot()) return false;
    CurrentSlot() = shared_from_this();
    return true;
}

void LogRecordsCache::IncReference() {
    if (++_references == 1)
        _sink = Debug::AddSink([this](const wf::LogRecord& message) { OnLogMessage(message); });
}

void LogRecordsCache::DecReference() {
    if (_references < 1) return;
    if (--_references > 0) return;
    if (_sink != 0) {
        Debug::RemoveSink(_sink);
        _sink = 0;
    }
    Clear();
    if (CurrentSlot().get() == this) CurrentSlot().reset();  // may destroy this cache: nothing after it
}

int LogRecordsCache::ReferenceCount() const {
    return _references;
}

void LogRecordsCache::OnLogMessage(const wf::LogRecord& message) {
    LogRecord record{message.type, DeviceClock::Now(), message.message, message.stackTrace};
    std::lock_guard lock(_mutex);
    _records.push_back(std::move(record));
    _count.store(_records.size(), std::memory_order_release);
}

bool LogRecordsCache::TryDequeue(LogRecord& record) {
    // The log page asks every frame and most frames log nothing: an empty queue is seen without the lock.
    // A record written meanwhile on another thread is taken at the next ask.
    if (_count.load(std::memory_order_acquire) == 0) return false;
    std::lock_guard lock(_mutex);
    if (_records.empty()) return false;
    record = std::move(_records.front());
    _records.pop_front();
    _count.store(_records.size(), std::memory_order_release);
    return true;
}

void LogRecordsCache::Clear() {
    std::lock_guard lock(_mutex);
    _records.clear();
    _count.store(0, std::memory_order_release);
}

std::size_t LogRecordsCache::Count() const {
    std::lock_guard lock(_mutex);
    return _records.size();
}

void LogRecordsCache::ResetForTests() {
    CurrentSlot().reset();
}

}  // namespace wf::devconsole
