#pragma once
// The errors of reading and writing serialized values. Read errors carry the key path of the value that
// failed ("rewards[2].amount"), built while the error travels out through the enclosing objects.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wf::ser {

class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text is not well-formed JSON or BSON; what() is the parser's message.
class ParseError : public SerializationError {
public:
    using SerializationError::SerializationError;
};

// A value could not be applied to its member. what() is "Error reading key '<path>': <detail>", or
// "Error reading document: <detail>" for the document itself.
class ReadError : public SerializationError {
public:
    explicit ReadError(std::string detail);

    const char* what() const noexcept override { return _message.c_str(); }
    const std::string& Path() const { return _path; }
    const std::string& Detail() const { return _detail; }

    // Called by the enclosing object or collection as the error passes through it.
    void PrependKey(std::string_view key);
    void PrependIndex(std::size_t index);

private:
    void Rebuild();

    std::string _detail;
    std::string _path;
    std::string _message;
};

// The value has the wrong JSON/BSON type for its member, or does not fit in it.
class TypeError : public ReadError {
public:
    using ReadError::ReadError;
};

// A member marked Required() had no key in the object.
class MissingKeyError : public ReadError {
public:
    using ReadError::ReadError;
};

}  // namespace wf::ser
