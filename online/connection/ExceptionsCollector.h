#pragma once
// Several failures made one: the first is kept as it is; from the second on they are all listed, in the
// order added, and given back as one aggregate. A value type: callers keep one local collector.

#include <exception>
#include <optional>
#include <vector>

namespace wf::online {

class ExceptionsCollector {
public:
    bool HasExceptions() const { return _exception != nullptr || _exceptions.has_value(); }
    void Add(std::exception_ptr exception);
    // Null when nothing was added; the single error itself; or an AggregateException of all in order.
    std::exception_ptr ToException() const;

private:
    std::exception_ptr _exception;
    std::optional<std::vector<std::exception_ptr>> _exceptions;
};

}  // namespace wf::online
