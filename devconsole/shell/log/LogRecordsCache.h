#pragma once
// Collects the engine's log messages from the host's first layer on, for the console's log page. Capture
// runs while at least one reference is held: the first reference subscribes to the engine's log, the
// last one released unsubscribes and drops what was collected. One cache is the current one, which the
// log page takes over.

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

#include "devconsole/shell/log/LogRecord.h"

namespace wf::devconsole {

class LogRecordsCache final : public std::enable_shared_from_this<LogRecordsCache> {
public:
    // Room reserved for records; the queue itself has no upper bound.
    static constexpr std::size_t Capacity = 256;

    static std::shared_ptr<LogRecordsCache> Create();
    ~LogRecordsCache();
    LogRecordsCache(const LogRecordsCache&) = delete;
    LogRecordsCache& operator=(const LogRecordsCache&) = delete;

    // The cache in use, or null.
    static std::shared_ptr<LogRecordsCache> Current();
    // Becomes the current cache when there is none; false otherwise.
    bool TrySetAsCurrent();

    // The first reference starts capturing.
    void IncReference();
    // Nothing without a reference; releasing the last one stops capturing, empties the queue and, when
    // this is the current cache, leaves no current cache.
    void DecReference();
    int ReferenceCount() const;

    // The oldest record, removed from the queue; false when there is none.
    bool TryDequeue(LogRecord& record);
    void Clear();
    std::size_t Count() const;

    // Tests: forgets the current cache.
    static void ResetForTests();

private:
    LogRecordsCache();
    void OnLogMessage(const wf::LogRecord& message);

    mutable std::mutex _mutex;  // the engine delivers messages on the thread that wrote them
    std::deque<LogRecord> _records;
    std::atomic<std::size_t> _count{0};  // _records.size(), written under the lock
    int _references = 0;
    int _sink = 0;
};

}  // namespace wf::devconsole
