#pragma once
// The server's "now": an HTTP GET of the publisher's "/runtime" endpoint, which answers a JSON object
// whose "timestamp" holds whole seconds since 1970-01-01 UTC. Concurrent callers share one request, and an
// answer stays fresh for one second of real time. Main thread only; all state is the process's.

#include <functional>
#include <optional>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/DateTime.h"

namespace wf::online {

class TimeUtils {
public:
    static constexpr const char* kRuntimePath = "/runtime";
    static constexpr float CacheTTL = 1.0f;
    static constexpr const char* kFailedRequestMessage =
        "Failed request date/time from server. Error message: ";

    struct ResponseModel {
        DateTime Timestamp;
    };

    // The endpoint of this run: the publisher's API (the run's endpoints) and "/runtime"; empty when the
    // run names no server.
    static std::string Url();

    // One GET; no text when the time-out (seconds of real time, 0 or less: none) ran out. An answer that
    // is not a success fails with kFailedRequestMessage and the reason.
    static Task<std::optional<std::string>> GetStringAsync(std::string url, float timeout,
                                                           CancellationToken token);
    // The answer decoded; no text or text that is not the expected object fails.
    static Task<ResponseModel> GetJsonObjectAsync(std::string url, float timeout, CancellationToken token);

    // The request in flight when there is one (its time-out and token are then the first caller's), else a
    // new one, answered from the one-second cache when fresh.
    static Task<ResponseModel> RequestDataAsync(float timeout, CancellationToken token);
    static Task<ResponseModel> RequestDataAsync(CancellationToken token) {
        return RequestDataAsync(0, token);
    }

    static Task<DateTime> GetServerTimeAsync(float timeout, CancellationToken token);
    static Task<DateTime> GetServerTimeAsync(CancellationToken token) { return GetServerTimeAsync(0, token); }
    // Never fails on a request error: no value, with the error logged (unless the internet is down and the
    // host could not be resolved).
    static Task<std::optional<DateTime>> TryGetServerTimeAsync(float timeout, CancellationToken token);
    static Task<std::optional<DateTime>> TryGetServerTimeAsync(CancellationToken token) {
        return TryGetServerTimeAsync(0, token);
    }

    // Fire and forget with the process-wide token; no callback: no request. GetServerTime does not call
    // back on an error.
    static void GetServerTime(std::function<void(DateTime)> callback) {
        GetServerTime(0, std::move(callback));
    }
    static void GetServerTime(float timeout, std::function<void(DateTime)> callback);
    static void TryGetServerTime(std::function<void(std::optional<DateTime>)> callback) {
        TryGetServerTime(0, std::move(callback));
    }
    static void TryGetServerTime(float timeout, std::function<void(std::optional<DateTime>)> callback);

    // Forgets the kept request and the cache (a fresh process, for tests).
    static void Reset();
};

// Short forms of the platform's social ids for display.
namespace SocialUtilities {
// The id without its "T:_" prefix; other ids unchanged.
std::string TrimSocialID(const std::string& id);
// At most 10 characters, never the prefix.
std::string TrimShortSocialID(const std::string& id);
}  // namespace SocialUtilities

}  // namespace wf::online
