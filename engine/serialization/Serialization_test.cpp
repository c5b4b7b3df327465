#include "engine/serialization/Serialization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/serialization/TestTypes.h"

namespace wf::ser::test {
namespace {

using nlohmann::json;

// ---- populate ----

TEST(SerializationPopulate, KeepsAbsentMembersAndIgnoresUnknownKeys) {
    Reward reward;
    reward.SetAmount(4);
    reward.SetType("gems");
    reward.Limit() = 9;
    FromJsonText(R"({"amount": 10, "unknown": {"deep": [1, 2]}, "alsoUnknown": 3})", reward);
    EXPECT_EQ(reward.Amount(), 10);
    EXPECT_EQ(reward.Type(), "gems");
    EXPECT_EQ(reward.Limit(), 9);
}

TEST(SerializationPopulate, MatchesKeysIgnoringCaseWhenNoExactKey) {
    Reward reward;
    FromJsonText(R"({"AMOUNT": 3, "Type": "gold"})", reward);
    EXPECT_EQ(reward.Amount(), 3);
    EXPECT_EQ(reward.Type(), "gold");
}

// Records the order in which its setters run.
class SetterLog {
public:
    int Zed() const { return 0; }
    void SetZed(int) { Log.push_back("zed"); }
    int Alpha() const { return 0; }
    void SetAlpha(int) { Log.push_back("alpha"); }
    std::vector<std::string> Log;

private:
    WF_SERIALIZABLE(SetterLog, WF_PROPERTY("alpha", Alpha, SetAlpha), WF_PROPERTY("zed", Zed, SetZed))
};

TEST(SerializationPopulate, AppliesKeysInDocumentOrder) {
    SetterLog log;
    FromJsonText(R"({"zed": 1, "alpha": 2})", log);
    EXPECT_EQ(log.Log, (std::vector<std::string>{"zed", "alpha"}));
    SetterLog sorted;  // a plain nlohmann DOM keeps its keys sorted: that is its document order
    FromJson(json::parse(R"({"zed": 1, "alpha": 2})"), sorted);
    EXPECT_EQ(sorted.Log, (std::vector<std::string>{"alpha", "zed"}));
}

TEST(SerializationPopulate, TypeErrorNamesKeyPathAndKeepsEarlierMembers) {
    Chest chest;
    chest.Rewards.resize(1);
    chest.Rewards[0].SetAmount(77);
    const char* text = R"({
        "gold": 12,
        "rewards": [{"amount": 1}, {"amount": 2}, {"amount": "lots"}],
        "label": "never applied"
    })";
    try {
        FromJsonText(text, chest);
        FAIL() << "expected a TypeError";
    } catch (const TypeError& e) {
        EXPECT_STREQ(e.what(), "Error reading key 'rewards[2].amount': expected integer, got string");
        EXPECT_EQ(e.Path(), "rewards[2].amount");
    }
    EXPECT_EQ(chest.Gold, 12);
    // The collection was being replaced when the error struck: the old one stays.
    ASSERT_EQ(chest.Rewards.size(), 1u);
    EXPECT_EQ(chest.Rewards[0].Amount(), 77);
    EXPECT_EQ(chest.Label, "");
}

TEST(SerializationPopulate, TypeErrorInsideNestedObjectKeepsItsEarlierMembers) {
    struct Box {
        Item Thing;
        WF_SERIALIZABLE(Box, WF_MEMBER("thing", Thing))
    } box;
    EXPECT_THROW(FromJsonText(R"({"thing": {"id": "sword", "count": true}})", box), TypeError);
    EXPECT_EQ(box.Thing.Id, "sword");
}

TEST(SerializationPopulate, TopLevelMustBeAnObject) {
    Reward reward;
    try {
        FromJson(json::array(), reward);
        FAIL();
    } catch (const TypeError& e) {
        EXPECT_STREQ(e.what(), "Error reading document: expected object, got array");
    }
}

TEST(SerializationPopulate, SyntaxErrorIsParseErrorAndAppliesNothing) {
    Reward reward;
    try {
        FromJsonText(R"({"amount": 5, "type": )", reward);
        FAIL();
    } catch (const ParseError& e) {
        EXPECT_NE(std::string(e.what()).find("parse_error"), std::string::npos) << e.what();
    }
    EXPECT_EQ(reward.Amount(), 0);
}

