#include "engine/serialization/JsonText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/serialization/JsonSax.h"

namespace wf::ser {

namespace {

template <class Json>
class ParseSax : public BasicDomBuilder<Json> {
public:
    // The library's message, and the member it failed in (a number out of a double's range is one).
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        const std::string where = this->Where();
        throw ParseError(where.empty() ? std::string(error.what())
                                       : std::string(error.what()) + " (in '" + where + "')");
    }
};

}  // namespace

template <class Json>
Json ParseJsonText(std::string_view text) {
    ParseSax<Json> sax;
    try {
        SaxParseJsonText<Json>(text.begin(), text.end(), sax);
    } catch (const nlohmann::json::exception& error) {
        throw ParseError(error.what());
    }
    return std::move(sax.Result());
}

template <class T, class Json>
T JsonNumber(const Json& value, std::string_view what) {
    const auto fail = [&](const std::string& detail) -> T {
        throw TypeError("\"" + std::string(what) + "\": " + detail);
    };
    const auto outOfRange = [&] {
        return fail("value " + value.dump() + " does not fit in " +
                    (std::is_floating_point_v<T> ? "float"
                     : sizeof(T) == 4            ? "int"
                                                 : "long"));
    };
    using Limits = std::numeric_limits<T>;
    if (!value.is_number()) return fail("expected number, got " + std::string(value.type_name()));
    if constexpr (std::is_floating_point_v<T>) {
        const double number = value.template get<double>();
        if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(Limits::max()))
            return outOfRange();
        return static_cast<T>(number);
    } else {
        if (value.is_number_unsigned()) {
            const auto number = value.template get<std::uint64_t>();
            return number > static_cast<std::uint64_t>(Limits::max()) ? outOfRange() : static_cast<T>(number);
        }
        if (value.is_number_integer()) {
            const auto number = value.template get<std::int64_t>();
            return number < static_cast<std::int64_t>(Limits::min()) ||
                           number > static_cast<std::int64_t>(Limits::max())
                       ? outOfRange()
                       : static_cast<T>(number);
        }
        const double number = value.template get<double>();
        if (!std::isfinite(number) || std::trunc(number) != number) return fail("expected integer");
        // [min, max + 1) as doubles, both exact powers of two.
        const double upper = std::ldexp(1.0, Limits::digits);
        return number < -upper || number >= upper ? outOfRange() : static_cast<T>(number);
    }
}

template <class Json>
void BasicDomBuilder<Json>::Reset(std::size_t maxDepth) {
    _root = nullptr;
    _stack.clear();
    _started = false;
    _maxDepth = maxDepth;
    _path = NestingPath();
}

template <class Json>
Json* BasicDomBuilder<Json>::Place(Json value) {
    if (_stack.empty()) {
        _started = true;
        _root = std::move(value);
        return &_root;
    }
    Json& top = *_stack.back();
    if (top.is_object()) {
        auto& members = top.template get_ref<typename Json::object_t&>();
        if constexpr (std::is_same_v<Json, nlohmann::ordered_json>) {
            if (members.size() == members.capacity()) {
                // Grown here rather than by the list itself: its pairs have a constant key, so they
                // cannot move, and the list's own growth would copy every member with its whole
                // subtree, time in the text's size times its depth. Here only the keys are copied.
                typename Json::object_t grown;
                grown.reserve(std::max<std::size_t>(4, members.capacity() * 2));
                for (auto& member : members) grown.emplace_back(member.first, std::move(member.second));
                members.swap(grown);
            }
            members.emplace_back(std::move(_key), std::move(value));
            return &members.back().second;
        } else {
            return &members.insert_or_assign(std::move(_key), std::move(value)).first->second;
        }
    }
    auto& elements = top.template get_ref<typename Json::array_t&>();
    elements.push_back(std::move(value));
    return &elements.back();
}

template <class Json>
bool BasicDomBuilder<Json>::Open(Json value, bool array) {
    _path.Value();
    if (!_path.Open(array, _maxDepth)) throw _path.Error();
    _stack.push_back(Place(std::move(value)));
    return true;
}

template <class Json>
bool BasicDomBuilder<Json>::Close() {
    _path.Close();
    _stack.pop_back();
    return true;
}

template <class Json>
bool BasicDomBuilder<Json>::start_object(std::size_t) {
    return Open(Json::object(), false);
}

template <class Json>
bool BasicDomBuilder<Json>::start_array(std::size_t) {
    return Open(Json::array(), true);
}

template <class Json>
bool BasicDomBuilder<Json>::key(typename Json::string_t& key) {
    _path.Key(key);
    _key = std::move(key);
    return true;
}

template <class Json>
bool BasicDomBuilder<Json>::end_object() {
    return Close();
}

template <class Json>
bool BasicDomBuilder<Json>::end_array() {
    return Close();
}

template int JsonNumber<int>(const nlohmann::json&, std::string_view);
template std::int64_t JsonNumber<std::int64_t>(const nlohmann::json&, std::string_view);
template float JsonNumber<float>(const nlohmann::json&, std::string_view);
template int JsonNumber<int>(const nlohmann::ordered_json&, std::string_view);
template std::int64_t JsonNumber<std::int64_t>(const nlohmann::ordered_json&, std::string_view);
template float JsonNumber<float>(const nlohmann::ordered_json&, std::string_view);
template class BasicDomBuilder<nlohmann::json>;
template class BasicDomBuilder<nlohmann::ordered_json>;
template nlohmann::json ParseJsonText<nlohmann::json>(std::string_view);
template nlohmann::ordered_json ParseJsonText<nlohmann::ordered_json>(std::string_view);

}  // namespace wf::ser
