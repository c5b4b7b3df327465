/*
 * Turns stored exception pointers into text by rethrowing and catching them, and joins such texts
 * into the message of an aggregate.
 */
#include "storage/service/StorageErrors.h"

namespace wf::storage {
namespace {

std::string AggregateMessage(const std::vector<std::exception_ptr>& inner) {
    std::string message = "One or more errors occurred.";
    for (const auto& error : inner) message += " (" + ExceptionMessage(error) + ")";
    return message;
}

}  // namespace

// The message is built before the vector is moved, because a base class is initialised before the
// members.
AggregateException::AggregateException(std::vector<std::exception_ptr> inner)
    : std::runtime_error(AggregateMessage(inner)), _inner(std::move(inner)) {}

std::string ExceptionMessage(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

}  // namespace wf::storage
