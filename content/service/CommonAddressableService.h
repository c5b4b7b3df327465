#pragma once
// The content service's common part: its configuration and run, the gates every operation passes
// (ready, enabled, initialised), the cache of downloaded keys, the queries, downloads, loads and unloads.
// The release and development variants differ only in the hooks at the end of this class.
//
// States: created (0) → configured (1) → ready (2, also when disabled or when the content system
// failed to initialise). Operations that touch content refuse before ready with "Service is not
// ready.", on a disabled service with "Service is not enabled." and after a failed initialisation with
// "Addressable is not initialized." (whose inner error is the initialisation's failure).

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/Exceptions.h"
#include "content/registry/AddressableRegistry.h"
#include "content/service/DownloadedAssetsCache.h"
#include "content/service/IAddressableService.h"

namespace wf::content {

inline constexpr const char* kServiceNotReady = "Service is not ready.";
inline constexpr const char* kServiceNotEnabled = "Service is not enabled.";
inline constexpr const char* kAddressableNotInitialized = "Addressable is not initialized.";
inline constexpr const char* kRegistryNotExists = "AddressableRegistry not exists.";

// "Addressable is not initialized.", carrying the initialisation's failure when one was kept.
class AddressableNotInitializedException : public app::InvalidOperationException {
public:
    explicit AddressableNotInitializedException(std::exception_ptr inner)
        : app::InvalidOperationException(kAddressableNotInitialized), _inner(std::move(inner)) {}
    const std::exception_ptr& InnerException() const { return _inner; }

private:
    std::exception_ptr _inner;
};

// Runs an operation under a policy (with a policy the policy runs it, without one it runs once).
using OperationRunStep = std::function<Task<void>(std::shared_ptr<IOperation>,
                                                  std::shared_ptr<IOperationPolicy>, CancellationToken)>;
using DownloadedCheck = std::function<bool()>;
using DownloadedCheckAsync = std::function<Task<bool>(CancellationToken)>;

class CommonAddressableService : public IAddressableService {
public:
    static constexpr int kDownloadedCacheSize = 32;

    using IAddressableService::DownloadAsync;
    using IAddressableService::GetDownloadSize;
    using IAddressableService::GetDownloadSizeAsync;
    using IAddressableService::IsAssetExists;
    using IAddressableService::IsDownloaded;
    using IAddressableService::IsDownloadedAsync;
    using IAddressableService::IsReachable;
    using IAddressableService::IsReachableAsync;
    using IAddressableService::LoadAssetAsync;
    using IAddressableService::LoadSceneAsync;
    using IAddressableService::TryDownloadAsync;

    bool IsEnabled() const override { return _enabled && _initialized && _serviceStatus == 2; }
    bool IsReady() const override { return _serviceStatus == 2; }
    bool IsInternetReachable() const override;
    Task<void> WaitForInternetReachableAsync(std::optional<CancellationToken> token = {}) override;

    // Called once each, in this order, by the service's host module.
    void Configure(const AddressableServiceConfig& config);
    Task<void> RunAsync(const AddressableServiceConfig& config, CancellationToken token);

    int ServiceStatus() const { return _serviceStatus; }
    const std::shared_ptr<AddressableRegistry>& Registry() const { return _registry; }
    const DownloadedAssetsCache* DownloadedCache() const { return _downloadedAssetsCache.get(); }

    // ---- queries ----
    bool IsAssetExists(const ContentKey& key) override;
    bool IsAssetExists(const std::string& key) override;

    bool IsDownloaded(const ContentKey& key) override;
    bool IsDownloaded(const std::string& key) override;
    bool IsDownloaded(const ContentKeyList& keys) override;
    bool IsDownloaded(const AssetReference& reference) override;
    Task<bool> IsDownloadedAsync(const ContentKey& key, std::optional<CancellationToken> token = {}) override;
    Task<bool> IsDownloadedAsync(const std::string& key,
                                 std::optional<CancellationToken> token = {}) override;
    Task<bool> IsDownloadedAsync(const ContentKeyList& keys,
                                 std::optional<CancellationToken> token = {}) override;
    Task<bool> IsDownloadedAsync(const AssetReference& reference,
                                 std::optional<CancellationToken> token = {}) override;
    Task<bool> IsGroupDownloadedAsync(const GroupSelection& selection,
                                      std::optional<CancellationToken> token = {}) override;
    bool IsGroupDownloaded(const GroupSelection& selection) override;
    Task<bool> IsLabelDownloadedAsync(const LabelSelection& selection,
                                      std::optional<CancellationToken> token = {}) override;
    bool IsLabelDownloaded(const LabelSelection& selection) override;

