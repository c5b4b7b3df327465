#pragma once
// One content operation (a download of one key form). It can run more than once; each run is one
// attempt, whose outcome is read from Status() and Exception() afterwards.

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "content/operations/IOperationProgress.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace wf::content {

class IOperation {
public:
    virtual ~IOperation() = default;

    // None when the operation was made without a tag.
    virtual const std::optional<std::string>& Tag() const = 0;
    virtual OperationStatus Status() const = 0;
    virtual const std::shared_ptr<IOperationProgress>& Progress() const = 0;
    virtual std::exception_ptr Exception() const = 0;
    // Runs one attempt; the task fails only when a hook of the operation fails.
    virtual Task<void> RunAsync(CancellationToken cancellationToken = {}) = 0;
};

// Decides how often and when an operation runs; the caller reads the operation's status afterwards.
class IOperationPolicy {
public:
    virtual ~IOperationPolicy() = default;
    virtual Task<void> RunOperationAsync(std::shared_ptr<IOperation> operation,
                                         CancellationToken cancellationToken = {}) = 0;
};

}  // namespace wf::content
