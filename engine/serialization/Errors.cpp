/*
 * Builds the messages of read errors around a key path, and follows the position in a document
 * while it is parsed. A ReadError gains its path from the inside out, one segment for each
 * PrependKey or PrependIndex, and its message is rebuilt after each. NestingPath works the other
 * way: it records keys and element counts as parsing goes down, then turns them into an error or a
 * text on request.
 */
#include "engine/serialization/Errors.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/serialization/Serializer.h"

namespace wf::ser {

// The base is initialised before _detail, so it copies the text before the move empties it.
ReadError::ReadError(std::string detail) : SerializationError(detail), _detail(std::move(detail)) {
    Rebuild();
}

// A dot goes in front of a key but not of an index: "amount", then index 2, then "rewards" gives
// "rewards[2].amount".
void ReadError::PrependKey(std::string_view key) {
    std::string path(key);
    if (!_path.empty() && _path.front() != '[') path += '.';
    path += _path;
    _path = std::move(path);
    Rebuild();
}

void ReadError::PrependIndex(std::size_t index) {
    std::string path = "[" + std::to_string(index) + "]";
    if (!_path.empty() && _path.front() != '[') path += '.';
    path += _path;
    _path = std::move(path);
    Rebuild();
}

void ReadError::Rebuild() {
    if (_path.empty())
        _message = "Error reading document: " + _detail;
    else
        _message = "Error reading key '" + _path + "': " + _detail;
}

NestingError::NestingError()
    : ReadError("nested deeper than " + std::to_string(kMaxNestingDepth) + " levels") {}

void NestingPath::Value() {
    if (_depth == 0 || _depth > kNamedLevels) return;
    Level& level = _levels[_depth - 1];
    if (level.array) ++level.elements;
}

void NestingPath::Key(std::string_view key) {
    if (_depth == 0 || _depth > kNamedLevels) return;
    _levels[_depth - 1].key.assign(key);
}

// Depth is counted past kNamedLevels so that Close stays balanced, though only the outer levels
// are stored. A refused container leaves _depth as it was and needs no Close.
bool NestingPath::Open(bool array, std::size_t maxDepth) {
    if (_depth >= maxDepth) return false;
    if (++_depth <= kNamedLevels) _levels[_depth - 1] = Level{array, 0, {}};
    return true;
}

void NestingPath::Close() {
    if (_depth > 0) --_depth;
}

NestingError NestingPath::Error() const {
    NestingError error;
    // Runs from the innermost named level outwards because each call puts its segment in front.
    // The element count includes the value already begun, so after three values the index is 2.
    for (std::size_t i = std::min(_depth, kNamedLevels); i-- > 0;) {
        const Level& level = _levels[i];
        if (level.array)
            error.PrependIndex(level.elements > 0 ? level.elements - 1 : 0);
        else
            error.PrependKey(level.key);
    }
    return error;
}

std::string NestingPath::Where() const {
    // Outer levels name the value they are inside, which has begun; the innermost level names the value
    // being read, which has not when the text fails inside it.
    std::string where;
    const std::size_t named = std::min(_depth, kNamedLevels);
    for (std::size_t i = 0; i < named; ++i) {
        const Level& level = _levels[i];
        if (level.array) {
            const bool innermost = i + 1 == named;
            // With two elements begun, an outer array gives [1], the element being walked, while
            // the innermost gives [2], the one about to start.
            const std::size_t index =
                innermost ? level.elements : (level.elements > 0 ? level.elements - 1 : 0);
            where += "[" + std::to_string(index) + "]";
        } else if (!level.key.empty()) {
            if (!where.empty()) where += '.';
            where += level.key;
        }
    }
    return where;
}

namespace detail {

std::string JsonNumberText(double value) {
    return nlohmann::json(value).dump();
}

}  // namespace detail

}  // namespace wf::ser