// ---- value types ----

struct Scalars {
    bool B = false;
    std::uint8_t U8 = 0;
    std::int16_t I16 = 0;
    int I32 = 0;
    std::uint32_t U32 = 0;
    std::int64_t I64 = 0;
    std::uint64_t U64 = 0;
    double D = 0;
    float F = 0;
    std::string S = "keep";
    Rarity E = Rarity::Common;
    std::vector<int> V{1};
    std::optional<int> O = 1;
    DateTime When;
    TimeSpan Span;
    Guid Id;

    WF_SERIALIZABLE(Scalars, WF_MEMBER("b", B), WF_MEMBER("u8", U8), WF_MEMBER("i16", I16),
                    WF_MEMBER("i32", I32), WF_MEMBER("u32", U32), WF_MEMBER("i64", I64),
                    WF_MEMBER("u64", U64), WF_MEMBER("d", D), WF_MEMBER("f", F), WF_MEMBER("s", S),
                    WF_MEMBER("e", E), WF_MEMBER("v", V), WF_MEMBER("o", O), WF_MEMBER("when", When),
                    WF_MEMBER("span", Span), WF_MEMBER("id", Id))
};

TEST(SerializationValues, WrongTypesAndOutOfRangeNumbersAreTypeErrors) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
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
    };
    for (const Case& c : cases) {
        Scalars scalars;
        try {
            FromJsonText(c.text, scalars);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const TypeError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.text;
        }
    }
}

TEST(SerializationValues, AcceptsIntegralFloatsAndExtremeIntegers) {
    Scalars s;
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
    const Case cases[] = {{std::numeric_limits<double>::quiet_NaN(), "\"NaN\""},
                          {std::numeric_limits<double>::infinity(), "\"Infinity\""},
                          {-std::numeric_limits<double>::infinity(), "\"-Infinity\""}};
    for (const Case& c : cases) {
        s.D = c.value;
        s.F = static_cast<float>(c.value);
        std::string text = ToJsonText(s);
        EXPECT_NE(text.find(std::string("\"d\":") + c.text), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\"f\":") + c.text), std::string::npos) << text;
        EXPECT_EQ(ToJson(s)["d"], json::parse(c.text));
        Scalars back;
        FromJsonText(text, back);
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
    s.D = 3;
    s.F = 0.1f;
    s.I64 = -42;
    s.U64 = std::numeric_limits<std::uint64_t>::max();
    std::string text = ToJsonText(s);
    EXPECT_NE(text.find(R"("d":3.0)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("f":0.1)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("i64":-42)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("u64":18446744073709551615)"), std::string::npos) << text;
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
    const std::string r = "\xEF\xBF\xBD";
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
        std::map<std::string, std::string> map{{c.text, c.text}};
        std::string text = ToJsonText(map);
        EXPECT_EQ(text, "{\"" + c.written + "\":\"" + c.written + "\"}");
        std::map<std::string, std::string> back;
        ASSERT_NO_THROW(FromJsonText(text, back));
        EXPECT_EQ(back, (std::map<std::string, std::string>{{c.written, c.written}}));
    }
}

TEST(SerializationValues, DatesTimeSpansAndGuidsUseDotNetTexts) {
    Scalars s;
    s.When = DateTime(2024, 3, 5, 6, 7, 8, 9, DateTimeKind::Utc).AddTicks(1234);
    s.Span = TimeSpan(1, 2, 3, 4, 5);
    s.Id = *Guid::TryParse("0f8fad5b-d9cb-469f-a165-70867728950e");
    json j = ToJson(s);
    EXPECT_EQ(j["when"], "2024-03-05T06:07:08.0091234Z");
    EXPECT_EQ(j["span"], "1.02:03:04.0050000");
    EXPECT_EQ(j["id"], "0f8fad5b-d9cb-469f-a165-70867728950e");
    Scalars back;
    FromJson(j, back);
    EXPECT_EQ(back.When.Ticks(), s.When.Ticks());
    EXPECT_EQ(back.When.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back.Span, s.Span);
    EXPECT_EQ(back.Id, s.Id);
}

