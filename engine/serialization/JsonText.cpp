#include "engine/serialization/JsonText.h"

#include "engine/serialization/Errors.h"

namespace wf::ser {

namespace {

class ParseSax : public OrderedDomBuilder {
public:
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        throw ParseError(error.what());
    }
};

}  // namespace

nlohmann::ordered_json ParseJsonText(std::string_view text) {
    ParseSax sax;
    OrderedDomBuilder::Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json,
                                       /*strict=*/true,
                                       /*ignore_comments=*/true);
    return std::move(sax.Result());
}

void OrderedDomBuilder::Reset() {
    _root = nullptr;
    _stack.clear();
    _started = false;
}

OrderedDomBuilder::Json* OrderedDomBuilder::Place(Json value) {
    if (_stack.empty()) {
        _started = true;
        _root = std::move(value);
        return &_root;
    }
    Json& top = *_stack.back();
    if (top.is_object()) {
        auto& members = top.get_ref<Json::object_t&>();
        members.emplace_back(std::move(_key), std::move(value));
        return &members.back().second;
    }
    auto& elements = top.get_ref<Json::array_t&>();
    elements.push_back(std::move(value));
    return &elements.back();
}

bool OrderedDomBuilder::start_object(std::size_t) {
    _stack.push_back(Place(Json::object()));
    return true;
}

bool OrderedDomBuilder::start_array(std::size_t) {
    _stack.push_back(Place(Json::array()));
    return true;
}

bool OrderedDomBuilder::key(Json::string_t& key) {
    _key = std::move(key);
    return true;
}

bool OrderedDomBuilder::end_object() {
    _stack.pop_back();
    return true;
}

bool OrderedDomBuilder::end_array() {
    _stack.pop_back();
    return true;
}

}  // namespace wf::ser
