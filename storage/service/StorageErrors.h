#pragma once
// The errors of the storage library. Their texts follow the platform errors that callers and log
// readers know ("File not found.", "One or more errors occurred. (…)").

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace wf::storage {

// A file operation failed (open, read, write, move, delete).
class IOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file the process may not open (its permissions or owner forbid it): unlike a corrupt file it is
// whole, and readable again once the permission is fixed.
class UnauthorizedAccessException : public IOException {
public:
    using IOException::IOException;
};

// Neither the stable nor the backup file of a provider exists. FileName() is the relative name.
class FileNotFoundException : public IOException {
public:
    FileNotFoundException(std::string message, std::string fileName)
        : IOException(std::move(message)), _fileName(std::move(fileName)) {}
    const std::string& FileName() const { return _fileName; }

private:
    std::string _fileName;
};

// A document read back as nothing (an empty file, "null"), or a compressed stream that is corrupt.
class InvalidDataException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value outside the cases a switch knows; what() is the value's name.
class NotImplementedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An argument the operation refuses (a key registered already).
class ArgumentException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Several failures at once, in the order they happened: "One or more errors occurred. (a) (b)".
class AggregateException : public std::runtime_error {
public:
    explicit AggregateException(std::vector<std::exception_ptr> inner);
    const std::vector<std::exception_ptr>& InnerExceptions() const { return _inner; }

private:
    std::vector<std::exception_ptr> _inner;
};

// The what() of an exception_ptr ("" for a null one, the text of a non-standard exception otherwise).
std::string ExceptionMessage(const std::exception_ptr& error);

}  // namespace wf::storage
