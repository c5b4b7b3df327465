#pragma once
// A multicast event: handlers are called in subscription order; handlers added or removed while the
// event is being raised take effect from the next raise. Subscribing and unsubscribing are safe from any
// thread (services raise their events on the main thread while workers subscribe); handlers run on the
// thread that raises the event, outside the lock, so a handler may subscribe or unsubscribe itself.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wf {

using SubscriptionId = std::uint64_t;

namespace detail {
class EventCore;
}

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
            _remove = other._remove;
            _id = other._id;
            other._disconnect = nullptr;
            other._remove = nullptr;
        }
        return *this;
    }
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    ~EventConnection() { Disconnect(); }

    void Disconnect() {
        if (_remove) {
            if (auto state = _state.lock()) _remove(state.get(), _id);
        } else if (_disconnect && !_state.expired()) {
            _disconnect();
        }
        _disconnect = nullptr;
        _remove = nullptr;
        _state.reset();
    }
    bool IsConnected() const { return (_remove || _disconnect) && !_state.expired(); }

private:
    friend class detail::EventCore;
    // An event's own connection: its list and a plain function that takes the subscription out of it, so
    // that connecting allocates no function object.
    EventConnection(std::weak_ptr<void> state, void (*remove)(void* state, SubscriptionId id),
                    SubscriptionId id)
        : _state(std::move(state)), _remove(remove), _id(id) {}

    std::weak_ptr<void> _state;
    std::function<void()> _disconnect;
    void (*_remove)(void* state, SubscriptionId id) = nullptr;
    SubscriptionId _id = 0;
};

namespace detail {

// One subscribed handler, owned by the event's shared list; an Event<Args...> stores its std::function in
// a subclass.
struct EventHandlerBox {
    virtual ~EventHandlerBox() = default;
};

struct EventState;

// The part of every event that does not depend on its arguments: the locked handler list, the ids and the
// connections. Compiled once (Event.cpp) instead of in every file that names an event type.
//
// Most events are never subscribed to, so the shared list is made by the first subscription rather than
// with the event: an event nobody listens to costs no allocation, and raising it reads one pointer. The
// first subscribers may race (from any thread): one list wins the publication, the others are dropped.
class EventCore {
public:
    EventCore() = default;
    // An event nobody subscribed to has nothing to let go of. A handler destroyed with the list finds the
    // event empty.
    ~EventCore() {
        if (EventState* state = Published()) {
            _published.store(nullptr, std::memory_order_relaxed);
            Release(*state);
        }
    }
    EventCore(const EventCore&) = delete;
    EventCore& operator=(const EventCore&) = delete;

    SubscriptionId Add(std::shared_ptr<EventHandlerBox> handler);
    void Remove(SubscriptionId id);
    EventConnection Connect(SubscriptionId id);
    std::size_t Count() const;
    void Clear();
    // Calls call(context, handler) for each handler subscribed when the raise began, holding that list
    // meanwhile (a handler may destroy the event).
    void Raise(void* context, void (*call)(void* context, EventHandlerBox& handler)) const {
        if (EventState* state = Published()) RaisePublished(*state, context, call);
    }

private:
    // The published list, made on first use.
    EventState& State();
    EventState* Published() const { return _published.load(std::memory_order_acquire); }
    // Drops the event's own reference to its list (connections hold it weakly).
    static void Release(EventState& state);
    static void RaisePublished(EventState& state, void* context, void (*call)(void*, EventHandlerBox&));

    std::atomic<EventState*> _published{nullptr};
};

}  // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionId Subscribe(Handler handler) { return _core.Add(std::make_shared<Box>(std::move(handler))); }

    void Unsubscribe(SubscriptionId id) { _core.Remove(id); }

    // Subscribes and returns a connection that unsubscribes when it is destroyed.
    [[nodiscard]] EventConnection Connect(Handler handler) {
        return _core.Connect(Subscribe(std::move(handler)));
    }

    bool HasHandlers() const { return HandlerCount() != 0; }
    std::size_t HandlerCount() const { return _core.Count(); }
    void Clear() { _core.Clear(); }

    // Raises the event. An exception from a handler propagates to the caller (the game decides where
    // subscriber failures are caught and logged).
    void Invoke(Args... args) const {
        auto call = [&](detail::EventHandlerBox& box) { static_cast<Box&>(box).handler(args...); };
        _core.Raise(&call, [](void* context, detail::EventHandlerBox& box) {
            (*static_cast<decltype(call)*>(context))(box);
        });
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Box final : detail::EventHandlerBox {
        explicit Box(Handler h) : handler(std::move(h)) {}
        Handler handler;
    };
    detail::EventCore _core;
};

}  // namespace wf
