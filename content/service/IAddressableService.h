#pragma once
// The program's one gateway to downloadable content: whether content exists, is downloaded, can be
// reached and how much is left to download; downloads under a retry policy with progress; asset and
// scene loads (downloading first when allowed), scene unloads and the release of operation handles.
//
// Content is addressed by a key object, a key text, a key list or an asset reference, and the
// downloaded, reachable, size and download questions also by the groups and labels of the content
// registry. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Logging.h"
#include "content/operations/IOperation.h"
#include "content/operations/IOperationProgress.h"
#include "content/operations/IOperationsFactory.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/content/ContentSystem.h"

namespace wf::content {

using ContentKeyList = std::vector<std::string>;
using ProgressPtr = std::shared_ptr<IOperationProgress>;
using PolicyPtr = std::shared_ptr<IOperationPolicy>;

// A selection of registry groups, optionally narrowed to labels: group; group and label; group and
// labels; groups; groups and label; groups and labels.
struct GroupSelection {
    GroupSelection(std::string group) : groups{std::move(group)} {}
    GroupSelection(const char* group) : groups{std::string(group ? group : "")} {}
    GroupSelection(std::string group, std::string label)
        : groups{std::move(group)}, labels{std::move(label)} {}
    GroupSelection(std::string group, std::vector<std::string> labels_)
        : groups{std::move(group)}, labels(std::move(labels_)), labelList(true) {}
    GroupSelection(std::vector<std::string> groups_) : groups(std::move(groups_)), groupList(true) {}
    GroupSelection(std::vector<std::string> groups_, std::string label)
        : groups(std::move(groups_)), labels{std::move(label)}, groupList(true) {}
    GroupSelection(std::vector<std::string> groups_, std::vector<std::string> labels_)
        : groups(std::move(groups_)), labels(std::move(labels_)), groupList(true), labelList(true) {}

    std::vector<std::string> groups;
    std::vector<std::string> labels;
    bool groupList = false;
    bool labelList = false;
};

// A selection of registry labels: one label, or several.
struct LabelSelection {
    LabelSelection(std::string label) : labels{std::move(label)} {}
    LabelSelection(const char* label) : labels{std::string(label ? label : "")} {}
    LabelSelection(std::vector<std::string> labels_) : labels(std::move(labels_)), list(true) {}

    std::vector<std::string> labels;
    bool list = false;
};

// What a download call takes after its key.
struct DownloadOptions {
    std::optional<std::string> tag;
    ProgressPtr progress;
    PolicyPtr policy;
    std::optional<CancellationToken> cancellationToken;
};

// What a load call takes after its key.
struct LoadOptions {
    std::optional<std::string> tag;
    bool allowDownloading = true;
    ProgressPtr progress;
    PolicyPtr policy;
    std::optional<CancellationToken> cancellationToken;
};

// What a scene load takes after its key.
struct SceneLoadOptions {
    std::optional<std::string> tag;
    LoadSceneMode loadSceneMode = LoadSceneMode::Additive;
    LocalPhysicsMode localPhysicsMode = LocalPhysicsMode::None;
    bool activateOnLoad = true;
    int priority = 100;
    bool allowDownloading = true;
    ProgressPtr progress;
    PolicyPtr policy;
    std::optional<CancellationToken> cancellationToken;
};

using SceneHandle = ContentHandle<SceneInstance>;

// The service's configuration, filled by the game before the service is configured.
struct AddressableServiceConfig {
    // False: the service never touches the content system and answers every query negatively.
    bool Enabled = true;
    // After a successful initialisation, check for catalogue updates and apply them.
    bool PerformCatalogUpdates = false;
    std::vector<std::shared_ptr<app::ILogger>> Loggers;
    // The policy of downloads whose caller passes none.
    PolicyPtr DefaultPolicy;
    // Makes the download operations; none: a DefaultOperationsFactory.
    std::shared_ptr<IOperationsFactory> OperationsFactory;
    // The base address of remote content, handed to the content system before it initialises; none:
    // the content system keeps the settings it has (the embedded content alone, unless configured).
    std::optional<std::string> RemoteContentUrl;
};

class IAddressableService {
public:
    virtual ~IAddressableService() = default;

    virtual bool IsEnabled() const = 0;
    virtual bool IsReady() const = 0;
    virtual bool IsInternetReachable() const = 0;
    virtual Task<void> WaitForInternetReachableAsync(std::optional<CancellationToken> token = {}) = 0;

