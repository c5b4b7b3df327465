#pragma once
// Waiting for a task from a component's routine.

#include <functional>
#include <type_traits>

#include "engine/async/Task.h"
#include "engine/scene/Routine.h"

namespace wf::lark::Async {

// A routine (start it on a component) that looks at the task once per frame: while it runs it waits a
// frame; when it ran to completion it calls callback(true, result); when it failed or was cancelled,
// callback(false, T{}) (the failure counts as observed). A missing callback is skipped.
template <class T>
requires(!std::is_void_v<T>) Routine ToRoutine(Task<T> task, std::function<void(bool, T)> callback) {
    while (!task.IsCompleted()) co_await NextFrame{};
    if (task.IsCompletedSuccessfully()) {
        if (callback) callback(true, task.Result());
        co_return;
    }
    (void)task.Exception();
    if (callback) callback(false, T{});
}

// The same for a task without a result: callback(true) or callback(false).
inline Routine ToRoutine(Task<void> task, std::function<void(bool)> callback) {
    while (!task.IsCompleted()) co_await NextFrame{};
    bool succeeded = task.IsCompletedSuccessfully();
    if (!succeeded) (void)task.Exception();
    if (callback) callback(succeeded);
}

}  // namespace wf::lark::Async
