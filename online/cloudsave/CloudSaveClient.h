#pragma once
// The cloud-save client: lists, uploads, downloads, deletes and purges the player's cloud saves in the
// storage layout of CloudSaveFormat.h. CloudSaveClientBase does what does not depend on how saves are
// found (the connected state, upload, download, deleting one save, the purge after an upload); the two
// variants find them by listing storage objects (NakamaCloudSaveClient) or by the publisher's storage
// keys (CGSCloudSaveClient).
//
// Everything runs on the main thread; only the gzip and Base64 coding runs on the worker pool.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/Logging.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/serialization/Serialization.h"
#include "online/client/INakamaClient.h"
#include "online/cloudsave/CloudSaveFormat.h"

namespace wf::online {

using CloudSaveHeaderPtr = std::shared_ptr<const CloudSaveHeader>;
using CloudSaveHeaders = std::vector<CloudSaveHeaderPtr>;
// Given the headers oldest first, the headers of the saves to delete.
using CloudSavePurgeFilter = std::function<CloudSaveHeaders(const CloudSaveHeaders&)>;
// Throws when a header's metadata is not what the caller reads (the typed listing).
using CloudSaveMetadataCheck = std::function<void(const nlohmann::json&)>;

inline constexpr const char* kConnectionClosedMessage = "Connection closed.";
inline constexpr const char* kBlockSizeTooSmallMessage = "Block size cannot be less than 1024 bytes.";
inline constexpr const char* kNoUploadMethodMessage = "There is no method to upload data.";

// A stored header that does not build, or whose metadata the caller's check refuses: the save it heads
// cannot be used, which a caller may tell apart from a request that failed.
class CloudSaveHeaderUnreadableException : public std::runtime_error {
public:
    CloudSaveHeaderUnreadableException(const std::string& key, const std::string& reason)
        : std::runtime_error("The cloud-save header '" + key + "' cannot be read: " + reason) {}
};

namespace CloudSavePurgeFilters {
// The first (count - limit) headers when there are more than `limit`, else none.
CloudSavePurgeFilter CreateCountLimiter(std::size_t countLimit);
}  // namespace CloudSavePurgeFilters

class ICloudSaveClient {
public:
    virtual ~ICloudSaveClient() = default;
    // An account is present.
    virtual bool Connected() const = 0;
    // Oldest first. With a check, headers whose metadata it refuses are handled as unreadable.
    virtual Task<CloudSaveHeaders> ListCloudSaveHeadersAsync(CancellationToken token = {},
                                                             CloudSaveMetadataCheck check = {}) = 0;
    // The newest header, or none.
    virtual Task<CloudSaveHeaderPtr> GetLastCloudSaveHeaderAsync(CancellationToken token = {},
                                                                 CloudSaveMetadataCheck check = {}) = 0;
    // The new save's id; none (and nothing written) when there is no save.
    virtual Task<std::optional<std::string>> UploadCloudSaveAsync(std::optional<std::string> save,
                                                                  nlohmann::json metadata = nullptr,
                                                                  CancellationToken token = {}) = 0;
    virtual Task<std::string> DownloadCloudSaveAsync(std::string id, CancellationToken token = {}) = 0;
    // True when a save was deleted.
    virtual Task<bool> DeleteCloudSaveAsync(std::string id, CancellationToken token = {}) = 0;
    virtual Task<void> DeleteAllCloudSavesAsync(CancellationToken token = {}) = 0;
    // With the configured purge filter.
    virtual Task<void> PurgeCloudSavesAsync(CancellationToken token = {}) = 0;
    virtual Task<void> PurgeCloudSavesAsync(CloudSavePurgeFilter filter, CancellationToken token = {}) = 0;
};

// ---- typed forms: objects through their serialization contract ----

// Uploads the object's JSON text; the metadata likewise (none: null).
template <class T, class M = std::nullptr_t>
Task<std::optional<std::string>> UploadCloudSaveObjectAsync(ICloudSaveClient& client, const T& save,
                                                            const M* metadata = nullptr,
                                                            CancellationToken token = {}) {
    nlohmann::json tree = nullptr;
    if constexpr (!std::is_same_v<M, std::nullptr_t>)
        if (metadata) tree = ser::ToJson(*metadata);
    return client.UploadCloudSaveAsync(ser::ToJsonText(save), std::move(tree), std::move(token));
}

// The save read into a T; JSON that does not fit T fails with the reader's error.
template <class T>
Task<std::shared_ptr<T>> DownloadCloudSaveObjectAsync(std::shared_ptr<ICloudSaveClient> client,
                                                      std::string id, CancellationToken token = {}) {
    std::string text = co_await client->DownloadCloudSaveAsync(std::move(id), std::move(token));
    auto object = std::make_shared<T>();
    ser::FromJsonText(text, *object);
    co_return object;
}

// A listing check that refuses headers whose metadata does not read as a T.
template <class T>
CloudSaveMetadataCheck MetadataReadsAs() {
    return [](const nlohmann::json& metadata) {
        T value;
        ser::FromJson(metadata, value);
    };
}

// The header's metadata read as a T.
template <class T>
T MetadataOf(const CloudSaveHeader& header) {
    T value;
    ser::FromJson(header.metadata, value);
    return value;
}

class CloudSaveClientBase : public ICloudSaveClient,
                            public std::enable_shared_from_this<CloudSaveClientBase> {
public:
    // A block size of 1024 or less becomes 204800 with the warning "Block size cannot be less than 1024
    // bytes."; no filter keeps the newest save only.
    CloudSaveClientBase(std::shared_ptr<INakamaClient> client, std::int32_t blockSize,
                        CompressionMethod compressionMethod, bool purgeAfterSave,
                        CloudSavePurgeFilter purgeFilter, std::shared_ptr<app::ILogger> logger);
    ~CloudSaveClientBase() override;
    CloudSaveClientBase(const CloudSaveClientBase&) = delete;
    CloudSaveClientBase& operator=(const CloudSaveClientBase&) = delete;

    bool Connected() const override { return _connected; }
    Task<std::optional<std::string>> UploadCloudSaveAsync(std::optional<std::string> save,
                                                          nlohmann::json metadata = nullptr,
                                                          CancellationToken token = {}) override;
    Task<std::string> DownloadCloudSaveAsync(std::string id, CancellationToken token = {}) override;
    Task<bool> DeleteCloudSaveAsync(std::string id, CancellationToken token = {}) override;
    Task<void> PurgeCloudSavesAsync(CancellationToken token = {}) override;
    using ICloudSaveClient::PurgeCloudSavesAsync;

    // Raised on every change of Connected.
    std::uint64_t SubscribeConnectionStatusChanged(std::function<void(bool)> handler);
    void UnsubscribeConnectionStatusChanged(std::uint64_t id);

    // The id of the save being uploaded; empty otherwise.
    const std::string& ProcessedSaveId() const { return _processedSaveId; }
    std::int32_t BlockSize() const { return _blockSize; }
    CompressionMethod Compression() const { return _compressionMethod; }
    const std::shared_ptr<INakamaClient>& Client() const { return _client; }
    bool PurgeInBackgroundInProgress() const { return _purgeInBackgroundProgress; }

protected:
    // "Connection closed." unless the connection is open.
    void AssertConnectionReady() const;
    // The header and its blocks in one delete request; false for no header.
    Task<bool> DeleteCloudSaveAsync(CloudSaveHeaderPtr header, CancellationToken token);
    void Log(app::LogLevel level, const std::string& message) const;
    void Log(app::LogLevel level, const std::string& message, const std::exception_ptr& error) const;

    std::shared_ptr<INakamaClient> _client;

private:
    void OnAccountChanged(const std::shared_ptr<IAccount>& account);
    Task<void> PurgeCloudSavesInBackgroundAsync();
    Task<std::int32_t> WriteBlocksAsync(std::string id, std::string text, CancellationToken token);

    std::int32_t _blockSize;
    CompressionMethod _compressionMethod;
    bool _purgeAfterSave;
    CloudSavePurgeFilter _purgeFilter;
    std::shared_ptr<app::ILogger> _logger;
    bool _connected = false;
    std::string _processedSaveId;
    bool _purgeInBackgroundProgress = false;
    std::uint64_t _accountSubscription = 0;
    std::vector<std::pair<std::uint64_t, std::function<void(bool)>>> _connectionHandlers;
    std::uint64_t _nextHandlerId = 1;
};

}  // namespace wf::online
