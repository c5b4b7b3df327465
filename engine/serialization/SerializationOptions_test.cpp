// The per-member options: aliases, omitted defaults and nulls, enums by name, reuse or replacement of
// nested objects, and required keys.

#include "engine/serialization/Serialization.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/serialization/ScalarTestTypes.h"
#include "engine/serialization/TestTypes.h"

namespace wf::ser::test {
namespace {

using nlohmann::json;

// ---- member options ----

TEST(SerializationOptions, AliasesAreReadButNeverWritten) {
    // A fresh Reward per spelling keeps a date read through one key from passing for the result of
    // the next.
    for (const char* key : {"until", "endDate", "expires"}) {
        Reward reward;
        FromJsonText(std::string(R"({")") + key + R"(": "2030-01-01T00:00:00Z"})", reward);
        EXPECT_EQ(reward.Until().Year(), 2030) << key;
        // Whichever key was read, writing goes back to the member's main key, so a document using
        // an old spelling comes out under "until".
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
    // The given value takes the place of the owner's default in the comparison: 5 is now left out,
    // although a default-constructed Reward holds 0 and writes it.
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
    // Zero is a value, not an absence, so an optional holding 0 is still written.
    reward.Limit() = 0;
    EXPECT_EQ(ToJson(reward)["limit"], 0);
    // Without the option an empty optional is written as null.
    Scalars s;
    // This optional starts out holding 1 in Scalars, so it has to be emptied before null can
    // appear.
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
    // The same enum comes out as a number here because the member "e" has no EnumAsName() option,
    // while the item's "kind" is written by name.
    s.E = Rarity::Epic;
    EXPECT_EQ(ToJson(s)["e"], 2);

    struct Case {
        json value;
        Rarity expected;
    };
    // Accepted forms are a name in any case, an integer, a number held in text such as "2", and a
    // float with an integral value such as 2.0.
    const Case cases[] = {{"Rare", Rarity::Rare}, {"rare", Rarity::Rare}, {"EPIC", Rarity::Epic},
                          {1, Rarity::Rare},      {"2", Rarity::Epic},    {2.0, Rarity::Epic}};
    for (const Case& c : cases) {
        // Each form goes through both members, since the option that picks name or number affects
        // writing and must not narrow what reading accepts.
        FromJson(json{{"e", c.value}}, s);
        EXPECT_EQ(s.E, c.expected) << c.value;
        FromJson(json{{"kind", c.value}}, item);
        EXPECT_EQ(item.Kind, c.expected) << c.value;
    }
}

enum class Weather { Sunny, HeavyRain };
// The order of entries matters: HeavyRain is listed twice, and "heavy-rain" is written because it
// comes before "storm". Swapping the two would change the output but not what can be read.
WF_ENUM_TABLE(Weather, {Weather::Sunny, "sunny"}, {Weather::HeavyRain, "heavy-rain"},
              {Weather::HeavyRain, "storm"})

struct Forecast {
    enum class Wind { Calm, Gale };
    // An enum nested in a class takes its names from inside the class, and the enumerators' own
    // spellings serve as the texts, as in "Gale".
    WF_ENUM_NAMES_IN_CLASS(Wind, Calm, Gale)

    Weather Today = Weather::Sunny;
    std::map<Weather, Wind> Outlook;
    // On a map the option reaches the mapped values, so Wind is written as "Gale" instead of 1.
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
    // Covers a second name in another case ("STORM"), a lower-case name for a nested enum ("calm")
    // and a plain number as a mapped value (1 for Gale).
    FromJsonText(R"({"today": "STORM", "outlook": {"sunny": "calm", "storm": 1}})", back);
    EXPECT_EQ(back.Today, Weather::HeavyRain);
    EXPECT_EQ(back.Outlook, (std::map<Weather, Forecast::Wind>{{Weather::Sunny, Forecast::Wind::Calm},
                                                               {Weather::HeavyRain, Forecast::Wind::Gale}}));
}

// Reused and Replaced start out equal, as do the two pointees, so a difference after reading the
// same input comes from the member options alone.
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
    // The address is taken before the read so that the test can tell an item filled in place from
    // a new one with equal contents.
    Item* pointee = h.Pointer.get();
    FromJsonText(R"({"reused": {"count": 9}, "replaced": {"count": 9}, "pointer": {"count": 9},
                     "freshPointer": {"count": 9}, "maybe": {"count": 9}})",
                 h);
    // Only "count" is in the input, so the id "a" and the kind Rare survive the merge.
    EXPECT_EQ(h.Reused, (Item{"a", 9, Rarity::Rare}));
    // Replacement starts from a default Item and then applies the input, so the id is empty and
    // the kind Common instead of "a" and Rare.
    EXPECT_EQ(h.Replaced, (Item{"", 9, Rarity::Common}));
    EXPECT_EQ(h.Pointer.get(), pointee);
    // A pointer member without an option merges like a reused object: "p" stays and the count goes
    // from 1 to 9.
    EXPECT_EQ(*h.Pointer, (Item{"p", 9, Rarity::Common}));
    // With Replace() the old pointee's id "p" is gone, because the keys were applied to a new
    // Item.
    EXPECT_EQ(*h.FreshPointer, (Item{"", 9, Rarity::Common}));
    ASSERT_TRUE(h.Maybe.has_value());  // created when empty
    EXPECT_EQ(h.Maybe->Count, 9);
}

TEST(SerializationOptions, TheLastOfReuseAndReplaceHoldsAndRepeatedAliasesAddUp) {
    // Both members carry both options in opposite order, so the last one listed decides. Aliases
    // do not override each other: r1 comes from one Alias() and r2 and r3 from another, and the
    // three of them read.
    struct Mixed {
        Item Reused{"a", 5, Rarity::Rare};
        Item Replaced{"a", 5, Rarity::Rare};
        WF_SERIALIZABLE(Mixed,
                        WF_MEMBER("reused", Reused, Replace(), Reuse(), Alias("r1"), Alias("r2", "r3")),
                        WF_MEMBER("replaced", Replaced, Reuse(), Replace()))
    };
    // The main key and the aliases must behave alike, including the merge that keeps "a" and Rare.
    for (const char* key : {"reused", "r1", "r2", "r3"}) {
        Mixed m;
        FromJsonText(std::string(R"({")") + key + R"(": {"count": 9}, "replaced": {"count": 9}})", m);
        EXPECT_EQ(m.Reused, (Item{"a", 9, Rarity::Rare})) << key;
        EXPECT_EQ(m.Replaced, (Item{"", 9, Rarity::Common})) << key;
    }
}

TEST(SerializationOptions, NullLeavesReusedObjectsResetsReplacedOnesAndEmptiesPointers) {
    Holder h;
    // The optional is filled first, otherwise it would be empty even if null were ignored.
    h.Maybe = Item{"m", 1, Rarity::Common};
    FromJsonText(R"({"reused": null, "replaced": null, "pointer": null, "maybe": null})", h);
    // A reused object has no empty state to take, so null is accepted without an error and changes
    // nothing.
    EXPECT_EQ(h.Reused, (Item{"a", 5, Rarity::Rare}));
    // For a replaced object null means the default value: the id "a", the count 5 and the kind
    // Rare are dropped.
    EXPECT_EQ(h.Replaced, Item{});
    EXPECT_EQ(h.Pointer, nullptr);
    EXPECT_FALSE(h.Maybe.has_value());
}

TEST(SerializationOptions, RequiredKeyMissingIsAnError) {
    // Required() concerns the document and not the object: a key that is absent is an error
    // whatever value the member already holds.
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
        // The inner id is still 1 from the read above, yet the read fails because this input does
        // not mention "id".
        FromJsonText(R"({"inner": {"other": 4}})", outer);
        FAIL();
    } catch (const MissingKeyError& e) {
        // The path names the key that was expected, below the member that holds the object,
        // although no such key exists in the input.
        EXPECT_STREQ(e.what(), "Error reading key 'inner.id': required key is missing");
    }
    // The keys that are present are applied before the missing one is reported, so a failed read
    // leaves the object partly updated.
    EXPECT_EQ(outer.Inner.Other, 4);
}

}  // namespace
}  // namespace wf::ser::test
