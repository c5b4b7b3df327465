#include "tools/wrenfall/EventWatch.h"

#include <cmath>
#include <string>

#include "engine/scene/Find.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "events/GameEventsController.h"
#include "events/GameEventsWiring.h"
#include "session/manager/GameManager.h"
#include "ui/hud/HudButtons.h"

namespace wf::tools {

namespace {

std::string Left(TimeSpan left) {
    const long long minutes = static_cast<long long>(std::floor(left.TotalSeconds() / 60.0));
    if (minutes <= 0) return "no time";
    return std::to_string(minutes / 1440) + " d " + std::to_string(minutes / 60 % 24) + " h " +
           std::to_string(minutes % 60) + " min";
}

}  // namespace

void EventWatch::Clear() {
    _connections.clear();
    _controller = nullptr;
}

void EventWatch::Watch() {
    // The HUD's store button wears the running event's look.
    const ui::StoreButton* store = FindObjectOfType<ui::StoreButton>();  // only while the HUD shows it
    const std::string look = store ? store->ShownEventStyle() : std::string();
    if (store && look != _storeLook)
        Debug::Log(look.empty() ? std::string("HUD: the store button wears its usual look")
                                : "HUD: the store button wears the \"" + look + "\" look");
    _storeLook = look;
    session::GameManager* manager = session::GameManager::Instance();
    events::GameEventsController* controller = manager ? events::FindGameEventsController(*manager) : nullptr;
    if (controller == _controller) return;
    Clear();
    _controller = controller;
    if (!controller) return;
    _connections.push_back(
        controller->EventStarted.Connect([](events::GameEventsController& events, const std::string& id) {
            Debug::Log("Event: \"" + id + "\" starts, " + Left(events.GetEventRemainingTime()) + " left");
        }));
    _connections.push_back(controller->EventResourceUpdated.Connect(
        [](events::GameEventsController&, settings::ResourceType type, int amount, int previous) {
            const int change = amount - previous;
            Debug::Log("Event: " + ser::NameOrNumber(type) + " " + (change >= 0 ? "+" : "") +
                       std::to_string(change) + " (" + std::to_string(amount) + " held)");
        }));
    _connections.push_back(controller->EventPerDayDataReset.Connect(
        [](events::GameEventsController&) { Debug::Log("Event: the daily drops start again"); }));
    _connections.push_back(
        controller->EventCompleted.Connect([](events::GameEventsController&, const std::string& id) {
            Debug::Log("Event: \"" + id + "\" ends");
        }));
    _connections.push_back(
        controller->EventRemoved.Connect([](events::GameEventsController&, const std::string& id) {
            Debug::Log("Event: \"" + id + "\" is over");
        }));
}

}  // namespace wf::tools
