#include "engine/core/Event.h"

#include <mutex>

namespace wf::detail {

struct EventState {
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<EventHandlerBox> handler;
    };
    mutable std::mutex mutex;
    std::vector<Entry> handlers;
    SubscriptionId nextId = 0;

    void Remove(SubscriptionId id) {
        std::shared_ptr<EventHandlerBox> removed;  // destroyed outside the lock, like Clear's
        std::lock_guard lock(mutex);
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if (it->id == id) {
                removed = std::move(it->handler);
                handlers.erase(it);
                return;
            }
        }
    }
};

EventCore::EventCore() : _state(std::make_shared<EventState>()) {}
EventCore::~EventCore() = default;

SubscriptionId EventCore::Add(EventHandlerBox* handler) {
    std::shared_ptr<EventHandlerBox> entry(handler);
    std::lock_guard lock(_state->mutex);
    SubscriptionId id = ++_state->nextId;
    _state->handlers.push_back({id, std::move(entry)});
    return id;
}

void EventCore::Remove(SubscriptionId id) {
    _state->Remove(id);
}

EventConnection EventCore::Connect(SubscriptionId id) {
    std::weak_ptr<EventState> weak = _state;
    return EventConnection(weak, [weak, id] {
        if (auto state = weak.lock()) state->Remove(id);
    });
}

std::size_t EventCore::Count() const {
    std::lock_guard lock(_state->mutex);
    return _state->handlers.size();
}

void EventCore::Clear() {
    // Destroyed outside the lock: a handler's captures may unsubscribe.
    std::vector<EventState::Entry> dropped;
    std::lock_guard lock(_state->mutex);
    dropped.swap(_state->handlers);
}

void EventCore::Raise(void* context, void (*call)(void*, EventHandlerBox&)) const {
    std::vector<EventState::Entry> snapshot;
    {
        std::lock_guard lock(_state->mutex);
        if (_state->handlers.empty()) return;
        snapshot = _state->handlers;
    }
    auto keepAlive = _state;  // a handler may destroy the event
    for (auto& entry : snapshot) call(context, *entry.handler);
}

}  // namespace wf::detail
