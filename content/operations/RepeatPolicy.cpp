/*
 * Runs an operation in a loop until it succeeds or its attempts are used up, judging each run by
 * the operation's status. After a failed run it either pauses or waits for the network. Questions
 * about the network go to the registered content service first and to the device's reachability
 * otherwise.
 */
#include "content/operations/RepeatPolicy.h"

#include "app/core/NetworkUtils.h"
#include "app/host/AppHost.h"
#include "content/service/AddressableService.h"

namespace wf::content {

std::shared_ptr<RepeatPolicy> RepeatPolicy::CreateDefaultPolicy() {
    return std::make_shared<RepeatPolicy>(3, 5.0f, true);
}

std::shared_ptr<RepeatPolicy> RepeatPolicy::CreateDefaultInfinityPolicy() {
    return std::make_shared<RepeatPolicy>(-1, 5.0f, true);
}

namespace {

// The content service of the running host, if one is registered (none without a host).
std::shared_ptr<IAddressableService> RegisteredService() {
    if (app::AppHost::Instance() == nullptr) return nullptr;
    return AddressableService::Instance();
}

}  // namespace

bool RepeatPolicy::IsInternetReachable() {
    if (auto service = RegisteredService()) return service->IsInternetReachable();
    return app::NetworkUtils::IsInternetReachable();
}

Task<void> RepeatPolicy::WaitForInternetReachableAsync(CancellationToken cancellationToken) {
    if (auto service = RegisteredService()) {
        auto wait = service->WaitForInternetReachableAsync(
            cancellationToken.CanBeCanceled() ? std::optional(cancellationToken) : std::nullopt);
        // When the service hands back no valid task, the device's own wait takes over.
        if (wait.IsValid()) return wait;
    }
    return app::NetworkUtils::WaitForInternetReachableAsync(cancellationToken);
}

Task<void> RepeatPolicy::RunOperationAsync(std::shared_ptr<IOperation> operation,
                                           CancellationToken cancellationToken) {
    // Copies: the policy object may go away while a run is paused.
    const std::int32_t attempts = _attempts;
    // Whole milliseconds, any fraction dropped: 2.5 s gives 2500.
    const int pauseMilliseconds = static_cast<int>(_timeout * 1000.0f);
    const bool waitForNetwork = _waitForInternetReachable;

    for (std::int32_t attempt = 1;; ++attempt) {
        co_await operation->RunAsync(cancellationToken);
        if (operation->Status() == OperationStatus::Succeeded) co_return;
        // Tested before the pause, so the last permitted run is followed by none. With 3 attempts,
        // runs 1 and 2 go on to a pause, and run 3 returns normally with the failure left in the
        // operation's status.
        if (attempts > 0 && attempt >= attempts) co_return;
        if (waitForNetwork && !IsInternetReachable())
            co_await WaitForInternetReachableAsync(cancellationToken);
        else
            co_await Delay(pauseMilliseconds, cancellationToken);
    }
}

}  // namespace wf::content
