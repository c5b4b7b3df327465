#pragma once
// Names of enum values, given once per enum: used by members written by name and by enum-keyed maps.
//
//   enum class Rarity { Common, Rare, Epic };
//   WF_ENUM_NAMES(Rarity, Common, Rare, Epic)                 // names as the enumerators are spelled
//   WF_ENUM_TABLE(Rarity, {Rarity::Common, "common"}, ...)    // or an explicit table
//
// Both go in the enum's own namespace (they are found by argument-dependent lookup); for an enum nested
// in a class use WF_ENUM_NAMES_IN_CLASS / WF_ENUM_TABLE_IN_CLASS inside that class.

#include <cctype>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace wf::ser {

// ASCII case-insensitive equality (keys and enum names are matched this way after an exact match fails).
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace detail {

// The part of every enum's table that does not depend on the enum: values widened to 64 bits, matched and
// named here, compiled once (Enum.cpp) instead of in every file that reads or writes an enum.
class EnumTableCore {
public:
    struct Item {
        std::int64_t value;
        std::string_view name;
    };

    explicit EnumTableCore(std::string_view typeName) : _typeName(typeName) {}

    void Add(std::int64_t value, std::string_view name);
    // Pairs the value with the next name of a comma-separated list ("A, B, C") and drops it from the list.
    void AddNext(std::int64_t value, std::string_view& names);

    std::string_view TypeName() const { return _typeName; }
    const std::vector<Item>& Items() const { return _items; }
    std::optional<std::string_view> NameOf(std::int64_t value) const;
    std::optional<std::int64_t> Parse(std::string_view name) const;

private:
    std::string_view _typeName;
    std::vector<Item> _items;
};

}  // namespace detail

template <class E>
class EnumTable {
public:
    struct Entry {
        E value;
        std::string_view name;
    };

    EnumTable(std::string_view typeName, std::initializer_list<Entry> entries) : _core(typeName) {
        for (const Entry& entry : entries) _core.Add(Widen(entry.value), entry.name);
    }

    // Pairs values with the names of a comma-separated list ("A, B, C"), in order.
    static EnumTable FromNameList(std::string_view typeName, std::string_view names,
                                  std::span<const E> values) {
        EnumTable table(typeName, {});
        for (E value : values) table._core.AddNext(Widen(value), names);
        return table;
    }

    std::string_view TypeName() const { return _core.TypeName(); }
    // Every value and name, in the order given (a copy).
    std::vector<Entry> Entries() const {
        std::vector<Entry> entries;
        entries.reserve(_core.Items().size());
        for (const auto& item : _core.Items()) entries.push_back({static_cast<E>(item.value), item.name});
        return entries;
    }

    // The first name given for the value; none for a value without a name.
    std::optional<std::string_view> NameOf(E value) const { return _core.NameOf(Widen(value)); }

    // An exact match first, then one ignoring ASCII case (as Json.NET reads enum names).
    std::optional<E> Parse(std::string_view name) const {
        if (auto value = _core.Parse(name)) return static_cast<E>(*value);
        return std::nullopt;
    }

private:
    static std::int64_t Widen(E value) { return static_cast<std::int64_t>(value); }

    detail::EnumTableCore _core;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* tag) {
    { WfEnumTable(tag) } -> std::same_as<const EnumTable<E>&>;
};

template <NamedEnum E>
const EnumTable<E>& EnumNames() {
    return WfEnumTable(static_cast<E*>(nullptr));
}

// The member's first name, or the value's number when it has none: how logs, keys and analytics name a
// value.
template <NamedEnum E>
std::string NameOrNumber(E value) {
    if (auto name = EnumNames<E>().NameOf(value)) return std::string(*name);
    return std::to_string(static_cast<std::int64_t>(value));
}

}  // namespace wf::ser

// The table is a function template (its one parameter defaults to the enum), so that its body, the values
// array and the table's constructor are compiled only in files that look a name up, not in every file
// that includes the enum: a plain inline function was compiled in each of them, a few tenths of a second
// for each header of enums.
#define WF_ENUM_NAMES_BODY_(E, ...)                                            \
    {                                                                          \
        using enum E;                                                          \
        static const WfE values[] = {__VA_ARGS__};                             \
        static const ::wf::ser::EnumTable<WfE> table =                         \
            ::wf::ser::EnumTable<WfE>::FromNameList(#E, #__VA_ARGS__, values); \
        return table;                                                          \
    }

#define WF_ENUM_TABLE_BODY_(E, ...)                                      \
    {                                                                    \
        static const ::wf::ser::EnumTable<WfE> table(#E, {__VA_ARGS__}); \
        return table;                                                    \
    }

#define WF_ENUM_NAMES(E, ...)                                                \
    template <class WfE = E>                                                 \
    [[maybe_unused]] inline const ::wf::ser::EnumTable<WfE>& WfEnumTable(E*) \
        WF_ENUM_NAMES_BODY_(E, __VA_ARGS__)
#define WF_ENUM_NAMES_IN_CLASS(E, ...) \
    template <class WfE = E>           \
    friend const ::wf::ser::EnumTable<WfE>& WfEnumTable(E*) WF_ENUM_NAMES_BODY_(E, __VA_ARGS__)
#define WF_ENUM_TABLE(E, ...)                                                \
    template <class WfE = E>                                                 \
    [[maybe_unused]] inline const ::wf::ser::EnumTable<WfE>& WfEnumTable(E*) \
        WF_ENUM_TABLE_BODY_(E, __VA_ARGS__)
#define WF_ENUM_TABLE_IN_CLASS(E, ...) \
    template <class WfE = E>           \
    friend const ::wf::ser::EnumTable<WfE>& WfEnumTable(E*) WF_ENUM_TABLE_BODY_(E, __VA_ARGS__)
