/*
 * Checks how a JSON object is laid over a struct that already holds values, including when the
 * text is broken, has wrong types or nests too deep. Each test fills a struct from text through
 * ApplyJsonSax, with an Errors object collecting what the sink receives. It then compares members,
 * messages and the return value, since a failed overlay may still have changed some members.
 */
#include "engine/serialization/JsonOverlay.h"

#include <gtest/gtest.h>

#include "engine/serialization/RawJson.h"
#include "engine/serialization/TestTypes.h"

namespace wf::ser::test {
namespace {

// The defaults differ from the values in the texts, so a member that was left alone can be told
// from one that was written.
struct RemoteConfig {
    int Lives = 3;
    std::string Greeting = "hi";
    Item Featured{"f", 1, Rarity::Common};
    std::vector<int> Levels{1};
    bool Enabled = false;
    WF_SERIALIZABLE(RemoteConfig, WF_MEMBER("lives", Lives), WF_MEMBER("greeting", Greeting),
                    WF_MEMBER("featured", Featured), WF_MEMBER("levels", Levels),
                    WF_MEMBER("enabled", Enabled))
};

struct Errors {
    std::vector<std::string> messages;
    int parseErrors = 0;
    ErrorSink Sink() {
        // The sink captures this, so the Errors object must outlive it and stay in place.
        return [this](const SerializationError& e) {
            messages.emplace_back(e.what());
            // The sink receives the base class, so the dynamic type tells a syntax error from a
            // refused member.
            if (dynamic_cast<const ParseError*>(&e)) ++parseErrors;
        };
    }
};

TEST(SerializationOverlay, AppliesEachKeyAsItCompletesAndKeepsThemOnASyntaxError) {
    RemoteConfig config;
    Errors errors;
    // The text breaks inside "levels": everything before it is applied, "levels" and later are not.
    bool ok = ApplyJsonSax(R"({"lives": 7, "featured": {"count": 4, "kind": "Epic"}, "greeting": "hello",
                               "levels": [5, 6, "enabled": true})",
                           config, errors.Sink());
    EXPECT_FALSE(ok);
    EXPECT_EQ(config.Lives, 7);
    EXPECT_EQ(config.Featured, (Item{"f", 4, Rarity::Epic}));  // nested objects merge in place
    EXPECT_EQ(config.Greeting, "hello");
    // The array takes "enabled" as its third element and fails at the colon. Its value never
    // completes, so not even 5 and 6 reach the member.
    EXPECT_EQ(config.Levels, std::vector<int>{1});
    EXPECT_FALSE(config.Enabled);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.parseErrors, 1);
    EXPECT_NE(errors.messages[0].find("parse_error"), std::string::npos) << errors.messages[0];
}

TEST(SerializationOverlay, ReportsTypeErrorsAndGoesOnWithTheNextKey) {
    RemoteConfig config;
    Errors errors;
    bool ok = ApplyJsonSax(
        R"({"lives": "many", "featured": {"id": "new", "count": [1]}, "unknown": {"a": [1, {"b": 2}]},
                               "levels": [2, 3], "enabled": true})",
        config, errors.Sink());
    // The text is well-formed, so false here comes from the two refused members alone.
    EXPECT_FALSE(ok);
    EXPECT_EQ(config.Lives, 3);
    EXPECT_EQ(config.Featured.Id, "new");  // applied before its error, as a document read would
    EXPECT_EQ(config.Levels, (std::vector<int>{2, 3}));
    EXPECT_TRUE(config.Enabled);
    EXPECT_EQ(errors.parseErrors, 0);
    // The unknown key adds no message. The path "featured.count" is joined from the inner member's
    // key and the top-level key that the overlay puts in front.
    EXPECT_EQ(errors.messages, (std::vector<std::string>{
                                   "Error reading key 'lives': expected integer, got string",
                                   "Error reading key 'featured.count': expected integer, got array",
                               }));
}

TEST(SerializationOverlay, CleanTextAppliesEverything) {
    RemoteConfig config;
    Errors errors;
    // One text covers four tolerated cases: a comment between members, an empty array that
    // replaces the default, a null that leaves the nested struct alone, and a key that differs
    // from its member's name in case.
    EXPECT_TRUE(
        ApplyJsonSax(R"({"lives": 1, /* comment */ "levels": [], "featured": null, "Greeting": "yo"})",
                     config, errors.Sink()));
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_EQ(config.Lives, 1);
    EXPECT_TRUE(config.Levels.empty());
    EXPECT_EQ(config.Featured.Id, "f");
    EXPECT_EQ(config.Greeting, "yo");
}

