#pragma once
// What the HUD and the level ask of the game events: whether events are on and one runs, which one, the
// music its downloaded content names, and when one starts or completes. The events controller sits above
// the world's layers and implements it; the game manager keeps the one controller and hands it on (the
// game session gives it to the HUD's store button, the level takes it from the game manager).

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace wf::ui {

class IGameEventsState {
public:
    virtual ~IGameEventsState() = default;

    virtual bool IsEventsEnabled() const = 0;
    // An event runs (started and its content ready).
    virtual bool IsEventActive() const = 0;
    // The running event's id; empty when none runs.
    virtual const std::string& ActiveEventId() const = 0;
    // The music the running event's downloaded view content names; empty without one.
    virtual std::string ActiveEventMusic() const = 0;
    // The handler hears the id of each event that starts, or completes, while the connection lives.
    [[nodiscard]] virtual EventConnection OnEventStarted(std::function<void(const std::string&)> handler) = 0;
    [[nodiscard]] virtual EventConnection OnEventCompleted(
        std::function<void(const std::string&)> handler) = 0;
};

}  // namespace wf::ui
