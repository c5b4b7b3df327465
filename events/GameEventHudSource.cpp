/*
 * Adapts the game-events controller to the interface of the HUD's event button. Each query goes
 * straight to the controller and nothing is cached here, while the subscriptions wrap a plain
 * handler and drop the controller's event arguments. The controller is held by reference, so it
 * must outlive this object.
 */
#include "events/GameEventHudSource.h"

#include <memory>
#include <utility>
#include <vector>

#include "events/GameEventsController.h"

namespace wf::events {

bool GameEventHudSource::IsButtonShowable() const {
    // The content check comes last, so the active event's id is only asked for once an event is
    // known to be active.
    return _controller.IsEventsEnabled() && _controller.IsEventActive() &&
           !_controller.IsContentNotRequired(_controller.ActiveEventId());
}

bool GameEventHudSource::IsActiveEventCompleted() const {
    return _controller.IsEventCompleted();
}

std::string GameEventHudSource::ActiveEventHudIcon() const {
    const GameEventViewContent* content = _controller.GetActiveGameEventViewContent();
    // No view content gives an empty icon name, not an error.
    return content ? content->hudIcon : std::string();
}

bool GameEventHudSource::IsActiveEventNotificationActive() {
    return _controller.IsActiveEventNotificationActive();
}

TimeSpan GameEventHudSource::ActiveEventRemainingTime() {
    return _controller.GetEventRemainingTime();
}

void GameEventHudSource::OpenActiveEventScreen() {
    _controller.OpenEventScreen(false, false, nullptr, nullptr);
}

EventConnection GameEventHudSource::OnStateChanged(std::function<void()> handler) {
    // One connection over the four notices: a holder that ends them all together.
    auto shared = std::make_shared<std::function<void()>>(std::move(handler));
    auto connections = std::make_shared<std::vector<EventConnection>>();
    // Fits the three events that also pass an id; EventsUpdated passes the controller alone and
    // needs its own lambda. All four share one handler object, so state kept inside the handler is
    // common to them.
    auto on = [shared](GameEventsController&, const std::string&) { (*shared)(); };
    connections->push_back(
        _controller.EventsUpdated.Connect([shared](GameEventsController&) { (*shared)(); }));
    connections->push_back(_controller.EventStarted.Connect(on));
    connections->push_back(_controller.EventCompleted.Connect(on));
    connections->push_back(_controller.EventUIContentLoaded.Connect(on));
    // Weak on purpose: the closure below is the vector's only lasting owner.
    std::weak_ptr<void> state = connections;
    return EventConnection(std::move(state), [connections] { connections->clear(); });
}

EventConnection GameEventHudSource::OnEventRemoved(std::function<void()> handler) {
    return _controller.EventRemoved.Connect(
        [handler = std::move(handler)](GameEventsController&, const std::string&) { handler(); });
}

EventConnection GameEventHudSource::OnNotificationsChanged(std::function<void()> handler) {
    return _controller.EventNotificationsStateChanged.Connect(
        [handler = std::move(handler)](GameEventsController&) { handler(); });
}

}  // namespace wf::events