    // ---- queries ----
    virtual bool IsAssetExists(const ContentKey& key) = 0;
    virtual bool IsAssetExists(const std::string& key) = 0;

    virtual bool IsDownloaded(const ContentKey& key) = 0;
    virtual bool IsDownloaded(const std::string& key) = 0;
    virtual bool IsDownloaded(const ContentKeyList& keys) = 0;
    virtual bool IsDownloaded(const AssetReference& reference) = 0;
    virtual Task<bool> IsDownloadedAsync(const ContentKey& key,
                                         std::optional<CancellationToken> token = {}) = 0;
    virtual Task<bool> IsDownloadedAsync(const std::string& key,
                                         std::optional<CancellationToken> token = {}) = 0;
    virtual Task<bool> IsDownloadedAsync(const ContentKeyList& keys,
                                         std::optional<CancellationToken> token = {}) = 0;
    virtual Task<bool> IsDownloadedAsync(const AssetReference& reference,
                                         std::optional<CancellationToken> token = {}) = 0;
    virtual Task<bool> IsGroupDownloadedAsync(const GroupSelection& selection,
                                              std::optional<CancellationToken> token = {}) = 0;
    virtual bool IsGroupDownloaded(const GroupSelection& selection) = 0;
    virtual Task<bool> IsLabelDownloadedAsync(const LabelSelection& selection,
                                              std::optional<CancellationToken> token = {}) = 0;
    virtual bool IsLabelDownloaded(const LabelSelection& selection) = 0;

    virtual bool IsReachable(const ContentKey& key) = 0;
    virtual bool IsReachable(const std::string& key) = 0;
    virtual bool IsReachable(const ContentKeyList& keys) = 0;
    virtual bool IsReachable(const AssetReference& reference) = 0;
    virtual Task<bool> IsReachableAsync(const ContentKey& key,
                                        std::optional<CancellationToken> token = {}) = 0;
    virtual Task<bool> IsReachableAsync(const std::string& key,
                                        std::optional<CancellationToken> token = {}) = 0;
    virtual Task<bool> IsReachableAsync(const ContentKeyList& keys,
                                        std::optional<CancellationToken> token = {}) = 0;
    virtual Task<bool> IsReachableAsync(const AssetReference& reference,
                                        std::optional<CancellationToken> token = {}) = 0;
    virtual Task<bool> IsGroupReachableAsync(const GroupSelection& selection,
                                             std::optional<CancellationToken> token = {}) = 0;
    virtual bool IsGroupReachable(const GroupSelection& selection) = 0;
    virtual Task<bool> IsLabelReachableAsync(const LabelSelection& selection,
                                             std::optional<CancellationToken> token = {}) = 0;
    virtual bool IsLabelReachable(const LabelSelection& selection) = 0;

    virtual Task<std::int64_t> GetDownloadSizeAsync(const ContentKey& key,
                                                    std::optional<CancellationToken> token = {}) = 0;
    virtual Task<std::int64_t> GetDownloadSizeAsync(const std::string& key,
                                                    std::optional<CancellationToken> token = {}) = 0;
    virtual Task<std::int64_t> GetDownloadSizeAsync(const ContentKeyList& keys,
                                                    std::optional<CancellationToken> token = {}) = 0;
    virtual Task<std::int64_t> GetDownloadSizeAsync(const AssetReference& reference,
                                                    std::optional<CancellationToken> token = {}) = 0;
    virtual std::int64_t GetDownloadSize(const ContentKey& key) = 0;
    virtual std::int64_t GetDownloadSize(const std::string& key) = 0;
    virtual std::int64_t GetDownloadSize(const ContentKeyList& keys) = 0;
    virtual std::int64_t GetDownloadSize(const AssetReference& reference) = 0;
    virtual Task<std::int64_t> GetGroupDownloadSizeAsync(const GroupSelection& selection,
                                                         std::optional<CancellationToken> token = {}) = 0;
    virtual std::int64_t GetGroupDownloadSize(const GroupSelection& selection) = 0;
    virtual Task<std::int64_t> GetLabelDownloadSizeAsync(const LabelSelection& selection,
                                                         std::optional<CancellationToken> token = {}) = 0;
    virtual std::int64_t GetLabelDownloadSize(const LabelSelection& selection) = 0;

