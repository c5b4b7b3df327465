/*
 * Runs queued jobs on one to four threads owned by a single pool that is built on first use.
 * Enqueue pushes under a mutex; a worker pops from the front, runs the job with the mutex
 * released, then lowers the awaited count that WaitIdle blocks on. The same mutex guards the
 * queue, that count and the stop flag.
 */
#include "engine/async/ThreadPool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/system/Log.h"

namespace wf {
namespace {

thread_local bool tIsWorker = false;

class Pool {
public:
    Pool() {
        unsigned hardware = std::thread::hardware_concurrency();
        // hardware_concurrency may return 0 when the number is unknown; the clamp turns 0 into 1
        // and 16 into 4.
        std::size_t count = std::clamp<unsigned>(hardware, 1u, 4u);
        for (std::size_t i = 0; i < count; ++i) _workers.emplace_back([this] { Work(); });
    }
    ~Pool() {
        // Declared outside the locked block so that the captures of dropped jobs are destroyed
        // after the mutex is released and the workers are joined. A capture's destructor that
        // called Enqueue under the lock would lock the same mutex twice.
        std::deque<Job> dropped;
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            dropped.swap(_jobs);
        }
        _wake.notify_all();
        for (auto& worker : _workers) worker.join();
    }

    void Enqueue(std::function<void()> job, bool awaited) {
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return;
            _jobs.push_back({std::move(job), awaited});
            if (awaited) ++_awaited;
        }
        _wake.notify_one();
    }
    // Needs no lock, because the vector no longer changes size once the constructor has filled it.
    std::size_t Count() const { return _workers.size(); }

    bool WaitIdle(std::chrono::milliseconds timeout) {
        std::unique_lock lock(_mutex);
        return _idle.wait_for(lock, timeout, [this] { return _awaited == 0; });
    }

private:
    void Work() {
        tIsWorker = true;
        for (;;) {
            Job job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
                if (_stopping) return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            try {
                job.run();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
            job.run = nullptr;  // its captures go before the job counts as done
            if (job.awaited) {
                std::lock_guard lock(_mutex);
                // Reached after a throwing job too, since the catch above swallows the exception;
                // otherwise WaitIdle would keep timing out.
                if (--_awaited == 0) _idle.notify_all();
            }
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    struct Job {
        std::function<void()> run;
        bool awaited = true;
    };
    std::deque<Job> _jobs;
    // Awaited jobs queued or running.
    std::size_t _awaited = 0;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

Pool& Instance() {
    static Pool pool;
    return pool;
}

}  // namespace

bool ThreadPool::WaitIdle(std::chrono::milliseconds timeout) {
    return Instance().WaitIdle(timeout);
}

void ThreadPool::Enqueue(std::function<void()> job, bool awaited) {
    if (job) Instance().Enqueue(std::move(job), awaited);
}

std::size_t ThreadPool::WorkerCount() {
    return Instance().Count();
}

bool ThreadPool::IsWorkerThread() {
    return tIsWorker;
}

}  // namespace wf
