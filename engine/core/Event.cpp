#include "engine/core/Event.h"

#include <atomic>
#include <mutex>

namespace wf::detail {

struct EventState : std::enable_shared_from_this<EventState> {
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<EventHandlerBox> handler;
    };
    using List = std::vector<Entry>;

    mutable std::mutex mutex;
    // The handlers in subscription order (null until the first). A raise holds the list it began with
    // instead of copying it; a change while some raise holds it is made on a copy, otherwise in place.
    std::shared_ptr<List> handlers;
    SubscriptionId nextId = 0;
    // The event's own reference, set by the subscription that published the state and dropped when the
    // event goes: the event itself holds only the plain pointer.
    std::shared_ptr<EventState> owner;

    // Under the lock: the list a change may write to. Every reference to the list is taken under the
    // lock, so a count of one means no raise holds it; the fence orders this thread's writes after the
    // last raiser's reads (its release came with the count's decrement).
    List& Writable() {
        if (!handlers) {
            handlers = std::make_shared<List>();
        } else if (handlers.use_count() > 1) {
            handlers = std::make_shared<List>(*handlers);
        } else {
            std::atomic_thread_fence(std::memory_order_acquire);
        }
        return *handlers;
    }

    void Remove(SubscriptionId id) {
        std::shared_ptr<EventHandlerBox> removed;  // destroyed outside the lock, like Clear's
        std::lock_guard lock(mutex);
        if (!handlers) return;
        for (std::size_t i = 0; i < handlers->size(); ++i) {
            if ((*handlers)[i].id != id) continue;
            List& list = Writable();
            removed = std::move(list[i].handler);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
};

void EventCore::Release(EventState& state) {
    std::shared_ptr<EventState> last = std::move(state.owner);
}

EventState& EventCore::State() {
    if (EventState* state = Published()) return *state;
    auto made = std::make_shared<EventState>();
    EventState* expected = nullptr;
    if (_published.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel,
                                           std::memory_order_acquire)) {
        EventState& state = *made;
        state.owner = std::move(made);
        return state;
    }
    return *expected;  // another thread published first; ours is dropped
}

SubscriptionId EventCore::Add(std::shared_ptr<EventHandlerBox> handler) {
    EventState& state = State();
    std::lock_guard lock(state.mutex);
    SubscriptionId id = ++state.nextId;
    state.Writable().push_back({id, std::move(handler)});
    return id;
}

void EventCore::Remove(SubscriptionId id) {
    if (EventState* state = Published()) state->Remove(id);
}

EventConnection EventCore::Connect(SubscriptionId id) {
    return EventConnection(
        State().weak_from_this(),
        [](void* state, SubscriptionId subscription) {
            static_cast<EventState*>(state)->Remove(subscription);
        },
        id);
}

std::size_t EventCore::Count() const {
    EventState* state = Published();
    if (!state) return 0;
    std::lock_guard lock(state->mutex);
    return state->handlers ? state->handlers->size() : 0;
}

void EventCore::Clear() {
    EventState* state = Published();
    if (!state) return;
    // Destroyed outside the lock: a handler's captures may unsubscribe.
    std::shared_ptr<EventState::List> dropped;
    std::lock_guard lock(state->mutex);
    dropped.swap(state->handlers);
}

void EventCore::RaisePublished(EventState& state, void* context, void (*call)(void*, EventHandlerBox&)) {
    std::shared_ptr<const EventState::List> list;
    {
        std::lock_guard lock(state.mutex);
        list = state.handlers;
    }
    // The held list keeps its handlers alive when one of them destroys the event.
    if (list)
        for (const auto& entry : *list) call(context, *entry.handler);
}

}  // namespace wf::detail
