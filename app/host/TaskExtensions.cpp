/*
 * Logs how a task ended: a fault takes precedence, cancellation counts only on request, and
 * success writes nothing.
 */
#include "app/host/TaskExtensions.h"

#include "engine/system/Log.h"

namespace wf::app::detail {

void LogTaskOutcome(std::exception_ptr fault, bool canceled, bool logIfCanceled) {
    if (fault) {
        wf::Debug::LogException(fault);
    } else if (canceled && logIfCanceled) {
        wf::Debug::LogError(kTaskCancelledMessage);
    }
}

}  // namespace wf::app::detail
