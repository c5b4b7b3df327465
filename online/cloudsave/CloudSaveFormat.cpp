/*
 * Turns a save's text into the values stored on the server and back. Writing either tries the
 * plain splitters on the text itself or runs it through gzip and Base64 first and tries the Base64
 * pair; in both cases the single-block splitter comes before the multi-block one, which takes
 * every text the first refuses. Reading joins the payloads, then undoes the JSON escapes or the
 * Base64 and gzip. The functions share no state, so what ties them together is the fixed wrapper
 * text and its length, the key layout, and the caller passing values in index order.
 */
#include "online/cloudsave/CloudSaveFormat.h"

#include <charconv>
#include <stdexcept>

#include "app/core/Exceptions.h"
#include "engine/async/ThreadPool.h"
#include "engine/core/Guid.h"
#include "engine/core/NumberFormat.h"
#include "engine/serialization/JsonText.h"
#include "engine/system/Compression.h"

namespace wf::online {

namespace {
// Length of a GUID in 8-4-4-4-12 form. Searching from here steps over the four hyphens inside the
// id.
constexpr std::size_t kIdLength = 36;
// Nine characters here and two in the suffix must add up to kExtraLength. GetPayload cuts by
// position, so changing even the space would break the reading of blocks already stored.
constexpr std::string_view kRawPrefix = "{\"raw\": \"";
constexpr std::string_view kRawSuffix = "\"}";

// Characters a stored value may hold at the block size (two bytes per character).
std::size_t PayloadLength(std::int32_t blockSize) {
    // A block size of 1026 gives 513 - 11 = 502. The subtraction is unsigned, so the block size
    // must be at least 22.
    return static_cast<std::size_t>(blockSize / 2) - CloudSaveRawBlock::kExtraLength;
}

// Division rounded up: 514 characters at 502 each give 1015 / 502 = 2. A payload of zero gives 0,
// which the multi-block splitters take as "does not apply".
std::size_t BlocksNeeded(std::size_t length, std::size_t payload) {
    return payload == 0 ? 0 : (length + payload - 1) / payload;
}

DateTime ReadCreateTime(const nakama::ApiStorageObject& object) {
    auto time = DateTime::TryParseIso(object.CreateTime);
    if (!time)
        throw FormatException("String '" + object.CreateTime + "' was not recognized as a valid DateTime.");
    return time->ToUniversalTime();
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

// ---- keys ----

namespace CloudSaveServiceUtils {
std::string GenerateId() {
    return Guid::NewGuid().ToString("D");
}
std::string GetHeaderStorageKey(const std::string& id) {
    return id + "-header";
}
std::string GetBlockStorageKey(const std::string& id, std::int32_t index) {
    return id + "-block-" + std::to_string(index);
}
// For "{id}-block-7" the first hyphen is at 36, the name is "block" and the index 7. A key without
// a second hyphen is complete after its name and keeps index -1. On failure ok stays false, though
// id and name may already be filled in, so callers must look at ok first.
ParsedStorageKey ParseStorageKey(std::string_view key) {
    ParsedStorageKey parsed;
    if (key.size() <= kIdLength) return parsed;
    const std::size_t first = key.find('-', kIdLength);
    if (first == std::string_view::npos) return parsed;
    parsed.id = std::string(key.substr(0, first));
    const std::size_t second = key.find('-', first + 1);
    if (second == std::string_view::npos) {
        parsed.name = std::string(key.substr(first + 1));
        parsed.ok = true;
        return parsed;
    }
    parsed.name = std::string(key.substr(first + 1, second - first - 1));
    const std::string_view number = key.substr(second + 1);
    std::int32_t index = 0;
    const char* begin = number.data();
    const char* end = begin + number.size();
    auto [at, error] = std::from_chars(begin, end, index);
    // The whole rest of the key must be a number: "7x" stops before the end and a value too large
    // for 32 bits reports an error. A minus sign is accepted, which is why IsBlockStorageKey also
    // tests the index.
    if (number.empty() || error != std::errc() || at != end) {
        parsed.index = -1;
        return parsed;
    }
    parsed.index = index;
    parsed.ok = true;
    return parsed;
}
bool IsHeaderStorageKey(std::string_view key) {
    const ParsedStorageKey parsed = ParseStorageKey(key);
    return parsed.ok && parsed.name == "header";
}
bool IsBlockStorageKey(std::string_view key) {
    const ParsedStorageKey parsed = ParseStorageKey(key);
    return parsed.ok && parsed.name == "block" && parsed.index >= 0;
}
// Looks for the id anywhere in the key, so a save's header and its blocks all match. An empty id
// is refused first, because find would report it at position 0 of every key.
bool StorageKeyIdEquals(std::string_view key, std::string_view id) {
    return !id.empty() && key.find(id) != std::string_view::npos;
}
}  // namespace CloudSaveServiceUtils

// ---- header and blocks ----

std::string CloudSaveHeader::ToJson() const {
    // The ordered type writes members in the order they are added; plain nlohmann::json would sort
    // them by name.
    nlohmann::ordered_json json;
    json["Id"] = id;
    json["BlocksCount"] = blocksCount;
    if (!compression.empty()) json["Compression"] = compression;
    json["Metadata"] = metadata;
    return json.dump();
}

CloudSaveHeader CloudSaveHeader::Create(const nakama::ApiStorageObject& object) {
    const auto json = ser::ParseJsonText<nlohmann::json>(object.Value);
    if (!json.is_object()) throw ser::TypeError("A cloud-save header must be a JSON object.");
    CloudSaveHeader header;
    // Each member is tested with contains before it is read: on a const object, operator[] must
    // not be given a name that is absent.
    if (!json.contains("Id") || !json["Id"].is_string()) throw ser::TypeError("The header has no \"Id\".");
    header.id = json["Id"].get<std::string>();
    if (!json.contains("BlocksCount")) throw ser::TypeError("The header has no \"BlocksCount\".");
    header.blocksCount = ser::JsonNumber<std::int32_t>(json["BlocksCount"], "BlocksCount");
    // A null counts the same as a missing member: both leave the text empty, which means
    // uncompressed.
    if (json.contains("Compression") && !json["Compression"].is_null()) {
        if (!json["Compression"].is_string()) throw ser::TypeError("\"Compression\" must be text.");
        header.compression = json["Compression"].get<std::string>();
    }
    if (json.contains("Metadata")) header.metadata = json["Metadata"];
    header.createTime = ReadCreateTime(object);
    return header;
}

namespace CloudSaveRawBlock {
// The payload goes in unescaped, so it must already be a valid JSON string body: escaped text or
// Base64.
std::string ToJson(std::string_view payload) {
    std::string json;
    json.reserve(payload.size() + kExtraLength);
    json.append(kRawPrefix).append(payload).append(kRawSuffix);
    return json;
}
// Cuts by length alone and does not compare the wrapper's text. {"raw": "abc"} has 14 characters,
// so 14 - 11 = 3 are taken from position 9. Exactly 11 characters give an empty payload.
std::string GetPayload(std::string_view json) {
    if (json.size() < kExtraLength) throw FormatException("A raw cloud-save block is too short.");
    return std::string(json.substr(kRawPrefix.size(), json.size() - kExtraLength));
}
}  // namespace CloudSaveRawBlock

CloudSaveBlock CloudSaveBlock::Create(const nakama::ApiStorageObject& object) {
    const ParsedStorageKey parsed = CloudSaveServiceUtils::ParseStorageKey(object.Key);
    // A header key parses too and would give index -1, so telling blocks from headers is the work
    // of IsBlockStorageKey, not of this test.
    if (!parsed.ok)
        throw FormatException("Failed to create CloudSaveBlock from string '" +
                              nlohmann::json{{"collection", object.Collection},
                                             {"key", object.Key},
                                             {"create_time", object.CreateTime}}
                                  .dump() +
                              "'.");
    return {parsed.id, parsed.index, ReadCreateTime(object)};
}

// ---- coding ----

std::string EscapeJsonStringBody(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        // Taken as unsigned because UTF-8 bytes from 0x80 up can be negative as char and would
        // then pass the test for control characters below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string EncodeGzBase64(std::string_view text, const CancellationToken& token) {
    token.ThrowIfCancellationRequested();
    std::string gzip = Compression::GzipCompress(text, -1);
    token.ThrowIfCancellationRequested();
    return Compression::Base64Encode(gzip);
}

std::string DecodeGzBase64(std::string_view text, const CancellationToken& token) {
    token.ThrowIfCancellationRequested();
    auto bytes = Compression::Base64Decode(text);
    if (!bytes) throw FormatException("The cloud save is not valid Base64 text.");
    auto plain = Compression::GzipDecompress(*bytes);
    if (!plain) throw FormatException("The cloud save is not valid gzip data.");
    token.ThrowIfCancellationRequested();
    // rfind from position 0 can match only at the very start, so the same three bytes later in the
    // save are kept.
    if (plain->rfind("\xEF\xBB\xBF", 0) == 0) plain->erase(0, 3);
    // Returning *plain as it stands would copy the whole save, since it is not itself a local
    // variable.
    return std::move(*plain);
}

Task<std::string> EncodeGzBase64Async(std::string text, CancellationToken token) {
    if (token.IsCancellationRequested()) return FromCanceled<std::string>(token);
    // The work runs after this call has returned, so it must own the text and the token.
    // Cancelling later is noticed at the checks inside EncodeGzBase64.
    return RunOnPool([text = std::move(text), token] { return EncodeGzBase64(text, token); });
}

Task<std::string> DecodeGzBase64Async(std::string text, CancellationToken token) {
    if (token.IsCancellationRequested()) return FromCanceled<std::string>(token);
    return RunOnPool([text = std::move(text), token] { return DecodeGzBase64(text, token); });
}

// ---- splitting ----

std::optional<std::vector<std::string>> SplitAsSingleBlock(const std::string& text, std::int32_t blockSize) {
    if (static_cast<std::int64_t>(blockSize) < 2 * static_cast<std::int64_t>(text.size()))
        return std::nullopt;
    return std::vector<std::string>{text};
}

std::optional<std::vector<std::string>> SplitAsMultiBlock(const std::string& text, std::int32_t blockSize) {
    const std::string escaped = EscapeJsonStringBody(text);
    const std::size_t payload = PayloadLength(blockSize);
    // Only a lower bound: slices cut short at a boundary can make more blocks than this, so the
    // count to record is the size of the result.
    if (BlocksNeeded(escaped.size(), payload) < 2) return std::nullopt;
    // Where an escape or a UTF-8 sequence starts: a slice may end only before one of these.
    std::vector<bool> boundary(escaped.size() + 1, true);
    for (std::size_t i = 0; i < escaped.size();) {
        std::size_t unit = 1;
        if (escaped[i] == '\\') {
            // Reading the next character is in range because the escaper never writes a backslash
            // on its own.
            unit = escaped[i + 1] == 'u' ? 6 : 2;
        } else {
            while (i + unit < escaped.size() && IsContinuationByte(escaped[i + unit])) ++unit;
        }
        for (std::size_t j = i + 1; j < i + unit; ++j) boundary[j] = false;
        i += unit;
    }
    std::vector<std::string> blocks;
    std::size_t position = 0;
    while (position < escaped.size()) {
        // Start from a full slice and step back to the nearest boundary. With 501 plain characters
        // before an escaped quote, 502 lies inside the escape, so the slice ends at 501. The flag
        // at escaped.size() is what lets the last slice end there.
        std::size_t end = std::min(escaped.size(), position + payload);
        while (end > position && !boundary[end]) --end;
        // No slice ends with a backslash (the end of an escaped backslash) while it can be shortened
        // to something that still moves on: a run made only of escaped backslashes keeps its slice.
        std::size_t shortened = end;
        // Of the escapes only the escaped backslash ends in a backslash, so each step drops one
        // whole escape of two characters.
        while (shortened > position + 2 && escaped[shortened - 1] == '\\' && boundary[shortened - 2])
            shortened -= 2;
        // The shorter end is taken only if it reached another kind of character. The first test
        // guards the look at the character before it when end has already fallen back to position.
        if (shortened > position && escaped[shortened - 1] != '\\') end = shortened;
        // Without this the loop would never advance. A block size of 32 leaves a payload of 5, too
        // short for a six-character escape.
        if (end == position) throw std::logic_error("A cloud-save block cannot hold one escape.");
        blocks.push_back(
            CloudSaveRawBlock::ToJson(std::string_view(escaped).substr(position, end - position)));
        position = end;
    }
    return blocks;
}

// Must be tried before SplitGzBase64AsMultiBlock. At block size 1026 a text of 503 to 524
// characters suits both, and the other would make two blocks of it.
std::optional<std::vector<std::string>> SplitGzBase64AsSingleBlock(const std::string& base64,
                                                                   std::int32_t blockSize) {
    // Two bytes a character less the wrapping's eleven, as every earlier upload counted: Base64 is one
    // byte a character as stored, so the wrapped value (the text and 11 characters) stays far inside the
    // block, and the saves already split this way keep splitting the same.
    if (2 * static_cast<std::int64_t>(base64.size()) - 22 > static_cast<std::int64_t>(blockSize))
        return std::nullopt;
    return std::vector<std::string>{CloudSaveRawBlock::ToJson(base64)};
}

std::optional<std::vector<std::string>> SplitGzBase64AsMultiBlock(const std::string& base64,
                                                                  std::int32_t blockSize) {
    const std::size_t payload = PayloadLength(blockSize);
    if (BlocksNeeded(base64.size(), payload) < 2) return std::nullopt;
    std::vector<std::string> blocks;
    // Base64 has no escapes or multi-byte characters, so a cut may fall anywhere; the text is
    // joined before it is decoded. substr shortens the last slice: 525 characters give 502 and 23.
    for (std::size_t position = 0; position < base64.size(); position += payload)
        blocks.push_back(CloudSaveRawBlock::ToJson(std::string_view(base64).substr(position, payload)));
    return blocks;
}

std::string JoinPayloads(const std::vector<std::string>& values) {
    std::string joined;
    for (const auto& value : values) joined += CloudSaveRawBlock::GetPayload(value);
    return joined;
}

std::string JoinUncompressed(const std::vector<std::string>& values) {
    // A lone value is the bare save text and must not be unwrapped. This holds because
    // SplitAsMultiBlock never returns fewer than two blocks.
    if (values.size() == 1) return values[0];
    // The payloads are joined first and parsed once between added quotes, so the JSON reader
    // undoes all the escapes together.
    const auto json = ser::ParseJsonText<nlohmann::json>("\"" + JoinPayloads(values) + "\"");
    return json.get<std::string>();
}

}  // namespace wf::online
