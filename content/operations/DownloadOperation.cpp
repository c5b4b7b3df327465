/*
 * Runs one download attempt per RunAsync call. The constructors turn each key form into two stored
 * callables, one that starts the engine download and one that asks for the remaining size, so the
 * run itself never deals with key types. The run resets its outcome and the sink, calls the start
 * hook, waits for the transfer, releases the handle, calls the completion hook and only then
 * closes the sink.
 */
#include "content/operations/DownloadOperation.h"

#include "content/operations/AsyncOperationStateExtensions.h"
#include "content/utilities/AddressableUtils.h"
#include "engine/content/ContentSystem.h"

namespace wf::content {

namespace ext = AsyncOperationStateExtensions;

// Both callables hold their own copy of the key, so they stay usable for repeated runs after the
// constructor's arguments are gone.
DownloadOperation::DownloadOperation(ContentKey key, std::optional<std::string> tag,
                                     std::shared_ptr<IOperationProgress> progress)
    : _downloadDependenciesAsync([key] { return ContentSystem::DownloadDependenciesAsync(key, false); }),
      _getDownloadSizeAsync([key](CancellationToken token) {
          return AddressableUtils::GetDownloadSizeAsync(key, std::move(token));
      }),
      _tag(std::move(tag)),
      _progress(std::move(progress)) {}

DownloadOperation::DownloadOperation(const std::string& key, std::optional<std::string> tag,
                                     std::shared_ptr<IOperationProgress> progress)
    : _downloadDependenciesAsync([key] { return ContentSystem::DownloadDependenciesAsync(key, false); }),
      _getDownloadSizeAsync([key](CancellationToken token) {
          return AddressableUtils::GetDownloadSizeAsync(key, std::move(token));
      }),
      _tag(std::move(tag)),
      _progress(std::move(progress)) {}

DownloadOperation::DownloadOperation(std::vector<std::string> keys, std::optional<std::string> tag,
                                     MergeMode mergeMode, std::shared_ptr<IOperationProgress> progress)
    : _downloadDependenciesAsync([key = ContentKey(keys, mergeMode)] {
          return ContentSystem::DownloadDependenciesAsync(key, false);
      }),
      _getDownloadSizeAsync([keys](CancellationToken token) {
          return AddressableUtils::GetDownloadSizeAsync(keys, std::move(token));
      }),
      _tag(std::move(tag)),
      _progress(std::move(progress)) {}

DownloadOperation::DownloadOperation(const AssetReference& reference, std::optional<std::string> tag,
                                     std::shared_ptr<IOperationProgress> progress)
    : _downloadDependenciesAsync(
          [reference] { return ContentSystem::DownloadDependenciesAsync(reference, false); }),
      _getDownloadSizeAsync([reference](CancellationToken token) {
          return AddressableUtils::GetDownloadSizeAsync(reference, std::move(token));
      }),
      _tag(std::move(tag)),
      _progress(std::move(progress)) {}

Task<std::int64_t> DownloadOperation::GetDownloadSizeAsync(CancellationToken cancellationToken) {
    return _getDownloadSizeAsync(std::move(cancellationToken));
}

Task<void> DownloadOperation::OnStartAsync(CancellationToken) {
    return CompletedTask();
}

Task<void> DownloadOperation::OnCompleteAsync(CancellationToken) {
    return CompletedTask();
}

Task<void> DownloadOperation::RunAsync(CancellationToken cancellationToken) {
    _exception = nullptr;
    _status = OperationStatus::Running;
    ext::StartDownloading(_progress.get());

    // Outside the try block: an error from the start hook leaves RunAsync as it is, with Status
    // still Running and neither a download nor a completion hook.
    co_await OnStartAsync(cancellationToken);

    // Declared before the try block so that the release below also covers a wait that threw.
    ContentHandle<> handle;
    try {
        handle = _downloadDependenciesAsync();
        co_await AddressableUtils::WaitForDownloadCompleteAsync(handle, _progress, false, cancellationToken);
        if (handle.Status() == ContentStatus::Succeeded) {
            _status = OperationStatus::Succeeded;
        } else {
            // A download that ended without success is a failure even when the engine gave no reason.
            _status = OperationStatus::Failed;
            _exception = handle.OperationException();
        }
    } catch (...) {
        // Cancellation arrives here too, so an attempt cancelled during the wait ends as Failed
        // with the cancellation as its exception, not as a cancelled task.
        _exception = std::current_exception();
        _status = OperationStatus::Failed;
    }

    // The outcome has been copied out of the handle by now; nothing below reads it again.
    AddressableUtils::ReleaseOperationHandle(handle, false);

    // Status and Exception are final here, but the sink is not given the outcome until the hook
    // has finished.
    co_await OnCompleteAsync(cancellationToken);

    ext::CompleteDownloading(_progress.get(), _status, _exception);
}

}  // namespace wf::content
