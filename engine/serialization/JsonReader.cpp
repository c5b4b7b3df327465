/*
 * Reads nlohmann JSON values through the common reader interface: it classifies a value, exposes
 * its raw content and walks its children. Callers check Kind before using a raw accessor or a
 * visit, because nlohmann throws when get_ref or get_binary meets an unrelated type. Children are
 * read through temporary readers that share the parent's context.
 */
#include "engine/serialization/JsonReader.h"

#include <limits>

namespace wf::ser {

template <class Json>
ValueKind BasicJsonReader<Json>::Kind() const {
    using value_t = nlohmann::json::value_t;
    switch (_value->type()) {
        case value_t::null:
        case value_t::discarded:
            return ValueKind::Null;
        case value_t::boolean:
            return ValueKind::Bool;
        case value_t::number_integer:
            return ValueKind::Integer;
        case value_t::number_unsigned:
            // nlohmann parses non-negative integers as unsigned, so 5 arrives here and must still
            // count as Integer. Only values from 2^63 up are Unsigned.
            return RawUInt64() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                       ? ValueKind::Unsigned
                       : ValueKind::Integer;
        case value_t::number_float:
            return ValueKind::Float;
        case value_t::string:
            return ValueKind::String;
        case value_t::object:
            return ValueKind::Object;
        case value_t::array:
            return ValueKind::Array;
        case value_t::binary:
            return ValueKind::Binary;
    }
    return ValueKind::Other;
}

template <class Json>
nlohmann::json BasicJsonReader<Json>::ToJson() const {
    // Converting from the ordered type rebuilds the tree, and the result has its keys sorted.
    if constexpr (std::is_same_v<Json, nlohmann::json>)
        return *_value;
    else
        return nlohmann::json(*_value);
}

template <class Json>
std::int64_t BasicJsonReader<Json>::RawInt64() const {
    // The cast keeps the number for whatever Kind calls Integer; larger values do not fit.
    if (_value->is_number_unsigned()) return static_cast<std::int64_t>(RawUInt64());
    return _value->template get_ref<const typename Json::number_integer_t&>();
}

template <class Json>
BinaryValue BasicJsonReader<Json>::RawBinary() const {
    const auto& binary = _value->get_binary();
    // The span points into the JSON value and lasts no longer than it does. A missing subtype
    // reads as 0.
    return {std::span<const std::uint8_t>(binary.data(), binary.size()),
            static_cast<std::uint8_t>(binary.has_subtype() ? binary.subtype() : 0)};
}

template <class Json>
void BasicJsonReader<Json>::VisitMembers(MemberFn fn) const {
    for (const auto& [key, value] : _value->template get_ref<const typename Json::object_t&>()) {
        // This reader lives for one call, so fn must not keep a reference to it.
        BasicJsonReader member(value, Context());
        fn(key, member);
    }
}

template <class Json>
void BasicJsonReader<Json>::VisitElements(ElementFn fn) const {
    std::size_t index = 0;
    for (const auto& value : _value->template get_ref<const typename Json::array_t&>()) {
        BasicJsonReader element(value, Context());
        fn(index++, element);
    }
}

// The template bodies are visible only in this source, so another JSON type needs its own line
// here to link.
template class BasicJsonReader<nlohmann::json>;
template class BasicJsonReader<nlohmann::ordered_json>;

}  // namespace wf::ser
