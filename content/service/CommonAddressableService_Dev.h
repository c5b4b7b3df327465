#pragma once
// The development variant's controls of the content service: with internet access switched off the
// service acts as if the device were offline and refuses downloads; with failure forced every download
// shows fake progress for 1.98 s of game time and fails; and the downloads started with a caller's token
// can be cancelled. The developer console drives them through AddressableService::Debug().

#include <functional>
#include <memory>
#include <optional>

#include "content/operations/IOperation.h"
#include "content/operations/IOperationProgress.h"
#include "content/service/CommonAddressableService.h"
#include "content/service/IAddressableServiceDebug.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace wf::content {

inline constexpr const char* kDevNoInternetMessage = "[DEV] No internet connection.";
inline constexpr const char* kDevDownloadingFailedMessage = "[DEV] Downloading failed by service.";

// Runs an operation under a policy (the content utilities' RunOperationAsync).
using OperationRunStep = std::function<Task<void>(std::shared_ptr<IOperation>,
                                                  std::shared_ptr<IOperationPolicy>, CancellationToken)>;

class AddressableServiceDevControls : public IAddressableServiceDebug {
public:
    static constexpr std::int64_t kSimulatedTotalSize = 1000000;
    static constexpr float kSimulatedProgressLimit = 0.99f;

    bool AllowInternetAccess() const override { return _allowInternetAccess; }
    void SetAllowInternetAccess(bool value) override;
    bool ForceFailDownloading() const override { return _forceFailDownloading; }
    void SetForceFailDownloading(bool value) override;
    void CancelDownloading() override;

    // The service's run: makes the source of cancellable downloads when there is none.
    void Run();
    // Access allowed and the device online.
    bool IsInternetReachable() const;

    // The variant's download step: refuses while offline, simulates a failure while failure is forced,
    // else runs the operation with the caller's token linked to the cancellable downloads (without a
    // caller's token: the process-wide one, which CancelDownloading does not reach).
    Task<void> DownloadAsync(std::shared_ptr<IOperation> operation, std::shared_ptr<IOperationPolicy> policy,
                             OperationRunStep run, std::optional<CancellationToken> cancellationToken);

    // Fake progress on the sink, rising by half per second of game time up to 0.99 of 1000000 bytes,
    // then Failed with "[DEV] Downloading failed by service.", which the task fails with too.
    static Task<void> SimulateFailedDownloadAsync(std::shared_ptr<IOperationProgress> progress);

private:
    bool _allowInternetAccess = true;
    bool _forceFailDownloading = false;
    std::optional<CancellationTokenSource> _downloadingCts;
};

// The content service of development builds: the release behaviour plus the controls above.
// WaitForInternetReachableAsync is the base's: it waits for the device's real network, also while
// access is switched off.
class CommonAddressableService_Dev : public CommonAddressableService, public IAddressableServiceDebug {
public:
    bool AllowInternetAccess() const override { return _controls.AllowInternetAccess(); }
    void SetAllowInternetAccess(bool value) override { _controls.SetAllowInternetAccess(value); }
    bool ForceFailDownloading() const override { return _controls.ForceFailDownloading(); }
    void SetForceFailDownloading(bool value) override { _controls.SetForceFailDownloading(value); }
    void CancelDownloading() override { _controls.CancelDownloading(); }

protected:
    Task<void> RunInternalAsync(const AddressableServiceConfig& config, CancellationToken token) override;
    bool IsInternetReachableInternal() const override { return _controls.IsInternetReachable(); }
    Task<bool> IsDownloadedInternalAsync(const ContentKey& key, DownloadedCheckAsync check,
                                         CancellationToken token) override;
    bool IsDownloadedInternal(const ContentKey& key, const DownloadedCheck& check) override;
    Task<void> DownloadInternalAsync(std::shared_ptr<IOperation> operation,
                                     std::shared_ptr<IOperationPolicy> policy, OperationRunStep run,
                                     std::optional<CancellationToken> token) override;

private:
    AddressableServiceDevControls _controls;
};

// The editor's variant: the development one as it is.
class CommonAddressableService_Editor : public CommonAddressableService_Dev {};

}  // namespace wf::content
