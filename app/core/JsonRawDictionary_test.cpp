/*
 * Follows entries through their life: read as raw tokens, resolved into a concrete type, replaced,
 * removed and written back. Most cases start from kStateText by way of ReadState and look at an
 * entry's state through Find. The two state structs run the same converter over a dictionary held
 * by value and one held by shared pointer, which differ in how they treat null.
 */
#include "app/core/JsonRawDictionary.h"

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"

namespace wf::app {
namespace {

struct MailRecord {
    std::string Title;
    int Count = 0;
    WF_SERIALIZABLE(MailRecord, WF_MEMBER("title", Title), WF_MEMBER("count", Count))
};

struct OfferRecord {
    int Price = 0;
    WF_SERIALIZABLE(OfferRecord, WF_MEMBER("price", Price))
};

struct ServiceState {
    JsonRawDictionary ProvidersData;
    WF_SERIALIZABLE(ServiceState, WF_FIELD(ProvidersData, ser::Converter<JsonRawDictionaryConverter>()))
};

struct SharedServiceState {
    std::shared_ptr<JsonRawDictionary> ProvidersData;
    WF_SERIALIZABLE(SharedServiceState, WF_FIELD(ProvidersData, ser::Converter<JsonRawDictionaryConverter>()))
};

// One entry for each raw kind that TypeName tells apart: "a" is an object, "b" an array and "c" a
// plain value. Only "a" can be resolved into a record.
constexpr const char* kStateText =
    R"({"ProvidersData":{"a":{"title":"hello","count":2},"b":[1,{"z":1,"y":2}],"c":"text"}})";

ServiceState ReadState(const char* text = kStateText) {
    ServiceState state;
    ser::FromJsonText(text, state);
    return state;
}

// Returns the failure's text, or a fixed text when nothing was thrown, so that a comparison with
// the expected message fails instead of passing unnoticed.
std::string WhatOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no failure>";
}

TEST(JsonRawDictionaryTest, ReadingKeepsEveryMemberRawInTextOrder) {
    ServiceState state = ReadState();
    std::vector<std::string> keys;
    for (const auto& [key, value] : state.ProvidersData) {
        keys.push_back(key);
        EXPECT_TRUE(value.IsRaw()) << key;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
    // Comparing parsed JSON ignores the order of members inside an object, so this checks the
    // content of "b" and not its spelling.
    EXPECT_EQ(*state.ProvidersData.Find("b")->RawToken(), nlohmann::json::parse(R"([1,{"z":1,"y":2}])"));
}

TEST(JsonRawDictionaryTest, ResolvingAnObjectConvertsItOnceAndReplacesTheEntry) {
    ServiceState state = ReadState();
    auto& dictionary = state.ProvidersData;

    std::shared_ptr<MailRecord> record;
    ASSERT_TRUE(dictionary.TryResolveValue("a", record));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Title, "hello");
    EXPECT_EQ(record->Count, 2);
    EXPECT_FALSE(dictionary.Find("a")->IsRaw());

    // Later calls hand out the stored object itself, so changes made through it are kept.
    record->Count = 9;
    // Compares the two shared pointers, so it holds only when both calls give the same object; an
    // equal copy would fail.
    EXPECT_EQ(dictionary.ResolveValue<MailRecord>("a"), record);
    EXPECT_EQ(dictionary.ResolveValue<MailRecord>("a")->Count, 9);
}

TEST(JsonRawDictionaryTest, AskingForTheWrongTypeFailsWithTheCastTextAndKeepsTheEntry) {
    ServiceState state = ReadState();
    auto& dictionary = state.ProvidersData;
    // An entry set by code is never raw, so its name in the failure text comes from the type label
    // and not from the JSON kind.
    dictionary.Set("code", std::make_shared<OfferRecord>());

    struct Case {
        const char* id;
        std::string expected;
    };
    const Case cases[] = {
        {"b", "Cannot cast object with id b from JsonArray to MailRecord"},
        {"c", "Cannot cast object with id c from JsonValue to MailRecord"},
        {"code", "Cannot cast object with id code from OfferRecord to MailRecord"},
    };
    for (const Case& c : cases) {
        // Each id is asked for twice, first for the exception type and then for its text. The
        // second call also shows that the first failure left the entry able to fail in the same
        // way.
        EXPECT_THROW(dictionary.ResolveValue<MailRecord>(c.id), InvalidCastException) << c.id;
        EXPECT_EQ(WhatOf([&] { dictionary.ResolveValue<MailRecord>(c.id); }), c.expected);
    }
    EXPECT_TRUE(dictionary.Find("b")->IsRaw());
    EXPECT_NE(dictionary.Find("code")->As<OfferRecord>(), nullptr);
}

TEST(JsonRawDictionaryTest, AFailedConversionPropagatesAndLeavesTheRawToken) {
    // "many" cannot be read as the int Count. The read throws after the record is made but before
    // the entry is replaced, so the raw token remains.
    ServiceState state = ReadState(R"({"ProvidersData":{"a":{"count":"many"}}})");
    std::shared_ptr<MailRecord> record;
    EXPECT_THROW(state.ProvidersData.TryResolveValue("a", record), ser::ReadError);
    // The output pointer is cleared before the lookup and set only on success.
    EXPECT_EQ(record, nullptr);
    EXPECT_TRUE(state.ProvidersData.Find("a")->IsRaw());
}

TEST(JsonRawDictionaryTest, MissingIdsAnswerFalseOrFailWithTheId) {
    JsonRawDictionary dictionary;
    // Starts out non-null so that the check below proves a missing id clears the caller's pointer.
    std::shared_ptr<MailRecord> record = std::make_shared<MailRecord>();
    EXPECT_FALSE(dictionary.TryResolveValue("missing", record));
    EXPECT_EQ(record, nullptr);
    EXPECT_THROW(dictionary.ResolveValue<MailRecord>("missing"), KeyNotFoundException);
    EXPECT_EQ(WhatOf([&] { dictionary.ResolveValue<MailRecord>("missing"); }), "missing");
}

TEST(JsonRawDictionaryTest, WritingPutsResolvedObjectsByTheirRulesAndRawEntriesUnchanged) {
    ServiceState state = ReadState();
    // The record is changed after it was resolved; the dictionary shares it, so the write below
    // gives 5 where the text read had 2.
    state.ProvidersData.ResolveValue<MailRecord>("a")->Count = 5;

    // Equality of parsed objects says nothing about member order, which is why the order is
    // checked separately on the text.
    nlohmann::json written = nlohmann::json::parse(ser::ToJsonText(state));
    EXPECT_EQ(written,
              nlohmann::json::parse(
                  R"({"ProvidersData":{"a":{"title":"hello","count":5},"b":[1,{"z":1,"y":2}],"c":"text"}})"));

    // The text keeps the entries' order.
    std::string text = ser::ToJsonText(state);
    EXPECT_LT(text.find("\"a\""), text.find("\"b\""));
    EXPECT_LT(text.find("\"b\""), text.find("\"c\""));

    // An entry nobody resolved survives another read and write untouched.
    ServiceState again = ReadState(text.c_str());
    EXPECT_EQ(*again.ProvidersData.Find("b")->RawToken(), *state.ProvidersData.Find("b")->RawToken());
}

TEST(JsonRawDictionaryTest, BsonCarriesRawAndResolvedEntries) {
    ServiceState state = ReadState();
    // Resolving "a" first puts both forms into one document: an object written by its own rules
    // beside two raw tokens.
    state.ProvidersData.ResolveValue<MailRecord>("a");
    std::vector<std::uint8_t> bytes = ser::ToBson(state);

    ServiceState back;
    ser::FromBson(bytes, back);
    EXPECT_EQ(back.ProvidersData.Count(), 3u);
    // The form an entry had is not stored: after reading, "a" is a raw token again and is
    // converted anew here.
    EXPECT_EQ(back.ProvidersData.ResolveValue<MailRecord>("a")->Title, "hello");
    EXPECT_EQ(*back.ProvidersData.Find("b")->RawToken(), nlohmann::json::parse(R"([1,{"z":1,"y":2}])"));
}

TEST(JsonRawDictionaryTest, ReadingFillsTheDictionaryThereAndTheLastRepeatedNameWins) {
    ServiceState state;
    // "kept" is absent from the text read below and "a" is present in it, which covers both an
    // untouched entry and an overwritten one.
    state.ProvidersData.SetRaw("kept", 1);
    state.ProvidersData.SetRaw("a", "old");
    ser::FromJsonText(R"({"ProvidersData":{"a":{"count":1},"a":{"count":2},"n":3}})", state);

    std::vector<std::string> keys;
    for (const auto& entry : state.ProvidersData) keys.push_back(entry.first);
    // "a" goes from "old" to count 1 to count 2 without leaving its second place, and only "n" is
    // appended.
    EXPECT_EQ(keys, (std::vector<std::string>{"kept", "a", "n"}));
    EXPECT_EQ(state.ProvidersData.ResolveValue<MailRecord>("a")->Count, 2);
}

TEST(JsonRawDictionaryTest, ReadingAnythingButAnObjectFails) {
    // Null fails here as well, since a dictionary held by value has no way to represent it; the
    // shared pointer form accepts it.
    for (const char* text :
         {R"({"ProvidersData":[1,2]})", R"({"ProvidersData":"x"})", R"({"ProvidersData":null})"}) {
        ServiceState state;
        EXPECT_THROW(ser::FromJsonText(text, state), ser::ReadError) << text;
    }
}

TEST(JsonRawDictionaryTest, ASharedMemberMakesItsDictionaryAndKeepsNullAsNull) {
    SharedServiceState state;
    EXPECT_EQ(ser::ToJsonText(state), R"({"ProvidersData":null})");
    ser::FromJsonText(R"({"ProvidersData":null})", state);
    EXPECT_EQ(state.ProvidersData, nullptr);

    ser::FromJsonText(R"({"ProvidersData":{"a":{"price":4}}})", state);
    ASSERT_NE(state.ProvidersData, nullptr);
    EXPECT_EQ(state.ProvidersData->ResolveValue<OfferRecord>("a")->Price, 4);
    // A value that is neither null nor an object is refused even though a dictionary is already
    // there to fill.
    EXPECT_THROW(ser::FromJsonText(R"({"ProvidersData":[1]})", state), ser::ReadError);
}

TEST(JsonRawDictionaryTest, SetReplacesInPlaceAndRemoveForgets) {
    JsonRawDictionary dictionary;
    dictionary.Set("x", std::make_shared<OfferRecord>());
    // The nested braces make a JSON object with one member, because the inner list is a pair that
    // starts with a string.
    dictionary.SetRaw("y", {{"price", 1}});
    auto replacement = std::make_shared<OfferRecord>();
    replacement->Price = 7;
    dictionary.Set("x", replacement);

    // "y" was added after "x" was first set, so "x" still being first shows that the second Set
    // replaced the entry in place.
    EXPECT_EQ(dictionary.begin()->first, "x");
    EXPECT_EQ(dictionary.ResolveValue<OfferRecord>("x"), replacement);
    EXPECT_TRUE(dictionary.Remove("x"));
    EXPECT_FALSE(dictionary.Remove("x"));
    EXPECT_FALSE(dictionary.ContainsKey("x"));
    EXPECT_EQ(dictionary.Count(), 1u);
}

}  // namespace
}  // namespace wf::app
