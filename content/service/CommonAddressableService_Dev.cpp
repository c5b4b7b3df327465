/*
 * Refuses, fakes or runs downloads for development builds. The service's hooks hand their work to
 * one controls object, and its two switches are read when a download starts. Switching access off
 * or failure on also cancels the downloads linked to the shared cancellation source, which Run
 * creates if needed and CancelDownloading replaces.
 */
#include "content/service/CommonAddressableService_Dev.h"

#include <algorithm>
#include <stdexcept>

#include "app/core/NetworkUtils.h"
#include "app/host/AppCancellationTokenSource.h"
#include "content/operations/AsyncOperationStateExtensions.h"
#include "engine/core/Time.h"

namespace wf::content {

namespace ext = AsyncOperationStateExtensions;

void AddressableServiceDevControls::SetAllowInternetAccess(bool value) {
    // Setting the current value again does nothing, so a repeated "off" does not cancel downloads
    // a second time.
    if (_allowInternetAccess == value) return;
    _allowInternetAccess = value;
    if (!value) CancelDownloading();
}

void AddressableServiceDevControls::SetForceFailDownloading(bool value) {
    if (_forceFailDownloading == value) return;
    _forceFailDownloading = value;
    if (value) CancelDownloading();
}

void AddressableServiceDevControls::CancelDownloading() {
    // Cancel comes before the replacement: downloads already linked see the cancellation, while
    // later ones link to a source that is not cancelled yet.
    if (_downloadingCts) _downloadingCts->Cancel();
    // The cancelled source is kept alive by the downloads linked to it; later ones get a fresh one.
    _downloadingCts.emplace();
}

void AddressableServiceDevControls::Run() {
    // A source left by an earlier CancelDownloading is kept, so downloads linked to it stay
    // cancellable.
    if (!_downloadingCts) _downloadingCts.emplace();
}

bool AddressableServiceDevControls::IsInternetReachable() const {
    return _allowInternetAccess && app::NetworkUtils::IsInternetReachable();
}

Task<void> AddressableServiceDevControls::DownloadAsync(std::shared_ptr<IOperation> operation,
                                                        std::shared_ptr<IOperationPolicy> policy,
                                                        OperationRunStep run,
                                                        std::optional<CancellationToken> cancellationToken) {
    // Tested before the forced failure: with access off and failure forced, the caller gets the
    // offline error at once, without fake progress.
    if (!IsInternetReachable()) throw std::runtime_error(kDevNoInternetMessage);

    std::optional<CancellationTokenSource> linked;
    CancellationToken token;
    if (cancellationToken) {
        std::vector<CancellationToken> tokens{*cancellationToken};
        if (_downloadingCts) tokens.push_back(_downloadingCts->Token());
        linked.emplace(CancellationTokenSource::CreateLinkedTokenSource(tokens));
        token = linked->Token();
    } else {
        token = app::AppCancellationTokenSource::GlobalToken();
    }

    // The failure is held until the linked source is disposed, so success, failure and
    // cancellation all release the link before the caller sees the outcome.
    std::exception_ptr failure;
    try {
        // The simulation gets no token and the switch is not read again, so once begun it runs on
        // to its own failure.
        if (_forceFailDownloading)
            co_await SimulateFailedDownloadAsync(operation->Progress());
        else
            co_await run(operation, policy, token);
    } catch (...) {
        failure = std::current_exception();
    }
    if (linked) linked->Dispose();
    if (failure) std::rethrow_exception(failure);
}

Task<void> AddressableServiceDevControls::SimulateFailedDownloadAsync(
    std::shared_ptr<IOperationProgress> progress) {
    ext::StartDownloading(progress.get());
    float elapsed = 0;
    float fraction = 0;
    // After 1 s the fraction is 0.5 (500000 bytes), after 1.98 s it is 0.99 (990000 bytes). The
    // cap makes the last value equal the limit exactly, which ends the loop.
    do {
        co_await Yield();
        elapsed += Time::DeltaTime();
        fraction = std::min(0.5f * elapsed, kSimulatedProgressLimit);
        ext::SetTotalSize(progress.get(), kSimulatedTotalSize);
        ext::SetDownloadedSize(progress.get(), static_cast<std::int64_t>(fraction * kSimulatedTotalSize));
        ext::SetProgress(progress.get(), fraction);
    } while (fraction < kSimulatedProgressLimit);
    auto error = std::make_exception_ptr(std::runtime_error(kDevDownloadingFailedMessage));
    ext::CompleteDownloading(progress.get(), OperationStatus::Failed, error);
    std::rethrow_exception(error);
}

Task<void> CommonAddressableService_Dev::RunInternalAsync(const AddressableServiceConfig&,
                                                          CancellationToken) {
    _controls.Run();
    return CompletedTask();
}

Task<bool> CommonAddressableService_Dev::IsDownloadedInternalAsync(const ContentKey&,
                                                                   DownloadedCheckAsync check,
                                                                   CancellationToken token) {
    // Neither switch changes this answer: content already downloaded still counts as such while
    // access is off.
    return check(std::move(token));
}

bool CommonAddressableService_Dev::IsDownloadedInternal(const ContentKey&, const DownloadedCheck& check) {
    return check();
}

Task<void> CommonAddressableService_Dev::DownloadInternalAsync(std::shared_ptr<IOperation> operation,
                                                               std::shared_ptr<IOperationPolicy> policy,
                                                               OperationRunStep run,
                                                               std::optional<CancellationToken> token) {
    return _controls.DownloadAsync(std::move(operation), std::move(policy), std::move(run), std::move(token));
}

}  // namespace wf::content
