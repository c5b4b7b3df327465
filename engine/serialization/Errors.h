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

// How deep objects and arrays may nest in anything read from outside (saves, scenes and templates,
// remote texts, catalogues, preferences). Every reader walks values by recursion, so deeper input is
// refused before it is walked rather than allowed to exhaust the stack.
inline constexpr std::size_t kMaxNestingDepth = 256;

// A value nested deeper than kMaxNestingDepth. The path names the outer keys under which it went too
// deep ("Error reading key 'quests[0].location.a': nested deeper than 256 levels").
class NestingError : public ReadError {
public:
    NestingError();
};

// The path of the value being read while a document is parsed, kept for the outer levels only, so that a
// NestingError can name where the document went too deep.
class NestingPath {
public:
    // How many outer levels a NestingError names.
    static constexpr std::size_t kNamedLevels = 8;

    // Called as a value starts at the current level (before Open for a container).
    void Value();
    void Key(std::string_view key);
    // A container opens one level deeper; false once that is deeper than maxDepth.
    bool Open(bool array, std::size_t maxDepth = kMaxNestingDepth);
    void Close();
    // The error naming the path of the innermost named level.
    NestingError Error() const;
    // That path as text ("maps[0].name"); empty at the top level.
    std::string Where() const;

private:
    struct Level {
        bool array = false;
        std::size_t elements = 0;
        std::string key;
    };
    std::size_t _depth = 0;
    Level _levels[kNamedLevels];
};

}  // namespace wf::ser
