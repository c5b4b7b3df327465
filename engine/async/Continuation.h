#pragma once
// One unit of deferred work: the resumption of a suspended coroutine, or a callback. It owns what it
// would resume: dropped without running, it destroys the suspended coroutine frame. This is how a
// waiting frame is owned by the thing it waits on and never outlives it.

#include <coroutine>
#include <functional>
#include <utility>

namespace wf::detail {

class Continuation {
public:
    Continuation() = default;
    explicit Continuation(std::coroutine_handle<> coroutine) noexcept : _coroutine(coroutine) {}
    explicit Continuation(std::function<void()> callback) : _callback(std::move(callback)) {}
    Continuation(Continuation&& other) noexcept
        : _coroutine(std::exchange(other._coroutine, {})), _callback(std::move(other._callback)) {
        other._callback = nullptr;
    }
    Continuation& operator=(Continuation&& other) noexcept {
        if (this != &other) {
            Reset();
            _coroutine = std::exchange(other._coroutine, {});
            _callback = std::move(other._callback);
            other._callback = nullptr;
        }
        return *this;
    }
    Continuation(const Continuation&) = delete;
    Continuation& operator=(const Continuation&) = delete;
    ~Continuation() { Reset(); }

    explicit operator bool() const noexcept { return _coroutine || _callback; }

    // Resumes the coroutine or calls the callback; a second call does nothing.
    void Run() {
        if (auto coroutine = std::exchange(_coroutine, {})) {
            coroutine.resume();
        } else if (_callback) {
            auto callback = std::move(_callback);
            _callback = nullptr;
            callback();
        }
    }

    // Gives the coroutine back to the caller without destroying it (it will be resumed another way).
    std::coroutine_handle<> Release() noexcept { return std::exchange(_coroutine, {}); }

    // Drops the work: a suspended coroutine is destroyed, a callback released.
    void Reset() noexcept {
        if (auto coroutine = std::exchange(_coroutine, {})) coroutine.destroy();
        _callback = nullptr;
    }

private:
    std::coroutine_handle<> _coroutine;
    std::function<void()> _callback;
};

}  // namespace wf::detail
