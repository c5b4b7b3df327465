/*
 * Loads the bidirectional category table from a built-in resource into a hash map and answers
 * lookups by code point. Lookups go through Records, which parses the resource on first use and
 * keeps the map in a static until ResetForTests drops it. Parsing checks the version, then the
 * count, then reads the records, each step taking its bytes off the front of one shared view. The
 * record class can also turn lines of UnicodeData.txt into the five-byte form that the parser
 * reads.
 */
#include "services/text/UnicodeTable.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/NumberFormat.h"
#include "engine/system/Resources.h"
#include "services/localization/LocalizationErrors.h"

namespace wf::services {
namespace {

// Null means not loaded yet. Returned by reference so that Records can fill it and ResetForTests
// can clear it.
std::unique_ptr<UnicodeTable::RecordMap>& Loaded() {
    static std::unique_ptr<UnicodeTable::RecordMap> table;
    return table;
}

std::int32_t ReadInt32(std::string_view& in) {
    if (in.size() < 4) throw FormatException("Unable to read beyond the end of the stream.");
    // Each char passes through uint8_t first: where char is signed, a byte of 0x80 or more would
    // otherwise spread ones over the higher bytes. Composing by shifts gives the same value on any
    // host: 27 06 00 00 is 0x627.
    std::uint32_t v = std::uint32_t(std::uint8_t(in[0])) | std::uint32_t(std::uint8_t(in[1])) << 8 |
                      std::uint32_t(std::uint8_t(in[2])) << 16 | std::uint32_t(std::uint8_t(in[3])) << 24;
    in.remove_prefix(4);
    return std::int32_t(v);
}

// Counterpart of ReadInt32, low byte first: 0x627 is written as 27 06 00 00.
void WriteInt32(std::string& out, std::int32_t value) {
    std::uint32_t v = std::uint32_t(value);
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

}  // namespace

UnicodeTableRecord UnicodeTableRecord::Parse(std::string_view line) {
    std::string_view fields[5];
    std::size_t start = 0;
    for (int i = 0; i < 5; ++i) {
        std::size_t end = line.find(';', start);
        // Only the fifth field may end with the line instead of a semicolon. "0041;LATIN" fails at
        // its second field.
        if (end == std::string_view::npos) {
            if (i < 4) throw FormatException("Not a line of UnicodeData.txt: " + std::string(line));
            end = line.size();
        }
        fields[i] = line.substr(start, end - start);
        start = end + 1;
    }
    std::uint32_t code = 0;
    auto [ptr, ec] = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), code, 16);
    // from_chars stops quietly at the first character that is not a hex digit, so the end pointer
    // must reach the end of the field: "00G1" would otherwise pass as 0.
    if (ec != std::errc() || ptr != fields[0].data() + fields[0].size() || fields[0].empty())
        throw FormatException("Not a code point: " + std::string(fields[0]));
    BidirectionalCategory category = BidirectionalCategory::Undefined;
    if (fields[4] == "L")
        category = BidirectionalCategory::LeftToRight;
    else if (fields[4] == "R")
        category = BidirectionalCategory::RightToLeft;
    else if (fields[4] == "AL")
        category = BidirectionalCategory::RightToLeftArabic;
    return UnicodeTableRecord(std::int32_t(code), category);
}

void UnicodeTableRecord::Write(std::string& out) const {
    WriteInt32(out, _code);
    out += char(std::uint8_t(_category));
}

UnicodeTableRecord UnicodeTableRecord::Read(std::string_view& in) {
    // Checked for all five bytes up front, so that `in` is left untouched on failure; with four
    // bytes left, ReadInt32 alone would succeed and consume them.
    if (in.size() < 5) throw FormatException("Unable to read beyond the end of the stream.");
    std::int32_t code = ReadInt32(in);
    auto category = BidirectionalCategory(std::uint8_t(in[0]));
    in.remove_prefix(1);
    return UnicodeTableRecord(code, category);
}

UnicodeTable::RecordMap UnicodeTable::Parse(std::string_view bytes) {
    std::int32_t version = ReadInt32(bytes);
    if (version != kUnicodeTableVersion)
        throw FormatException(wf::Format("Not supported version on file ({0}).", version));
    std::int32_t count = ReadInt32(bytes);
    // Bounds the count by the bytes present, five per record, before the map is sized from it, so
    // a corrupt count cannot request a huge allocation. The negative test comes first because the
    // cast would turn -1 into an enormous number.
    if (count < 0 || std::size_t(count) > bytes.size() / 5)
        throw FormatException(wf::Format(
            "The Unicode table announces {0} records but holds {1} bytes of them.", count, bytes.size()));
    RecordMap records(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        UnicodeTableRecord record = UnicodeTableRecord::Read(bytes);
        // emplace keeps the existing entry and reports false for a repeated code point.
        if (!records.emplace(record.Code(), record).second)
            throw ArgumentException(
                wf::Format("An item with the same key has already been added. Key: {0}", record.Code()));
    }
    return records;
}

const UnicodeTable::RecordMap& UnicodeTable::Records() {
    auto& table = Loaded();
    if (!table) {
        std::optional<TextAsset> asset = Resources::Load(kUnicodeTableResource);
        if (!asset) throw std::runtime_error("The built-in resource 'UnicodeTable' is missing.");
        // Parse finishes before the pointer is assigned, so an exception leaves it null and the
        // next call loads again. The records hold plain values, so the asset may go away
        // afterwards.
        table = std::make_unique<RecordMap>(Parse(asset->text));
    }
    return *table;
}

BidirectionalCategory UnicodeTable::GetBidirectionalCategory(std::int32_t code) {
    const RecordMap& records = Records();
    auto it = records.find(code);
    // A code point that is absent and one stored as Undefined look the same to the caller.
    return it == records.end() ? BidirectionalCategory::Undefined : it->second.Category();
}

bool UnicodeTable::IsRtlChar(std::int32_t code) {
    BidirectionalCategory category = GetBidirectionalCategory(code);
    return category == BidirectionalCategory::RightToLeft ||
           category == BidirectionalCategory::RightToLeftArabic;
}

void UnicodeTable::ResetForTests() {
    // References obtained from Records dangle after this.
    Loaded().reset();
}

}  // namespace wf::services
