#include "engine/system/FileWriteQueue.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>

#include "engine/system/Files.h"

namespace wf {

struct FileWriteQueue::State {
    struct Write {
        std::filesystem::path path;
        Maker make;
        Ended ended;
    };

    Runner runner;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Write> waiting;
    // The path of the write being made, while one is.
    std::optional<std::filesystem::path> current;
    // A thread is taking the writes in turn.
    bool taking = false;
    // A job handed to the runner has not begun yet: no other is handed over meanwhile.
    bool handedOver = false;

    bool HasWriteOf(const std::filesystem::path& path) const {
        if (current && *current == path) return true;
        for (const Write& write : waiting)
            if (write.path == path) return true;
        return false;
    }

    // Takes the waiting writes in turn until none is left, unless another thread already does.
    void TakeWrites() {
        std::unique_lock lock(mutex);
        if (taking) return;
        taking = true;
        while (!waiting.empty()) {
            Write write = std::move(waiting.front());
            waiting.pop_front();
            current = write.path;
            lock.unlock();
            QueuedWriteResult result = Run(write);
            if (write.ended) write.ended(std::move(result));
            lock.lock();
            current.reset();
            changed.notify_all();
        }
        taking = false;
        changed.notify_all();
    }

    static QueuedWriteResult Run(Write& write) {
        QueuedWriteResult result;
        std::optional<std::string> data;
        try {
            if (write.make) data = write.make(&result.error);
        } catch (const std::exception& e) {
            result.error = std::string("the data could not be made: ") + e.what();
        } catch (...) {
            result.error = "the data could not be made";
        }
        if (!data) {
            result.status = result.error.empty() ? QueuedWriteStatus::Skipped : QueuedWriteStatus::Failed;
            return result;
        }
        if (!Files::WriteAtomic(write.path, *data, &result.error)) return result;
        result.status = QueuedWriteStatus::Written;
        result.data = std::move(*data);
        return result;
    }

    // Waits until the condition holds, taking the writes on this thread whenever no other thread does.
    template <class Done>
    void WaitUntil(Done done) {
        std::unique_lock lock(mutex);
        while (!done()) {
            if (!taking && !waiting.empty()) {
                lock.unlock();
                TakeWrites();
                lock.lock();
                continue;
            }
            changed.wait(lock);
        }
    }
};

FileWriteQueue::FileWriteQueue(Runner runner) : _state(std::make_shared<State>()) {
    _state->runner = std::move(runner);
}

FileWriteQueue::~FileWriteQueue() {
    Finish();
}

void FileWriteQueue::Write(std::filesystem::path path, Maker make, Ended ended) {
    bool handOver = false;
    {
        std::lock_guard lock(_state->mutex);
        _state->waiting.push_back({std::move(path), std::move(make), std::move(ended)});
        handOver = !_state->taking && !_state->handedOver && _state->runner;
        if (handOver) _state->handedOver = true;
    }
    if (!handOver) return;
    // The job holds the state, so that a queue gone before its job runs leaves it nothing dangling.
    _state->runner([state = _state] {
        {
            std::lock_guard lock(state->mutex);
            state->handedOver = false;
        }
        state->TakeWrites();
    });
}

void FileWriteQueue::WaitFor(const std::filesystem::path& path) {
    _state->WaitUntil([&] { return !_state->HasWriteOf(path); });
}

void FileWriteQueue::Finish() {
    _state->WaitUntil([&] { return !_state->current && _state->waiting.empty(); });
}

std::size_t FileWriteQueue::Pending() const {
    std::lock_guard lock(_state->mutex);
    return _state->waiting.size() + (_state->current ? 1u : 0u);
}

}  // namespace wf
