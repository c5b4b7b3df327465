/*
 * Implements cancellation around one shared, mutex-guarded state that sources own, tokens own and
 * registrations only watch. Register adds a callback under the lock; cancelling sets the flag and
 * takes the whole list under that same lock, then runs the callbacks after releasing it. Delayed
 * and linked cancellation end in the same function as a direct Cancel, so whichever comes first
 * does the work and the others return early. Throughout, timers are stopped and callbacks are run
 * or destroyed outside the lock, because such code may come back to this state and the mutex is
 * not recursive.
 */
#include "engine/async/Cancellation.h"

#include <atomic>
#include <limits>
#include <mutex>
#include <utility>

#include "engine/async/MainThread.h"

namespace wf {

namespace detail {

struct CancellationState {
    std::mutex mutex;
    // Atomic so that tokens can poll it without the lock; once the state is shared it is set only
    // under the mutex, together with taking the callbacks.
    std::atomic<bool> canceled{false};
    bool disposed = false;
    std::uint64_t nextId = 0;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;  // in registration order
    MainThreadContext::TimerId timer = 0;                                    // a pending CancelAfter
    std::vector<CancellationTokenRegistration> links;  // on the tokens a linked source follows
};

// The range is checked before the cast, which cuts towards zero: 1.9 ms becomes 1 and -0.5 ms
// becomes 0, while exactly -1 stays -1.
int DelayMilliseconds(TimeSpan delay) {
    double ms = delay.TotalMilliseconds();
    if (ms < -1 || ms > std::numeric_limits<int>::max()) throw std::out_of_range(kDelayOutOfRangeMessage);
    return static_cast<int>(ms);
}

}  // namespace detail

namespace {

using State = detail::CancellationState;

// Runs the callbacks newest first and keeps going past errors. With A, B and C registered in that
// order, C runs, then B, then A; if C and A throw, B still runs and the exception lists C's error
// before A's.
void CancelState(const std::shared_ptr<State>& state) {
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    std::vector<CancellationTokenRegistration> links;
    MainThreadContext::TimerId timer = 0;
    {
        std::lock_guard lock(state->mutex);
        if (state->canceled.load()) return;
        state->canceled.store(true);
        // From here on Unregister finds nothing and returns false, even for a callback that is
        // still waiting its turn below.
        callbacks.swap(state->callbacks);
        links.swap(state->links);
        timer = std::exchange(state->timer, 0);
    }
    if (timer) MainThreadContext::CancelTimer(timer);
    // Destroying a link locks the state of the token it was registered on, so it happens after
    // this state's lock is released.
    links.clear();
    std::vector<std::exception_ptr> errors;
    for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
        try {
            it->second();
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    if (!errors.empty()) throw AggregateException(std::move(errors));
}

// Rethrows each stored exception to get at its text. An error "a" followed by something that is
// not a std::exception gives "One or more errors occurred. (a) (unknown exception)".
std::string AggregateText(const std::vector<std::exception_ptr>& inner) {
    std::string text = kAggregateMessage;
    for (auto& error : inner) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            text += " (";
            text += e.what();
            text += ")";
        } catch (...) {
            text += " (unknown exception)";
        }
    }
    return text;
}

}  // namespace

// ---- registration ----

CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {
    other._state.reset();
}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(
    CancellationTokenRegistration&& other) noexcept {
    if (this != &other) {
        // Takes the callback held so far off its token; overwriting the handle alone would leave
        // it registered with nobody able to remove it.
        Dispose();
        _state = std::move(other._state);
        other._state.reset();
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

bool CancellationTokenRegistration::Unregister() noexcept {
    auto state = _state.lock();
    _state.reset();
    if (!state) return false;
    std::function<void()> removed;  // destroyed outside the lock: it may own work that cascades
    {
        std::lock_guard lock(state->mutex);
        auto& list = state->callbacks;
        for (auto it = list.begin(); it != list.end(); ++it) {
            // Ids start at 1 and are not reused within a state, so an id of 0 matches nothing.
            if (it->first == _id) {
                removed = std::move(it->second);
                list.erase(it);
                break;
            }
        }
    }
    return static_cast<bool>(removed);
}

// ---- token ----

CancellationToken::CancellationToken(bool canceled) {
    // With false the state stays null, which is what marks a token that can never be cancelled.
    if (canceled) {
        _state = std::make_shared<State>();
        _state->canceled.store(true);
    }
}

bool CancellationToken::IsCancellationRequested() const noexcept {
    return _state && _state->canceled.load();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException(*this);
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) return {};
    {
        std::lock_guard lock(_state->mutex);
        // Checked under the lock that cancelling also takes, so a callback either gets into the
        // list that will be run or sees the flag and runs below; it cannot fall between the two.
        if (!_state->canceled.load()) {
            // Reached only when not cancelled: a disposed source drops the callback, but one
            // cancelled before it was disposed still runs it at once.
            if (_state->disposed) return {};
            std::uint64_t id = ++_state->nextId;
            _state->callbacks.emplace_back(id, std::move(callback));
            return CancellationTokenRegistration(_state, id);
        }
    }
    callback();
    return {};
}

// ---- exceptions ----

AggregateException::AggregateException(std::vector<std::exception_ptr> inner)
    : _message(std::make_shared<const std::string>(AggregateText(inner))),
      _inner(std::make_shared<const std::vector<std::exception_ptr>>(std::move(inner))) {}

// ---- source ----

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<State>()) {}

