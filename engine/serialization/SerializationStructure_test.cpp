// How a described object is laid out: base members first, properties through their accessors, raw JSON kept
// as it came, pretty text; and converters that reach the caller's context.

#include "engine/serialization/Serialization.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/serialization/JsonText.h"
#include "engine/serialization/TestTypes.h"

namespace wf::ser::test {
namespace {

using nlohmann::json;

// ---- structure ----

struct Base {
    // Name is left out when it equals the default, and which default that is depends on the type
    // being written, as Derived shows.
    int Level = 1;
    std::string Name;
    WF_SERIALIZABLE(Base, WF_MEMBER("level", Level), WF_MEMBER("name", Name, OmitDefault()))
};

struct Derived : Base {
    // Changing an inherited member in the constructor gives Derived another default for Name than
    // Base has, which is an empty string.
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
    // The input has the derived key before the base key: the order of members fixes the order of
    // writing, not the order in which keys may arrive. The absent name keeps its constructed
    // value.
    FromJsonText(R"({"shiny": true, "level": 9})", back);
    EXPECT_EQ(back.Level, 9);
    EXPECT_TRUE(back.Shiny);
    EXPECT_EQ(back.Name, "derived");
}

// The description names accessors instead of the field, so the rule in the setter, negative values
// becoming 0, also holds for values read from a document.
class Gauge {
public:
    int Value() const { return _value; }
    void SetValue(int value) { _value = value < 0 ? 0 : value; }
    int Doubled() const { return _value * 2; }

private:
    int _value = 0;
    // A getter without a setter is written but cannot be read into; its key is tolerated in the
    // input, so text written from a Gauge can be read back.
    WF_SERIALIZABLE(Gauge, WF_PROPERTY("value", Value, SetValue), WF_GETTER("doubled", Doubled))
};

TEST(SerializationStructure, PropertiesGoThroughGetterAndSetter) {
    Gauge g;
    // The -4 is clamped to 0, and the 100 given for "doubled" is ignored without an error.
    FromJsonText(R"({"value": -4, "doubled": 100})", g);
    EXPECT_EQ(g.Value(), 0);  // the setter's rule applied
    FromJsonText(R"({"value": 21})", g);
    // The second number is computed at the time of writing, 21 * 2 = 42.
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
    // The whole subtree is kept, including the "extra" key that Item has no member for and the
    // null nested inside it.
    EXPECT_EQ(envelope.Payload.Value, ParseJsonText<json>(text)["payload"]);
    // The conversion happens on demand, once the kind is known; "extra" is skipped here as an
    // unknown key, yet stays in the stored payload.
    Item item = envelope.Payload.As<Item>();
    EXPECT_EQ(item, (Item{"axe", 2, Rarity::Epic}));
    // Both sides are parsed before comparing because the source text has spaces that compact
    // output leaves out.
    EXPECT_EQ(ParseJsonText<json>(ToJsonText(envelope)), ParseJsonText<json>(text));
    EXPECT_EQ(ToJson(envelope), ParseJsonText<json>(text));
}

TEST(SerializationStructure, PrettyTextHasTheLayoutOfNlohmannDump) {
    Reward reward;
    reward.SetAmount(3);
    reward.Items() = {Item{"a", 1, Rarity::Rare}, Item{"b", 2, Rarity::Common}};
    reward.Limit() = 4;
    // An indent of 0 is not compact: nlohmann's dump then still breaks lines but adds no leading
    // spaces. Compact output takes a negative indent.
    for (int indent : {0, 2, 4}) {
        std::string text = ToJsonText(reward, indent);
        // The writer's own text is parsed and dumped again at the same indent, so line breaks,
        // spacing and key order all have to agree with nlohmann's.
        EXPECT_EQ(text, ParseJsonText(text).dump(indent));
    }
    struct Empty {
        std::vector<int> List;
        std::map<std::string, int> Map;
        WF_SERIALIZABLE(Empty, WF_MEMBER("list", List), WF_MEMBER("map", Map))
    } empty;
    // Empty containers stay on one line, with no break between their brackets even in pretty text.
    EXPECT_EQ(ToJsonText(empty, 2), "{\n  \"list\": [],\n  \"map\": {}\n}");
}

// ---- converters and contexts ----

// Object references in a document are written as ids that only the caller's tables can resolve.
struct Names : ReadContext, WriteContext {
    // The two tables are inverses of each other, writing going from name to id and reading from id
    // to name. An entry added to one needs its counterpart in the other, or a round trip ends in
    // the exception thrown by at().
    std::map<int, std::string> ById{{1, "one"}, {2, "two"}};
    std::map<std::string, int> ByName{{"one", 1}, {"two", 2}};
};

struct NameById {
    static void Write(Writer& writer, const std::string& value) {
        // The cast gives null both when no context was passed and when it is of another type; the
        // converter then writes -1 instead of failing.
        auto* names = dynamic_cast<Names*>(writer.Context());
        writer.Int(names ? names->ByName.at(value) : -1);
    }
    static void Read(const Reader& reader, std::string& value) {
        auto* names = dynamic_cast<Names*>(reader.Context());
        int id = 0;
        // The qualification is needed: inside this struct a bare Read would find the converter's
        // own static function and hide the one of the namespace.
        wf::ser::Read(reader, id);
        value = names ? names->ById.at(id) : "?";
    }
};

struct Linked {
    // The type contains a vector of itself, so the context has to travel down through the nested
    // objects for a child's target to be resolved as well.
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
    // Without a context the name cannot be looked up, and the fallback id is written.
    EXPECT_EQ(ToJson(tree)["target"], -1);

    Linked fromText;
    FromJsonText(R"({"target": 2, "children": [{"target": 1}]})", fromText, &names);
    EXPECT_EQ(fromText.Target, "two");
    EXPECT_EQ(fromText.Children.at(0).Target, "one");

    Linked fromBson;
    // The context is passed separately for each direction: writing turns "one" into 1, and reading
    // turns 1 back into "one".
    FromBson(ToBson(tree, &names), fromBson, &names);
    EXPECT_EQ(fromBson.Target, "one");
    EXPECT_EQ(fromBson.Children.at(0).Target, "two");
}

}  // namespace
}  // namespace wf::ser::test
