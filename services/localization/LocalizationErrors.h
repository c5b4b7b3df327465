#pragma once
// The error kinds of localization lookups, beside the framework's general ones (app/core/Exceptions.h).

#include <stdexcept>
#include <string>

namespace wf::services {

// A key, culture or entry that a table does not hold; what() names it.
class KeyNotFoundException : public std::runtime_error {
public:
    explicit KeyNotFoundException(const std::string& message) : std::runtime_error(message) {}
};

// An argument with a value the operation cannot take; what() says which.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message) : std::invalid_argument(message) {}
};

}  // namespace wf::services
