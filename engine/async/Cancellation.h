#pragma once
// Cooperative cancellation, as the game's C# code uses it: a CancellationTokenSource cancels, the
// CancellationTokens it hands out observe, callbacks registered on a token run when it is cancelled,
// and OperationCanceledException reports an operation that stopped because of it.
//
// Sources and tokens are cheap copyable handles to one shared state (copies of a source are the same
// source, as references to a C# object are). Cancel() may be called from any thread; callbacks run on
// the thread that cancels, synchronously inside Cancel(), the most recently registered first.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/TimeSpan.h"

namespace wf {

namespace detail {
struct CancellationState;
class WeakCancellationToken;
// A delay as whole milliseconds (truncated); std::out_of_range below -1 ms or past the int range.
int DelayMilliseconds(TimeSpan delay);
}  // namespace detail

// Keeps a callback registered on a token; unregisters on destruction or Dispose(). A registration
// that is dropped at once unregisters at once, so keep it for as long as the callback matters.
class [[nodiscard]] CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
    ~CancellationTokenRegistration() { Dispose(); }

    // Removes the callback; true when it was still registered (it has not run and will not).
    bool Unregister() noexcept;
    void Dispose() noexcept { Unregister(); }

private:
    friend class CancellationToken;
    CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : _state(std::move(state)), _id(id) {}
    std::weak_ptr<detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

class CancellationToken {
public:
    // The token that is never cancelled (CancellationToken.None).
    CancellationToken() = default;
    // A token that is already cancelled, or one that can never be.
    explicit CancellationToken(bool canceled);
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const noexcept;
    bool CanBeCanceled() const noexcept { return _state != nullptr; }
    // Throws OperationCanceledException carrying this token when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Registers a callback for cancellation. On a token already cancelled, it runs at once, on this
    // thread, before Register returns (and the registration is empty); on a token that can never be
    // cancelled, it is dropped.
    CancellationTokenRegistration Register(std::function<void()> callback) const;

    friend bool operator==(const CancellationToken& a, const CancellationToken& b) noexcept {
        return a._state == b._state;
    }

private:
    friend class CancellationTokenSource;
    friend class detail::WeakCancellationToken;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> _state;
};

namespace detail {

// A token held without keeping its state alive: what a callback registered on that same token
// captures, so that the state does not own itself.
class WeakCancellationToken {
public:
    explicit WeakCancellationToken(const CancellationToken& token) : _state(token._state) {}
    CancellationToken Lock() const { return CancellationToken(_state.lock()); }

private:
    std::weak_ptr<CancellationState> _state;
};

}  // namespace detail

inline constexpr const char* kOperationCanceledMessage = "The operation was canceled.";
inline constexpr const char* kTaskCanceledMessage = "A task was canceled.";
inline constexpr const char* kAggregateMessage = "One or more errors occurred.";
inline constexpr const char* kDelayOutOfRangeMessage =
    "The value needs to be either -1 (signifying an infinite timeout), 0, or a positive integer.";
inline constexpr const char* kCancellationSourceDisposedMessage =
    "The CancellationTokenSource has been disposed.";

class OperationCanceledException : public std::exception {
public:
    OperationCanceledException() : OperationCanceledException(kOperationCanceledMessage) {}
    explicit OperationCanceledException(CancellationToken token)
        : OperationCanceledException(kOperationCanceledMessage, std::move(token)) {}
    explicit OperationCanceledException(std::string message, CancellationToken token = {})
        : _message(std::make_shared<const std::string>(std::move(message))), _token(std::move(token)) {}

    const char* what() const noexcept override { return _message->c_str(); }
    // The token whose cancellation stopped the operation (None when not known).
    const CancellationToken& Token() const noexcept { return _token; }

private:
    std::shared_ptr<const std::string> _message;
    CancellationToken _token;
};

// What awaiting a cancelled task throws when the task was cancelled without an exception of its own
// (a cancelled Delay, TaskCompletionSource::SetCanceled, FromCanceled).
class TaskCanceledException : public OperationCanceledException {
public:
    TaskCanceledException() : OperationCanceledException(kTaskCanceledMessage) {}
    explicit TaskCanceledException(CancellationToken token)
        : OperationCanceledException(kTaskCanceledMessage, std::move(token)) {}
};

// Several errors at once: every exception thrown by the cancellation callbacks of one Cancel(), in the
// order they were thrown. what() is "One or more errors occurred." followed by each inner message in
// parentheses.
class AggregateException : public std::exception {
public:
    explicit AggregateException(std::vector<std::exception_ptr> inner);
    const char* what() const noexcept override { return _message->c_str(); }
    const std::vector<std::exception_ptr>& InnerExceptions() const noexcept { return *_inner; }

private:
    std::shared_ptr<const std::string> _message;
    std::shared_ptr<const std::vector<std::exception_ptr>> _inner;
};

// Using a source after Dispose().
class ObjectDisposedException : public std::logic_error {
public:
    explicit ObjectDisposedException(const std::string& message) : std::logic_error(message) {}
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    // Cancels itself after the delay of real time (see CancelAfter).
    explicit CancellationTokenSource(int millisecondsDelay);
    explicit CancellationTokenSource(TimeSpan delay);

    bool IsCancellationRequested() const noexcept;
    CancellationToken Token() const;

    // Cancels and runs the registered callbacks (newest first) on this thread. A callback that throws
    // does not stop the others: every exception is collected and rethrown at the end, as one
    // AggregateException. A second Cancel() does nothing.
    void Cancel();

    // Cancels once real time (Time::RealtimeSinceStartup) has advanced by the delay, checked in
    // MainThreadContext::Pump(). A new call replaces the earlier delay; -1 stops it; below -1 throws
    // std::out_of_range. Does nothing once cancelled.
    void CancelAfter(int millisecondsDelay);
    void CancelAfter(TimeSpan delay) { CancelAfter(detail::DelayMilliseconds(delay)); }

    // Stops a pending CancelAfter, drops the registered callbacks without running them and stops
    // following the tokens of a linked source. Cancel, CancelAfter and Token throw
    // ObjectDisposedException afterwards; IsCancellationRequested still answers.
    void Dispose();

    // A source that is cancelled as soon as any of the tokens is (at once when one already is).
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);
    template <class... Tokens>
    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& first,
                                                           const Tokens&... rest) {
        return CreateLinkedTokenSource(std::vector<CancellationToken>{first, rest...});
    }

    friend bool operator==(const CancellationTokenSource& a, const CancellationTokenSource& b) noexcept {
        return a._state == b._state;
    }

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace wf
