#pragma once
// The retry policy of downloads: runs an operation until it succeeds, at most Attempts() times (0 or
// less: no limit). Between two runs it pauses Timeout() seconds, or, when it waits for the network and
// the network is down, waits until the network is back and runs again at once. An error from a run ends
// the policy with that error; cancellation ends a pause or a network wait with a cancellation. The
// policy keeps no state between calls, so one instance may run any number of operations at a time.

#include <cstdint>
#include <memory>

#include "content/operations/IOperation.h"

namespace wf::content {

class RepeatPolicy : public IOperationPolicy {
public:
    explicit RepeatPolicy(std::int32_t attempts = 3, float timeout = 5, bool waitForInternetReachable = true)
        : _attempts(attempts), _timeout(timeout), _waitForInternetReachable(waitForInternetReachable) {}

    std::int32_t Attempts() const { return _attempts; }
    float Timeout() const { return _timeout; }
    bool WaitForInternetReachable() const { return _waitForInternetReachable; }

    // 3 attempts, 5 s, waiting for the network; a new object per call.
    static std::shared_ptr<RepeatPolicy> CreateDefaultPolicy();
    // No limit, 5 s, waiting for the network; a new object per call.
    static std::shared_ptr<RepeatPolicy> CreateDefaultInfinityPolicy();

    // The registered content service's view of the network (which in development builds also honours
    // the console's switch), else the device's reachability.
    static bool IsInternetReachable();
    // The registered content service's wait, else the device's reachability polled every 200 ms.
    static Task<void> WaitForInternetReachableAsync(CancellationToken cancellationToken = {});

    Task<void> RunOperationAsync(std::shared_ptr<IOperation> operation,
                                 CancellationToken cancellationToken = {}) override;

private:
    std::int32_t _attempts;
    float _timeout;
    bool _waitForInternetReachable;
};

}  // namespace wf::content
