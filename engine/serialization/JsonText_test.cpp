#include "engine/serialization/JsonText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "engine/serialization/Errors.h"

namespace wf::ser::test {
namespace {

// {"a": {"b": [[...[1]...]]}} with `arrays` arrays under "b": the document nests arrays + 2 levels deep.
std::string DeepUnderAB(std::size_t arrays) {
    return R"({"a": {"b": )" + std::string(arrays, '[') + "1" + std::string(arrays, ']') + "}}";
}

template <class Json>
void ExpectTheDepthLimit() {
    // Exactly at the limit parses.
    Json atLimit = ParseJsonText<Json>(DeepUnderAB(kMaxNestingDepth - 2));
    EXPECT_TRUE(atLimit["a"]["b"].is_array());
    for (std::size_t arrays : {kMaxNestingDepth - 1, std::size_t{100000}}) {
        SCOPED_TRACE(arrays);
        try {
            ParseJsonText<Json>(DeepUnderAB(arrays));
            ADD_FAILURE() << "no error";
        } catch (const NestingError& e) {
            // The outer levels are named.
            EXPECT_STREQ(e.what(),
                         "Error reading key 'a.b[0][0][0][0][0][0]': nested deeper than 256 levels");
        }
    }
}

TEST(SerializationJsonText, RefusesNestingDeeperThanTheLimitNamingWhere) {
    ExpectTheDepthLimit<nlohmann::ordered_json>();
    ExpectTheDepthLimit<nlohmann::json>();
    // Objects count as levels as arrays do; array elements are named by their index.
    std::string objects = R"([0, {"x": 1}, )";
    for (int i = 0; i < 300; ++i) objects += R"({"k": )";
    objects += "1" + std::string(300, '}') + "]";
    try {
        ParseJsonText(objects);
        ADD_FAILURE() << "no error";
    } catch (const NestingError& e) {
        EXPECT_STREQ(e.what(), "Error reading key '[2].k.k.k.k.k.k.k': nested deeper than 256 levels");
    }
}

TEST(SerializationJsonText, EveryErrorOfTheParserIsAParseError) {
    for (const char* text : {R"({"x": 1e400})", R"({"x": -3e3012})", R"({"x": 1)", "\"\xff\"", ""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseJsonText(text), ParseError);
        EXPECT_THROW(ParseJsonText<nlohmann::json>(text), ParseError);
    }
    // A plain DOM keeps the last of repeated keys, as nlohmann's own parser does.
    EXPECT_EQ(ParseJsonText<nlohmann::json>(R"({"b": 1, "a": 2, /* note */ "b": 3})"),
              nlohmann::json::parse(R"({"a": 2, "b": 3})"));
}

TEST(SerializationJsonText, AParseErrorNamesTheMemberItFailedIn) {
    const struct {
        const char* text;
        const char* where;  // the end of the message
    } rows[] = {
        {R"({"name": "a", "maps": 1e400})", "number overflow parsing '1e400' (in 'maps')"},
        {R"([{"at": 0}, {"at": 1e400, "do": "back"}])", "(in '[1].at')"},
        {R"({"a": {"b": [1, 2, -1e999]}})", "(in 'a.b[2]')"},
        {R"({"a": tru})", "(in 'a')"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            ParseJsonText<nlohmann::json>(row.text);
            ADD_FAILURE() << "no error";
        } catch (const ParseError& e) {
            EXPECT_TRUE(std::string(e.what()).ends_with(row.where)) << e.what();
        }
    }
    // At the top level there is no member to name.
    try {
        ParseJsonText<nlohmann::json>("1e400");
        ADD_FAILURE() << "no error";
    } catch (const ParseError& e) {
        EXPECT_EQ(std::string(e.what()).find("(in "), std::string::npos) << e.what();
    }
}

// The type of every value and the value itself, so that 1, 1u and 1.0 (equal to nlohmann) differ.
std::string Shape(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object: {
            std::string shape = "{";
            for (const auto& [key, member] : value.items())
                shape += nlohmann::json(key).dump() + ":" + Shape(member) + ",";
            return shape + "}";
        }
        case nlohmann::json::value_t::array: {
            std::string shape = "[";
            for (const auto& element : value) shape += Shape(element) + ",";
            return shape + "]";
        }
        case nlohmann::json::value_t::number_integer:
            return "i" + value.dump();
        case nlohmann::json::value_t::number_unsigned:
            return "u" + value.dump();
        case nlohmann::json::value_t::number_float:
            return "f" + value.dump();
        default:
            return value.dump();
    }
}

// The message ParseJsonText gives for a faulty text read into J; empty when it reads.
template <class J>
std::string ParseErrorOf(const std::string& text) {
    try {
        ParseJsonText<J>(text);
    } catch (const ParseError& e) {
        return e.what();
    }
    return {};
}

// A plain DOM is read straight from the text; whatever it holds must be what the library's own parser
// makes of the same text, value by value and type by type.
TEST(SerializationJsonText, APlainDocumentHoldsWhatTheLibraryReads) {
    const std::string texts[] = {
        R"({"name": "a", "list": [1, -2, 3.5, true, false, null, "", {}, []], "o": {"z": 1, "a": {"b": []}}})",
        R"("plain \" \\ \/ \b \f \n \r \t \u0041\u00e9\u20ac\ud83d\ude00 \u0000 end")",
        "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xed\x9f\xbf \xf4\x8f\xbf\xbf\"",
        "[0, -0, 7, -7, 123456789012345678, -123456789012345678, 1234567890123456789, 9223372036854775807,"
        " -9223372036854775808, -9223372036854775809, 18446744073709551615, 18446744073709551616,"
        " 99999999999999999999999, -0.0, 0.5, 1e5, 1E-3, 2.5e+10, -4.25E-2, 1e-400, 4.9e-324,"
        " 2.2250738585072011e-308, 1.7976931348623157e308, 0.1, 3.141592653589793238462643383279]",
        " // a comment first\n {\"a\" /* between */ : /**/ 1 // trailing\r, \"b\": [ /* x */ 2 ] } // last",
        R"({"b": 1, "a": 2, "b": {"c": 3}, "a": [4]})",
        "\xef\xbb\xbf{\"after a byte-order mark\": 1}",
        "\t\r\n [ ] \n",
        // Runs of spaces of every length around tokens, and inside a string, where they are kept.
        "{\n             \"a\":         [        1,\t\t                 2, \"x                    y\"],"
        "\r\n                                \"b\" \n  :  /*     */        {}        }       ",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        const auto library = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
        EXPECT_EQ(Shape(ParseJsonText<nlohmann::json>(text)), Shape(library));
    }
}

