#pragma once
// The bidirectional category of each code point, read once from the built-in resource "UnicodeTable"
// (little-endian: int32 version 1, int32 count, then per record an int32 code point and a category byte).
// The table is built from UnicodeData.txt (see tools/unicode-table/make_unicode_table.py).

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wf::services {

inline constexpr const char* kUnicodeTableResource = "UnicodeTable";
inline constexpr std::int32_t kUnicodeTableVersion = 1;

enum class BidirectionalCategory : std::uint8_t {
    Undefined = 0,
    LeftToRight = 1,
    RightToLeft = 2,
    RightToLeftArabic = 3,
};

class UnicodeTableRecord {
public:
    UnicodeTableRecord() = default;
    UnicodeTableRecord(std::int32_t code, BidirectionalCategory category)
        : _code(code), _category(category) {}

    std::int32_t Code() const { return _code; }
    BidirectionalCategory Category() const { return _category; }

    // One line of UnicodeData.txt: field 0 the code point in hex, field 4 the bidirectional class ("L",
    // "R", "AL"; anything else is Undefined). FormatException for a line without those fields.
    static UnicodeTableRecord Parse(std::string_view line);
    // Five bytes: the code point as int32, the category as one byte.
    void Write(std::string& out) const;
    // Reads five bytes from the front of `in` and drops them; FormatException when fewer are left.
    static UnicodeTableRecord Read(std::string_view& in);

    bool operator==(const UnicodeTableRecord&) const = default;

private:
    std::int32_t _code = 0;
    BidirectionalCategory _category = BidirectionalCategory::Undefined;
};

class UnicodeTable {
public:
    using RecordMap = std::unordered_map<std::int32_t, UnicodeTableRecord>;

    // Undefined for a code point the table does not hold. The first call loads the table; a resource that
    // is missing or malformed throws (FormatException "Not supported version on file (<v>)." for another
    // version) and is tried again on the next call.
    static BidirectionalCategory GetBidirectionalCategory(std::int32_t code);
    // RightToLeft or RightToLeftArabic.
    static bool IsRtlChar(std::int32_t code);
    static const RecordMap& Records();

    // The records of a table file's bytes (the checks of loading above; a repeated code point is an
    // ArgumentException).
    static RecordMap Parse(std::string_view bytes);

    // Tests only: forget the loaded table.
    static void ResetForTests();
};

}  // namespace wf::services