// ---- member options ----

TEST(SerializationOptions, AliasesAreReadButNeverWritten) {
    for (const char* key : {"until", "endDate", "expires"}) {
        Reward reward;
        FromJsonText(std::string(R"({")") + key + R"(": "2030-01-01T00:00:00Z"})", reward);
        EXPECT_EQ(reward.Until().Year(), 2030) << key;
        json j = ToJson(reward);
        EXPECT_TRUE(j.contains("until"));
        EXPECT_FALSE(j.contains("endDate"));
        EXPECT_FALSE(j.contains("expires"));
    }
}

TEST(SerializationOptions, OmitDefaultComparesWithOwnerDefaultOrGivenValue) {
    Reward reward;
    json j = ToJson(reward);
    EXPECT_FALSE(j.contains("type")) << j;     // "coins", the default-constructed owner's value
    EXPECT_TRUE(j.contains("priority")) << j;  // 0 differs from the given 5
    reward.SetType("gems");
    reward.Priority() = 5;
    j = ToJson(reward);
    EXPECT_EQ(j["type"], "gems");
    EXPECT_FALSE(j.contains("priority")) << j;
    EXPECT_TRUE(j.contains("amount"));  // no option: always written, even when default
}

TEST(SerializationOptions, OmitNullSkipsEmptyValuesOnly) {
    Reward reward;
    EXPECT_FALSE(ToJson(reward).contains("limit"));
    EXPECT_EQ(ToJsonText(reward).find("limit"), std::string::npos);
    reward.Limit() = 0;
    EXPECT_EQ(ToJson(reward)["limit"], 0);
    // Without the option an empty optional is written as null.
    Scalars s;
    s.O.reset();
    EXPECT_TRUE(ToJson(s)["o"].is_null());
}

TEST(SerializationOptions, EnumsByNumberOrNameAndReadFromEither) {
    Item item;
    item.Kind = Rarity::Epic;
    EXPECT_EQ(ToJson(item)["kind"], "Epic");
    item.Kind = static_cast<Rarity>(7);  // no name: written as its number
    EXPECT_EQ(ToJson(item)["kind"], 7);
    Scalars s;
    s.E = Rarity::Epic;
    EXPECT_EQ(ToJson(s)["e"], 2);

    struct Case {
        json value;
        Rarity expected;
    };
    const Case cases[] = {{"Rare", Rarity::Rare}, {"rare", Rarity::Rare}, {"EPIC", Rarity::Epic},
                          {1, Rarity::Rare},      {"2", Rarity::Epic},    {2.0, Rarity::Epic}};
    for (const Case& c : cases) {
        FromJson(json{{"e", c.value}}, s);
        EXPECT_EQ(s.E, c.expected) << c.value;
        FromJson(json{{"kind", c.value}}, item);
        EXPECT_EQ(item.Kind, c.expected) << c.value;
    }
}

enum class Weather { Sunny, HeavyRain };
WF_ENUM_TABLE(Weather, {Weather::Sunny, "sunny"}, {Weather::HeavyRain, "heavy-rain"},
              {Weather::HeavyRain, "storm"})

struct Forecast {
    enum class Wind { Calm, Gale };
    WF_ENUM_NAMES_IN_CLASS(Wind, Calm, Gale)

    Weather Today = Weather::Sunny;
    std::map<Weather, Wind> Outlook;
    WF_SERIALIZABLE(Forecast, WF_MEMBER("today", Today, EnumAsName()),
                    WF_MEMBER("outlook", Outlook, EnumAsName()))
};

TEST(SerializationOptions, ExplicitEnumTablesAndEnumsNestedInClasses) {
    Forecast f;
    f.Today = Weather::HeavyRain;
    f.Outlook = {{Weather::HeavyRain, Forecast::Wind::Gale}};
    // The first name of a value is written; every name reads.
    EXPECT_EQ(ToJsonText(f), R"({"today":"heavy-rain","outlook":{"heavy-rain":"Gale"}})");
    Forecast back;
    FromJsonText(R"({"today": "STORM", "outlook": {"sunny": "calm", "storm": 1}})", back);
    EXPECT_EQ(back.Today, Weather::HeavyRain);
    EXPECT_EQ(back.Outlook, (std::map<Weather, Forecast::Wind>{{Weather::Sunny, Forecast::Wind::Calm},
                                                               {Weather::HeavyRain, Forecast::Wind::Gale}}));
}

struct Holder {
    Item Reused{"a", 5, Rarity::Rare};
    Item Replaced{"a", 5, Rarity::Rare};
    std::unique_ptr<Item> Pointer = std::make_unique<Item>(Item{"p", 1, Rarity::Common});
    std::unique_ptr<Item> FreshPointer = std::make_unique<Item>(Item{"p", 1, Rarity::Common});
    std::optional<Item> Maybe;

    WF_SERIALIZABLE(Holder, WF_MEMBER("reused", Reused, Reuse()), WF_MEMBER("replaced", Replaced, Replace()),
                    WF_MEMBER("pointer", Pointer), WF_MEMBER("freshPointer", FreshPointer, Replace()),
                    WF_MEMBER("maybe", Maybe))
};

TEST(SerializationOptions, ReuseMergesNestedObjectsReplaceBuildsFreshOnes) {
    Holder h;
    Item* pointee = h.Pointer.get();
    FromJsonText(R"({"reused": {"count": 9}, "replaced": {"count": 9}, "pointer": {"count": 9},
                     "freshPointer": {"count": 9}, "maybe": {"count": 9}})",
                 h);
    EXPECT_EQ(h.Reused, (Item{"a", 9, Rarity::Rare}));
    EXPECT_EQ(h.Replaced, (Item{"", 9, Rarity::Common}));
    EXPECT_EQ(h.Pointer.get(), pointee);
    EXPECT_EQ(*h.Pointer, (Item{"p", 9, Rarity::Common}));
    EXPECT_EQ(*h.FreshPointer, (Item{"", 9, Rarity::Common}));
    ASSERT_TRUE(h.Maybe.has_value());  // created when empty
    EXPECT_EQ(h.Maybe->Count, 9);
}

