#pragma once
// The general error kinds of the framework, named after the failures the game's code tells apart: misuse
// of an object in its current state, a missing argument, an unsupported option and the like. what() is
// the failure's text as the caller should see it.

#include <stdexcept>
#include <string>

namespace wf::app {

// An operation that is not valid in the object's current state (most container failures).
class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

// An option or value the code does not support; what() is the text given.
class NotSupportedException : public std::logic_error {
public:
    explicit NotSupportedException(const std::string& message) : std::logic_error(message) {}
};

// A value with no implementation behind it; what() is the text given.
class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(const std::string& message) : std::logic_error(message) {}
};

// A required object that is missing; what() is the text given.
class NullReferenceException : public std::logic_error {
public:
    NullReferenceException() : std::logic_error("Object reference not set to an instance of an object.") {}
    explicit NullReferenceException(const std::string& message) : std::logic_error(message) {}
};

// A null argument. what(): "Value cannot be null. (Parameter '<name>')".
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(const std::string& paramName);
    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

// An argument outside the values it may take. what(): "Specified argument was out of the range of valid
// values. (Parameter '<name>')".
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeException(const std::string& paramName);
    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

}  // namespace wf::app