    bool IsReachable(const ContentKey& key) override;
    bool IsReachable(const std::string& key) override;
    bool IsReachable(const ContentKeyList& keys) override;
    bool IsReachable(const AssetReference& reference) override;
    Task<bool> IsReachableAsync(const ContentKey& key, std::optional<CancellationToken> token = {}) override;
    Task<bool> IsReachableAsync(const std::string& key, std::optional<CancellationToken> token = {}) override;
    Task<bool> IsReachableAsync(const ContentKeyList& keys,
                                std::optional<CancellationToken> token = {}) override;
    Task<bool> IsReachableAsync(const AssetReference& reference,
                                std::optional<CancellationToken> token = {}) override;
    Task<bool> IsGroupReachableAsync(const GroupSelection& selection,
                                     std::optional<CancellationToken> token = {}) override;
    bool IsGroupReachable(const GroupSelection& selection) override;
    Task<bool> IsLabelReachableAsync(const LabelSelection& selection,
                                     std::optional<CancellationToken> token = {}) override;
    bool IsLabelReachable(const LabelSelection& selection) override;

    Task<std::int64_t> GetDownloadSizeAsync(const ContentKey& key,
                                            std::optional<CancellationToken> token = {}) override;
    Task<std::int64_t> GetDownloadSizeAsync(const std::string& key,
                                            std::optional<CancellationToken> token = {}) override;
    Task<std::int64_t> GetDownloadSizeAsync(const ContentKeyList& keys,
                                            std::optional<CancellationToken> token = {}) override;
    Task<std::int64_t> GetDownloadSizeAsync(const AssetReference& reference,
                                            std::optional<CancellationToken> token = {}) override;
    std::int64_t GetDownloadSize(const ContentKey& key) override;
    std::int64_t GetDownloadSize(const std::string& key) override;
    std::int64_t GetDownloadSize(const ContentKeyList& keys) override;
    std::int64_t GetDownloadSize(const AssetReference& reference) override;
    Task<std::int64_t> GetGroupDownloadSizeAsync(const GroupSelection& selection,
                                                 std::optional<CancellationToken> token = {}) override;
    std::int64_t GetGroupDownloadSize(const GroupSelection& selection) override;
    Task<std::int64_t> GetLabelDownloadSizeAsync(const LabelSelection& selection,
                                                 std::optional<CancellationToken> token = {}) override;
    std::int64_t GetLabelDownloadSize(const LabelSelection& selection) override;

    // ---- downloads ----
    Task<void> DownloadAsync(const ContentKey& key, DownloadOptions options = {}) override;
    Task<void> DownloadAsync(const std::string& key, DownloadOptions options = {}) override;
    Task<void> DownloadAsync(const ContentKeyList& keys, DownloadOptions options = {}) override;
    Task<void> DownloadAsync(const AssetReference& reference, DownloadOptions options = {}) override;
    Task<bool> TryDownloadAsync(const ContentKey& key, DownloadOptions options = {}) override;
    Task<bool> TryDownloadAsync(const std::string& key, DownloadOptions options = {}) override;
    Task<bool> TryDownloadAsync(const ContentKeyList& keys, DownloadOptions options = {}) override;
    Task<bool> TryDownloadAsync(const AssetReference& reference, DownloadOptions options = {}) override;
    Task<void> DownloadGroupAsync(const GroupSelection& selection, DownloadOptions options = {}) override;
    Task<void> DownloadLabelAsync(const LabelSelection& selection, DownloadOptions options = {}) override;

    // ---- loads and unloads ----
    Task<ContentHandle<ContentAssetPtr>> LoadAssetAsync(const ContentKey& key,
                                                        LoadOptions options = {}) override;
    Task<ContentHandle<ContentAssetPtr>> LoadAssetAsync(const std::string& key,
                                                        LoadOptions options = {}) override;
    Task<ContentAssetPtr> LoadAssetAsync(const AssetReference& reference, LoadOptions options = {}) override;
    void ReadAhead(const std::string& key) override;
    Task<SceneHandle> LoadSceneAsync(const ContentKey& key, SceneLoadOptions options = {}) override;
    Task<SceneHandle> LoadSceneAsync(const std::string& key, SceneLoadOptions options = {}) override;
    Task<SceneHandle> LoadSceneAsync(const AssetReference& reference, SceneLoadOptions options = {}) override;
    Task<SceneHandle> UnloadSceneAsync(const SceneInstance& scene, bool autoReleaseHandle = true,
                                       ProgressPtr progress = nullptr) override;
    Task<SceneHandle> UnloadSceneAsync(const ContentHandle<>& handle, bool autoReleaseHandle = true,
                                       ProgressPtr progress = nullptr) override;
    void ReleaseOperationHandle(const ContentHandle<>& handle, bool throwIfHasException = true) override;

protected:
    // ---- the variants' hooks ----
    // Runs at the end of the service's run; nothing by default.
    virtual Task<void> RunInternalAsync(const AddressableServiceConfig& config, CancellationToken token);
    // The engine's network reachability, unless a variant says otherwise.
    virtual bool IsInternetReachableInternal() const;
    virtual Task<bool> IsDownloadedInternalAsync(const ContentKey& key, DownloadedCheckAsync check,
                                                 CancellationToken token) = 0;
    virtual bool IsDownloadedInternal(const ContentKey& key, const DownloadedCheck& check) = 0;
    virtual Task<void> DownloadInternalAsync(std::shared_ptr<IOperation> operation,
                                             std::shared_ptr<IOperationPolicy> policy, OperationRunStep run,
                                             std::optional<CancellationToken> token) = 0;

