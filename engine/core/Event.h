#pragma once
// A multicast event: handlers are called in subscription order; handlers added or removed while the
// event is being raised take effect from the next raise.

#include <cstdint>
#include <functional>
#include <memory>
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
        SubscriptionId id = ++_state->nextId;
        _state->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        auto& hs = _state->handlers;
        for (auto it = hs.begin(); it != hs.end(); ++it) {
            if (it->id == id) {
                hs.erase(it);
                return;
            }
        }
    }

    // Subscribes and returns a connection that unsubscribes when it is destroyed.
    [[nodiscard]] EventConnection Connect(Handler handler) {
        SubscriptionId id = Subscribe(std::move(handler));
        std::weak_ptr<State> weak = _state;
        return EventConnection(weak, [weak, id] {
            if (auto s = weak.lock()) {
                auto& hs = s->handlers;
                for (auto it = hs.begin(); it != hs.end(); ++it) {
                    if (it->id == id) {
                        hs.erase(it);
                        return;
                    }
                }
            }
        });
    }

    bool HasHandlers() const { return !_state->handlers.empty(); }
    std::size_t HandlerCount() const { return _state->handlers.size(); }
    void Clear() { _state->handlers.clear(); }

    // Raises the event. An exception from a handler propagates to the caller (the game decides where
    // subscriber failures are caught and logged).
    void Invoke(Args... args) const {
        if (_state->handlers.empty()) return;
        auto keepAlive = _state;
        auto snapshot = _state->handlers;
        for (auto& entry : snapshot) (*entry.handler)(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> handlers;
        SubscriptionId nextId = 0;
    };
    std::shared_ptr<State> _state;
};

}  // namespace wf
