/*
 * Runs queued HTTP requests one at a time on a single worker thread that starts with the first
 * request. A fetch packs its request, control and completion source into a job; the worker's loop
 * takes jobs in order, performs each with blocking curl calls and posts the result to the main
 * thread, where the task completes. The queue, the pending count and the running job's control
 * share one mutex, while abort flags and progress counters are atomics that cross threads without
 * it. A job stays pending until its result has been posted, and waiting for idle relies on that
 * order.
 */
#include "engine/content/HttpTransfer.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/async/MainThread.h"
#include "engine/content/Sha256.h"
#include "engine/net/CurlLibrary.h"
#include "engine/system/Files.h"

namespace wf {
namespace {

struct Job {
    HttpTransferRequest request;
    std::shared_ptr<HttpTransferControl> control;
    TaskCompletionSource<HttpTransferResult> source;
};

// What the body callback writes into.
struct Sink {
    const HttpTransferRequest* request = nullptr;
    HttpTransferControl* control = nullptr;
    std::FILE* file = nullptr;
    std::string* memory = nullptr;
    Sha256 sha;
    std::int64_t bytes = 0;
    // Why the callback refused data. curl reports the same write error for either refusal, so Run
    // reads these flags to name the cause.
    bool tooLarge = false;
    bool writeFailed = false;
};

// A returned count other than n makes curl end the transfer with an error, so the returns of 0
// below are deliberate stops.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    std::size_t n = size * count;
    if (sink.control->abort.load()) return 0;
    // Stop at once when the answer outgrows what it may be, rather than after fetching it all.
    auto limit = sink.file ? sink.request->expectedSize : sink.request->memoryLimit;
    // A limit below 0 turns the check off. With a limit of 10 and 8 bytes stored, a piece of 4
    // gives 12 > 10 and is refused whole, before any of it is written.
    if (limit >= 0 && sink.bytes + static_cast<std::int64_t>(n) > limit) {
        sink.tooLarge = true;
        return 0;
    }
    if (sink.file) {
        if (std::fwrite(data, 1, n, sink.file) != n) {
            sink.writeFailed = true;
            return 0;
        }
    } else {
        sink.memory->append(data, n);
    }
    sink.sha.Update(data, n);
    sink.bytes += static_cast<std::int64_t>(n);
    sink.control->received.store(sink.bytes);
    return n;
}

// A nonzero return makes curl abort. This catches a stop request while no body data arrives and
// OnBody is not called.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<HttpTransferControl*>(user)->abort.load() ? 1 : 0;
}

// Transfer failures come back as a result with ok false. The order matters: open the partial file,
// transfer, close it, check status, size and digest, and only then move it to the target.
HttpTransferResult Run(const HttpTransferRequest& request, HttpTransferControl& control) {
    HttpTransferResult result;
    // Returns a copy of the result as filled so far, so a failure after the transfer still carries
    // the HTTP status, byte count and digest.
    auto fail = [&](std::string why) {
        result.ok = false;
        result.error = "Request for '" + request.url + "' failed: " + std::move(why);
        return result;
    };
    if (control.abort.load()) return fail("stopped before it started.");

    Sink sink;
    sink.request = &request;
    sink.control = &control;
    std::filesystem::path part;
    if (!request.target.empty()) {
        std::string error;
        if (!Files::CreateDirectories(request.target.parent_path(), &error)) return fail(error);
        part = request.target;
        part += ".part";
        // A new file of the downloader's own: never one placed at the name, nor a link's target.
        const int fd = Files::OpenNewForWriting(part, &error);
        if (fd < 0) return fail(error);
        sink.file = ::fdopen(fd, "wb");
        if (!sink.file) {
            ::close(fd);
            Files::Delete(part);
            return fail("cannot create '" + part.string() + "'.");
        }
    } else {
        sink.memory = &result.body;
    }

    std::string loadError;
    const net::CurlLibrary* api = net::Curl(&loadError);
    CURL* curl = api ? api->easy_init() : nullptr;
    if (!curl) {
        if (sink.file) std::fclose(sink.file);
        Files::Delete(part);
        if (!api) return fail(loadError + ".");
        return fail("the HTTP client could not start.");
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    api->easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    // An answer that sends nothing for the stall time is given up.
    api->easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api->easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, request.stallTimeoutSeconds);
    api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    api->easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    api->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    api->easy_setopt(curl, CURLOPT_XFERINFODATA, &control);
    api->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    api->easy_setopt(curl, CURLOPT_USERAGENT, "Wrenfall-Content/1");

    CURLcode code = api->easy_perform(curl);
    api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    api->easy_cleanup(curl);

    bool closed = true;
    // fclose writes out buffered bytes, so a full disk may show up only here. It has to precede
    // the move, and afterwards sink.file serves only as a flag for file mode.
    if (sink.file) closed = std::fclose(sink.file) == 0;
    result.bytes = sink.bytes;
    result.sha256 = sink.sha.FinishHex();
    auto discard = [&] {
        if (!part.empty()) Files::Delete(part);
        if (sink.memory) sink.memory->clear();
    };

    if (code != CURLE_OK) {
        discard();
        // The sink's flags and the abort flag are asked before curl's own code, since a stop from
        // a callback would otherwise read as a generic curl error.
        if (sink.tooLarge)
            return fail("the answer is larger than the " +
                        std::to_string(sink.file ? request.expectedSize : request.memoryLimit) +
                        " bytes expected.");
        if (sink.writeFailed) return fail("cannot write '" + part.string() + "'.");
        if (control.abort.load()) return fail("stopped.");
        if (code == CURLE_PARTIAL_FILE)
            return fail("the connection closed after " + std::to_string(sink.bytes) +
                        " bytes of the answer.");
        return fail(std::string(errorBuffer[0] ? errorBuffer : api->easy_strerror(code)) + ".");
    }
    // curl counts an error page as a successful transfer, so a 404 arrives here with CURLE_OK and
    // its page already in the sink.
    if (result.httpStatus < 200 || result.httpStatus >= 300) {
        discard();
        return fail("the server answered HTTP " + std::to_string(result.httpStatus) + ".");
    }
    if (!closed) {
        discard();
        return fail("cannot write '" + part.string() + "'.");
    }
    if (sink.file) {
        // Only a short body can fail here, as OnBody already refuses a longer one.
        if (request.expectedSize >= 0 && sink.bytes != request.expectedSize) {
            discard();
            return fail("the answer has " + std::to_string(sink.bytes) + " bytes where " +
                        std::to_string(request.expectedSize) + " were expected.");
        }
        // A plain text comparison against lowercase hex, so an expected digest in capitals does
        // not match.
        if (!request.expectedSha256.empty() && result.sha256 != request.expectedSha256) {
            discard();
            return fail("the answer's SHA-256 is " + result.sha256 + " where " + request.expectedSha256 +
                        " was expected.");
        }
        std::string error;
        if (!Files::Move(part, request.target, &error)) {
            discard();
            return fail(error);
        }
    }
    result.ok = true;
    return result;
}