TEST(SerializationOverlay, TopLevelMustBeAnObject) {
    RemoteConfig config;
    Errors errors;
    EXPECT_FALSE(ApplyJsonSax("[1, 2]", config, errors.Sink()));
    // The array is refused at its opening bracket and the number at its only token. Parsing stops
    // there, so each text adds exactly one message.
    EXPECT_FALSE(ApplyJsonSax("17", config, errors.Sink()));
    EXPECT_EQ(errors.messages,
              (std::vector<std::string>{"Error reading document: expected object, got array",
                                        "Error reading document: expected object, got integer"}));
}

TEST(SerializationOverlay, ANumberAppliesOnlyOnceTheTokenAfterItWasRead) {
    // A text cut inside "100000" ends in a shorter number that must not be applied.
    struct Case {
        const char* text;
        int lives;
        bool enabled;
    };
    // In the first five texts no comma, key or brace confirms the last number, so lives stays 3;
    // "1.5e" is not even a complete number. The later ones apply 10 on a comma, a following key or
    // the closing brace. In the last, the second key confirms 10 while 11 is cut off. A trailing
    // true needs no confirmation, as it cannot be the start of a longer value.
    const Case cases[] = {
        {R"({"lives": 10)", 3, false},
        {R"({"lives": 10   )", 3, false},
        {R"({"lives": 1.5e)", 3, false},
        {R"({"lives": 10 x)", 3, false},
        {R"({"enabled": true, "lives": 10)", 3, true},
        {R"({"lives": 10,)", 10, false},
        {R"({"lives": 10 , "gree)", 10, false},
        {R"({"lives": 10, "enabled": true)", 10, true},
        {R"({"lives": 10})", 10, false},
        {R"({"lives": 10, "lives": 11)", 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RemoteConfig config;
        Errors errors;
        // The return value is left unchecked because it varies: only the text with the closing
        // brace is well-formed.
        ApplyJsonSax(c.text, config, errors.Sink());
        EXPECT_EQ(config.Lives, c.lives);
        EXPECT_EQ(config.Enabled, c.enabled);
    }
}

TEST(SerializationOverlay, AValueNestedTooDeepIsSkippedNamingItsKeyAndTheRestApplies) {
    struct Quest {
        RawJson Location;
        Item Reward;
        int Lives = 3;
        WF_SERIALIZABLE(Quest, WF_MEMBER("location", Location), WF_MEMBER("reward", Reward),
                        WF_MEMBER("lives", Lives))
    };
    // The document's own object is the first level: 255 more fit.
    auto nested = [](std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    Quest quest;
    Errors errors;
    // The object and 255 arrays make 256 levels, exactly the limit, so this still applies.
    EXPECT_TRUE(ApplyJsonSax(R"({"location": )" + nested(kMaxNestingDepth - 1) + "}", quest, errors.Sink()));
    EXPECT_TRUE(quest.Location.Value.is_array());

    // Two members of different types and a key without a member. The members are refused while
    // being gathered, so the depth error comes before the target could complain about the type of
    // "reward".
    for (const char* key : {"location", "reward", "unknown"}) {
        SCOPED_TRACE(key);
        Quest target;
        Errors sink;
        std::string text = std::string(R"({")") + key + R"(": )" + nested(100000) + R"(, "lives": 9})";
        EXPECT_EQ(ApplyJsonSax(text, target, sink.Sink()), std::string(key) == "unknown");
        // Shows that the skipped brackets were counted correctly: the key after them is still seen
        // as a top-level one.
        EXPECT_EQ(target.Lives, 9);
        EXPECT_TRUE(target.Location.IsNull());
        if (std::string(key) == "unknown") {
            EXPECT_TRUE(sink.messages.empty());  // skipped without being gathered
        } else {
            // The path names eight indexes, as many as NestingPath::kNamedLevels, behind the key
            // added by the overlay.
            EXPECT_EQ(sink.messages, (std::vector<std::string>{"Error reading key '" + std::string(key) +
                                                               "[0][0][0][0][0][0][0][0]': nested "
                                                               "deeper "
                                                               "than 256 levels"}));
        }
        EXPECT_EQ(sink.parseErrors, 0);
    }
}

}  // namespace
}  // namespace wf::ser::test
