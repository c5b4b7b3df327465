/*
 * Checks the BSON form of serialized values and what reading it back gives. Tests turn a struct or
 * map into bytes with ToBson, look at the stored types through libbson rather than the project's
 * own reader, and load the bytes into a second object with FromBson. Some of these targets start
 * with values that differ from the expected ones, so a member left unread shows up. Malformed, too
 * deep and unrepresentable input must end in a specific error, and one large test compares the
 * writer's output with libbson's.
 */
#include <bson/bson.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/serialization/LibbsonTestSupport.h"
#include "engine/serialization/TestTypes.h"

namespace wf::ser::test {
namespace {

using nlohmann::json;

// A read-only bson_t over serialized bytes, for checking them with libbson itself.
struct BsonView {
    // Borrows the bytes without copying, so the vector must outlive the view. An iterator from
    // Find points into those same bytes, which is why a test may call Find on a temporary view.
    explicit BsonView(const std::vector<std::uint8_t>& bytes) {
        EXPECT_TRUE(bson_init_static(&doc, bytes.data(), bytes.size()));
    }
    bson_iter_t Find(const char* dottedKey) const {
        bson_iter_t it;
        EXPECT_TRUE(bson_iter_init(&it, &doc));
        bson_iter_t found;
        EXPECT_TRUE(bson_iter_find_descendant(&it, dottedKey, &found)) << dottedKey;
        return found;
    }
    std::string RelaxedJson() const {
        char* text = bson_as_relaxed_extended_json(&doc, nullptr);
        std::string result(text);
        bson_free(text);
        return result;
    }
    bson_t doc;
};

// Gathers the kinds of value whose stored type or text these tests look at, plus a list of nested
// objects for error paths and corruption.
struct Stamped {
    DateTime When;
    Guid Id;
    TimeSpan Span;
    int Small = 0;
    std::int64_t Large = 0;
    std::vector<Item> Items;
    WF_SERIALIZABLE(Stamped, WF_MEMBER("when", When), WF_MEMBER("id", Id), WF_MEMBER("span", Span),
                    WF_MEMBER("small", Small), WF_MEMBER("large", Large), WF_MEMBER("items", Items))
};

TEST(SerializationBson, DateTimeIsAUtcDateTruncatedToTheMillisecond) {
    Stamped s;
    // 2021-05-06 07:08:09.123 plus 4567 ticks (0.4567 ms), of unspecified kind.
    s.When = DateTime(2021, 5, 6, 7, 8, 9, 123).AddTicks(4567);
    std::vector<std::uint8_t> bytes = ToBson(s);

    BsonView view(bytes);
    bson_iter_t when = view.Find("when");
    ASSERT_EQ(bson_iter_type(&when), BSON_TYPE_DATE_TIME);
    // The unspecified date is taken as UTC without any shift, and the 4567 extra ticks, less than
    // a millisecond, are dropped.
    EXPECT_EQ(bson_iter_date_time(&when),
              DateTime(2021, 5, 6, 7, 8, 9, 123, DateTimeKind::Utc).ToUnixTimeMilliseconds());
    EXPECT_NE(view.RelaxedJson().find(R"("when" : { "$date" : "2021-05-06T07:08:09.123Z" })"),
              std::string::npos)
        << view.RelaxedJson();

    Stamped back;
    FromBson(bytes, back);
    EXPECT_EQ(back.When.Ticks(), DateTime(2021, 5, 6, 7, 8, 9, 123).Ticks());
    EXPECT_EQ(back.When.Kind(), DateTimeKind::Utc);
}

TEST(SerializationBson, MinimumDateTimeSurvives) {
    Stamped s;
    s.When = DateTime::MinValue();
    Stamped back;
    // A date other than the minimum, so the test fails if the member is skipped on reading.
    back.When = DateTime(2000, 1, 1);
    FromBson(ToBson(s), back);
    EXPECT_EQ(back.When, DateTime::MinValue());
}

TEST(SerializationBson, GuidIsBinarySubtype4InDotNetByteOrderAndReadsFromText) {
    Stamped s;
    s.Id = *Guid::TryParse("01020304-0506-0708-090a-0b0c0d0e0f10");
    std::vector<std::uint8_t> bytes = ToBson(s);
    bson_iter_t id = BsonView(bytes).Find("id");
    ASSERT_EQ(bson_iter_type(&id), BSON_TYPE_BINARY);
    bson_subtype_t subtype;
    std::uint32_t length = 0;
    const std::uint8_t* data = nullptr;
    bson_iter_binary(&id, &subtype, &length, &data);
    EXPECT_EQ(subtype, BSON_SUBTYPE_UUID);
    ASSERT_EQ(length, 16u);
    // The first three groups of the text are stored with their bytes reversed, so 01020304 becomes
    // 4, 3, 2, 1 and 0506 becomes 6, 5. The last eight bytes keep the order of the text.
    const std::uint8_t dotNetOrder[16] = {4, 3, 2, 1, 6, 5, 8, 7, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(std::memcmp(data, dotNetOrder, 16), 0);

    Stamped back;
    FromBson(bytes, back);
    EXPECT_EQ(back.Id, s.Id);

    // A GUID stored as text (as other writers do) reads too.
    bson_t doc;
    bson_init(&doc);
    BSON_APPEND_UTF8(&doc, "id", "01020304-0506-0708-090a-0b0c0d0e0f10");
    Stamped fromText;
    // The span points into libbson's document, so the read has to finish before bson_destroy.
    FromBson(std::span<const std::uint8_t>(bson_get_data(&doc), doc.len), fromText);
    bson_destroy(&doc);
    EXPECT_EQ(fromText.Id, s.Id);
}

TEST(SerializationBson, IntegersUseInt32WhenTheyFitAndTimeSpansAreText) {
    Stamped s;
    s.Small = -5;
    // More than 2147483647, so it cannot be an int32. The member's C++ type does not decide this:
    // a small number in Large would be stored as int32.
    s.Large = 5'000'000'000;
    s.Span = TimeSpan(1, 2, 3);
    std::vector<std::uint8_t> bytes = ToBson(s);
    BsonView view(bytes);
    bson_iter_t small = view.Find("small");
    bson_iter_t large = view.Find("large");
    bson_iter_t span = view.Find("span");
    EXPECT_EQ(bson_iter_type(&small), BSON_TYPE_INT32);
    EXPECT_EQ(bson_iter_type(&large), BSON_TYPE_INT64);
    ASSERT_EQ(bson_iter_type(&span), BSON_TYPE_UTF8);
    EXPECT_STREQ(bson_iter_utf8(&span, nullptr), "01:02:03");
}

TEST(SerializationBson, TypeErrorNamesTheKeyPath) {
    bson_t doc;
    bson_init(&doc);
    // Builds {"small": 3, "items": [{"count": "many"}]} with libbson directly, to get text under a
    // key that is read as an integer.
    bson_t items, first;
    BSON_APPEND_INT32(&doc, "small", 3);
    BSON_APPEND_ARRAY_BEGIN(&doc, "items", &items);
    BSON_APPEND_DOCUMENT_BEGIN(&items, "0", &first);
    BSON_APPEND_UTF8(&first, "count", "many");
    bson_append_document_end(&items, &first);
    bson_append_array_end(&doc, &items);
    std::vector<std::uint8_t> bytes(bson_get_data(&doc), bson_get_data(&doc) + doc.len);
    bson_destroy(&doc);

    Stamped s;
    try {
        FromBson(bytes, s);
        FAIL();
    } catch (const TypeError& e) {
        EXPECT_STREQ(e.what(), "Error reading key 'items[0].count': expected integer, got string");
    }
    // Members ahead of the failing one have already been applied: a type error is found during
    // reading, not beforehand.
    EXPECT_EQ(s.Small, 3);
}

TEST(SerializationBson, CorruptBytesAreParseErrors) {
    Stamped s;
    s.Items = {Item{"a", 1, Rarity::Rare}};
    const std::vector<std::uint8_t> good = ToBson(s);

    std::vector<std::vector<std::uint8_t>> bad;
    bad.push_back({});
    bad.push_back({1, 2, 3});
    bad.emplace_back(good.begin(), good.end() - 1);  // truncated
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);  // length prefix no longer matches
    bad.push_back(longer);
    std::vector<std::uint8_t> nested = good;
    // Corrupt the length of the last nested document (the item) so it runs past its parent.
    auto itemsAt = std::search(nested.begin(), nested.end(), std::begin("items"), std::end("items"));
    ASSERT_NE(itemsAt, nested.end());
    // The search literal carries its closing NUL, so the match covers the key and its terminator,
    // 6 bytes in all, and the array's length comes right after them.
    std::size_t arrayLength = static_cast<std::size_t>(itemsAt - nested.begin()) + 6;
    // Raises the lowest byte of the little-endian length to 255, more than the bytes that are
    // left. The document's own length still matches, so only a check of the contents can find this
    // one.
    nested[arrayLength] = 0xff;
    bad.push_back(nested);

    for (const auto& bytes : bad) {
        Stamped target;
        target.Small = 8;
        EXPECT_THROW(FromBson(bytes, target), ParseError) << bytes.size();
        // Nothing was applied, unlike after a type error, because the bytes are checked as a whole
        // first.
        EXPECT_EQ(target.Small, 8);
    }
}

// {"small": 5, "unknown": {"a": {"a": ...}}} with `levels` objects under "unknown".
std::vector<std::uint8_t> DeepUnderAnUnknownKey(std::size_t levels) {
    // The depth is levels + 1, since the top-level document counts as well. The innermost object
    // holds the number 1 under its "a".
    return WriteBsonDocument(
        [&](Writer& w) {
            w.BeginObject();
            w.Key("small");
            w.Int(5);
            w.Key("unknown");
            for (std::size_t i = 0; i < levels; ++i) {
                w.BeginObject();
                w.Key("a");
            }
            w.Int(1);
            for (std::size_t i = 0; i < levels; ++i) w.EndObject();
            w.EndObject();
        },
        nullptr);
}

TEST(SerializationBson, RefusesNestingDeeperThanTheLimitBeforeWalkingIt) {
    Stamped atLimit;
    // 255 objects and the document itself make 256 levels, the most that is allowed.
    FromBson(DeepUnderAnUnknownKey(kMaxNestingDepth - 1), atLimit);
    EXPECT_EQ(atLimit.Small, 5);

    // The first count is one level too many and pins the exact limit; 10000 is far deeper, to show
    // that the check itself copes with such input.
    for (std::size_t levels : {kMaxNestingDepth, std::size_t{10000}}) {
        SCOPED_TRACE(levels);
        Stamped target;
        try {
            FromBson(DeepUnderAnUnknownKey(levels), target);
            ADD_FAILURE() << "no error";
        } catch (const NestingError& e) {
            EXPECT_STREQ(e.what(),
                         "Error reading key 'unknown.a.a.a.a.a.a.a': nested deeper than 256 levels");
        }
        EXPECT_EQ(target.Small, 0);  // refused before anything was applied
    }

    // Array elements are named by their index.
    auto inArray = WriteBsonDocument(
        [](Writer& w) {
            w.BeginObject();
            w.Key("list");
            w.BeginArray();
            // This first element puts the nested array at index 1, so the path shows a real
            // position and not only zeros.
            w.Int(0);
            for (int i = 0; i < 300; ++i) w.BeginArray();
            for (int i = 0; i < 300; ++i) w.EndArray();
            w.EndArray();
            w.EndObject();
        },
        nullptr);
    Stamped target;
    try {
        FromBson(inArray, target);
        ADD_FAILURE() << "no error";
    } catch (const NestingError& e) {
        EXPECT_STREQ(e.what(),
                     "Error reading key 'list[1][0][0][0][0][0][0]': nested deeper than 256 levels");
    }
}

TEST(SerializationBson, MapsAreDocumentsAtTheTopLevel) {
    std::map<std::string, Item> items{{"axe", Item{"axe", 2, Rarity::Epic}},
                                      {"bow", Item{"bow", 1, Rarity::Common}}};
    std::vector<std::uint8_t> bytes = ToBson(items);
    // Map keys are the document's own keys, so a dotted path leads from the entry to its member.
    // The enum is stored as its name.
    bson_iter_t kind = BsonView(bytes).Find("axe.kind");
    ASSERT_EQ(bson_iter_type(&kind), BSON_TYPE_UTF8);
    EXPECT_STREQ(bson_iter_utf8(&kind, nullptr), "Epic");
    // The entry "stale" must be gone afterwards: reading replaces the map's contents rather than
    // adding to them.
    std::map<std::string, Item> back{{"stale", Item{}}};
    FromBson(bytes, back);
    EXPECT_EQ(back, items);
}

TEST(SerializationBson, JsonMembersBecomeNativeValuesAndComeBackAsJson) {
    struct Bag {
        nlohmann::json Extra;
        RawJson Raw;
        WF_SERIALIZABLE(Bag, WF_MEMBER("extra", Extra), WF_MEMBER("raw", Raw))
    } bag;
    bag.Extra = json{{"list", {1, 2.5, "x", nullptr, false}}, {"obj", {{"k", 5000000000}}}};
    bag.Raw.Value = json{{"id", "a"}, {"count", 3}};
    std::vector<std::uint8_t> bytes = ToBson(bag);
    BsonView view(bytes);
    bson_iter_t list = view.Find("extra.list");
    EXPECT_EQ(bson_iter_type(&list), BSON_TYPE_ARRAY);
    bson_iter_t big = view.Find("extra.obj.k");
    EXPECT_EQ(bson_iter_type(&big), BSON_TYPE_INT64);

    decltype(bag) back;
    FromBson(bytes, back);
    EXPECT_EQ(back.Extra, bag.Extra);
    // The JSON has no kind, yet the item has Common: a member that is absent keeps the value of a
    // fresh Item.
    EXPECT_EQ(back.Raw.As<Item>(), (Item{"a", 3, Rarity::Common}));
}

TEST(SerializationBson, DatesAndGuidsInsideRawValuesBecomeText) {
    Stamped s;
    s.When = DateTime(2020, 2, 29, 1, 2, 3, 4, DateTimeKind::Utc);
    s.Id = *Guid::TryParse("0f8fad5b-d9cb-469f-a165-70867728950e");
    // Reads the same keys as Stamped into raw JSON, which has no date or GUID type, so both arrive
    // as text.
    struct Loose {
        RawJson When;
        RawJson Id;
        WF_SERIALIZABLE(Loose, WF_MEMBER("when", When), WF_MEMBER("id", Id))
    } loose;
    FromBson(ToBson(s), loose);
    // Four milliseconds appear as seven fraction digits, 0040000, which count ticks of 100 ns.
    EXPECT_EQ(loose.When.Value, "2020-02-29T01:02:03.0040000Z");
    EXPECT_EQ(loose.Id.Value, "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(loose.When.As<DateTime>(), s.When);
    EXPECT_EQ(loose.Id.As<Guid>(), s.Id);
}

// The writer's documents are byte for byte what libbson's own appends make of the same calls: every kind
// of value at the edges of its encoding, keys of every length, containers nested every way and empty, an
// array's keys past one digit, a JSON value, and the documents of nothing written and of a top-level
// object left open (each is whole after every value).
TEST(SerializationBson, DocumentsAreTheBytesLibbsonWritesForTheSameValues) {
    // The text names the case in a failure message. The function is run once for each of the two
    // writers, so it must make the same calls each time.
    struct Case {
        const char* what;
        std::function<void(Writer&)> write;
    };
    const std::string longText(1000, 'x');
    const std::string longKey(300, 'k');
    const Case cases[] = {
        {"scalars",
         [&](Writer& w) {
             w.BeginObject();
             w.Key("null");
             w.Null();
             w.Key("yes");
             w.Bool(true);
             w.Key("no");
             w.Bool(false);
             // The values sit on both sides of each change of width: 2147483647 is stored in four
             // bytes, 2147483648 in eight, and likewise at the negative end.
             const std::int64_t integers[] = {0,
                                              -1,
                                              std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max(),
                                              std::int64_t(std::numeric_limits<std::int32_t>::min()) - 1,
                                              std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1,
                                              std::numeric_limits<std::int64_t>::min(),
                                              std::numeric_limits<std::int64_t>::max()};
             for (std::int64_t value : integers) {
                 // The key is a temporary that is gone after this statement, so the writer has to
                 // keep a copy until the value comes.
                 w.Key("i" + std::to_string(value));
                 w.Int(value);
             }
             w.Key("unsigned");
             w.UInt(std::uint64_t(std::numeric_limits<std::int64_t>::max()));
             // Bytes are compared, not numbers, so -0.0 must keep its sign bit and NaN its bit
             // pattern, neither of which == would show.
             const double doubles[] = {0.0,
                                       -0.0,
                                       1.5,
                                       std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::denorm_min()};
             for (std::size_t i = 0; i < std::size(doubles); ++i) {
                 w.Key("d" + std::to_string(i));
                 w.Double(doubles[i]);
             }
             w.Key("float");
             w.Float(0.1f);
             w.Key("empty");
             // Text of length zero, stored as a string; the default view further down has no text
             // pointer and is stored as null.
             w.String("");
             w.Key("text");
             w.String("h\xC3\xA9llo");
             w.Key("with a NUL");
             // The length is given because a view made from the literal alone would stop at the
             // NUL.
             w.String(std::string_view("a\0b", 3));
             w.Key("long");
             w.String(longText);
             w.Key("no text at all");
             w.String(std::string_view());
             w.Key("first date");
             w.DateTime(DateTime::MinValue());
             w.Key("date");
             w.DateTime(DateTime(2026, 2, 3, 4, 5, 6, 789, DateTimeKind::Utc));
             w.Key("id");
             w.Guid(*Guid::TryParse("01020304-0506-0708-090a-0b0c0d0e0f10"));
             // An empty key is legal: its element has just the NUL between type and value.
             w.Key("");
             w.Int(7);
             w.Key(longKey);
             w.Int(8);
             w.EndObject();
         }},
        {"containers",
         [](Writer& w) {
             w.BeginObject();
             w.Key("empty object");
             w.BeginObject();
             w.EndObject();
             w.Key("empty array");
             w.BeginArray();
             w.EndArray();
             w.Key("list");
             w.BeginArray();
             // Twelve elements bring the index keys to "10" and "11", where they grow to two
             // digits.
             for (int i = 0; i < 12; ++i) {
                 w.BeginArray();
                 w.Int(i);
                 w.BeginObject();
                 w.Key("at");
                 w.Int(i);
                 w.Key("deeper");
                 w.BeginObject();
                 w.Key("list");
                 w.BeginArray();
                 w.String("x");
                 w.EndArray();
                 w.EndObject();
                 w.EndObject();
                 w.EndArray();
             }
             w.EndArray();
             w.Key("after");
             w.Bool(true);
             w.EndObject();
         }},
        {"a JSON value",
         [](Writer& w) {
             w.BeginObject();
             w.Key("extra");
             w.Json(json{{"list", {1, 2.5, "x", nullptr, false}}, {"obj", {{"k", 5000000000}}}});
             w.EndObject();
         }},
        {"nothing written", [](Writer&) {}},
        {"a top-level object left open",
         [](Writer& w) {
             // No EndObject follows, so FinishDocument has to close the document and fill in its
             // length.
             w.BeginObject();
             w.Key("a");
             w.BeginArray();
             w.Int(1);
             w.EndArray();
             w.Key("b");
             w.Int(2);
         }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteBsonDocument(c.write, nullptr), wf::testing::WriteWithLibbson(c.write)) << c.what;
}

TEST(SerializationBson, UnsignedBeyondInt64IsRefused) {
    // 18446744073709551615 is beyond the signed 64-bit range; a plain cast would have stored -1.
    std::map<std::string, std::uint64_t> values{{"big", std::numeric_limits<std::uint64_t>::max()}};
    EXPECT_THROW(ToBson(values), SerializationError);
}

}  // namespace
}  // namespace wf::ser::test
