// How each value type is read, written and refused: numbers and their ranges, strings and their bytes,
// dates, time spans and guids.

#include "engine/serialization/Serialization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>

#include "engine/serialization/MathSerializers.h"
#include "engine/serialization/ScalarTestTypes.h"
#include "engine/serialization/TestTypes.h"

namespace wf::ser::test {
namespace {

using nlohmann::json;

// ---- value types ----

// Each text is refused, read into a fresh T, with a TypeError of exactly that message.
struct Refusal {
    // The message is compared in full, so rewording an error or changing how its path or value is
    // printed breaks these cases.
    const char* text;
    const char* message;
};
// T cannot be deduced from the list and must be named by the caller; it also has to be
// default-constructible.
template <class T>
void ExpectRefused(std::initializer_list<Refusal> refusals) {
    for (const Refusal& c : refusals) {
        // A new object for each case keeps a partly applied read from leaking into the next one.
        T object;
        try {
            FromJsonText(c.text, object);
            // This failure is not fatal, so the remaining cases still run. An exception that is
            // not a TypeError is not caught here and ends the test.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const TypeError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.text;
        }
    }
}

// Wraps a vector in a described object so that the error path has a member name in front of the
// field or index.
struct Placed {
    Vector3 at;
    WF_SERIALIZABLE(Placed, WF_MEMBER("at", at))
};

// A vector's fields are floats: by name or in an array, a finite number beyond a float's range is refused
// naming the field, while the infinities (written as text) still read.
TEST(SerializationValues, VectorFieldsBeyondAFloatsRangeAreTypeErrors) {
    // The largest float is about 3.4028e38, so both numbers are ordinary doubles that a float
    // cannot hold. The path follows the form of the input: 'at.x' for an object, 'at[1]' for an
    // array.
    ExpectRefused<Placed>({
        {R"({"at": {"x": 1e39}})", "Error reading key 'at.x': value 1e+39 does not fit in float"},
        {R"({"at": [0, -3.5e38, 0]})", "Error reading key 'at[1]': value -3.5e+38 does not fit in float"},
    });
    Placed placed;
    // 3.4e38 lies just under the limit and is accepted, and an infinity given as text is not
    // mistaken for an overflow.
    FromJsonText(R"({"at": {"x": "Infinity", "y": 3.4e38}})", placed);
    EXPECT_TRUE(std::isinf(placed.at.x));
    EXPECT_FLOAT_EQ(placed.at.y, 3.4e38f);
}

TEST(SerializationValues, WrongTypesAndOutOfRangeNumbersAreTypeErrors) {
    // Type and range are separate checks. 3.5 is no integer at all, while 1e10 has an integral
    // value and fails only for its size, which is why its message shows 10000000000.0. Range cases
    // sit one past a limit, such as 2147483648 for an int or 256 for a byte. Nothing is converted
    // across types: "7" is not an integer and 1 is not a boolean. Null is refused for numbers,
    // booleans, enums and dates.
    ExpectRefused<Scalars>({
        {R"({"i32": 3.5})", "Error reading key 'i32': expected integer, got float"},
        {R"({"i32": "7"})", "Error reading key 'i32': expected integer, got string"},
        {R"({"i32": null})", "Error reading key 'i32': expected integer, got null"},
        {R"({"i32": 2147483648})", "Error reading key 'i32': value 2147483648 does not fit in int"},
        {R"({"i32": 1e10})", "Error reading key 'i32': value 10000000000.0 does not fit in int"},
        {R"({"u8": 256})", "Error reading key 'u8': value 256 does not fit in byte"},
        {R"({"u32": -1})", "Error reading key 'u32': value -1 does not fit in uint"},
        {R"({"i16": -32769})", "Error reading key 'i16': value -32769 does not fit in short"},
        {R"({"i64": 9223372036854775808})",
         "Error reading key 'i64': value 9223372036854775808 does not fit in long"},
        {R"({"u64": -5})", "Error reading key 'u64': value -5 does not fit in ulong"},
        {R"({"b": 1})", "Error reading key 'b': expected boolean, got integer"},
        {R"({"b": null})", "Error reading key 'b': expected boolean, got null"},
        {R"({"d": "x"})", "Error reading key 'd': expected number, got string 'x'"},
        {R"({"d": null})", "Error reading key 'd': expected number, got null"},
        // A double beyond a float's range has no float value.
        {R"({"f": 1e39})", "Error reading key 'f': value 1e+39 does not fit in float"},
        {R"({"f": -3.5e38})", "Error reading key 'f': value -3.5e+38 does not fit in float"},
        {R"({"s": 5})", "Error reading key 's': expected string, got integer"},
        {R"({"e": null})", "Error reading key 'e': expected Rarity, got null"},
        {R"({"e": "Legendary"})", "Error reading key 'e': unknown Rarity value 'Legendary'"},
        {R"({"v": {}})", "Error reading key 'v': expected array, got object"},
        {R"({"v": [1, "two"]})", "Error reading key 'v[1]': expected integer, got string"},
        {R"({"when": "yesterday"})", "Error reading key 'when': expected date, got string 'yesterday'"},
        {R"({"when": null})", "Error reading key 'when': expected date, got null"},
        {R"({"span": "ages"})", "Error reading key 'span': expected time span, got string 'ages'"},
        {R"({"id": "not-a-guid"})", "Error reading key 'id': expected guid, got string 'not-a-guid'"},
        {R"({"id": 3})", "Error reading key 'id': expected guid, got integer"},
    });
}

TEST(SerializationValues, AcceptsIntegralFloatsAndExtremeIntegers) {
    Scalars s;
    // 3.0 and 4.0e9 are floats with integral values and are taken as integers; 4000000000 is too
    // large for an int but fits 32 unsigned bits. The 64-bit limits must arrive exactly, which a
    // detour through double could not guarantee for 18446744073709551615.
    FromJsonText(R"({"i32": 3.0, "u8": 255, "i64": -9223372036854775808, "u64": 18446744073709551615,
                     "u32": 4.0e9, "d": 7, "f": 0.1})",
                 s);
    EXPECT_EQ(s.I32, 3);
    EXPECT_EQ(s.U8, 255);
    EXPECT_EQ(s.I64, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(s.U64, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(s.U32, 4000000000u);
    EXPECT_EQ(s.D, 7.0);
    EXPECT_EQ(s.F, 0.1f);
}

TEST(SerializationValues, NullEmptiesStringsOptionalsAndCollections) {
    Scalars s;
    // Scalars starts with "keep", 1 and a one-element vector in these members, so null has to
    // clear them actively; ignoring it would fail the checks. A string has no null state and
    // becomes empty.
    FromJsonText(R"({"s": null, "o": null, "v": null})", s);
    EXPECT_EQ(s.S, "");
    EXPECT_FALSE(s.O.has_value());
    EXPECT_TRUE(s.V.empty());
}

TEST(SerializationValues, NonFiniteDoublesAreWrittenAsJsonNetStringsAndReadBack) {
    Scalars s;
    struct Case {
        double value;
        const char* text;
    };
    // JSON has no literal for these values, so they are written as quoted text, and the quotes are
    // part of what is searched for below.
    const Case cases[] = {{std::numeric_limits<double>::quiet_NaN(), "\"NaN\""},
                          {std::numeric_limits<double>::infinity(), "\"Infinity\""},
                          {-std::numeric_limits<double>::infinity(), "\"-Infinity\""}};
    for (const Case& c : cases) {
        s.D = c.value;
        // The conversion to float keeps NaN and the infinities, so one set of cases serves both
        // widths.
        s.F = static_cast<float>(c.value);
        std::string text = ToJsonText(s);
        EXPECT_NE(text.find(std::string("\"d\":") + c.text), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\"f\":") + c.text), std::string::npos) << text;
        // The DOM holds the same string as the text output, not a float that nlohmann would dump
        // as null.
        EXPECT_EQ(ToJson(s)["d"], json::parse(c.text));
        Scalars back;
        FromJsonText(text, back);
        // NaN compares unequal to itself, so an equality check would fail even after a correct
        // read.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(back.D));
            EXPECT_TRUE(std::isnan(back.F));
        } else {
            EXPECT_EQ(back.D, c.value);
            EXPECT_EQ(back.F, static_cast<float>(c.value));
        }
    }
}

