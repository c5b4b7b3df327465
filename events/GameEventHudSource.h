#pragma once
// The HUD event button's view of the game-events controller: what it shows and what its press opens.

#include <functional>
#include <string>

#include "ui/hud/IGameEventButton.h"

namespace wf::events {

class GameEventsController;

class GameEventHudSource final : public ui::IGameEventHudSource {
public:
    explicit GameEventHudSource(GameEventsController& controller) : _controller(controller) {}

    bool IsButtonShowable() const override;
    bool IsActiveEventCompleted() const override;
    std::string ActiveEventHudIcon() const override;
    bool IsActiveEventNotificationActive() override;
    TimeSpan ActiveEventRemainingTime() override;
    void OpenActiveEventScreen() override;
    EventConnection OnStateChanged(std::function<void()> handler) override;
    EventConnection OnEventRemoved(std::function<void()> handler) override;
    EventConnection OnNotificationsChanged(std::function<void()> handler) override;

private:
    GameEventsController& _controller;
};

}  // namespace wf::events
