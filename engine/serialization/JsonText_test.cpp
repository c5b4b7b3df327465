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
