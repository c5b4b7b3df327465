#pragma once
// Display names that factory messages print: class names (C++ has no reflection, so a class may declare
// `static constexpr std::string_view kTypeName = "ResourceFactory";`, otherwise its registered component
// name is used) and the text form of factory keys.

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/ComponentRegistry.h"
#include "engine/serialization/Enum.h"

namespace wf::scene {

template <class T>
concept HasFactoryTypeName = requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
};

// The class name of T: its kTypeName, else the name it is registered under, else the compiler's name.
template <class T>
std::string FactoryTypeName() {
    if constexpr (HasFactoryTypeName<T>) {
        return std::string(std::string_view(T::kTypeName));
    } else {
        if (const std::string* registered = ComponentRegistry::NameOf(typeid(T))) return *registered;
        return typeid(T).name();
    }
}

template <class T>
concept HasToStringMember = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

// The text form of a key, as the game's messages print it: texts as they are, enums by name (by number
// when unnamed), bools as "True"/"False", numbers in decimal, records through their ToString().
template <class T>
std::string FactoryKeyText(const T& key) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (std::is_same_v<T, bool>) {
        return key ? "True" : "False";
    } else if constexpr (ser::NamedEnum<T>) {
        if (auto name = ser::EnumNames<T>().NameOf(key)) return std::string(*name);
        return std::to_string(static_cast<long long>(key));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(key));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(key);
    } else {
        static_assert(HasToStringMember<T>,
                      "a factory key record needs a ToString() for the factory's messages");
        return std::string(key.ToString());
    }
}

}  // namespace wf::scene
