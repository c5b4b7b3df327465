/*
 * Checks loading and lookup with the sample table and with small tables assembled byte by byte in
 * a temporary directory. UseTable writes such a table, points the resources at it and drops the
 * loaded one, so that the next lookup reads the new bytes. The loaded table and the resource root
 * are static, so the fixture resets both after each test. The record test at the end touches
 * neither and needs no fixture.
 */
#include "services/text/UnicodeTable.h"

#include <gtest/gtest.h>

#include "engine/core/NumberFormat.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "services/localization/LocalizationErrors.h"

namespace wf::services {
namespace {

// Encodes the little-endian header values independently of the code under test: 2 becomes 02 00 00
// 00.
std::string Int32(std::int32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += char((std::uint32_t(v) >> (8 * i)) & 0xFF);
    return out;
}

class UnicodeTableTest : public ::testing::Test {
protected:
    void TearDown() override {
        UnicodeTable::ResetForTests();
        Resources::Reset();
    }
    void UseTable(const std::string& bytes) {
        wf::testing::WriteFile(_dir.Path() / "UnicodeTable.bytes", bytes);
        Resources::SetRoot(_dir.Path());
        // Without this, a table loaded earlier would keep answering and the new file would not be
        // read.
        UnicodeTable::ResetForTests();
    }
    wf::testing::TempDir _dir;
};

TEST_F(UnicodeTableTest, SampleTableKnowsTheDirectionsOfScripts) {
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    UnicodeTable::ResetForTests();
    struct Case {
        std::int32_t code;
        BidirectionalCategory category;
    };
    // Digits and spaces have no direction of their own here and come out Undefined. 0x10FFFF + 5
    // lies past the last Unicode code point and is simply not found, not an error.
    const Case cases[] = {
        {'A', BidirectionalCategory::LeftToRight},    {0x416, BidirectionalCategory::LeftToRight},
        {0x05D0, BidirectionalCategory::RightToLeft}, {0x0627, BidirectionalCategory::RightToLeftArabic},
        {'1', BidirectionalCategory::Undefined},      {' ', BidirectionalCategory::Undefined},
        {0x1F600, BidirectionalCategory::Undefined},  {0x10FFFF + 5, BidirectionalCategory::Undefined}};
    for (const Case& c : cases)
        EXPECT_EQ(UnicodeTable::GetBidirectionalCategory(c.code), c.category) << c.code;
    EXPECT_TRUE(UnicodeTable::IsRtlChar(0x0627));
    EXPECT_TRUE(UnicodeTable::IsRtlChar(0x05D0));
    EXPECT_FALSE(UnicodeTable::IsRtlChar('A'));
}

TEST_F(UnicodeTableTest, AnotherVersionIsRefused) {
    // A header with no records: the version alone must cause the refusal.
    UseTable(Int32(2) + Int32(0));
    try {
        UnicodeTable::GetBidirectionalCategory('A');
        FAIL() << "version 2 accepted";
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(), "Not supported version on file (2).");
    }
}

TEST_F(UnicodeTableTest, MalformedTablesAreErrorsAndAreReadAgainNextTime) {
    std::string alef;
    UnicodeTableRecord(0x627, BidirectionalCategory::RightToLeftArabic).Write(alef);
    // The length is given because the literal contains zero bytes; without it the string would end
    // after the first two.
    EXPECT_EQ(alef, std::string("\x27\x06\x00\x00\x03", 5));

    // Five bytes follow the header, room for one record, so the count check fails before any
    // record is read.
    UseTable(Int32(1) + Int32(2) + alef);  // announces two records, holds one
    EXPECT_THROW(UnicodeTable::GetBidirectionalCategory('A'), FormatException);
    // Ten bytes satisfy the count of two, so the load gets as far as the repeated code point.
    UseTable(Int32(1) + Int32(2) + alef + alef);
    EXPECT_THROW(UnicodeTable::GetBidirectionalCategory('A'), ArgumentException);

    // A mended file is read on the next lookup.
    wf::testing::WriteFile(_dir.Path() / "UnicodeTable.bytes", Int32(1) + Int32(1) + alef);
    // The file was replaced without calling ResetForTests, so success here proves that the failed
    // load left nothing cached.
    EXPECT_TRUE(UnicodeTable::IsRtlChar(0x627));
    EXPECT_EQ(UnicodeTable::Records().size(), 1u);
}

TEST(UnicodeTableRecordTest, ParsesLinesOfTheCharacterDatabase) {
    struct Case {
        const char* line;
        std::int32_t code;
        BidirectionalCategory category;
    };
    // Classes other than L, R and AL, such as EN and ON here, map to Undefined.
    const Case cases[] = {
        {"0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N;;;;0061;", 0x41, BidirectionalCategory::LeftToRight},
        {"05D0;HEBREW LETTER ALEF;Lo;0;R;;;;;N;;;;;", 0x5D0, BidirectionalCategory::RightToLeft},
        {"0627;ARABIC LETTER ALEF;Lo;0;AL;;;;;N;;;;;", 0x627, BidirectionalCategory::RightToLeftArabic},
        {"0030;DIGIT ZERO;Nd;0;EN;;0;0;0;N;;;;;", 0x30, BidirectionalCategory::Undefined},
        {"1F600;GRINNING FACE;So;0;ON;;;;;N;;;;;", 0x1F600, BidirectionalCategory::Undefined},
    };
    for (const Case& c : cases) {
        UnicodeTableRecord record = UnicodeTableRecord::Parse(c.line);
        EXPECT_EQ(record.Code(), c.code) << c.line;
        EXPECT_EQ(record.Category(), c.category) << c.line;
        std::string bytes;
        record.Write(bytes);
        std::string_view in = bytes;
        // Write and Read must agree on the format, and the view must end up empty, which shows
        // that Read takes exactly the bytes Write produced.
        EXPECT_EQ(UnicodeTableRecord::Read(in), record);
        EXPECT_TRUE(in.empty());
    }
    // The first line is too short to reach field 4; the second has all five fields, but its code
    // is not hex.
    EXPECT_THROW(UnicodeTableRecord::Parse("0041;LATIN"), FormatException);
    EXPECT_THROW(UnicodeTableRecord::Parse("zz;NAME;Lu;0;L"), FormatException);
}

}  // namespace
}  // namespace wf::services
