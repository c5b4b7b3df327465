/*
 * Turns engine content handles into tasks, byte counts and yes/no answers. The size queries,
 * downloads and scene calls each start an engine operation and pass its handle on; the
 * asynchronous ones end up in WaitAsync, the frame loop that samples progress and watches the
 * token, while the synchronous size queries block in SizeNow. The downloaded tests are built on
 * the sizes, and the reachable tests on the downloaded tests, so a failed size query surfaces
 * through all three layers. A handle must stay unreleased until its result, state and exception
 * have been read, which fixes the order of steps in the waits and in ReleaseOperationHandle.
 */
#include "content/utilities/AddressableUtils.h"

#include <cmath>
#include <sstream>

#include "app/core/Exceptions.h"
#include "app/core/NetworkUtils.h"
#include "app/host/AppCancellationTokenSource.h"
#include "content/operations/AsyncOperationStateExtensions.h"
#include "engine/core/Time.h"

namespace wf::content {

namespace ext = AsyncOperationStateExtensions;

namespace {

// Awaits the size and compares it: 0 bytes gives true, 1 byte gives false. A failed or cancelled
// query rethrows at the co_await, so it becomes a failure of this task and is not mistaken for
// "not downloaded".
Task<bool> IsBelowOneByte(Task<std::int64_t> size) {
    const std::int64_t bytes = co_await size;
    co_return bytes < 1;
}

}  // namespace

// Throws straight out of the calling method, because its callers are ordinary functions and not
// coroutines; they call it before the engine is asked for anything, so a refused key leaves no
// handle behind.
void AddressableUtils::CheckKey(const std::string& key) {
    if (key.empty()) throw app::ArgumentNullException("key");
}

// ---- downloaded and reachable ----

Task<bool> AddressableUtils::IsDownloadedAsync(const ContentKey& key, CancellationToken cancellationToken) {
    return IsBelowOneByte(GetDownloadSizeAsync(key, std::move(cancellationToken)));
}
Task<bool> AddressableUtils::IsDownloadedAsync(const std::string& key, CancellationToken cancellationToken) {
    // GetDownloadSizeAsync would throw out of the call itself for an empty text. Testing here
    // first puts the same exception into the returned task, so a caller meets it when awaiting.
    if (key.empty()) return FromException<bool>(std::make_exception_ptr(app::ArgumentNullException("key")));
    return IsBelowOneByte(GetDownloadSizeAsync(key, std::move(cancellationToken)));
}
Task<bool> AddressableUtils::IsDownloadedAsync(const ContentKeyList& keys,
                                               CancellationToken cancellationToken) {
    return IsBelowOneByte(GetDownloadSizeAsync(keys, std::move(cancellationToken)));
}
Task<bool> AddressableUtils::IsDownloadedAsync(const AssetReference& reference,
                                               CancellationToken cancellationToken) {
    return IsBelowOneByte(GetDownloadSizeAsync(reference, std::move(cancellationToken)));
}

// Blocks until the size is known, and a failed query throws instead of answering false.
bool AddressableUtils::IsDownloaded(const ContentKey& key) {
    return GetDownloadSize(key) < 1;
}
bool AddressableUtils::IsDownloaded(const std::string& key) {
    return GetDownloadSize(key) < 1;
}
bool AddressableUtils::IsDownloaded(const ContentKeyList& keys) {
    return GetDownloadSize(keys) < 1;
}
bool AddressableUtils::IsDownloaded(const AssetReference& reference) {
    return GetDownloadSize(reference) < 1;
}

namespace {

// The network is consulted only when content is missing, and only after the size query has ended,
// so the answer reflects connectivity at that moment. A failed size query fails this task even
// when the device is online; there is no fall-back to the network test.
Task<bool> DownloadedOrOnline(Task<bool> downloaded) {
    const bool isDownloaded = co_await downloaded;
    co_return isDownloaded || app::NetworkUtils::IsInternetReachable();
}

}  // namespace

Task<bool> AddressableUtils::IsReachableAsync(const ContentKey& key, CancellationToken cancellationToken) {
    return DownloadedOrOnline(IsDownloadedAsync(key, std::move(cancellationToken)));
}
Task<bool> AddressableUtils::IsReachableAsync(const std::string& key, CancellationToken cancellationToken) {
    return DownloadedOrOnline(IsDownloadedAsync(key, std::move(cancellationToken)));
}
Task<bool> AddressableUtils::IsReachableAsync(const ContentKeyList& keys,
                                              CancellationToken cancellationToken) {
    return DownloadedOrOnline(IsDownloadedAsync(keys, std::move(cancellationToken)));
}
Task<bool> AddressableUtils::IsReachableAsync(const AssetReference& reference,
                                              CancellationToken cancellationToken) {
    return DownloadedOrOnline(IsDownloadedAsync(reference, std::move(cancellationToken)));
}

// Same rule as the asynchronous form: complete content short-circuits the network test, and an
// exception from the size query passes through without the network being asked.
bool AddressableUtils::IsReachable(const ContentKey& key) {
    return IsDownloaded(key) || app::NetworkUtils::IsInternetReachable();
}
bool AddressableUtils::IsReachable(const std::string& key) {
    return IsDownloaded(key) || app::NetworkUtils::IsInternetReachable();
}
bool AddressableUtils::IsReachable(const ContentKeyList& keys) {
    return IsDownloaded(keys) || app::NetworkUtils::IsInternetReachable();
}
bool AddressableUtils::IsReachable(const AssetReference& reference) {
    return IsDownloaded(reference) || app::NetworkUtils::IsInternetReachable();
}

// ---- sizes ----

Task<std::int64_t> AddressableUtils::GetDownloadSizeAsync(const ContentKey& key,
                                                          CancellationToken cancellationToken) {
    // Only the text form carries a text to test, so the form is checked before Text() is read;
    // other forms go to the engine unchecked.
    if (key.GetForm() == ContentKey::Form::Text) CheckKey(key.Text());
    // The inner call yields an engine handle, which selects the handle overload below; that one
    // does the waiting and the release for all key forms.
    return GetDownloadSizeAsync(ContentSystem::GetDownloadSizeAsync(key), std::move(cancellationToken));
}
Task<std::int64_t> AddressableUtils::GetDownloadSizeAsync(const std::string& key,
                                                          CancellationToken cancellationToken) {
    CheckKey(key);
    return GetDownloadSizeAsync(ContentSystem::GetDownloadSizeAsync(key), std::move(cancellationToken));
}
Task<std::int64_t> AddressableUtils::GetDownloadSizeAsync(const ContentKeyList& keys,
                                                          CancellationToken cancellationToken) {
    return GetDownloadSizeAsync(ContentSystem::GetDownloadSizeAsync(ContentKey(keys)),
                                std::move(cancellationToken));
}
Task<std::int64_t> AddressableUtils::GetDownloadSizeAsync(const AssetReference& reference,
                                                          CancellationToken cancellationToken) {
    // A loaded asset needs no query: the task is already complete with 0, no handle is created and
    // the token is not looked at.
    if (reference.Asset()) return FromResult<std::int64_t>(0);
    return GetDownloadSizeAsync(ContentSystem::GetDownloadSizeAsync(reference), std::move(cancellationToken));
}
// Waits without auto-release, since the result has to be read while the handle is still held. The
// wait itself does not raise a failed query; the release does, after giving the handle back, so
// co_return is reached only on success. On cancellation the wait throws and has already arranged
// the release, so nothing here may release the handle again.
Task<std::int64_t> AddressableUtils::GetDownloadSizeAsync(ContentHandle<std::int64_t> handle,
                                                          CancellationToken cancellationToken) {
    co_await WaitForOperationCompleteAsync(handle, nullptr, false, std::move(cancellationToken));
    const std::int64_t size = handle.Result();
    ReleaseOperationHandle(handle, true);
    co_return size;
}

namespace {

// The blocking counterpart of the handle overload: no frame is yielded and no token can interrupt
// it. The order is the same, with the result copied before the release and a failure raised by the
// release.
std::int64_t SizeNow(ContentHandle<std::int64_t> handle) {
    handle.WaitForCompletion();
    const std::int64_t size = handle.Result();
    AddressableUtils::ReleaseOperationHandle(handle, true);
    return size;
}

}  // namespace

std::int64_t AddressableUtils::GetDownloadSize(const ContentKey& key) {
    if (key.GetForm() == ContentKey::Form::Text) CheckKey(key.Text());
    return SizeNow(ContentSystem::GetDownloadSizeAsync(key));
}
std::int64_t AddressableUtils::GetDownloadSize(const std::string& key) {
    CheckKey(key);
    return SizeNow(ContentSystem::GetDownloadSizeAsync(key));
}
std::int64_t AddressableUtils::GetDownloadSize(const ContentKeyList& keys) {
    return SizeNow(ContentSystem::GetDownloadSizeAsync(ContentKey(keys)));
}
// Unlike the asynchronous form, this asks the engine even when the reference's asset is already
// loaded.
std::int64_t AddressableUtils::GetDownloadSize(const AssetReference& reference) {
    return SizeNow(ContentSystem::GetDownloadSizeAsync(reference));
}

// ---- downloads ----

Task<void> AddressableUtils::DownloadAsync(const ContentKey& key, ProgressPtr progress,
                                           CancellationToken cancellationToken) {
    if (key.GetForm() == ContentKey::Form::Text) CheckKey(key.Text());
    // Passing true makes the wait release the handle after its last read of the download state and
    // then raise a failure, so callers never see the handle.
    return WaitForDownloadCompleteAsync(ContentSystem::DownloadDependenciesAsync(key, false),
                                        std::move(progress), true, std::move(cancellationToken));
}
Task<void> AddressableUtils::DownloadAsync(const std::string& key, ProgressPtr progress,
                                           CancellationToken cancellationToken) {
    CheckKey(key);
    return WaitForDownloadCompleteAsync(ContentSystem::DownloadDependenciesAsync(key, false),
                                        std::move(progress), true, std::move(cancellationToken));
}
Task<void> AddressableUtils::DownloadAsync(const ContentKeyList& keys, MergeMode mergeMode,
                                           ProgressPtr progress, CancellationToken cancellationToken) {
    // The merge mode travels inside the key, so the engine receives one combined key and the
    // caller gets one handle's progress for the whole list.
    return WaitForDownloadCompleteAsync(
        ContentSystem::DownloadDependenciesAsync(ContentKey(keys, mergeMode), false), std::move(progress),
        true, std::move(cancellationToken));
}
Task<void> AddressableUtils::DownloadAsync(const AssetReference& reference, ProgressPtr progress,
                                           CancellationToken cancellationToken) {
    return WaitForDownloadCompleteAsync(ContentSystem::DownloadDependenciesAsync(reference, false),
                                        std::move(progress), true, std::move(cancellationToken));
}

// ---- loads and unloads ----

Task<ContentHandle<ContentAssetPtr>> AddressableUtils::LoadAssetAsync(const ContentKey& key,
                                                                      ProgressPtr progress,
                                                                      CancellationToken cancellationToken) {
    // The explicit template argument matters: without it, overload resolution would pick this same
    // non-template method and recurse without end.
    return LoadAssetAsync<ContentAsset>(key, std::move(progress), std::move(cancellationToken));
}
Task<ContentHandle<ContentAssetPtr>> AddressableUtils::LoadAssetAsync(const ContentKey& key,
                                                                      CancellationToken cancellationToken) {
    return LoadAssetAsync<ContentAsset>(key, nullptr, std::move(cancellationToken));
}

namespace {

// Hands the handle back after the wait, without releasing it. A failed scene operation does not
// throw here, because the wait raises failures only when it releases; the caller has to look at
// the handle's status. If the global token is cancelled, the task throws and the caller receives
// no handle.
Task<ContentHandle<SceneInstance>> WaitForScene(ContentHandle<SceneInstance> handle, ProgressPtr progress) {
    co_await AddressableUtils::WaitForOperationCompleteAsync(handle, std::move(progress), false,
                                                             app::AppCancellationTokenSource::GlobalToken());
    co_return handle;
}

}  // namespace

Task<ContentHandle<SceneInstance>> AddressableUtils::LoadSceneAsync(const ContentKey& key,
                                                                    LoadSceneMode loadSceneMode,
                                                                    LocalPhysicsMode localPhysicsMode,
                                                                    bool activateOnLoad, int priority,
                                                                    ProgressPtr progress) {
    return WaitForScene(
        ContentSystem::LoadSceneAsync(key, loadSceneMode, localPhysicsMode, activateOnLoad, priority),
        std::move(progress));
}
Task<ContentHandle<SceneInstance>> AddressableUtils::UnloadSceneAsync(const SceneInstance& scene,
                                                                      bool autoReleaseHandle,
                                                                      ProgressPtr progress) {
    // The auto-release choice goes to the engine's unload call; the wait in WaitForScene never
    // releases by itself.
    return WaitForScene(ContentSystem::UnloadSceneAsync(scene, autoReleaseHandle), std::move(progress));
}
Task<ContentHandle<SceneInstance>> AddressableUtils::UnloadSceneAsync(const ContentHandle<>& handle,
                                                                      bool autoReleaseHandle,
                                                                      ProgressPtr progress) {
    return WaitForScene(ContentSystem::UnloadSceneAsync(handle, autoReleaseHandle), std::move(progress));
}

// ---- handles ----

void AddressableUtils::ReleaseOperationHandle(const ContentHandle<>& handle, bool throwIfHasException) {
    // The exception is taken before the release, because afterwards the handle can no longer be
    // asked, and the exception_ptr keeps it alive. Throwing comes last so that a failed operation
    // gives its handle back too. With throwIfHasException false the failure is dropped, and a
    // failed operation that carries no exception returns quietly.
    if (!handle.IsValid()) return;
    std::exception_ptr failure;
    if (handle.Status() == ContentStatus::Failed) failure = handle.OperationException();
    ContentSystem::Release(handle);
    if (failure && throwIfHasException) std::rethrow_exception(failure);
}

void AddressableUtils::ReleaseOperationHandleAfterComplete(const ContentHandle<>& handle) {
    if (!handle.IsValid()) return;
    // The download was abandoned and nobody waits for its outcome. Marked on the operation rather than
    // awaited: a continuation on its completion would hold the handle, so the operation would keep
    // itself alive for good if its work were dropped before it ended.
    ContentSystem::ReleaseWhenDone(handle);
}

// Differs from WaitForOperationCompleteAsync only in the final flag, which makes the loop report
// byte counts beside the fraction.
Task<void> AddressableUtils::WaitForDownloadCompleteAsync(ContentHandle<> handle, ProgressPtr progress,
                                                          bool autoReleaseHandle,
                                                          CancellationToken cancellationToken) {
    return WaitAsync(std::move(handle), std::move(progress), autoReleaseHandle, std::move(cancellationToken),
                     true);
}

Task<void> AddressableUtils::WaitForOperationCompleteAsync(ContentHandle<> handle, ProgressPtr progress,
                                                           bool autoReleaseHandle,
                                                           CancellationToken cancellationToken) {
    return WaitAsync(std::move(handle), std::move(progress), autoReleaseHandle, std::move(cancellationToken),
                     false);
}

// Parameters are taken by value because the coroutine goes on using them after the call has
// returned. A handle that is already done skips the loop: no frame passes and the token is not
// consulted, so even a cancelled token lets the wait finish normally.
Task<void> AddressableUtils::WaitAsync(ContentHandle<> handle, ProgressPtr progress, bool autoReleaseHandle,
                                       CancellationToken cancellationToken, bool download) {
    float elapsed = 0;
    while (!handle.IsDone()) {
        // Without a sink nothing is sampled. With one, the first sample comes no earlier than 0.2
        // s into the wait, so a quick operation writes only its final values.
        if (progress && elapsed >= kProgressSampleInterval) {
            // Keeps the remainder so that samples hold their rhythm: at 0.25 s one is taken and
            // 0.05 s carries over, leaving 0.15 s to the next. A long frame that brings elapsed to
            // 0.65 s also gives one sample, not three, and carries 0.05 s.
            elapsed = std::fmod(elapsed, kProgressSampleInterval);
            if (download) {
                const DownloadState state = handle.GetDownloadState();
                ext::SetTotalSize(progress.get(), state.totalBytes);
                ext::SetDownloadedSize(progress.get(), state.downloadedBytes);
                ext::SetProgress(progress.get(), state.Fraction());
            } else {
                ext::SetProgress(progress.get(), handle.PercentComplete());
            }
        }
        co_await Yield();
        // Tested right after the yield and before IsDone is asked again, so an operation that ends
        // in the same frame as the cancellation still counts as cancelled. The handle passes to
        // the deferred release whatever autoReleaseHandle says; a caller that catches this
        // exception must not release it.
        if (cancellationToken.IsCancellationRequested()) {
            ReleaseOperationHandleAfterComplete(handle);
            throw OperationCanceledException(cancellationToken);
        }
        // Added after the yield, so it counts the frame just waited for. Unscaled time keeps the
        // interval steady when game time is slowed or paused.
        elapsed += Time::UnscaledDeltaTime();
    }
    // Validity is tested before the status because the handle may have been released elsewhere
    // during the wait. A failed operation leaves the sink at its last sample and never reports 1.
    if (progress && handle.IsValid() && handle.Status() == ContentStatus::Succeeded) {
        // Read at the end too: a transfer that finished before the first sample still reports its size.
        if (download) {
            // One total is written to both sizes, so they agree at the end: if the last sample
            // showed 4200 of 5000 bytes, the sink finishes at 5000 of 5000.
            const std::int64_t total = handle.GetDownloadState().totalBytes;
            ext::SetTotalSize(progress.get(), total);
            ext::SetDownloadedSize(progress.get(), total);
        }
        ext::SetProgress(progress.get(), 1.0f);
    }
    // Comes after the last read of the download state, which needs the handle. Without
    // auto-release a failed operation ends this wait normally, and checking the status is left to
    // the caller.
    if (autoReleaseHandle) ReleaseOperationHandle(handle, true);
}

Task<void> AddressableUtils::RunOperationAsync(std::shared_ptr<IOperation> operation,
                                               std::shared_ptr<IOperationPolicy> policy,
                                               CancellationToken cancellationToken) {
    // The chosen call's task is returned as it is, so its failure or cancellation reaches the
    // caller unchanged. Without a policy the operation is dereferenced here and must not be null.
    if (policy) return policy->RunOperationAsync(std::move(operation), std::move(cancellationToken));
    return operation->RunAsync(std::move(cancellationToken));
}

std::string AddressableUtils::Dev_GetAllAssetKeys() {
    std::ostringstream text;
    for (const auto& locator : ContentSystem::Locators()) {
        // Null entries are skipped. With no locators the result is an empty string; a locator with
        // two keys adds four lines: heading, rule and one for each key.
        if (!locator) continue;
        text << locator->TypeName() << ", Id = '" << locator->LocatorId() << "'\n";
        text << "=====================\n";
        for (const auto& key : locator->Keys()) text << key << '\n';
    }
    return text.str();
}

}  // namespace wf::content