// A fault in the text is reported in the library's words, as it is for an ordered DOM (which the library's
// parser reads directly), and nothing is returned.
TEST(SerializationJsonText, AFaultInAPlainDocumentIsTheLibrarysError) {
    const std::string texts[] = {
        "{\"a\": 1,}",
        "[1 2]",
        "{\"a\" 1}",
        "{a: 1}",
        "[01]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[-]",
        "[+1]",
        "[tru]",
        "[nul]",
        "\"\\x\"",
        "\"\\u12G4\"",
        "\"\\ud800\"",
        "\"\\ud800\\u0041\"",
        "\"\\udc00\"",
        "\"a\nb\"",
        "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xe2\x82\"",
        "\"open",
        "[1] x",
        "[1] /",
        "[1] /* open",
        "{\"a\": [1e400]}",
        std::string("[1, \0 2]", 8),
        "\xef\xbb{}",
        "}",
        "",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        const std::string plain = ParseErrorOf<nlohmann::json>(text);
        EXPECT_FALSE(plain.empty());
        EXPECT_EQ(plain, ParseErrorOf<nlohmann::ordered_json>(text));
    }
}

// Strings, keys and whitespace are looked through sixteen bytes at a time: whatever byte ends a run (a
// quote, an escape, a multi-byte character, a control character, a token after whitespace) is read as the
// library reads it at every place in a run, near the end of the text too.
TEST(SerializationJsonText, ARunEndsWhereTheLibrarySaysAtEveryPlaceInIt) {
    for (std::size_t at = 0; at < 40; ++at) {
        SCOPED_TRACE(at);
        const std::string run(at, 'a');
        for (const std::string& text :
             {"{\"" + run + "\\\"q\": \"" + run + "\\n\", \"" + run + "\": \"" + run + "\"}",
              "{\"" + run + "\xc3\xa9\": [\"" + run + "\xe2\x82\xac" + run + "\"]}",
              "[" + std::string(at, ' ') + "1," + std::string(at, '\n') + "\t\"" + run + "\"" +
                  std::string(at, ' ') + "]" + std::string(at, '\r')}) {
            SCOPED_TRACE(text);
            const auto library = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
            EXPECT_EQ(Shape(ParseJsonText<nlohmann::json>(text)), Shape(library));
        }
        for (const std::string& text :
             {"[\"" + run + "\x01" + run + "\"]", "{\"" + run + "\x1f\": 1}", "[\"" + run + "\x80\"]",
              "{\"" + run + "\xff" + run + "\": 1}", "[\"" + run}) {
            SCOPED_TRACE(text);
            const std::string plain = ParseErrorOf<nlohmann::json>(text);
            EXPECT_FALSE(plain.empty());
            EXPECT_EQ(plain, ParseErrorOf<nlohmann::ordered_json>(text));
        }
    }
}