CancellationTokenSource::CancellationTokenSource(int millisecondsDelay) : CancellationTokenSource() {
    CancelAfter(millisecondsDelay);
}

CancellationTokenSource::CancellationTokenSource(TimeSpan delay)
    : CancellationTokenSource(detail::DelayMilliseconds(delay)) {}

bool CancellationTokenSource::IsCancellationRequested() const noexcept {
    return _state->canceled.load();
}

CancellationToken CancellationTokenSource::Token() const {
    {
        std::lock_guard lock(_state->mutex);
        if (_state->disposed) throw ObjectDisposedException(kCancellationSourceDisposedMessage);
    }
    return CancellationToken(_state);
}

void CancellationTokenSource::Cancel() {
    {
        std::lock_guard lock(_state->mutex);
        if (_state->disposed) throw ObjectDisposedException(kCancellationSourceDisposedMessage);
    }
    // Called after the block above has released the mutex, since CancelState locks it again.
    CancelState(_state);
}

void CancellationTokenSource::CancelAfter(int millisecondsDelay) {
    if (millisecondsDelay < -1) throw std::out_of_range(kDelayOutOfRangeMessage);
    MainThreadContext::TimerId previous = 0;
    {
        std::lock_guard lock(_state->mutex);
        if (_state->disposed) throw ObjectDisposedException(kCancellationSourceDisposedMessage);
        if (_state->canceled.load()) return;
        previous = std::exchange(_state->timer, 0);
    }
    if (previous) MainThreadContext::CancelTimer(previous);
    // Tested only after the earlier timer was stopped, which is how -1 turns a pending delay off.
    if (millisecondsDelay == -1) return;
    // The timer holds the state: a source dropped with a delay pending still cancels its tokens.
    auto id = MainThreadContext::AddTimer(millisecondsDelay / 1000.0, [state = _state] {
        {
            std::lock_guard lock(state->mutex);
            // This timer is already firing, so its id is cleared to keep CancelState from
            // cancelling it.
            state->timer = 0;
        }
        CancelState(state);
    });
    bool keep = false;
    {
        std::lock_guard lock(_state->mutex);
        // The lock was free while the timer was added, so the state is checked again; a timer
        // other than 0 means another call stored its own first.
        keep = !_state->canceled.load() && !_state->disposed && _state->timer == 0;
        if (keep) _state->timer = id;
    }
    if (!keep) MainThreadContext::CancelTimer(id);  // lost a race with Cancel, Dispose or another delay
}

// Leaves the cancelled flag as it is. The callbacks and links moved into these locals are
// destroyed on return, after the lock is released.
void CancellationTokenSource::Dispose() {
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    std::vector<CancellationTokenRegistration> links;
    MainThreadContext::TimerId timer = 0;
    {
        std::lock_guard lock(_state->mutex);
        if (_state->disposed) return;
        _state->disposed = true;
        callbacks.swap(_state->callbacks);
        links.swap(_state->links);
        timer = std::exchange(_state->timer, 0);
    }
    if (timer) MainThreadContext::CancelTimer(timer);
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource linked;
    std::weak_ptr<State> weak = linked._state;
    for (auto& token : tokens) {
        if (!token.CanBeCanceled()) continue;
        // Weak: the tokens followed must not keep the linked source alive.
        auto registration = token.Register([weak] {
            if (auto state = weak.lock()) CancelState(state);
        });
        // Locked only after Register returns: for a token already cancelled, Register runs the
        // callback on the spot, and that takes this same mutex.
        std::lock_guard lock(linked._state->mutex);
        // The linked source is already cancelled and its links were already taken, so following
        // this token or the remaining ones would serve nothing.
        if (linked._state->canceled.load()) break;  // that token was already cancelled
        linked._state->links.push_back(std::move(registration));
    }
    return linked;
}

}  // namespace wf
