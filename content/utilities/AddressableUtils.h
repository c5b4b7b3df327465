#pragma once
// The content subsystem's toolbox over the engine's content system: whether content is downloaded or
// reachable and how many bytes it still needs, downloads, asset and scene loads, scene unloads, the
// waits that turn an engine handle into progress reports, the release of engine handles, running an
// operation under a policy, and a listing of the loaded catalogues' keys. It holds no state.
//
// Key forms: a key object (ContentKey), a key text, a key list (texts combined by a merge mode) and an
// asset reference. An empty key text is refused with ArgumentNullException naming "key": at the call for
// the size queries and downloads, through the task for the asynchronous tests. (A key object, a list and
// a reference cannot be missing in C++.)
//
// Progress sinks are written at most once per 0.2 s of unscaled time, and only with changed values.
// Everything runs on the main thread; the waits yield once per frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/operations/IOperation.h"
#include "content/operations/IOperationProgress.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/content/ContentSystem.h"

namespace wf::content {

using ContentKeyList = std::vector<std::string>;
using ProgressPtr = std::shared_ptr<IOperationProgress>;

class AddressableUtils {
public:
    static constexpr float kProgressSampleInterval = 0.2f;

    // ---- downloaded and reachable: the remaining download size is below 1 byte ----
    static Task<bool> IsDownloadedAsync(const ContentKey& key, CancellationToken cancellationToken = {});
    static Task<bool> IsDownloadedAsync(const std::string& key, CancellationToken cancellationToken = {});
    static Task<bool> IsDownloadedAsync(const ContentKeyList& keys, CancellationToken cancellationToken = {});
    static Task<bool> IsDownloadedAsync(const AssetReference& reference,
                                        CancellationToken cancellationToken = {});
    static bool IsDownloaded(const ContentKey& key);
    static bool IsDownloaded(const std::string& key);
    static bool IsDownloaded(const ContentKeyList& keys);
    static bool IsDownloaded(const AssetReference& reference);
    // Downloaded, or the platform reports a network.
    static Task<bool> IsReachableAsync(const ContentKey& key, CancellationToken cancellationToken = {});
    static Task<bool> IsReachableAsync(const std::string& key, CancellationToken cancellationToken = {});
    static Task<bool> IsReachableAsync(const ContentKeyList& keys, CancellationToken cancellationToken = {});
    static Task<bool> IsReachableAsync(const AssetReference& reference,
                                       CancellationToken cancellationToken = {});
    static bool IsReachable(const ContentKey& key);
    static bool IsReachable(const std::string& key);
    static bool IsReachable(const ContentKeyList& keys);
    static bool IsReachable(const AssetReference& reference);

    // ---- download sizes (bytes still to download) ----
    // A failed query fails the task with the engine's exception, after its handle was released.
    static Task<std::int64_t> GetDownloadSizeAsync(const ContentKey& key,
                                                   CancellationToken cancellationToken = {});
    static Task<std::int64_t> GetDownloadSizeAsync(const std::string& key,
                                                   CancellationToken cancellationToken = {});
    static Task<std::int64_t> GetDownloadSizeAsync(const ContentKeyList& keys,
                                                   CancellationToken cancellationToken = {});
    // 0 at once when the reference's asset is already loaded.
    static Task<std::int64_t> GetDownloadSizeAsync(const AssetReference& reference,
                                                   CancellationToken cancellationToken = {});
    static Task<std::int64_t> GetDownloadSizeAsync(ContentHandle<std::int64_t> handle,
                                                   CancellationToken cancellationToken = {});
    // Synchronous: completes the engine's query within the call; a failed query raises its exception.
    static std::int64_t GetDownloadSize(const ContentKey& key);
    static std::int64_t GetDownloadSize(const std::string& key);
    static std::int64_t GetDownloadSize(const ContentKeyList& keys);
    static std::int64_t GetDownloadSize(const AssetReference& reference);

    // ---- downloads: the handle is released at the end, and a failed download fails the task ----
    static Task<void> DownloadAsync(const ContentKey& key, ProgressPtr progress = nullptr,
                                    CancellationToken cancellationToken = {});
    static Task<void> DownloadAsync(const std::string& key, ProgressPtr progress = nullptr,
                                    CancellationToken cancellationToken = {});
    static Task<void> DownloadAsync(const ContentKeyList& keys, MergeMode mergeMode,
                                    ProgressPtr progress = nullptr, CancellationToken cancellationToken = {});
    static Task<void> DownloadAsync(const AssetReference& reference, ProgressPtr progress = nullptr,
                                    CancellationToken cancellationToken = {});

    // ---- asset loads: the caller owns the returned handle and must release it ----
    static Task<ContentHandle<ContentAssetPtr>> LoadAssetAsync(const ContentKey& key, ProgressPtr progress,
                                                               CancellationToken cancellationToken = {});
    static Task<ContentHandle<ContentAssetPtr>> LoadAssetAsync(const ContentKey& key,
                                                               CancellationToken cancellationToken = {});
    // Typed by the view T: ContentAsset, Template or nlohmann::json.
    template <class T>
    static Task<ContentHandle<std::shared_ptr<const T>>> LoadAssetAsync(
        const ContentKey& key, ProgressPtr progress, CancellationToken cancellationToken = {});
    template <class T>
    static Task<ContentHandle<std::shared_ptr<const T>>> LoadAssetAsync(
        const ContentKey& key, CancellationToken cancellationToken = {}) {
        return LoadAssetAsync<T>(key, nullptr, std::move(cancellationToken));
    }

