#pragma once
// Cached lists of an enumeration's members without its retired ones. The members come from the enum's
// name table (WF_ENUM_NAMES / WF_ENUM_TABLE, engine/serialization/Enum.h); members are left out when
// listed as obsolete or ignored beside the enum:
//
//   enum class ResourceType { None = -1, Money = 0, Wood = 1, OldStone = 2, Debug = 3 };
//   WF_ENUM_NAMES(ResourceType, None, Money, Wood, OldStone, Debug)
//   WF_ENUM_OBSOLETE_ITEMS(ResourceType, OldStone)   // retired members ([Obsolete])
//   WF_ENUM_IGNORE_ITEMS(ResourceType, Debug)        // members marked IgnoreEnumItem
//
// Members are listed as the language lists them: ascending by value taken as an unsigned number (so
// negative values come last), names paired with values by position. Main thread only.

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "app/host/ServiceType.h"
#include "engine/serialization/Enum.h"

#define WF_ENUM_MEMBER_LIST_BODY_(E, ...)        \
    {                                            \
        using enum E;                            \
        static const E values[] = {__VA_ARGS__}; \
        return values;                           \
    }
// Members that carry the obsolete mark; EnumUtils leaves them out.
#define WF_ENUM_OBSOLETE_ITEMS(E, ...)                                   \
    [[maybe_unused]] inline ::std::span<const E> WfEnumObsoleteItems(E*) \
        WF_ENUM_MEMBER_LIST_BODY_(E, __VA_ARGS__)
#define WF_ENUM_OBSOLETE_ITEMS_IN_CLASS(E, ...) \
    friend ::std::span<const E> WfEnumObsoleteItems(E*) WF_ENUM_MEMBER_LIST_BODY_(E, __VA_ARGS__)
// Members marked with the ignore-item marker; EnumUtils leaves them out.
#define WF_ENUM_IGNORE_ITEMS(E, ...)                                   \
    [[maybe_unused]] inline ::std::span<const E> WfEnumIgnoreItems(E*) \
        WF_ENUM_MEMBER_LIST_BODY_(E, __VA_ARGS__)
#define WF_ENUM_IGNORE_ITEMS_IN_CLASS(E, ...) \
    friend ::std::span<const E> WfEnumIgnoreItems(E*) WF_ENUM_MEMBER_LIST_BODY_(E, __VA_ARGS__)

namespace wf::app {

// An enumeration EnumUtils can list: named (WF_ENUM_NAMES / WF_ENUM_TABLE) over a 32-bit integer.
template <class T>
concept ListedEnum = ser::NamedEnum<T> && sizeof(std::underlying_type_t<T>) == 4;

namespace EnumUtils {

template <class T>
struct Record {
    std::vector<std::string> Names;
    std::vector<T> Values;
    std::size_t Count() const { return Values.size(); }
};

namespace detail {

template <class T>
std::span<const T> ObsoleteItems() {
    if constexpr (requires(T * tag) { WfEnumObsoleteItems(tag); })
        return WfEnumObsoleteItems(static_cast<T*>(nullptr));
    else
        return {};
}

// The members of T that carry the ignore-item marker (WF_ENUM_IGNORE_ITEMS); none without the list.
template <class T>
struct IgnoreEnumItemAttribute {
    static std::span<const T> Items() {
        if constexpr (requires(T * tag) { WfEnumIgnoreItems(tag); })
            return WfEnumIgnoreItems(static_cast<T*>(nullptr));
        else
            return {};
    }
};

template <class T>
Record<T> BuildRecord() {
    using Entry = typename ser::EnumTable<T>::Entry;
    std::vector<Entry> entries = ser::EnumNames<T>().Entries();
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return static_cast<std::uint32_t>(a.value) < static_cast<std::uint32_t>(b.value);
    });
    auto listed = [](std::span<const T> items, T value) {
        return std::find(items.begin(), items.end(), value) != items.end();
    };
    Record<T> record;
    for (const Entry& entry : entries) {
        if (listed(ObsoleteItems<T>(), entry.value) ||
            listed(IgnoreEnumItemAttribute<T>::Items(), entry.value))
            continue;
        record.Names.emplace_back(entry.name);
        record.Values.push_back(entry.value);
    }
    return record;
}

}  // namespace detail

// The kept members of T, built on first use.
template <ListedEnum T>
const Record<T>& Get() {
    static const Record<T> record = detail::BuildRecord<T>();
    return record;
}

template <ListedEnum T>
const std::vector<T>& GetValues() {
    return Get<T>().Values;
}

template <ListedEnum T>
const std::vector<std::string>& GetNames() {
    return Get<T>().Names;
}

template <ListedEnum T>
std::size_t Count() {
    return Get<T>().Count();
}

// The name of the first kept member equal to value; std::runtime_error "Enum '<type>' has no element
// with value '<value>'." when there is none.
template <ListedEnum T>
const std::string& GetNameOf(T value) {
    const Record<T>& record = Get<T>();
    for (std::size_t i = 0; i < record.Values.size(); ++i)
        if (record.Values[i] == value) return record.Names[i];
    auto name = ser::EnumNames<T>().NameOf(value);
    std::string shown = name ? std::string(*name) : std::to_string(static_cast<std::int64_t>(value));
    throw std::runtime_error("Enum '" + ServiceType::Of<T>().DisplayName() + "' has no element with value '" +
                             shown + "'.");
}

}  // namespace EnumUtils
}  // namespace wf::app
