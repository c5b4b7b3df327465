/*
 * Supplies objects to read, write and compare, chosen so that together they touch the different
 * branches of the serializers. Item is the plain building block, Reward hides its state behind
 * accessors and member options, and Chest nests rewards in a collection. Everything gathers the
 * supported kinds in one object. Defaults matter here, since a key missing from a document leaves
 * them in place.
 */
#pragma once
// Described types shared by the serialization tests.

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/serialization/Serialization.h"

namespace wf::ser::test {

enum class Rarity { Common, Rare, Epic };
WF_ENUM_NAMES(Rarity, Common, Rare, Epic)

// No names: always numbers.
enum class Slot : std::uint8_t { Head = 1, Body = 2 };

struct Item {
    std::string Id;
    int Count = 0;
    Rarity Kind = Rarity::Common;

    // Compares all the fields, so tests can compare whole items, and containers of them, with ==.
    bool operator==(const Item&) const = default;

    WF_SERIALIZABLE(Item, WF_MEMBER("id", Id), WF_MEMBER("count", Count),
                    WF_MEMBER("kind", Kind, EnumAsName()))
};

// Private fields, a property pair, and the per-member options.
class Reward {
public:
    int Amount() const { return _amount; }
    void SetAmount(int value) {
        _amount = value;
        // Counts calls, not changes: setting the same amount twice adds 2. As amount is described
        // as a property, this tells a read through the setter from a direct write to the field.
        ++SetAmountCalls;
    }
    const std::string& Type() const { return _type; }
    void SetType(std::string value) { _type = std::move(value); }
    std::vector<Item>& Items() { return _items; }
    const DateTime& Until() const { return _until; }
    void SetUntil(DateTime value) { _until = value; }
    // Returns a mutable reference, so a test can both inspect the value and set or empty it before
    // reading.
    std::optional<int>& Limit() { return _limit; }
    int& Priority() { return _priority; }

    int SetAmountCalls = 0;

private:
    int _amount = 0;
    // Not an empty string, so a type that was never read can be told from one that was read as
    // empty.
    std::string _type = "coins";
    std::vector<Item> _items;
    DateTime _until;
    std::optional<int> _limit;
    int _priority = 0;

    // Only amount goes through accessors; the other entries name the private fields, so reading
    // type does not call SetType. The 5 given for priority differs from the 0 a new Reward starts
    // with, which separates the option's own value from the field's initial one.
    WF_SERIALIZABLE(Reward, WF_PROPERTY("amount", Amount, SetAmount), WF_MEMBER("type", _type, OmitDefault()),
                    WF_MEMBER("items", _items), WF_MEMBER("until", _until, Alias("endDate", "expires")),
                    WF_MEMBER("limit", _limit, OmitNull()), WF_MEMBER("priority", _priority, OmitDefault(5)))
};

struct Chest {
    int Gold = 0;
    std::vector<Reward> Rewards;
    std::string Label;

    // Gold comes before rewards and label after it, so a document in this order that fails inside
    // rewards has one member on either side of the error.
    WF_SERIALIZABLE(Chest, WF_MEMBER("gold", Gold), WF_MEMBER("rewards", Rewards), WF_MEMBER("label", Label))
};

// One member of every supported kind, for round trips through each format.
struct Everything {
    bool Flag = false;
    std::int8_t I8 = 0;
    std::uint8_t U8 = 0;
    std::int16_t I16 = 0;
    std::uint16_t U16 = 0;
    std::int32_t I32 = 0;
    std::uint32_t U32 = 0;
    std::int64_t I64 = 0;
    std::uint64_t U64 = 0;
    float Single = 0;
    double Double = 0;
    // Starts at 0 like the other numbers; a test has to assign the special value itself, and must
    // check it with isnan because NaN is not equal to itself.
    double NaN = 0;
    double PositiveInfinity = 0;
    std::string Text;
    // The same enum appears twice, since only the EnumAsName option in the description makes the
    // two differ.
    Rarity ByNumber = Rarity::Common;
    Rarity ByName = Rarity::Common;
    Slot Unnamed = Slot::Head;
    DateTime When;
    TimeSpan Span;
    Guid Id;
    std::vector<int> Numbers;
    // Reads through the separate branch for bool elements in ReadSequence.
    std::vector<bool> Bits;
    std::array<int, 3> Triple{};
    std::list<std::string> Names;
    std::deque<double> Queue;
    std::set<std::string> Tags;
    std::unordered_set<int> Seen;
    std::map<std::string, int> Counts;
    std::map<int, std::string> ByLevel;
    // Its keys are written as names although the member carries no EnumAsName option, because map
    // keys do not consult that setting.
    std::map<Rarity, int> ByRarity;
    std::unordered_map<std::string, Item> ItemsById;
    std::optional<int> Maybe;
    std::optional<int> Nothing;
    std::optional<Item> MaybeItem;
    // The unique_ptr members make the struct movable but not copyable.
    std::unique_ptr<Item> Owned;
    std::shared_ptr<Item> Shared;
    std::unique_ptr<Item> NoItem;
    nlohmann::json Extra;
    RawJson Raw;
    std::vector<Item> Items;
    Item Nested;
    // A sequence inside a sequence, so ReadSequence runs within its own element callback.
    std::vector<std::vector<int>> Grid;

    // A field takes part only if it is listed here, so a new one needs both its declaration and an
    // entry.
    WF_SERIALIZABLE(Everything, WF_MEMBER("flag", Flag), WF_MEMBER("i8", I8), WF_MEMBER("u8", U8),
                    WF_MEMBER("i16", I16), WF_MEMBER("u16", U16), WF_MEMBER("i32", I32),
                    WF_MEMBER("u32", U32), WF_MEMBER("i64", I64), WF_MEMBER("u64", U64),
                    WF_MEMBER("single", Single), WF_MEMBER("double", Double), WF_MEMBER("nan", NaN),
                    WF_MEMBER("inf", PositiveInfinity), WF_MEMBER("text", Text),
                    WF_MEMBER("byNumber", ByNumber), WF_MEMBER("byName", ByName, EnumAsName()),
                    WF_MEMBER("unnamed", Unnamed), WF_MEMBER("when", When), WF_MEMBER("span", Span),
                    WF_MEMBER("id", Id), WF_MEMBER("numbers", Numbers), WF_MEMBER("bits", Bits),
                    WF_MEMBER("triple", Triple), WF_MEMBER("names", Names), WF_MEMBER("queue", Queue),
                    WF_MEMBER("tags", Tags), WF_MEMBER("seen", Seen), WF_MEMBER("counts", Counts),
                    WF_MEMBER("byLevel", ByLevel), WF_MEMBER("byRarity", ByRarity),
                    WF_MEMBER("itemsById", ItemsById), WF_MEMBER("maybe", Maybe),
                    WF_MEMBER("nothing", Nothing), WF_MEMBER("maybeItem", MaybeItem),
                    WF_MEMBER("owned", Owned), WF_MEMBER("shared", Shared), WF_MEMBER("noItem", NoItem),
                    WF_MEMBER("extra", Extra), WF_MEMBER("raw", Raw), WF_MEMBER("items", Items),
                    WF_MEMBER("nested", Nested), WF_MEMBER("grid", Grid))
};

}  // namespace wf::ser::test
