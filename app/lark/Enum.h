#pragma once
// Values of an enumeration and its retired members. An enumeration takes part through its name table
// (WF_ENUM_NAMES / WF_ENUM_TABLE, engine/serialization/Enum.h); retired members are listed beside it
// with WF_ENUM_OBSOLETE_ITEMS (app/core/EnumUtils.h), C++'s stand-in for the obsolete mark.

#include <algorithm>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "app/core/EnumUtils.h"
#include "engine/serialization/Enum.h"

namespace wf::lark::Enum {

// Every named value in ascending order of its unsigned value (negative values last); a value with two
// names is listed twice.
template <ser::NamedEnum T>
std::vector<T> GetValues() {
    using Unsigned = std::make_unsigned_t<std::underlying_type_t<T>>;
    std::vector<T> values;
    for (const auto& entry : ser::EnumNames<T>().Entries()) values.push_back(entry.value);
    std::stable_sort(values.begin(), values.end(),
                     [](T a, T b) { return static_cast<Unsigned>(a) < static_cast<Unsigned>(b); });
    return values;
}

// Whether the value is listed as retired beside its enumeration.
template <class T>
requires std::is_enum_v<T>
bool IsObsolete(T value) {
    if constexpr (requires(T * tag) { WfEnumObsoleteItems(tag); }) {
        std::span<const T> items = WfEnumObsoleteItems(static_cast<T*>(nullptr));
        return std::find(items.begin(), items.end(), value) != items.end();
    } else {
        return false;
    }
}

}  // namespace wf::lark::Enum
