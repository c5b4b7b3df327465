#pragma once
// Retrying a request after a passing failure: a request that could not be made (no connection, a
// dropped connection, a time-out) or an answer of 500, 502, 503 or 504. The n-th retry (from 1) waits
// BaseDelayMs * 2^(n-1) milliseconds of game time, passed through the jitter when one is given, and at
// most MaxRetries retries are made; then the last error passes on. Other failures pass on at once.

#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace wf::online::nakama {

struct RetryConfiguration {
    int BaseDelayMs = 500;
    int MaxRetries = 4;
    // The delay to wait from the computed one (a random share of it, say); none waits the computed one.
    std::function<int(int delayMs)> Jitter;
    // Told before each retry: its number (from 1) and the error that made it.
    std::function<void(int retry, std::exception_ptr error)> Listener;
};

// The attempts made for one request: its key (the session's token, or empty), its configuration (none:
// the request is made once) and its token.
struct RetryHistory {
    std::string Key;
    std::shared_ptr<const RetryConfiguration> Configuration;
    CancellationToken Token;
    int Retries = 0;
};

// Whether the error is one a retry can mend.
bool IsTransient(std::exception_ptr error);

class RetryInvoker {
public:
    template <typename T>
    static Task<T> InvokeWithRetry(std::function<Task<T>()> request, RetryHistory history) {
        static_assert(!std::is_void_v<T>, "a request gives its answer");
        while (true) {
            std::exception_ptr failure;
            // The attempt is a local, awaited by move: g++ 12 destroys a temporary made inside the
            // co_await expression twice.
            Task<T> attempt = request();
            try {
                T value = co_await std::move(attempt);
                co_return value;
            } catch (...) {
                failure = std::current_exception();
            }
            const auto& config = history.Configuration;
            if (!config || history.Retries >= config->MaxRetries || !IsTransient(failure))
                std::rethrow_exception(failure);
            ++history.Retries;
            int delay = static_cast<int>(std::min<double>(
                config->BaseDelayMs * std::pow(2.0, history.Retries - 1), 24 * 3600 * 1000.0));
            if (config->Jitter) delay = config->Jitter(delay);
            if (config->Listener) config->Listener(history.Retries, failure);
            co_await Delay(delay, history.Token);
        }
    }
};

}  // namespace wf::online::nakama