    static CancellationToken EffectiveToken(const std::optional<CancellationToken>& token);

    void Log(app::LogLevel level, const std::string& message) const;

private:
    struct KeyForm;

    void ThrowIfNotReady() const;
    void CheckReadyEnabledInitialized() const;
    const AddressableRegistry& RequireRegistry() const;
    ContentKeyList GroupKeys(const GroupSelection& selection) const;
    ContentKeyList LabelKeys(const LabelSelection& selection) const;

    bool IsDownloadedForm(const KeyForm& form);
    Task<bool> IsDownloadedFormAsync(KeyForm form, std::optional<CancellationToken> token);
    bool IsReachableForm(const KeyForm& form);
    Task<bool> IsReachableFormAsync(KeyForm form, std::optional<CancellationToken> token);
    std::int64_t GetDownloadSizeForm(const KeyForm& form);
    Task<std::int64_t> GetDownloadSizeFormAsync(KeyForm form, std::optional<CancellationToken> token);
    Task<bool> DownloadForm(KeyForm form, bool raiseErrors, DownloadOptions options);
    Task<bool> DownloadRoutine(CachedKey cacheKey, bool raiseErrors, std::shared_ptr<IOperation> operation,
                               PolicyPtr policy, std::optional<CancellationToken> token);
    // A load of the form's key (its engine key) once it is downloaded.
    Task<ContentHandle<ContentAssetPtr>> LoadAssetForm(KeyForm form, LoadOptions options);
    Task<SceneHandle> LoadSceneForm(KeyForm form, SceneLoadOptions options);
    Task<void> EnsureDownloadedForLoad(KeyForm form, bool isScene, std::optional<std::string> tag,
                                       bool allowDownloading, ProgressPtr progress, PolicyPtr policy,
                                       CancellationToken token);

    // After a load whose bundle failed its digest on disk (the engine removed the cached copy): the key,
    // and every other remembered key that needs a download now, leave the downloaded-keys cache, so the
    // next request downloads again instead of loading the missing copy. True when that was the failure.
    bool ForgetIfCorrupted(const CachedKey& key, const ContentHandle<>& handle);

    // Points the content system at the remote content before it initialises.
    void UseRemoteContentUrl(const std::string& url);
    Task<bool> InitializeAsync();
    Task<std::optional<std::vector<std::string>>> CheckForCatalogUpdatesAsync();
    Task<void> UpdateCatalogsAsync(std::vector<std::string> catalogs);

    bool _enabled = false;
    bool _initialized = false;
    int _serviceStatus = 0;
    std::shared_ptr<app::ILogger> _logger;
    PolicyPtr _defaultPolicy;
    std::shared_ptr<IOperationsFactory> _operationsFactory;
    std::unique_ptr<DownloadedAssetsCache> _downloadedAssetsCache;
    std::shared_ptr<AddressableRegistry> _registry;
    std::exception_ptr _initializationException;
};

// The release builds' variant: the tests and the run step as they are, with the caller's token or the
// process-wide one.
class CommonAddressableService_Runtime : public CommonAddressableService {
protected:
    Task<bool> IsDownloadedInternalAsync(const ContentKey& key, DownloadedCheckAsync check,
                                         CancellationToken token) override;
    bool IsDownloadedInternal(const ContentKey& key, const DownloadedCheck& check) override;
    Task<void> DownloadInternalAsync(std::shared_ptr<IOperation> operation,
                                     std::shared_ptr<IOperationPolicy> policy, OperationRunStep run,
                                     std::optional<CancellationToken> token) override;
};

}  // namespace wf::content
