#pragma once
// Parsing JSON text into a DOM, in time linear in the text. An ordered_json DOM keeps the document's key
// order (and repeated keys, which then apply in turn, the last one winning); a plain json DOM sorts its
// keys and keeps the last of repeated ones.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/Errors.h"

namespace wf::ser {

// The one parser for text from outside: comments are allowed; a syntax error, a number out of a double's
// range or any other error of the JSON library throws ParseError with its message, and a value nested
// deeper than kMaxNestingDepth throws NestingError naming where.
template <class Json = nlohmann::ordered_json>
Json ParseJsonText(std::string_view text);

// A number of a DOM read from outside as a T (an int, a long or a float): a value that is no number, that
// lies beyond T's range, or that is not integral for an integer T throws TypeError naming `what` (the
// member), so that no conversion of the JSON library's own overflows or wraps.
template <class T, class Json>
T JsonNumber(const Json& value, std::string_view what);

// SAX events into a DOM, refusing values nested deeper than the given depth (NestingError). Objects of an
// ordered DOM are appended to directly rather than through ordered_map's key lookup, which would cost
// time quadratic in an object's size.
template <class JsonType>
class BasicDomBuilder {
public:
    using Json = JsonType;

    // Starts a new value; Done() is true once it is complete.
    void Reset(std::size_t maxDepth = kMaxNestingDepth);
    bool Done() const { return _started && _stack.empty(); }
    Json& Result() { return _root; }
    // Where the value being read lies ("maps[0].name"), for an error's message.
    std::string Where() const { return _path.Where(); }

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(typename Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(typename Json::number_unsigned_t value) { return Add(value); }
    bool number_float(typename Json::number_float_t value, const typename Json::string_t&) {
        return Add(value);
    }
    bool string(typename Json::string_t& value) { return Add(std::move(value)); }
    bool binary(typename Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
    bool start_object(std::size_t);
    bool start_array(std::size_t);
    bool key(typename Json::string_t& key);
    bool end_object();
    bool end_array();

private:
    Json* Place(Json value);
    bool Add(Json value) {
        _path.Value();
        Place(std::move(value));
        return true;
    }
    bool Open(Json value, bool array);
    bool Close();

    Json _root;
    std::vector<Json*> _stack;
    std::string _key;
    bool _started = false;
    std::size_t _maxDepth = kMaxNestingDepth;
    NestingPath _path;
};

using OrderedDomBuilder = BasicDomBuilder<nlohmann::ordered_json>;

extern template class BasicDomBuilder<nlohmann::json>;
extern template class BasicDomBuilder<nlohmann::ordered_json>;
extern template int JsonNumber<int>(const nlohmann::json&, std::string_view);
extern template std::int64_t JsonNumber<std::int64_t>(const nlohmann::json&, std::string_view);
extern template float JsonNumber<float>(const nlohmann::json&, std::string_view);
extern template int JsonNumber<int>(const nlohmann::ordered_json&, std::string_view);
extern template std::int64_t JsonNumber<std::int64_t>(const nlohmann::ordered_json&, std::string_view);
extern template float JsonNumber<float>(const nlohmann::ordered_json&, std::string_view);
extern template nlohmann::json ParseJsonText<nlohmann::json>(std::string_view);
extern template nlohmann::ordered_json ParseJsonText<nlohmann::ordered_json>(std::string_view);

}  // namespace wf::ser
