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

template <class E>
class EnumTable {
public:
    struct Entry {
        E value;
        std::string_view name;
    };

    EnumTable(std::string_view typeName, std::vector<Entry> entries)
        : _typeName(typeName), _entries(std::move(entries)) {}

    // Pairs values with the names of a comma-separated list ("A, B, C"), in order.
    static EnumTable FromNameList(std::string_view typeName, std::string_view names,
                                  std::span<const E> values) {
        std::vector<Entry> entries;
        entries.reserve(values.size());
        for (E value : values) {
            std::size_t comma = names.find(',');
            entries.push_back({value, Trim(names.substr(0, comma))});
            names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
        }
        return EnumTable(typeName, std::move(entries));
    }

    std::string_view TypeName() const { return _typeName; }
    const std::vector<Entry>& Entries() const { return _entries; }

    // The first name given for the value; none for a value without a name.
    std::optional<std::string_view> NameOf(E value) const {
        for (const Entry& entry : _entries)
            if (entry.value == value) return entry.name;
        return std::nullopt;
    }

    // An exact match first, then one ignoring ASCII case (as Json.NET reads enum names).
    std::optional<E> Parse(std::string_view name) const {
        for (const Entry& entry : _entries)
            if (entry.name == name) return entry.value;
        for (const Entry& entry : _entries)
            if (EqualsIgnoreCase(entry.name, name)) return entry.value;
        return std::nullopt;
    }

private:
    static std::string_view Trim(std::string_view text) {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        return text;
    }

    std::string_view _typeName;
    std::vector<Entry> _entries;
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

#define WF_ENUM_NAMES_BODY_(E, ...)                                          \
    {                                                                        \
        using enum E;                                                        \
        static const E values[] = {__VA_ARGS__};                             \
        static const ::wf::ser::EnumTable<E> table =                         \
            ::wf::ser::EnumTable<E>::FromNameList(#E, #__VA_ARGS__, values); \
        return table;                                                        \
    }

#define WF_ENUM_TABLE_BODY_(E, ...)                                    \
    {                                                                  \
        static const ::wf::ser::EnumTable<E> table(#E, {__VA_ARGS__}); \
        return table;                                                  \
    }

#define WF_ENUM_NAMES(E, ...) \
    [[maybe_unused]] inline const ::wf::ser::EnumTable<E>& WfEnumTable(E*) WF_ENUM_NAMES_BODY_(E, __VA_ARGS__)
#define WF_ENUM_NAMES_IN_CLASS(E, ...) \
    friend const ::wf::ser::EnumTable<E>& WfEnumTable(E*) WF_ENUM_NAMES_BODY_(E, __VA_ARGS__)
#define WF_ENUM_TABLE(E, ...) \
    [[maybe_unused]] inline const ::wf::ser::EnumTable<E>& WfEnumTable(E*) WF_ENUM_TABLE_BODY_(E, __VA_ARGS__)
#define WF_ENUM_TABLE_IN_CLASS(E, ...) \
    friend const ::wf::ser::EnumTable<E>& WfEnumTable(E*) WF_ENUM_TABLE_BODY_(E, __VA_ARGS__)
