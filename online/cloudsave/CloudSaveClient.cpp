/*
 * Stores one save as numbered text blocks plus a header object holding their count and
 * compression, and rebuilds the text from these. Upload writes the blocks first and the header
 * last, so a header appears only once its blocks are written. Download and deletion go the other
 * way: they start at the header and derive the block keys from its count. The connected flag
 * follows the client's account events, while requests test the client's own connection status. An
 * upload can also start a background purge, whose outcome does not reach the uploader.
 */
#include "online/cloudsave/CloudSaveClient.h"

#include <algorithm>

#include "app/core/Exceptions.h"
#include "app/host/AppCancellationTokenSource.h"
#include "online/connection/StorageErrors.h"

namespace wf::online {

namespace CloudSavePurgeFilters {
// Headers come oldest first, so the tail left out of the result is the newest saves: with 5
// headers and a limit of 2, the first 3 are returned for deletion. The size test has to come
// first, because with fewer headers than the limit the end iterator would be moved back past the
// beginning. A limit of 0 returns every header.
CloudSavePurgeFilter CreateCountLimiter(std::size_t countLimit) {
    return [countLimit](const CloudSaveHeaders& headers) {
        if (headers.size() <= countLimit) return CloudSaveHeaders{};
        return CloudSaveHeaders(headers.begin(), headers.end() - static_cast<std::ptrdiff_t>(countLimit));
    };
}
}  // namespace CloudSavePurgeFilters

CloudSaveClientBase::CloudSaveClientBase(std::shared_ptr<INakamaClient> client, std::int32_t blockSize,
                                         CompressionMethod compressionMethod, bool purgeAfterSave,
                                         CloudSavePurgeFilter purgeFilter,
                                         std::shared_ptr<app::ILogger> logger)
    : _client(std::move(client)),
      _blockSize(blockSize),
      _compressionMethod(compressionMethod),
      _purgeAfterSave(purgeAfterSave),
      _purgeFilter(std::move(purgeFilter)),
      _logger(std::move(logger)) {
    if (!_client) throw app::ArgumentNullException("client");
    if (_blockSize <= 1024) {
        _blockSize = kDefaultCloudSaveBlockSize;
        Log(app::LogLevel::Warning, kBlockSizeTooSmallMessage);
    }
    if (!_purgeFilter) _purgeFilter = CloudSavePurgeFilters::CreateCountLimiter(1);
    // The handler captures a plain this, so the subscription must not outlive the object; the
    // destructor ends it by the id kept here.
    _accountSubscription = _client->SubscribeAccountChanged(
        [this](std::shared_ptr<IAccount> account) { OnAccountChanged(account); });
    // The subscription reports later changes only, so an account that is already present is taken
    // over here. No connection handler can be registered yet, so this just sets the flag and logs.
    OnAccountChanged(_client->Account());
}

CloudSaveClientBase::~CloudSaveClientBase() {
    _client->UnsubscribeAccountChanged(_accountSubscription);
}

void CloudSaveClientBase::Log(app::LogLevel level, const std::string& message) const {
    if (_logger) _logger->Log(level, message);
}

void CloudSaveClientBase::Log(app::LogLevel level, const std::string& message,
                              const std::exception_ptr& error) const {
    if (_logger) _logger->Log(level, message + "\n" + app::ExceptionText(error));
}

std::uint64_t CloudSaveClientBase::SubscribeConnectionStatusChanged(std::function<void(bool)> handler) {
    // Ids count up from 1 and are not reused after an unsubscribe, so an old id cannot remove a
    // newer handler.
    _connectionHandlers.emplace_back(_nextHandlerId, std::move(handler));
    return _nextHandlerId++;
}

void CloudSaveClientBase::UnsubscribeConnectionStatusChanged(std::uint64_t id) {
    std::erase_if(_connectionHandlers, [id](const auto& entry) { return entry.first == id; });
}

void CloudSaveClientBase::OnAccountChanged(const std::shared_ptr<IAccount>& account) {
    const bool connected = account != nullptr;
    // Only the presence of an account counts: going from one account straight to another leaves
    // the flag true and raises nothing.
    if (connected == _connected) return;
    _connected = connected;
    Log(app::LogLevel::Information,
        connected ? "Connected to account with Nakama User ID = '" + account->UserId() + "'"
                  : std::string("Disconnected from Nakama account"));
    // The loop runs over a copy, so a handler may subscribe or unsubscribe during the call without
    // invalidating the iteration. A handler removed in the middle of a round is still called in
    // that round.
    auto handlers = _connectionHandlers;
    for (auto& [id, handler] : handlers) handler(connected);
}

void CloudSaveClientBase::AssertConnectionReady() const {
    if (_client->ConnectionStatus() != ConnectionStatus::Open)
        throw app::InvalidOperationException(kConnectionClosedMessage);
}

// Tries to fit the text into a single block and splits it into several only when that gives no
// result. The blocks are then written one after another under indexes 0, 1, 2 and so on, and their
// count is returned for the header.
Task<std::int32_t> CloudSaveClientBase::WriteBlocksAsync(std::string id, std::string text,
                                                         CancellationToken token) {
    std::optional<std::vector<std::string>> blocks;
    switch (_compressionMethod) {
        case CompressionMethod::Uncompressed:
            blocks = SplitAsSingleBlock(text, _blockSize);
            if (!blocks) blocks = SplitAsMultiBlock(text, _blockSize);
            break;
        case CompressionMethod::GzipBase64: {
            // Compression runs over the whole text before any splitting, so the block size applies
            // to the Base64 text and not to the original.
            const std::string base64 = co_await EncodeGzBase64Async(std::move(text), token);
            blocks = SplitGzBase64AsSingleBlock(base64, _blockSize);
            if (!blocks) blocks = SplitGzBase64AsMultiBlock(base64, _blockSize);
            break;
        }
        default:
            throw app::NotSupportedException("Compression '" +
                                             std::to_string(static_cast<std::int32_t>(_compressionMethod)) +
                                             "' not supported.");
    }
    if (!blocks) throw app::NotSupportedException(kNoUploadMethodMessage);
    for (std::size_t index = 0; index < blocks->size(); ++index)
        co_await _client->WriteStorageObjectAsync(
            kGameSavesCollection,
            CloudSaveServiceUtils::GetBlockStorageKey(id, static_cast<std::int32_t>(index)), (*blocks)[index],
            ReadPermissions::Owner, WritePermissions::Owner, token);
    co_return static_cast<std::int32_t>(blocks->size());
}

Task<std::optional<std::string>> CloudSaveClientBase::UploadCloudSaveAsync(std::optional<std::string> save,
                                                                           nlohmann::json metadata,
                                                                           CancellationToken token) {
    if (!save) co_return std::nullopt;
    // Holds the client alive across the awaits below, even if the caller drops its last reference.
    // It needs the object to be owned by a shared_ptr already.
    auto self = shared_from_this();
    AssertConnectionReady();
    const std::string id = CloudSaveServiceUtils::GenerateId();
    _processedSaveId = id;
    try {
        CloudSaveHeader header;
        header.id = id;
        header.blocksCount = co_await WriteBlocksAsync(id, std::move(*save), token);
        // Only the gzip form gets a tag; download takes an empty compression field as uncompressed
        // text.
        if (_compressionMethod == CompressionMethod::GzipBase64) header.compression = kGzBase64Tag;
        header.metadata = std::move(metadata);
        co_await _client->WriteStorageObjectAsync(
            kGameSavesCollection, CloudSaveServiceUtils::GetHeaderStorageKey(id), header.ToJson(),
            ReadPermissions::Owner, WritePermissions::Owner, token);
    } catch (...) {
        // Cleared on failure as well, so that the id does not go on reporting an upload that has
        // ended.
        _processedSaveId.clear();
        throw;
    }
    _processedSaveId.clear();
    if (_purgeAfterSave) (void)PurgeCloudSavesInBackgroundAsync();
    co_return id;
}

Task<void> CloudSaveClientBase::PurgeCloudSavesInBackgroundAsync() {
    // One background purge at a time: an upload that finishes while one is running starts no
    // second.
    if (_purgeInBackgroundProgress) co_return;
    auto self = shared_from_this();
    _purgeInBackgroundProgress = true;
    Log(app::LogLevel::Information, "Start purging cloud saves.");
    std::exception_ptr failure;
    try {
        // Uses the application's token and not the upload's, so cancelling the upload's token
        // afterwards does not stop the purge.
        co_await PurgeCloudSavesAsync(_purgeFilter, app::AppCancellationTokenSource::GlobalToken());
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success and failure alike, since the exception was caught above; otherwise one
    // failed purge would block all later ones.
    _purgeInBackgroundProgress = false;
    // Nobody awaits the purge: its failure is logged here and goes no further.
    if (failure)
        Log(app::LogLevel::Error, "Failed to purge cloud saves. Skipped.", failure);
    else
        Log(app::LogLevel::Information, "Purge cloud saves completed.");
}

Task<std::string> CloudSaveClientBase::DownloadCloudSaveAsync(std::string id, CancellationToken token) {
    if (id.empty()) throw app::ArgumentNullException("id");
    auto self = shared_from_this();
    AssertConnectionReady();
    const std::string headerKey = CloudSaveServiceUtils::GetHeaderStorageKey(id);
    std::optional<nakama::ApiStorageObject> object =
        co_await _client->ReadStorageObjectAsync(kGameSavesCollection, headerKey, token);
    if (!object || object->Value.empty())
        throw StorageObjectNotFoundException(kGameSavesCollection, headerKey);
    const CloudSaveHeader header = CloudSaveHeader::Create(*object);
    const std::string broken = "Save '" + id + "' is missing or broken.";
    // The count comes from stored data, so it is bounded before it decides how many keys are built
    // and requested.
    if (header.blocksCount <= 0 || header.blocksCount > kMaxCloudSaveBlocks)
        throw DataConsistencyException(broken);
    std::vector<std::string> keys;
    for (std::int32_t index = 0; index < header.blocksCount; ++index)
        keys.push_back(CloudSaveServiceUtils::GetBlockStorageKey(id, index));
    std::vector<nakama::ApiStorageObject> objects =
        co_await _client->ReadStorageObjectsAsync(kGameSavesCollection, std::move(keys), token);
    if (objects.size() != static_cast<std::size_t>(header.blocksCount))
        throw DataConsistencyException(broken);
    // The server need not answer in the order asked: each block goes to the place its key names.
    std::vector<std::string> values(objects.size());
    // With exactly blocksCount objects, each index in range and none used twice, every place must
    // end up filled. For a count of 3, blocks with indexes 0, 2, 2 pass the size test but fail
    // here on the second 2, which reveals that block 1 is missing.
    std::vector<bool> placed(objects.size(), false);
    for (auto& block : objects) {
        const ParsedStorageKey parsed = CloudSaveServiceUtils::ParseStorageKey(block.Key);
        // The order of the tests matters: the key's form and id are checked first, and the range
        // test must precede the lookup in placed, which does no bounds check.
        if (!CloudSaveServiceUtils::IsBlockStorageKey(block.Key) || parsed.id != id ||
            parsed.index >= header.blocksCount || placed[parsed.index])
            throw DataConsistencyException(broken);
        placed[parsed.index] = true;
        values[parsed.index] = std::move(block.Value);
    }
    if (header.compression.empty()) co_return JoinUncompressed(values);
    // The blocks are pieces of one encoded text, so their payloads are joined in index order and
    // decoded once, not block by block.
    if (header.compression == kGzBase64Tag)
        co_return co_await DecodeGzBase64Async(JoinPayloads(values), token);
    throw app::NotSupportedException("Compression '" + header.compression + "' not supported.");
}

Task<bool> CloudSaveClientBase::DeleteCloudSaveAsync(std::string id, CancellationToken token) {
    if (id.empty()) co_return false;
    auto self = shared_from_this();
    AssertConnectionReady();
    // The header is read first because only it tells how many blocks belong to the save; without
    // one, nothing is deleted and the result is false.
    std::optional<nakama::ApiStorageObject> object = co_await _client->ReadStorageObjectAsync(
        kGameSavesCollection, CloudSaveServiceUtils::GetHeaderStorageKey(id), token);
    if (!object) co_return false;
    auto header = std::make_shared<const CloudSaveHeader>(CloudSaveHeader::Create(*object));
    co_return co_await DeleteCloudSaveAsync(header, token);
}

Task<bool> CloudSaveClientBase::DeleteCloudSaveAsync(CloudSaveHeaderPtr header, CancellationToken token) {
    if (!header) co_return false;
    std::vector<std::string> keys{CloudSaveServiceUtils::GetHeaderStorageKey(header->id)};
    // Caps the number of keys whatever the header claims. A count of 3 gives four keys, the
    // header's and blocks 0 to 2; a count of zero or less gives the header's key alone.
    const std::int32_t blocks = std::min(header->blocksCount, kMaxCloudSaveBlocks);
    for (std::int32_t index = 0; index < blocks; ++index)
        keys.push_back(CloudSaveServiceUtils::GetBlockStorageKey(header->id, index));
    co_await _client->DeleteStorageObjectsAsync(kGameSavesCollection, std::move(keys), token);
    co_return true;
}

// Hands the configured filter to the overload that takes one, which this class leaves to its
// derived classes.
Task<void> CloudSaveClientBase::PurgeCloudSavesAsync(CancellationToken token) {
    return PurgeCloudSavesAsync(_purgeFilter, std::move(token));
}

}  // namespace wf::online