// A number of a DOM read as an int, a long or a float: out of range, not integral or not a number is a
// TypeError naming the member, never a wrapped or undefined conversion.
// Objects grow member by member while they are read: every member, at every depth, stays in place and
// in order, and a repeated key keeps both of its values.
TEST(SerializationJsonText, AnOrderedDocumentKeepsEveryMemberInItsOrderAtAnySize) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (int i = 0; i < 40; ++i) {
        nlohmann::ordered_json section = nlohmann::ordered_json::object();
        for (int j = 0; j < 2 * i; ++j)
            section["m" + std::to_string(39 - j)] = {
                {"value", j}, {"list", {i, j, "x"}}, {"deeper", {{"k", i}}}};
        document["s" + std::to_string(i % 7) + "_" + std::to_string(i)] = section;
    }
    const std::string text = document.dump();
    EXPECT_EQ(ParseJsonText<nlohmann::ordered_json>(text).dump(), text);

    const auto repeated = ParseJsonText<nlohmann::ordered_json>(R"({"b": 1, "a": {"x": 1, "x": 2}, "b": 3})");
    EXPECT_EQ(repeated.dump(), R"({"b":1,"a":{"x":1,"x":2},"b":3})");
}

TEST(SerializationJsonText, JsonNumberRefusesWhatItsTypeCannotHold) {
    const struct {
        const char* value;
        const char* asInt;  // the value, or the error's detail
        const char* asLong;
        const char* asFloat;
    } rows[] = {
        {"7", "7", "7", "7"},
        {"-2147483648", "-2147483648", "-2147483648", "-2.14748365e+09"},
        {"2147483647", "2147483647", "2147483647", "2.14748365e+09"},
        {"2147483648", "\"n\": value 2147483648 does not fit in int", "2147483648", "2.14748365e+09"},
        {"-2147483649", "\"n\": value -2147483649 does not fit in int", "-2147483649", "-2.14748365e+09"},
        {"18446744073709551615", "\"n\": value 18446744073709551615 does not fit in int",
         "\"n\": value 18446744073709551615 does not fit in long", "1.84467441e+19"},
        {"3.0", "3", "3", "3"},
        {"2.5", "\"n\": expected integer", "\"n\": expected integer", "2.5"},
        {"1e300", "\"n\": value 1e+300 does not fit in int", "\"n\": value 1e+300 does not fit in long",
         "\"n\": value 1e+300 does not fit in float"},
        {"-1e39", "\"n\": value -1e+39 does not fit in int", "\"n\": value -1e+39 does not fit in long",
         "\"n\": value -1e+39 does not fit in float"},
        {"\"7\"", "\"n\": expected number, got string", "\"n\": expected number, got string",
         "\"n\": expected number, got string"},
    };
    const auto read = [](auto convert) -> std::string {
        try {
            std::ostringstream out;
            out.precision(9);
            out << convert();
            return out.str();
        } catch (const TypeError& e) {
            return e.Detail();
        }
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const auto plain = ParseJsonText<nlohmann::json>(row.value);
        const auto ordered = ParseJsonText<nlohmann::ordered_json>(row.value);
        EXPECT_EQ(read([&] { return JsonNumber<int>(plain, "n"); }), row.asInt);
        EXPECT_EQ(read([&] { return JsonNumber<std::int64_t>(plain, "n"); }), row.asLong);
        EXPECT_EQ(read([&] { return JsonNumber<float>(plain, "n"); }), row.asFloat);
        EXPECT_EQ(read([&] { return JsonNumber<int>(ordered, "n"); }), row.asInt);
        EXPECT_EQ(read([&] { return JsonNumber<float>(ordered, "n"); }), row.asFloat);
    }
}

}  // namespace
}  // namespace wf::ser::test