TEST(SerializationOptions, NullLeavesReusedObjectsResetsReplacedOnesAndEmptiesPointers) {
    Holder h;
    h.Maybe = Item{"m", 1, Rarity::Common};
    FromJsonText(R"({"reused": null, "replaced": null, "pointer": null, "maybe": null})", h);
    EXPECT_EQ(h.Reused, (Item{"a", 5, Rarity::Rare}));
    EXPECT_EQ(h.Replaced, Item{});
    EXPECT_EQ(h.Pointer, nullptr);
    EXPECT_FALSE(h.Maybe.has_value());
}

TEST(SerializationOptions, RequiredKeyMissingIsAnError) {
    struct Strict {
        int Id = 0;
        int Other = 0;
        WF_SERIALIZABLE(Strict, WF_MEMBER("id", Id, Required()), WF_MEMBER("other", Other))
    };
    struct Outer {
        Strict Inner;
        WF_SERIALIZABLE(Outer, WF_MEMBER("inner", Inner))
    } outer;
    FromJsonText(R"({"inner": {"id": 1}})", outer);
    EXPECT_EQ(outer.Inner.Id, 1);
    try {
        FromJsonText(R"({"inner": {"other": 4}})", outer);
        FAIL();
    } catch (const MissingKeyError& e) {
        EXPECT_STREQ(e.what(), "Error reading key 'inner.id': required key is missing");
    }
    EXPECT_EQ(outer.Inner.Other, 4);
}

// ---- collections ----

struct Collections {
    std::vector<int> List{1, 2, 3};
    std::map<std::string, int> Named{{"a", 1}};
    std::set<std::string> Tags{"old"};
    std::map<int, std::string> ByLevel;
    std::unordered_map<Rarity, int> ByRarity;
    std::map<Slot, int> BySlot;
    std::array<int, 2> Pair{7, 7};

