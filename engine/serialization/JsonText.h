#pragma once
// Parsing JSON text into a DOM that keeps the document's key order (and repeated keys, which then apply
// in turn, the last one winning), in time linear in the text.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace wf::ser {

// Comments are allowed; a syntax error throws ParseError with nlohmann's message.
nlohmann::ordered_json ParseJsonText(std::string_view text);

// SAX events into an ordered DOM. Objects are appended to directly rather than through ordered_map's
// key lookup, which would cost time quadratic in an object's size.
class OrderedDomBuilder {
public:
    using Json = nlohmann::ordered_json;

    // Starts a new value; Done() is true once it is complete.
    void Reset();
    bool Done() const { return _started && _stack.empty(); }
    Json& Result() { return _root; }

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(value); }
    bool string(Json::string_t& value) { return Add(std::move(value)); }
    bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
    bool start_object(std::size_t);
    bool start_array(std::size_t);
    bool key(Json::string_t& key);
    bool end_object();
    bool end_array();

private:
    Json* Place(Json value);
    bool Add(Json value) {
        Place(std::move(value));
        return true;
    }

    Json _root;
    std::vector<Json*> _stack;
    std::string _key;
    bool _started = false;
};

}  // namespace wf::ser
