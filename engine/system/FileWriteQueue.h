#pragma once
// Files written off the caller's thread, one after another in the order they were asked for: the bytes of
// each write are made (packing an image, say) and put in place with Files::WriteAtomic on a worker, so
// that a later write of the same file always lands after an earlier one and the file ends with the last.
// Writes never race each other: one job at a time takes the queue's writes in turn.
//
// Whoever reads a file that may still be written waits for its writes first (WaitFor); the end of the
// process waits for all of them (Finish), since a job handed to a worker pool may be dropped unrun when
// the process exits. A wait never depends on the worker: when no job is taking the writes yet, the
// waiting thread takes them itself. Errors are returned as Files returns them: a message, never a log.
// Safe from any thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace wf {

enum class QueuedWriteStatus { Written, Skipped, Failed };

// How one queued write ended: Written (the file holds data), Skipped (its maker had nothing to write; the
// file is as the writes before left it) or Failed (the file is untouched; why in error).
struct QueuedWriteResult {
    QueuedWriteStatus status = QueuedWriteStatus::Failed;
    std::string data;
    std::string error;
};

class FileWriteQueue {
public:
    // Hands a job to a worker thread (a pool's queue); the job runs once, on any thread. Without one the
    // writes are made by the threads that wait for them.
    using Runner = std::function<void(std::function<void()>)>;
    // Makes a write's bytes, on the thread that takes the write, once every write queued before it has
    // ended. nullopt writes nothing: the write failed with the message in *error, or was skipped when
    // *error is left empty. An exception fails the write.
    using Maker = std::function<std::optional<std::string>(std::string* error)>;
    // Told how the write ended, on the thread that took it, before the next write begins; it must not
    // throw.
    using Ended = std::function<void(QueuedWriteResult)>;

    explicit FileWriteQueue(Runner runner);
    // Returns once every write has ended (Finish).
    ~FileWriteQueue();
    FileWriteQueue(const FileWriteQueue&) = delete;
    FileWriteQueue& operator=(const FileWriteQueue&) = delete;

    // Queues a write of the path after every write queued so far. The folder must exist when it runs.
    void Write(std::filesystem::path path, Maker make, Ended ended = nullptr);
    // Returns once no write of the path is queued or running.
    void WaitFor(const std::filesystem::path& path);
    // Returns once no write at all is queued or running.
    void Finish();
    // Writes queued or running.
    std::size_t Pending() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace wf
