#pragma once
// The subscriptions a condition holds from its initialization to its de-initialization. Each one is an
// EventConnection, so dropping the list unsubscribes, and a subscription whose owner (a save group, a
// scene object's event) is already gone is skipped instead of touched.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace wf::missions {

class ConditionConnections {
public:
    // Subscribes the handler to an event that lives as long as its owner.
    template <class... Args, class Handler>
    void Add(Event<Args...>& event, Handler&& handler) {
        _connections.push_back(event.Connect(std::forward<Handler>(handler)));
    }
    // A subscription made through the owner's own subscribe call: `unsubscribe` runs only while the owner
    // is alive.
    template <class Owner, class Unsubscribe>
    void Keep(const std::shared_ptr<Owner>& owner, Unsubscribe&& unsubscribe) {
        _connections.emplace_back(std::weak_ptr<void>(owner), std::forward<Unsubscribe>(unsubscribe));
    }
    void Clear() {
        std::vector<EventConnection> connections = std::move(_connections);
        _connections.clear();
    }
    bool Empty() const { return _connections.empty(); }

private:
    std::vector<EventConnection> _connections;
};

}  // namespace wf::missions