class Worker {
public:
    static Worker& Get() {
        static Worker worker;
        return worker;
    }

    void Push(Job job) {
        {
            std::lock_guard lock(_mutex);
            // Started by the first job; later pushes find it joinable. The lock keeps two callers
            // from both starting it.
            if (!_thread.joinable()) _thread = std::thread([this] { Loop(); });
            _queue.push_back(std::move(job));
            ++_pending;
        }
        _wake.notify_all();
    }

    int Pending() {
        std::lock_guard lock(_mutex);
        return _pending;
    }

    // The lock ends before the wait, because WaitIdle takes the same mutex and the loop needs it
    // to finish the running job.
    void AbortAll() {
        {
            std::lock_guard lock(_mutex);
            for (auto& job : _queue) job.control->abort.store(true);
            if (_running) _running->abort.store(true);
        }
        // The transfer stops at its next progress check (curl calls it at least once a second).
        WaitIdle(std::chrono::seconds(5));
    }

    bool WaitIdle(std::chrono::milliseconds bound) {
        std::unique_lock lock(_mutex);
        // Tests the count rather than the queue, which no longer holds the job in progress.
        return _idle.wait_for(lock, bound, [this] { return _pending == 0; });
    }

    std::uint64_t Requests() const { return _requests.load(); }

    // Queued jobs are marked aborted rather than dropped: the loop still takes each one, and Run
    // returns for it at once. The join waits for the running transfer to notice its flag.
    ~Worker() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            for (auto& job : _queue) job.control->abort.store(true);
            if (_running) _running->abort.store(true);
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }

private:
    Worker() = default;

    void Loop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
                // The wait ends with an empty queue only when stopping, so the thread exits only
                // once the queue is drained.
                if (_queue.empty()) return;
                job = std::move(_queue.front());
                _queue.pop_front();
                _running = job.control;
            }
            _requests.fetch_add(1);
            auto result = Run(job.request, *job.control);
            bool stopping;
            {
                std::lock_guard lock(_mutex);
                _running.reset();
                stopping = _stopping;
            }
            if (!stopping) {
                MainThreadContext::Post([source = job.source, result = std::move(result)]() mutable {
                    source.TrySetResult(std::move(result));
                });
            }
            {
                // Changed under the lock so that a waiter cannot test the count and then miss the
                // notification that follows.
                std::lock_guard lock(_mutex);
                --_pending;
            }
            _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _queue;
    // Control of the job inside Run, null between jobs; AbortAll reaches the running transfer
    // through it.
    std::shared_ptr<HttpTransferControl> _running;
    std::thread _thread;
    int _pending = 0;
    bool _stopping = false;
    std::atomic<std::uint64_t> _requests{0};
};

}  // namespace

Task<HttpTransferResult> HttpTransfer::Fetch(HttpTransferRequest request,
                                             std::shared_ptr<HttpTransferControl> control) {
    Job job;
    job.request = std::move(request);
    // Run and the worker use the control without a null check, so a caller's null is replaced
    // here.
    job.control = control ? std::move(control) : std::make_shared<HttpTransferControl>();
    auto task = job.source.Task();
    Worker::Get().Push(std::move(job));
    return task;
}

int HttpTransfer::PendingCount() {
    return Worker::Get().Pending();
}

bool HttpTransfer::WaitIdle(std::chrono::milliseconds bound) {
    return Worker::Get().WaitIdle(bound);
}

void HttpTransfer::AbortAll() {
    Worker::Get().AbortAll();
}

std::uint64_t HttpTransfer::RequestCount() {
    return Worker::Get().Requests();
}

}  // namespace wf
