#pragma once
// A multicast event: handlers are called in subscription order; handlers added or removed while the
// event is being raised take effect from the next raise. Subscribing and unsubscribing are safe from any
// thread (services raise their events on the main thread while workers subscribe); handlers run on the
// thread that raises the event, outside the lock, so a handler may subscribe or unsubscribe itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace wf {

using SubscriptionId = std::uint64_t;

// Unsubscribes on destruction; safe when the event died first.
class EventConnection {
public:
    EventConnection() = default;
    EventConnection(std::weak_ptr<void> state, std::function<void()> disconnect)
        : _state(std::move(state)), _disconnect(std::move(disconnect)) {}
    EventConnection(EventConnection&& other) noexcept { *this = std::move(other); }
    EventConnection& operator=(EventConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _state = std::move(other._state);
            _disconnect = std::move(other._disconnect);
            other._disconnect = nullptr;
        }
        return *this;
    }
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    ~EventConnection() { Disconnect(); }

    void Disconnect() {
        if (_disconnect && !_state.expired()) _disconnect();
        _disconnect = nullptr;
        _state.reset();
    }
    bool IsConnected() const { return _disconnect && !_state.expired(); }

private:
    std::weak_ptr<void> _state;
    std::function<void()> _disconnect;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionId Subscribe(Handler handler) {
        auto entry = std::make_shared<Handler>(std::move(handler));
        std::lock_guard lock(_state->mutex);
        SubscriptionId id = ++_state->nextId;
        _state->handlers.push_back({id, std::move(entry)});
        return id;
    }

    void Unsubscribe(SubscriptionId id) { Remove(*_state, id); }

    // Subscribes and returns a connection that unsubscribes when it is destroyed.
    [[nodiscard]] EventConnection Connect(Handler handler) {
        SubscriptionId id = Subscribe(std::move(handler));
        std::weak_ptr<State> weak = _state;
        return EventConnection(weak, [weak, id] {
            if (auto s = weak.lock()) Remove(*s, id);
        });
    }

    bool HasHandlers() const { return HandlerCount() != 0; }
    std::size_t HandlerCount() const {
        std::lock_guard lock(_state->mutex);
        return _state->handlers.size();
    }
    void Clear() {
        std::vector<Entry> dropped;  // destroyed outside the lock: a handler's captures may unsubscribe
        std::lock_guard lock(_state->mutex);
        dropped.swap(_state->handlers);
    }

    // Raises the event. An exception from a handler propagates to the caller (the game decides where
    // subscriber failures are caught and logged).
    void Invoke(Args... args) const {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(_state->mutex);
            if (_state->handlers.empty()) return;
            snapshot = _state->handlers;
        }
        auto keepAlive = _state;  // a handler may destroy the event
        for (auto& entry : snapshot) (*entry.handler)(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        mutable std::mutex mutex;
        std::vector<Entry> handlers;
        SubscriptionId nextId = 0;
    };
    static void Remove(State& state, SubscriptionId id) {
        std::shared_ptr<Handler> removed;  // destroyed outside the lock, like Clear's
        std::lock_guard lock(state.mutex);
        auto& hs = state.handlers;
        for (auto it = hs.begin(); it != hs.end(); ++it) {
            if (it->id == id) {
                removed = std::move(it->handler);
                hs.erase(it);
                return;
            }
        }
    }
    std::shared_ptr<State> _state;
};

}  // namespace wf
