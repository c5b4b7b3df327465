#pragma once
// Waiting for the internet: the device's reachability polled every 200 ms of real time. Main thread;
// the waits continue on the main-thread context.

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace wf::app::NetworkUtils {

inline constexpr int kPollIntervalMilliseconds = 200;

// Whether the device reports the internet as reachable (by carrier data or a local network).
bool IsInternetReachable();

// Completes once the internet is reachable: checks at once, then every 200 ms, without limit. A token
// that cannot be cancelled (none given) is replaced by the process-wide token; cancellation ends the
// wait cancelled.
Task<void> WaitForInternetReachableAsync(CancellationToken cancellationToken = {});

// True once the internet is reachable within the timeout (seconds, truncated to whole milliseconds),
// false when the time ran out; a timeout of 0 answers at once with the current reachability. The last
// wait is shortened to what remains of the timeout.
Task<bool> WaitForInternetReachableAsync(float timeoutSeconds, CancellationToken cancellationToken = {});

}  // namespace wf::app::NetworkUtils