    // ---- downloads ----
    virtual Task<void> DownloadAsync(const ContentKey& key, DownloadOptions options = {}) = 0;
    virtual Task<void> DownloadAsync(const std::string& key, DownloadOptions options = {}) = 0;
    virtual Task<void> DownloadAsync(const ContentKeyList& keys, DownloadOptions options = {}) = 0;
    virtual Task<void> DownloadAsync(const AssetReference& reference, DownloadOptions options = {}) = 0;
    virtual Task<bool> TryDownloadAsync(const ContentKey& key, DownloadOptions options = {}) = 0;
    virtual Task<bool> TryDownloadAsync(const std::string& key, DownloadOptions options = {}) = 0;
    virtual Task<bool> TryDownloadAsync(const ContentKeyList& keys, DownloadOptions options = {}) = 0;
    virtual Task<bool> TryDownloadAsync(const AssetReference& reference, DownloadOptions options = {}) = 0;
    virtual Task<void> DownloadGroupAsync(const GroupSelection& selection, DownloadOptions options = {}) = 0;
    virtual Task<void> DownloadLabelAsync(const LabelSelection& selection, DownloadOptions options = {}) = 0;

    // ---- loads and unloads ----
    virtual Task<ContentHandle<ContentAssetPtr>> LoadAssetAsync(const ContentKey& key,
                                                                LoadOptions options = {}) = 0;
    virtual Task<ContentHandle<ContentAssetPtr>> LoadAssetAsync(const std::string& key,
                                                                LoadOptions options = {}) = 0;
    virtual Task<ContentAssetPtr> LoadAssetAsync(const AssetReference& reference,
                                                 LoadOptions options = {}) = 0;
    // Starts reading the bundle the key's scene or asset loads from ahead of its load, where it is on
    // this device (a level's, while the level before it is torn down). Nothing is reported: a failed
    // read is the load's to report. Not ready, disabled or not initialised: nothing starts.
    virtual void ReadAhead(const std::string& key) = 0;
    virtual Task<SceneHandle> LoadSceneAsync(const ContentKey& key, SceneLoadOptions options = {}) = 0;
    virtual Task<SceneHandle> LoadSceneAsync(const std::string& key, SceneLoadOptions options = {}) = 0;
    virtual Task<SceneHandle> LoadSceneAsync(const AssetReference& reference,
                                             SceneLoadOptions options = {}) = 0;
    virtual Task<SceneHandle> UnloadSceneAsync(const SceneInstance& scene, bool autoReleaseHandle = true,
                                               ProgressPtr progress = nullptr) = 0;
    virtual Task<SceneHandle> UnloadSceneAsync(const ContentHandle<>& handle, bool autoReleaseHandle = true,
                                               ProgressPtr progress = nullptr) = 0;
    virtual void ReleaseOperationHandle(const ContentHandle<>& handle, bool throwIfHasException = true) = 0;

    // A literal names a key text, not a key object.
    bool IsAssetExists(const char* key) { return IsAssetExists(std::string(key)); }
    bool IsDownloaded(const char* key) { return IsDownloaded(std::string(key)); }
    Task<bool> IsDownloadedAsync(const char* key, std::optional<CancellationToken> token = {}) {
        return IsDownloadedAsync(std::string(key), std::move(token));
    }
    bool IsReachable(const char* key) { return IsReachable(std::string(key)); }
    Task<bool> IsReachableAsync(const char* key, std::optional<CancellationToken> token = {}) {
        return IsReachableAsync(std::string(key), std::move(token));
    }
    std::int64_t GetDownloadSize(const char* key) { return GetDownloadSize(std::string(key)); }
    Task<std::int64_t> GetDownloadSizeAsync(const char* key, std::optional<CancellationToken> token = {}) {
        return GetDownloadSizeAsync(std::string(key), std::move(token));
    }
    Task<void> DownloadAsync(const char* key, DownloadOptions options = {}) {
        return DownloadAsync(std::string(key), std::move(options));
    }
    Task<bool> TryDownloadAsync(const char* key, DownloadOptions options = {}) {
        return TryDownloadAsync(std::string(key), std::move(options));
    }
    Task<ContentHandle<ContentAssetPtr>> LoadAssetAsync(const char* key, LoadOptions options = {}) {
        return LoadAssetAsync(std::string(key), std::move(options));
    }
    Task<SceneHandle> LoadSceneAsync(const char* key, SceneLoadOptions options = {}) {
        return LoadSceneAsync(std::string(key), std::move(options));
    }
};

}  // namespace wf::content
