#include "engine/serialization/JsonText.h"

#include <type_traits>

namespace wf::ser {

namespace {

template <class Json>
class ParseSax : public BasicDomBuilder<Json> {
public:
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        throw ParseError(error.what());
    }
};

}  // namespace

template <class Json>
Json ParseJsonText(std::string_view text) {
    ParseSax<Json> sax;
    try {
        Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json,
                        /*strict=*/true,
                        /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& error) {
        throw ParseError(error.what());
    }
    return std::move(sax.Result());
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

template class BasicDomBuilder<nlohmann::json>;
template class BasicDomBuilder<nlohmann::ordered_json>;
template nlohmann::json ParseJsonText<nlohmann::json>(std::string_view);
template nlohmann::ordered_json ParseJsonText<nlohmann::ordered_json>(std::string_view);

}  // namespace wf::ser
