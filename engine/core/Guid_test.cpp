/*
 * Checks the identifier's byte layout, its text forms, parsing, random generation and ordering.
 * Most cases start from one shared text and compare whole values or strings, so an error in the
 * byte order shows up in several tests.
 */
#include "engine/core/Guid.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/NumberFormat.h"

namespace wf {
namespace {

// The sixteen byte values all differ, so any two swapped bytes change the result.
constexpr const char* kText = "00112233-4455-6677-8899-aabbccddeeff";

// Ties three routes together: parsed text, raw bytes and separate fields must give the same value.
TEST(Guid, BytesAreInDotNetOrder) {
    Guid g = Guid::Parse(kText);
    const Guid::Bytes expected = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                  0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_EQ(g.ToByteArray(), expected);
    EXPECT_EQ(Guid(expected), g);
    EXPECT_EQ(Guid(0x00112233, 0x4455, 0x6677, {0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff}), g);
}

TEST(Guid, Texts) {
    Guid g = Guid::Parse(kText);
    EXPECT_EQ(g.ToString(), kText);
    EXPECT_EQ(g.ToString("D"), kText);
    EXPECT_EQ(g.ToString("N"), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(g.ToString("B"), "{00112233-4455-6677-8899-aabbccddeeff}");
    EXPECT_EQ(g.ToString("p"), "(00112233-4455-6677-8899-aabbccddeeff)");
    EXPECT_EQ(g.ToString("X"), "{0x00112233,0x4455,0x6677,{0x88,0x99,0xaa,0xbb,0xcc,0xdd,0xee,0xff}}");
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Guid::Empty().IsEmpty());
    EXPECT_THROW(g.ToString("Z"), FormatException);
}

// The accepted list includes upper case, outer white space, and an "X" text with spaces and a
// shortened first number. The rejected list covers wrong lengths, a dash one place off in a text
// of the right length, a non-hex digit, mismatched brackets and an "X" text with seven trailing
// bytes instead of eight.
TEST(Guid, ParseAcceptsEveryForm) {
    const Guid g = Guid::Parse(kText);
    for (const char* text :
         {"00112233445566778899AABBCCDDEEFF", "00112233-4455-6677-8899-AABBCCDDEEFF",
          "{00112233-4455-6677-8899-aabbccddeeff}", "(00112233-4455-6677-8899-aabbccddeeff)",
          "  00112233-4455-6677-8899-aabbccddeeff\n",
          "{0x00112233,0x4455,0x6677,{0x88,0x99,0xaa,0xbb,0xcc,0xdd,0xee,0xff}}",
          "{0x112233, 0x4455, 0x6677, {0x88,0x99,0xAA,0xbb,0xcc,0xdd,0xee,0xff}}"}) {
        auto parsed = Guid::TryParse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, g) << text;
    }
    for (const char* text :
         {"", "0011223-4455-6677-8899-aabbccddeeff", "00112233-44556-677-8899-aabbccddeeff",
          "00112233-4455-6677-8899-aabbccddeefg", "{00112233-4455-6677-8899-aabbccddeeff)",
          "00112233445566778899aabbccddeef", "00112233-4455-6677-8899-aabbccddeeff0",
          "{0x00112233,0x4455,0x6677,{0x88,0x99,0xaa,0xbb,0xcc,0xdd,0xee}}"})
        EXPECT_FALSE(Guid::TryParse(text)) << text;
    EXPECT_THROW(Guid::Parse("nope"), FormatException);
}

TEST(Guid, NewGuidIsRandomVersion4) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string text = Guid::NewGuid().ToString();
        // In the dashed text, index 14 is the first digit of the third group and index 19 the
        // first of the fourth. The variant bits 10 leave only 8, 9, a or b there.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(Guid, OrdersAsTheTextReads) {
    // The first group compares as a number, not by its little-endian bytes.
    Guid low = Guid::Parse("00000001-0000-0000-0000-000000000000");
    Guid high = Guid::Parse("01000000-0000-0000-0000-000000000000");
    EXPECT_LT(low, high);
    // The fourth group outranks the last one, however large the last one is.
    EXPECT_LT(Guid::Parse("00000000-0000-0000-0000-0000000000ff"),
              Guid::Parse("00000000-0000-0000-0001-000000000000"));
    // Fails if the first group is compared as a signed number, where 80000000 would be negative.
    EXPECT_LT(Guid::Parse("7fffffff-0000-0000-0000-000000000000"),
              Guid::Parse("80000000-0000-0000-0000-000000000000"));
    EXPECT_LT(Guid::Empty(), low);
    EXPECT_EQ(std::hash<Guid>{}(low), std::hash<Guid>{}(Guid::Parse("00000001-0000-0000-0000-000000000000")));
}

}  // namespace
}  // namespace wf