    // ---- reference loads: the asset as T (null when it is not a T); the handle stays with the reference,
    // and a load already in flight is awaited instead of starting a second one ----
    template <class T>
    static Task<std::shared_ptr<const T>> LoadAssetReferenceAsync(AssetReference reference,
                                                                  ProgressPtr progress,
                                                                  CancellationToken cancellationToken = {});
    template <class T>
    static Task<std::shared_ptr<const T>> LoadAssetReferenceAsync(AssetReference reference,
                                                                  CancellationToken cancellationToken = {}) {
        return LoadAssetReferenceAsync<T>(std::move(reference), nullptr, std::move(cancellationToken));
    }
    static Task<ContentAssetPtr> LoadAssetReferenceAsync(AssetReference reference, ProgressPtr progress,
                                                         CancellationToken cancellationToken = {}) {
        return LoadAssetReferenceAsync<ContentAsset>(std::move(reference), std::move(progress),
                                                     std::move(cancellationToken));
    }

    // ---- scenes: waited under the process-wide token; the caller owns the returned handle ----
    static Task<ContentHandle<SceneInstance>> LoadSceneAsync(
        const ContentKey& key, LoadSceneMode loadSceneMode = LoadSceneMode::Single,
        LocalPhysicsMode localPhysicsMode = LocalPhysicsMode::None, bool activateOnLoad = true,
        int priority = 100, ProgressPtr progress = nullptr);
    static Task<ContentHandle<SceneInstance>> UnloadSceneAsync(const SceneInstance& scene,
                                                               bool autoReleaseHandle = true,
                                                               ProgressPtr progress = nullptr);
    static Task<ContentHandle<SceneInstance>> UnloadSceneAsync(const ContentHandle<>& handle,
                                                               bool autoReleaseHandle = true,
                                                               ProgressPtr progress = nullptr);

    // ---- handles ----
    // Releases a valid handle (an invalid one is ignored); with throwIfHasException, a failed operation's
    // exception is raised after the release. Serves typed handles too.
    static void ReleaseOperationHandle(const ContentHandle<>& handle, bool throwIfHasException = true);
    // Releases a valid handle once its operation has ended (unless someone released it meanwhile); a
    // failure there is dropped.
    static void ReleaseOperationHandleAfterComplete(const ContentHandle<>& handle);

    // Waits frame by frame for the handle, copying its download state into the sink every 0.2 s, and on
    // success DownloadedSize = the last total read and Progress 1. A cancelled token fails the wait within
    // a frame and leaves the handle to ReleaseOperationHandleAfterComplete. With autoReleaseHandle the
    // handle is released at the end and a failure raised.
    static Task<void> WaitForDownloadCompleteAsync(ContentHandle<> handle, ProgressPtr progress,
                                                   bool autoReleaseHandle,
                                                   CancellationToken cancellationToken = {});
    // The same for any operation, writing only Progress (its percent complete, 1 on success).
    static Task<void> WaitForOperationCompleteAsync(ContentHandle<> handle, ProgressPtr progress,
                                                    bool autoReleaseHandle,
                                                    CancellationToken cancellationToken = {});
    static Task<void> WaitForOperationCompleteAsync(ContentHandle<> handle, bool autoReleaseHandle,
                                                    CancellationToken cancellationToken = {}) {
        return WaitForOperationCompleteAsync(std::move(handle), nullptr, autoReleaseHandle,
                                             std::move(cancellationToken));
    }

    // With a policy, the policy runs the operation; without one, the operation runs once.
    static Task<void> RunOperationAsync(std::shared_ptr<IOperation> operation,
                                        std::shared_ptr<IOperationPolicy> policy,
                                        CancellationToken cancellationToken = {});

    // Each loaded catalogue: "<type>, Id = '<id>'", a line of 21 '=', then one line per key.
    static std::string Dev_GetAllAssetKeys();

private:
    static void CheckKey(const std::string& key);
    static Task<void> WaitAsync(ContentHandle<> handle, ProgressPtr progress, bool autoReleaseHandle,
                                CancellationToken cancellationToken, bool download);
};

template <class T>
Task<ContentHandle<std::shared_ptr<const T>>> AddressableUtils::LoadAssetAsync(
    const ContentKey& key, ProgressPtr progress, CancellationToken cancellationToken) {
    auto handle = ContentSystem::LoadAssetAsync<T>(key);
    co_await WaitForOperationCompleteAsync(handle, std::move(progress), false, std::move(cancellationToken));
    co_return handle;
}

template <class T>
Task<std::shared_ptr<const T>> AddressableUtils::LoadAssetReferenceAsync(
    AssetReference reference, ProgressPtr progress, CancellationToken cancellationToken) {
    if (!reference.Asset()) {
        ContentHandle<> handle = reference.OperationHandle();
        if (!handle.IsValid()) handle = reference.LoadAssetAsync<T>();
        co_await WaitForOperationCompleteAsync(handle, progress, false, cancellationToken);
    }
    std::shared_ptr<const T> asset = reference.AssetAs<T>();
    co_return asset;
}

}  // namespace wf::content
