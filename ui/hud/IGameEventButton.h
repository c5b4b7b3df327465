#pragma once
// The HUD's button of the running game event. The play session's HUD drives it: it hides it at once when
// the HUD is set up, hands it the game events' source, then the HUD's element scheduler, and lets it show
// unless the level hides it. The events layer gives the source (IGameEventHudSource).

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/TimeSpan.h"

namespace wf::ui {

class ElementsActionScheduler;

// What the button reads of the running game event and what its press does.
class IGameEventHudSource {
public:
    virtual ~IGameEventHudSource() = default;
    // Events on, an event running, and its content needed.
    virtual bool IsButtonShowable() const = 0;
    // The running event has ended and waits for its ended screen.
    virtual bool IsActiveEventCompleted() const = 0;
    // The sprite name of the running event's HUD icon; empty without one.
    virtual std::string ActiveEventHudIcon() const = 0;
    virtual bool IsActiveEventNotificationActive() = 0;
    virtual TimeSpan ActiveEventRemainingTime() = 0;
    // The player's press: opens the running event's screen (refused while its ended screen waits).
    virtual void OpenActiveEventScreen() = 0;
    // An evaluation, a start, a completion or the content loaded.
    [[nodiscard]] virtual EventConnection OnStateChanged(std::function<void()> handler) = 0;
    [[nodiscard]] virtual EventConnection OnEventRemoved(std::function<void()> handler) = 0;
    [[nodiscard]] virtual EventConnection OnNotificationsChanged(std::function<void()> handler) = 0;
};

class IGameEventButton {
public:
    virtual ~IGameEventButton() = default;
    virtual void SetSource(IGameEventHudSource* source) = 0;
    virtual void SetActionScheduler(ElementsActionScheduler* scheduler) = 0;
    // Allowed: shows through the scheduler while an event runs; not allowed: hides.
    virtual void SetIsVisible(bool visible) = 0;
    virtual void HideImmediate() = 0;
};

}  // namespace wf::ui
