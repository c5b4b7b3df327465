/*
 * Lists, reads, purges and deletes the cloud saves of one collection, in two variants. The
 * storage-object client pages through the stored objects themselves and sorts them into headers
 * and blocks, while the publisher client pages through declarations of keys and then reads or
 * deletes by key. Both follow a cursor until it is empty, return headers oldest first and use the
 * same ten-minute limit for leftovers. They differ on failure: the first logs and skips a header
 * it can't build and collects deletion errors, whereas the second lets such a header fail the call
 * and deletes in a single call.
 */
#include "online/cloudsave/CloudSaveClients.h"

#include <algorithm>
#include <set>

#include "engine/system/DeviceClock.h"
#include "online/connection/ExceptionsCollector.h"
#include "online/connection/StorageErrors.h"

namespace wf::online {

namespace {
// These pages carry whole objects with their block data, so they are kept far smaller than the
// pages of declarations.
constexpr int kObjectsPageSize = 5;
constexpr int kDeclarationsPageSize = 100;
// The header of a save is written after its blocks, so a block without one is normal during an
// upload. The age limit is what separates such blocks from abandoned ones.
constexpr double kLeakedBlockAgeMinutes = 10;

// Callers take the last element as the newest save. The sort is not stable, so headers with equal
// times may come in either order.
void SortOldestFirst(CloudSaveHeaders& headers) {
    std::sort(headers.begin(), headers.end(), [](const CloudSaveHeaderPtr& a, const CloudSaveHeaderPtr& b) {
        return a->createTime < b->createTime;
    });
}

// At 12:15 this gives 12:05, and what was created before then counts as old.
DateTime LeakThreshold() {
    return DeviceClock::UtcNow().AddMinutes(-kLeakedBlockAgeMinutes);
}

// A cursor that leads back to a page already listed would list for ever.
void CheckNewCursor(std::set<std::string>& seen, const std::string& cursor) {
    // insert reports false in second when the cursor was there already. If pages return A, then B,
    // then A again, the third call throws. The set belongs to one listing, so a later listing may
    // meet the same cursors.
    if (!seen.insert(cursor).second)
        throw DataConsistencyException("The listing of '" + std::string(kGameSavesCollection) +
                                       "' came back to a page it had listed (cursor '" + cursor + "').");
}

// Turns a stored object into a header and runs the caller's check on its metadata. A standard
// exception from either step becomes one type that names the key, so callers can tell a bad header
// from a failed request.
CloudSaveHeaderPtr BuildHeader(const nakama::ApiStorageObject& object, const CloudSaveMetadataCheck& check) {
    try {
        auto header = std::make_shared<const CloudSaveHeader>(CloudSaveHeader::Create(object));
        // The check rejects by throwing; an empty one accepts any metadata.
        if (check) check(header->metadata);
        return header;
    } catch (const std::exception& e) {
        throw CloudSaveHeaderUnreadableException(object.Key, e.what());
    }
}
}  // namespace

// ---- storage objects ----

Task<NakamaCloudSaveClient::Listing> NakamaCloudSaveClient::ListCloudSaveObjectsAsync(
    bool withBlocks, CloudSaveMetadataCheck check, CancellationToken token) {
    Listing listing;
    std::optional<std::string> cursor;
    std::set<std::string> seen;
    while (true) {
        nakama::ApiStorageObjectList page =
            co_await _client->ListStorageObjectsAsync(kGameSavesCollection, kObjectsPageSize, cursor, token);
        for (const auto& object : page.Objects) {
            if (CloudSaveServiceUtils::IsHeaderStorageKey(object.Key)) {
                // The try sits inside the loop so that one unreadable header, or one whose
                // metadata the caller's check refuses, costs that entry and not the listing.
                try {
                    listing.headers.push_back(BuildHeader(object, check));
                } catch (...) {
                    Log(app::LogLevel::Error,
                        "Failed to deserialize GameSaveHeader (storage object key: '" + object.Key +
                            "'). Skipped.",
                        std::current_exception());
                }
            } else if (CloudSaveServiceUtils::IsBlockStorageKey(object.Key)) {
                // Blocks are built just for a purge; a listing of headers passes over them without
                // a log line.
                if (withBlocks) listing.blocks.push_back(CloudSaveBlock::Create(object));
            } else {
                Log(app::LogLevel::Information, "Skipped object with key = '" + object.Key + "'");
            }
        }
        if (page.Cursor.empty()) break;
        CheckNewCursor(seen, page.Cursor);
        cursor = page.Cursor;
    }
    SortOldestFirst(listing.headers);
    co_return listing;
}

Task<CloudSaveHeaders> NakamaCloudSaveClient::ListCloudSaveHeadersAsync(CancellationToken token,
                                                                        CloudSaveMetadataCheck check) {
    // The coroutine uses members after it resumes, so it holds a reference that keeps the client
    // alive until it ends. The client must therefore be owned by a shared_ptr.
    auto self = shared_from_this();
    AssertConnectionReady();
    Listing listing = co_await ListCloudSaveObjectsAsync(false, std::move(check), token);
    // A member of a local is not moved implicitly on return, hence the explicit move.
    co_return std::move(listing.headers);
}

Task<CloudSaveHeaderPtr> NakamaCloudSaveClient::GetLastCloudSaveHeaderAsync(CancellationToken token,
                                                                            CloudSaveMetadataCheck check) {
    CloudSaveHeaders headers = co_await ListCloudSaveHeadersAsync(std::move(token), std::move(check));
    // The list is sorted oldest first, so the last entry is the newest. No saves gives null and
    // not an error.
    co_return headers.empty() ? nullptr : headers.back();
}

// Both lists are taken by reference into a coroutine, so the caller must keep them alive until it
// finishes, as the purge does by awaiting it.
Task<void> NakamaCloudSaveClient::PurgeLeakedBlocksAsync(const CloudSaveHeaders& headers,
                                                         const std::vector<CloudSaveBlock>& blocks,
                                                         CancellationToken token) {
    const DateTime threshold = LeakThreshold();
    std::set<std::string> keys;
    for (const auto& block : blocks) {
        // A block created exactly at the threshold is treated as old.
        if (block.createTime > threshold) continue;
        // The headers must be the full listing and not just the ones selected for deletion, or the
        // blocks of kept saves would look ownerless.
        const bool owned = std::any_of(headers.begin(), headers.end(), [&](const CloudSaveHeaderPtr& header) {
            return header->id == block.id;
        });
        if (owned) continue;
        keys.insert(CloudSaveServiceUtils::GetBlockStorageKey(block.id, block.index));
    }
    // With nothing to delete, no call is made.
    if (keys.empty()) co_return;
    co_await _client->DeleteStorageObjectsAsync(kGameSavesCollection, {keys.begin(), keys.end()}, token);
}

Task<void> NakamaCloudSaveClient::DeleteAllCloudSavesAsync(CancellationToken token) {
    // Every save, and the blocks no header names.
    auto self = shared_from_this();
    // Built as a local: g++ 12 destroys a temporary made inside a co_await expression twice.
    CloudSavePurgeFilter all = [](const CloudSaveHeaders& headers) { return headers; };
    // Going through the purge brings its error collection and its age limit along, so young blocks
    // without a header stay.
    Task<void> purge = PurgeCloudSavesAsync(std::move(all), token);
    co_await purge;
}

Task<void> NakamaCloudSaveClient::PurgeCloudSavesAsync(CloudSavePurgeFilter filter, CancellationToken token) {
    auto self = shared_from_this();
    AssertConnectionReady();
    Listing listing = co_await ListCloudSaveObjectsAsync(true, {}, token);
    // An empty filter selects no saves, which leaves just the sweep of old blocks. The selection
    // is a separate list, so the sweep below still sees each listed header.
    const CloudSaveHeaders selected = filter ? filter(listing.headers) : CloudSaveHeaders{};
    ExceptionsCollector failures;
    for (const auto& header : selected) {
        // Failures are stored and the loop goes on, so one refused deletion does not protect the
        // saves after it.
        try {
            co_await DeleteCloudSaveAsync(header, token);
        } catch (...) {
            failures.Add(std::current_exception());
        }
    }
    try {
        // Runs even when deletions above have failed.
        co_await PurgeLeakedBlocksAsync(listing.headers, listing.blocks, token);
    } catch (...) {
        failures.Add(std::current_exception());
    }
    // Raised last, once all the work was tried.
    if (auto error = failures.ToException()) std::rethrow_exception(error);
}

// ---- publisher storage keys ----

CGSCloudSaveClient::CGSCloudSaveClient(std::shared_ptr<ICorvGamesServicesClient> client,
                                       std::int32_t blockSize, CompressionMethod compressionMethod,
                                       bool purgeAfterSave, CloudSavePurgeFilter purgeFilter,
                                       std::shared_ptr<app::ILogger> logger)
    : CloudSaveClientBase(client, blockSize, compressionMethod, purgeAfterSave, std::move(purgeFilter),
                          std::move(logger)),
      _services(std::move(client)) {}

Task<std::vector<ApiStorageDeclaration>> CGSCloudSaveClient::ListCloudSaveDeclarationsAsync(
    CancellationToken token) {
    std::vector<ApiStorageDeclaration> declarations;
    std::optional<std::string> cursor;
    std::set<std::string> seen;
    while (true) {
        std::shared_ptr<IApiStorageDeclarationsList> page =
            co_await _services->ListUsersStorageDeclarationsAsync(kDeclarationsPageSize, cursor, token);
        // A missing page ends the listing like an empty cursor does, keeping what was gathered so
        // far.
        if (!page) break;
        // The listing is not limited to one collection, so entries of others are dropped here.
        for (const auto& declaration : page->Declarations())
            if (declaration.Collection == kGameSavesCollection) declarations.push_back(declaration);
        if (page->Cursor().empty()) break;
        CheckNewCursor(seen, page->Cursor());
        cursor = page->Cursor();
    }
    co_return declarations;
}

namespace {
// Gives no time when the text does not parse, and callers decide what that means. Converting to
// universal time makes the values comparable.
std::optional<DateTime> DeclaredTime(const ApiStorageDeclaration& declaration) {
    auto time = DateTime::TryParseIso(declaration.CreateTime);
    if (!time) return std::nullopt;
    return time->ToUniversalTime();
}

// The header declaration with the latest declared creation time (the first of equal ones), or none.
const ApiStorageDeclaration* LastHeaderDeclaration(const std::vector<ApiStorageDeclaration>& declarations) {
    // The result points into the given vector, which must outlive it.
    const ApiStorageDeclaration* last = nullptr;
    std::optional<DateTime> lastTime;
    for (const auto& declaration : declarations) {
        if (!CloudSaveServiceUtils::IsHeaderStorageKey(declaration.Key)) continue;
        const auto time = DeclaredTime(declaration);
        // The first header is taken even without a time, and after that one with a strictly later
        // time replaces it. For times none, 12:00 and 12:00, the second is chosen. A header
        // without a time wins just when no other has one.
        if (!last || (time && (!lastTime || *time > *lastTime))) {
            last = &declaration;
            lastTime = time;
        }
    }
    return last && !last->Key.empty() ? last : nullptr;
}
}  // namespace

Task<CloudSaveHeaders> CGSCloudSaveClient::ListCloudSaveHeadersAsync(CancellationToken token,
                                                                     CloudSaveMetadataCheck check) {
    auto self = shared_from_this();
    AssertConnectionReady();
    const std::vector<ApiStorageDeclaration> declarations = co_await ListCloudSaveDeclarationsAsync(token);
    std::vector<std::string> keys;
    for (const auto& declaration : declarations)
        if (CloudSaveServiceUtils::IsHeaderStorageKey(declaration.Key)) keys.push_back(declaration.Key);
    CloudSaveHeaders headers;
    if (keys.empty()) co_return headers;
    const std::vector<nakama::ApiStorageObject> objects =
        co_await _client->ReadStorageObjectsAsync(kGameSavesCollection, std::move(keys), token);
    // Unlike the storage-object variant, a header that can't be built fails the whole listing
    // here.
    for (const auto& object : objects) headers.push_back(BuildHeader(object, check));
    // The read does not promise the order of the declarations, so the headers are sorted by their
    // own times.
    SortOldestFirst(headers);
    co_return headers;
}

Task<CloudSaveHeaderPtr> CGSCloudSaveClient::GetLastCloudSaveHeaderAsync(CancellationToken token,
                                                                         CloudSaveMetadataCheck check) {
    auto self = shared_from_this();
    AssertConnectionReady();
    const std::vector<ApiStorageDeclaration> declarations = co_await ListCloudSaveDeclarationsAsync(token);
    const ApiStorageDeclaration* last = LastHeaderDeclaration(declarations);
    if (!last) co_return nullptr;
    const std::string key = last->Key;
    std::optional<nakama::ApiStorageObject> object =
        co_await _client->ReadStorageObjectAsync(kGameSavesCollection, key, token);
    // The key was listed a moment ago, so a missing object means it went away in between. That is
    // an error, while null is kept for having no header at all.
    if (!object) throw StorageObjectNotFoundException(kGameSavesCollection, key);
    co_return BuildHeader(*object, check);
}

Task<void> CGSCloudSaveClient::DeleteAllCloudSavesAsync(CancellationToken token) {
    auto self = shared_from_this();
    AssertConnectionReady();
    const std::vector<ApiStorageDeclaration> declarations = co_await ListCloudSaveDeclarationsAsync(token);
    // Read after the listing has come back, so it names the upload running when the keys are
    // chosen.
    const std::string processed = ProcessedSaveId();
    std::vector<std::string> keys;
    for (const auto& declaration : declarations)
        if (processed.empty() || !CloudSaveServiceUtils::StorageKeyIdEquals(declaration.Key, processed))
            keys.push_back(declaration.Key);
    co_await _client->DeleteStorageObjectsAsync(kGameSavesCollection, std::move(keys), token);
}

// The filter is left unnamed because it has no effect in this variant: the newest save and
// anything young or undated stay, and the rest goes.
Task<void> CGSCloudSaveClient::PurgeCloudSavesAsync(CloudSavePurgeFilter, CancellationToken token) {
    auto self = shared_from_this();
    AssertConnectionReady();
    // Taken before the listing, so time spent waiting for pages does not make more keys count as
    // old.
    const DateTime threshold = LeakThreshold();
    const std::vector<ApiStorageDeclaration> declarations = co_await ListCloudSaveDeclarationsAsync(token);
    std::string newestId;
    if (const ApiStorageDeclaration* last = LastHeaderDeclaration(declarations)) {
        const ParsedStorageKey parsed = CloudSaveServiceUtils::ParseStorageKey(last->Key);
        if (parsed.ok) newestId = parsed.id;
    }
    std::vector<std::string> keys;
    for (const auto& declaration : declarations) {
        const auto time = DeclaredTime(declaration);
        // A key without a readable time is kept, since its age can't be shown. The comparison is
        // strict, so one created exactly at the threshold stays too.
        if (!time || !(*time < threshold)) continue;
        // Matching on the id spares the newest save's blocks along with its header, however old
        // they are.
        if (!newestId.empty() && CloudSaveServiceUtils::StorageKeyIdEquals(declaration.Key, newestId))
            continue;
        keys.push_back(declaration.Key);
    }
    co_await _client->DeleteStorageObjectsAsync(kGameSavesCollection, std::move(keys), token);
}

}  // namespace wf::online
