#pragma once
// HTTP GET requests for the content system, run one after another on a transfer thread of their own so
// that no frame waits for the network. A request either collects the answer in memory or streams it into
// a file, checking its size and SHA-256 as the bytes arrive; a file that does not verify is removed and
// the target is never written. The outcome is posted back to the main thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/async/Task.h"

namespace wf {

struct HttpTransferControl {
    // Bytes of the answer's body received so far (read by the main thread for progress).
    std::atomic<std::int64_t> received{0};
    // Set to stop the request at its next progress check.
    std::atomic<bool> abort{false};
};

struct HttpTransferRequest {
    std::string url;
    // Empty: the body is returned in HttpTransferResult::body. Else the body is streamed into
    // "<target>.part" and renamed to the target once it verified.
    std::filesystem::path target;
    // For a file: the size and digest the body must have (size below 0: not checked).
    std::int64_t expectedSize = -1;
    std::string expectedSha256;
    // Largest body accepted in memory.
    std::int64_t memoryLimit = 16 * 1024 * 1024;
    long connectTimeoutSeconds = 10;
    long stallTimeoutSeconds = 30;
};

struct HttpTransferResult {
    bool ok = false;
    long httpStatus = 0;
    // Why it failed, in a sentence that names the URL.
    std::string error;
    std::string body;
    std::string sha256;
    std::int64_t bytes = 0;
};

class HttpTransfer {
public:
    // Queues the request; the task completes on the main thread (a failed request is a result with ok
    // false, never a fault).
    static Task<HttpTransferResult> Fetch(HttpTransferRequest request,
                                          std::shared_ptr<HttpTransferControl> control);
    // Requests queued or running.
    static int PendingCount();
    // Blocks, at most `bound`, until no request is queued or running; true when none is. The outcome of
    // every finished request has then been posted to the main thread (its next pump delivers it).
    static bool WaitIdle(std::chrono::milliseconds bound);
    // Stops every queued and running request (their results report the abort) and waits, bounded by a
    // few seconds, until the transfer thread is idle.
    static void AbortAll();
    // Requests made since the start of the process.
    static std::uint64_t RequestCount();
};

}  // namespace wf
