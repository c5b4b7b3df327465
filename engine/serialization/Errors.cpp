#include "engine/serialization/Errors.h"

#include <utility>

namespace wf::ser {

ReadError::ReadError(std::string detail) : SerializationError(detail), _detail(std::move(detail)) {
    Rebuild();
}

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

}  // namespace wf::ser
