/*
 * Polls the engine's reachability state from coroutines, either without limit or until a time
 * budget is used up. Both waits check before their first delay, so they finish at once when
 * already online.
 */
#include "app/core/NetworkUtils.h"

#include <algorithm>

#include "app/host/AppCancellationTokenSource.h"
#include "engine/system/Application.h"

namespace wf::app::NetworkUtils {

namespace {

CancellationToken OrGlobal(CancellationToken token) {
    return token.CanBeCanceled() ? token : AppCancellationTokenSource::GlobalToken();
}

}  // namespace

bool IsInternetReachable() {
    return Application::InternetReachability() != NetworkReachability::NotReachable;
}

Task<void> WaitForInternetReachableAsync(CancellationToken cancellationToken) {
    CancellationToken token = OrGlobal(std::move(cancellationToken));
    while (!IsInternetReachable()) co_await Delay(kPollIntervalMilliseconds, token);
}

Task<bool> WaitForInternetReachableAsync(float timeoutSeconds, CancellationToken cancellationToken) {
    CancellationToken token = OrGlobal(std::move(cancellationToken));
    // Truncation makes 0.0009 s a budget of 0, which means a single check.
    int remaining = static_cast<int>(timeoutSeconds * 1000.0f);
    while (true) {
        if (IsInternetReachable()) co_return true;
        // Comes after the check, so reachability is tested once more when the budget ends. With
        // 500 ms the delays are 200, 200 and 100, with checks at 0, 200, 400 and 500.
        if (remaining < 1) co_return false;
        const int wait = std::min(remaining, kPollIntervalMilliseconds);
        co_await Delay(wait, token);
        remaining -= wait;
    }
}

}  // namespace wf::app::NetworkUtils
