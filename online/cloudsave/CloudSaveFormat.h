#pragma once
// How one cloud save lies in the game server's storage: objects of the collection "Game Saves", one
// header ("{id}-header") that names the block count, the compression and the caller's metadata, and the
// blocks ("{id}-block-{n}") that carry the save text. A save that fits one block uncompressed is stored
// as the plain save text; otherwise each block is a raw block {"raw": "<slice>"} whose slice is part of
// the save escaped as a JSON string body, or of its gzip+Base64 text.
//
// Splitting never leaves a block whose value is not a JSON object: a slice never ends inside an escape
// sequence or a UTF-8 sequence, and no block's value exceeds the block size (counted at two bytes per
// character, one character per byte of text). Reading back orders the blocks by the index in their keys,
// whatever order the server answered in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "online/nakama/ApiModels.h"

namespace wf::online {

enum class CompressionMethod : std::int32_t { Uncompressed = 0, GzipBase64 = 1 };

inline constexpr const char* kGameSavesCollection = "Game Saves";
inline constexpr const char* kGzBase64Tag = "gz.base64";
inline constexpr std::int32_t kDefaultCloudSaveBlockSize = 204800;
// More blocks than any save is made of (100 000 blocks of the smallest size hold 50 MB): a header that
// names more is broken, and is not followed into a request of that many keys.
inline constexpr std::int32_t kMaxCloudSaveBlocks = 100000;

struct ParsedStorageKey {
    bool ok = false;
    std::string id;
    std::string name;
    std::int32_t index = -1;
};

namespace CloudSaveServiceUtils {
// A new save id: a random GUID, lower-case, 8-4-4-4-12.
std::string GenerateId();
std::string GetHeaderStorageKey(const std::string& id);
std::string GetBlockStorageKey(const std::string& id, std::int32_t index);
// The id is the text before the first hyphen at or after position 36; then a name, and an index after a
// second hyphen.
ParsedStorageKey ParseStorageKey(std::string_view key);
bool IsHeaderStorageKey(std::string_view key);
bool IsBlockStorageKey(std::string_view key);
bool StorageKeyIdEquals(std::string_view key, std::string_view id);
}  // namespace CloudSaveServiceUtils

class ICloudSaveHeader {
public:
    virtual ~ICloudSaveHeader() = default;
    virtual const std::string& Id() const = 0;
    virtual DateTime CreateTime() const = 0;
    virtual std::int32_t BlocksCount() const = 0;
    // Empty when the save is uncompressed.
    virtual const std::string& Compression() const = 0;
};

// A header as stored: the metadata kept as a JSON tree (null when the uploader gave none).
class CloudSaveHeader final : public ICloudSaveHeader {
public:
    std::string id;
    DateTime createTime;
    std::int32_t blocksCount = 0;
    std::string compression;
    nlohmann::json metadata;

    const std::string& Id() const override { return id; }
    DateTime CreateTime() const override { return createTime; }
    std::int32_t BlocksCount() const override { return blocksCount; }
    const std::string& Compression() const override { return compression; }
    const nlohmann::json& Metadata() const { return metadata; }

    // {"Id", "BlocksCount", "Compression" (left out when empty), "Metadata"}; the time is not written.
    std::string ToJson() const;
    // The object's value read as header JSON, the creation time from the server's, in UTC. A value that
    // is not header JSON throws the JSON reader's error.
    static CloudSaveHeader Create(const nakama::ApiStorageObject& object);
};

namespace CloudSaveRawBlock {
inline constexpr std::size_t kExtraLength = 11;
// {"raw": "<payload>"} with the payload unchanged.
std::string ToJson(std::string_view payload);
// The text without the 9 leading and 2 trailing characters the wrapping adds; a value too short to be
// a raw block throws.
std::string GetPayload(std::string_view json);
}  // namespace CloudSaveRawBlock

// A listed block (purging): id and index from the key, the object's creation time.
struct CloudSaveBlock {
    std::string id;
    std::int32_t index = -1;
    DateTime createTime;
    // A key that does not parse: FormatException "Failed to create CloudSaveBlock from string '...'.".
    static CloudSaveBlock Create(const nakama::ApiStorageObject& object);
};

// ---- coding ----

// The text escaped as the body of a JSON string (quotes, backslashes and control characters escaped;
// other bytes as they are).
std::string EscapeJsonStringBody(std::string_view text);
// gzip (zlib's default level) then Base64; the token is looked at before and after the work.
std::string EncodeGzBase64(std::string_view text, const CancellationToken& token = {});
// Base64 then gzip; a UTF-8 byte-order mark at the start is dropped. Bad Base64 or gzip throws.
std::string DecodeGzBase64(std::string_view text, const CancellationToken& token = {});
// The same on the worker pool; a token cancelled before the work starts cancels it unrun.
Task<std::string> EncodeGzBase64Async(std::string text, CancellationToken token = {});
Task<std::string> DecodeGzBase64Async(std::string text, CancellationToken token = {});

// ---- splitting ----
// Each gives the stored values of blocks 0, 1, ..., or none when the method does not apply.

// The plain save text when 2 x length <= blockSize.
std::optional<std::vector<std::string>> SplitAsSingleBlock(const std::string& text, std::int32_t blockSize);
// Raw blocks over the escaped text, when it needs two blocks or more. A slice ends only between two
// escapes or characters, and never with a backslash unless it would otherwise be empty.
std::optional<std::vector<std::string>> SplitAsMultiBlock(const std::string& text, std::int32_t blockSize);
// One raw block holding all of the Base64 text, when its value fits the block size.
std::optional<std::vector<std::string>> SplitGzBase64AsSingleBlock(const std::string& base64,
                                                                   std::int32_t blockSize);
// Raw blocks of blockSize / 2 - 11 characters, when two blocks or more are needed.
std::optional<std::vector<std::string>> SplitGzBase64AsMultiBlock(const std::string& base64,
                                                                  std::int32_t blockSize);

// An uncompressed save from its blocks in index order: one block is the save text itself; several are
// raw blocks whose payloads, joined, are the save as a JSON string body.
std::string JoinUncompressed(const std::vector<std::string>& values);
// The payloads of raw blocks joined in order (a gz.base64 save's Base64 text).
std::string JoinPayloads(const std::vector<std::string>& values);

}  // namespace wf::online
