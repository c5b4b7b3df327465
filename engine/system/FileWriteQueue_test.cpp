#include "engine/system/FileWriteQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/system/Files.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

using testing::ReadFile;
using testing::TempDir;

// A runner whose jobs wait until the test lets them run, each on a thread of its own.
class HeldRunner {
public:
    ~HeldRunner() {
        Release();
        for (std::thread& thread : _threads) thread.join();
    }
    FileWriteQueue::Runner Runner() {
        return [this](std::function<void()> job) {
            ++_handedOver;
            _threads.emplace_back([this, job = std::move(job)] {
                _released.wait();
                job();
            });
        };
    }
    void Release() {
        std::call_once(_once, [this] { _release.set_value(); });
    }
    int HandedOver() const { return _handedOver; }

private:
    std::promise<void> _release;
    std::shared_future<void> _released = _release.get_future().share();
    std::once_flag _once;
    std::atomic<int> _handedOver{0};
    std::vector<std::thread> _threads;
};

FileWriteQueue::Maker Bytes(std::string data) {
    return [data = std::move(data)](std::string*) -> std::optional<std::string> { return data; };
}

// Writes made on real threads, many of the same file: the file ends with the last one asked for, and
// every write is told it ended, in the order asked.
TEST(FileWriteQueue, WritesLandInTheOrderAskedAndTheLastWins) {
    TempDir dir;
    std::mutex mutex;
    std::vector<int> ended;
    {
        FileWriteQueue queue([](std::function<void()> job) { std::thread(std::move(job)).detach(); });
        for (int n = 0; n < 40; ++n) {
            queue.Write(dir / (n % 2 ? "a.txt" : "b.txt"), Bytes("write " + std::to_string(n)),
                        [&, n](QueuedWriteResult result) {
                            EXPECT_EQ(result.status, QueuedWriteStatus::Written) << result.error;
                            EXPECT_EQ(result.data, "write " + std::to_string(n));
                            std::lock_guard lock(mutex);
                            ended.push_back(n);
                        });
        }
        queue.Finish();
        EXPECT_EQ(queue.Pending(), 0u);
        EXPECT_EQ(ReadFile(dir / "a.txt"), "write 39");
        EXPECT_EQ(ReadFile(dir / "b.txt"), "write 38");
    }
    std::vector<int> expected;
    for (int n = 0; n < 40; ++n) expected.push_back(n);
    EXPECT_EQ(ended, expected);
}

// A reader waits for the file's writes even when no worker has taken them yet: the waiting thread makes
// them itself, so a wait never hangs on a busy (or gone) pool.
TEST(FileWriteQueue, AReaderWaitsForThePendingWritesOfItsFile) {
    TempDir dir;
    HeldRunner runner;
    FileWriteQueue queue(runner.Runner());
    std::atomic<int> made{0};
    const auto counted = [&](std::string data) {
        return [&made, data](std::string*) -> std::optional<std::string> {
            ++made;
            return data;
        };
    };
    queue.Write(dir / "fog.png", counted("first"));
    queue.Write(dir / "fog.png", counted("second"));
    EXPECT_EQ(runner.HandedOver(), 1) << "one job takes the writes in turn";
    EXPECT_EQ(queue.Pending(), 2u);
    EXPECT_FALSE(Files::Exists(dir / "fog.png"));

    queue.WaitFor(dir / "fog.png");
    EXPECT_EQ(ReadFile(dir / "fog.png"), "second");
    EXPECT_EQ(made, 2);
    EXPECT_EQ(queue.Pending(), 0u);

    // The job handed over meanwhile finds nothing left, and a write after the wait still lands.
    runner.Release();
    queue.Finish();
    queue.Write(dir / "fog.png", counted("third"));
    queue.WaitFor(dir / "fog.png");
    EXPECT_EQ(ReadFile(dir / "fog.png"), "third");
    EXPECT_EQ(made, 3);
}

// A write that cannot be made or put in place says why and leaves the file as the writes before left it;
// one with nothing to write is skipped, and the writes after either still run.
TEST(FileWriteQueue, AFailedWriteReportsItsErrorAndTheQueueGoesOn) {
    TempDir dir;
    FileWriteQueue queue(nullptr);
    const std::filesystem::path file = dir / "fog.png";
    std::vector<QueuedWriteResult> results;
    const auto keep = [&results](QueuedWriteResult result) { results.push_back(std::move(result)); };
    queue.Write(file, Bytes("sound"), keep);
    queue.Write(dir / "gone" / "fog.png", Bytes("nowhere"), keep);
    queue.Write(
        file,
        [](std::string* error) -> std::optional<std::string> {
            *error = "the mask could not be packed";
            return std::nullopt;
        },
        keep);
    queue.Write(
        file, [](std::string*) -> std::optional<std::string> { throw std::runtime_error("no memory"); },
        keep);
    queue.Write(
        file, [](std::string*) -> std::optional<std::string> { return std::nullopt; }, keep);
    queue.Finish();

    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[0].status, QueuedWriteStatus::Written);
    EXPECT_EQ(results[1].status, QueuedWriteStatus::Failed);
    EXPECT_FALSE(results[1].error.empty());
    EXPECT_TRUE(results[1].data.empty());
    EXPECT_EQ(results[2].status, QueuedWriteStatus::Failed);
    EXPECT_EQ(results[2].error, "the mask could not be packed");
    EXPECT_EQ(results[3].status, QueuedWriteStatus::Failed);
    EXPECT_NE(results[3].error.find("no memory"), std::string::npos) << results[3].error;
    EXPECT_EQ(results[4].status, QueuedWriteStatus::Skipped);
    EXPECT_TRUE(results[4].error.empty());
    EXPECT_EQ(ReadFile(file), "sound");
    EXPECT_FALSE(Files::Exists(dir / "gone"));
}

// The queue's end waits for what is still queued, so that nothing is lost when the process ends.
TEST(FileWriteQueue, GoingAwayWritesWhatIsStillQueued) {
    TempDir dir;
    HeldRunner runner;
    {
        FileWriteQueue queue(runner.Runner());
        queue.Write(dir / "fog.png", Bytes("last"));
    }
    EXPECT_EQ(ReadFile(dir / "fog.png"), "last");
}

}  // namespace
}  // namespace wf