    WF_SERIALIZABLE(Collections, WF_MEMBER("list", List), WF_MEMBER("named", Named), WF_MEMBER("tags", Tags),
                    WF_MEMBER("byLevel", ByLevel), WF_MEMBER("byRarity", ByRarity),
                    WF_MEMBER("bySlot", BySlot), WF_MEMBER("pair", Pair))
};

TEST(SerializationCollections, AreReplacedNotAppended) {
    Collections c;
    FromJsonText(R"({"list": [4], "named": {"b": 2}, "tags": ["new", "new"], "pair": [1]})", c);
    EXPECT_EQ(c.List, std::vector<int>{4});
    EXPECT_EQ(c.Named, (std::map<std::string, int>{{"b", 2}}));
    EXPECT_EQ(c.Tags, std::set<std::string>{"new"});
    EXPECT_EQ(c.Pair, (std::array<int, 2>{1, 0}));
    EXPECT_THROW(FromJsonText(R"({"pair": [1, 2, 3]})", c), TypeError);
}

TEST(SerializationCollections, MapsWithIntegerAndEnumKeys) {
    Collections c;
    c.ByLevel = {{-3, "low"}, {10, "high"}};
    c.ByRarity = {{Rarity::Epic, 3}};
    c.BySlot = {{Slot::Body, 4}};
    json j = ToJson(c);
    EXPECT_EQ(j["byLevel"], (json{{"-3", "low"}, {"10", "high"}}));
    EXPECT_EQ(j["byRarity"], (json{{"Epic", 3}}));  // enum keys by name, as Json.NET writes them
    EXPECT_EQ(j["bySlot"], (json{{"2", 4}}));       // no names: the number

    Collections back;
    FromJsonText(
        R"({"byLevel": {"-3": "low", "10": "high"}, "byRarity": {"rare": 1, "2": 2}, "bySlot": {"2": 4}})",
        back);
    EXPECT_EQ(back.ByLevel, c.ByLevel);
    EXPECT_EQ(back.ByRarity, (std::unordered_map<Rarity, int>{{Rarity::Rare, 1}, {Rarity::Epic, 2}}));
    EXPECT_EQ(back.BySlot, c.BySlot);

    try {
        FromJsonText(R"({"byLevel": {"1": "one", "x": "bad"}})", back);
        FAIL();
    } catch (const TypeError& e) {
        EXPECT_STREQ(e.what(), "Error reading key 'byLevel.x': expected integer key, got 'x'");
    }
    EXPECT_THROW(FromJsonText(R"({"byLevel": {"99999999999": "big"}})", back), TypeError);
    EXPECT_THROW(FromJsonText(R"({"byRarity": {"Legendary": 1}})", back), TypeError);
}

// ---- structure ----

struct Base {
    int Level = 1;
    std::string Name;
    WF_SERIALIZABLE(Base, WF_MEMBER("level", Level), WF_MEMBER("name", Name, OmitDefault()))
};

struct Derived : Base {
    Derived() { Name = "derived"; }
    bool Shiny = false;
    WF_SERIALIZABLE_DERIVED(Derived, Base, WF_MEMBER("shiny", Shiny))
};

TEST(SerializationStructure, DerivedTypeWritesAndReadsBaseMembersFirst) {
    Derived d;
    d.Level = 4;
    d.Shiny = true;
    // OmitDefault on a base member compares with the derived type's own default ("derived").
    EXPECT_EQ(ToJsonText(d), R"({"level":4,"shiny":true})");
    d.Name = "x";
    EXPECT_EQ(ToJsonText(d), R"({"level":4,"name":"x","shiny":true})");
    Derived back;
    FromJsonText(R"({"shiny": true, "level": 9})", back);
    EXPECT_EQ(back.Level, 9);
    EXPECT_TRUE(back.Shiny);
    EXPECT_EQ(back.Name, "derived");
}

class Gauge {
public:
    int Value() const { return _value; }
    void SetValue(int value) { _value = value < 0 ? 0 : value; }
    int Doubled() const { return _value * 2; }

private:
    int _value = 0;
    WF_SERIALIZABLE(Gauge, WF_PROPERTY("value", Value, SetValue), WF_GETTER("doubled", Doubled))
};