TEST(SerializationValues, NumbersAreWrittenInShortestRoundTripForm) {
    Scalars s;
    // A double with an integral value keeps a ".0" in the text, which marks it as a float when it
    // is parsed again.
    s.D = 3;
    s.F = 0.1f;
    s.I64 = -42;
    // This value needs all 64 bits; written by way of a double it would be rounded to
    // 18446744073709551616.
    s.U64 = std::numeric_limits<std::uint64_t>::max();
    std::string text = ToJsonText(s);
    EXPECT_NE(text.find(R"("d":3.0)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("f":0.1)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("i64":-42)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("u64":18446744073709551615)"), std::string::npos) << text;
    // Merely widening 0.1f to a double would dump as 0.10000000149011612, so the DOM has to hold
    // the double nearest to the float's shortest text.
    EXPECT_EQ(ToJson(s)["f"].dump(), "0.1");
}

TEST(SerializationValues, StringsAreEscaped) {
    Scalars s;
    s.S = "quote\" back\\ nl\n tab\t ctl\x01 utf8 \xc3\xa9";
    std::string text = ToJsonText(s);
    EXPECT_NE(text.find(R"("quote\" back\\ nl\n tab\t ctl\u0001 utf8 é")"), std::string::npos) << text;
    Scalars back;
    FromJsonText(text, back);
    EXPECT_EQ(back.S, s.S);
}

TEST(SerializationValues, BytesThatAreNotUtf8AreWrittenAsReplacementCharacters) {
    // Each ill-formed sequence (its longest prefix that could have begun a character) becomes one U+FFFD.
    struct Case {
        std::string text;
        std::string written;
    };
    // These three bytes are U+FFFD in UTF-8.
    const std::string r = "\xEF\xBF\xBD";
    // The count of replacements depends on how far a sequence was valid. E2 82 could begin a
    // character, so the two bytes give one mark; ED cannot be followed by A0, so ED A0 80 gives
    // three. In the second case "b" is a literal of its own because it is a hex digit and would
    // otherwise join the escape before it. The last case is well formed up to U+10FFFF and must
    // come out unchanged.
    const Case cases[] = {
        {"\xFF", r},
        {"a\x80"
         "b",
         "a" + r + "b"},
        {"\xC0\x80", r + r},                  // overlong NUL
        {"\xE0\x80\xAF", r + r + r},          // overlong '/'
        {"\xED\xA0\x80", r + r + r},          // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
        {"\xE2\x82", r},                      // cut at the end
        {"\xE2\x82x", r + "x"},
        {"\xF0\x9F\x98", r},
        {"\xF5", r},
        {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
         "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        // The same bytes serve as key and value, since both are written as JSON strings and need
        // the same treatment.
        std::map<std::string, std::string> map{{c.text, c.text}};
        std::string text = ToJsonText(map);
        EXPECT_EQ(text, "{\"" + c.written + "\":\"" + c.written + "\"}");
        std::map<std::string, std::string> back;
        ASSERT_NO_THROW(FromJsonText(text, back));
        // The replacement loses information: reading gives back the marks, not the original bytes.
        EXPECT_EQ(back, (std::map<std::string, std::string>{{c.written, c.written}}));
    }
}

TEST(SerializationValues, DatesTimeSpansAndGuidsUseDotNetTexts) {
    Scalars s;
    // A tick is 100 ns, so 1234 ticks add 0.0001234 s to the 9 ms, which gives the fraction
    // .0091234 below.
    s.When = DateTime(2024, 3, 5, 6, 7, 8, 9, DateTimeKind::Utc).AddTicks(1234);
    // The arguments are days, hours, minutes, seconds and milliseconds; the 5 ms appear as seven
    // digits, .0050000.
    s.Span = TimeSpan(1, 2, 3, 4, 5);
    s.Id = *Guid::TryParse("0f8fad5b-d9cb-469f-a165-70867728950e");
    json j = ToJson(s);
    EXPECT_EQ(j["when"], "2024-03-05T06:07:08.0091234Z");
    EXPECT_EQ(j["span"], "1.02:03:04.0050000");
    EXPECT_EQ(j["id"], "0f8fad5b-d9cb-469f-a165-70867728950e");
    Scalars back;
    FromJson(j, back);
    // Ticks and kind are checked separately: the digits carry the ticks, and the trailing Z is
    // what brings the Utc kind back.
    EXPECT_EQ(back.When.Ticks(), s.When.Ticks());
    EXPECT_EQ(back.When.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back.Span, s.Span);
    EXPECT_EQ(back.Id, s.Id);
}

}  // namespace
}  // namespace wf::ser::test
