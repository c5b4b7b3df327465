#include "engine/serialization/JsonText.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace wf::ser::test
