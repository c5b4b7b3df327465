/*
 * Add moves from a single pointer to a list at the second error, so one of the two members at most
 * is filled.
 */
#include "online/connection/ExceptionsCollector.h"

#include "engine/async/Cancellation.h"

namespace wf::online {

void ExceptionsCollector::Add(std::exception_ptr exception) {
    if (_exceptions) {
        _exceptions->push_back(std::move(exception));
    } else if (_exception) {
        // The earlier error goes in first, which keeps the order of adding.
        _exceptions = std::vector<std::exception_ptr>{std::move(_exception), std::move(exception)};
        _exception = nullptr;
    } else {
        _exception = std::move(exception);
    }
}

std::exception_ptr ExceptionsCollector::ToException() const {
    if (!_exceptions) return _exception;
    return std::make_exception_ptr(AggregateException(*_exceptions));
}

}  // namespace wf::online