TEST(SerializationStructure, PropertiesGoThroughGetterAndSetter) {
    Gauge g;
    FromJsonText(R"({"value": -4, "doubled": 100})", g);
    EXPECT_EQ(g.Value(), 0);  // the setter's rule applied
    FromJsonText(R"({"value": 21})", g);
    EXPECT_EQ(ToJsonText(g), R"({"value":21,"doubled":42})");
}

TEST(SerializationStructure, RawJsonKeepsTheValueForLaterConversion) {
    struct Envelope {
        std::string Kind;
        RawJson Payload;
        WF_SERIALIZABLE(Envelope, WF_MEMBER("kind", Kind), WF_MEMBER("payload", Payload))
    } envelope;
    const char* text =
        R"({"kind": "item", "payload": {"id": "axe", "count": 2, "kind": "Epic", "extra": [1, {"a": null}]}})";
    FromJsonText(text, envelope);
    EXPECT_EQ(envelope.Payload.Value, json::parse(text)["payload"]);
    Item item = envelope.Payload.As<Item>();
    EXPECT_EQ(item, (Item{"axe", 2, Rarity::Epic}));
    EXPECT_EQ(json::parse(ToJsonText(envelope)), json::parse(text));
    EXPECT_EQ(ToJson(envelope), json::parse(text));
}

TEST(SerializationStructure, PrettyTextHasTheLayoutOfNlohmannDump) {
    Reward reward;
    reward.SetAmount(3);
    reward.Items() = {Item{"a", 1, Rarity::Rare}, Item{"b", 2, Rarity::Common}};
    reward.Limit() = 4;
    for (int indent : {0, 2, 4}) {
        std::string text = ToJsonText(reward, indent);
        EXPECT_EQ(text, nlohmann::ordered_json::parse(text).dump(indent));
    }
    struct Empty {
        std::vector<int> List;
        std::map<std::string, int> Map;
        WF_SERIALIZABLE(Empty, WF_MEMBER("list", List), WF_MEMBER("map", Map))
    } empty;
    EXPECT_EQ(ToJsonText(empty, 2), "{\n  \"list\": [],\n  \"map\": {}\n}");
}

// ---- converters and contexts ----

// Object references in a document are written as ids that only the caller's tables can resolve.
struct Names : ReadContext, WriteContext {
    std::map<int, std::string> ById{{1, "one"}, {2, "two"}};
    std::map<std::string, int> ByName{{"one", 1}, {"two", 2}};
};

struct NameById {
    static void Write(Writer& writer, const std::string& value) {
        auto* names = dynamic_cast<Names*>(writer.Context());
        writer.Int(names ? names->ByName.at(value) : -1);
    }
    static void Read(const Reader& reader, std::string& value) {
        auto* names = dynamic_cast<Names*>(reader.Context());
        int id = 0;
        wf::ser::Read(reader, id);
        value = names ? names->ById.at(id) : "?";
    }
};

struct Linked {
    std::string Target;
    std::vector<Linked> Children;
    WF_SERIALIZABLE(Linked, WF_MEMBER("target", Target, Converter<NameById>()),
                    WF_MEMBER("children", Children))
};

TEST(SerializationConverters, ReachTheCallersContextInEveryFormat) {
    Names names;
    Linked tree{"one", {Linked{"two", {}}}};
    EXPECT_EQ(ToJsonText(tree, -1, &names), R"({"target":1,"children":[{"target":2,"children":[]}]})");
    EXPECT_EQ(ToJson(tree, &names)["children"][0]["target"], 2);
    EXPECT_EQ(ToJson(tree)["target"], -1);

    Linked fromText;
    FromJsonText(R"({"target": 2, "children": [{"target": 1}]})", fromText, &names);
    EXPECT_EQ(fromText.Target, "two");
    EXPECT_EQ(fromText.Children.at(0).Target, "one");

    Linked fromBson;
    FromBson(ToBson(tree, &names), fromBson, &names);
    EXPECT_EQ(fromBson.Target, "one");
    EXPECT_EQ(fromBson.Children.at(0).Target, "two");
}

}  // namespace
}  // namespace wf::ser::test
