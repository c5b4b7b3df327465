#include "tools/wrenfall/ZoneWatch.h"

#include <algorithm>

#include "caves/afk/AfkRaidScreen.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "screens/itemops/ItemsUpgradeScreen.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "worldui/triggers/WorldZones.h"

namespace wf::tools {

namespace {

// The side a view zone's canvas stands on, in the compass's words (north is +z, east +x).
std::string Side(const Vector3& local) {
    std::string side;
    if (local.z > 0.001f) side = "north";
    if (local.z < -0.001f) side = "south";
    if (local.x > 0.001f) side += "east";
    if (local.x < -0.001f) side += "west";
    return side.empty() ? "over the zone" : "to the " + side;
}

}  // namespace

void ZoneWatch::Clear() {
    _zones.clear();
    _screens.clear();
    _connections.clear();
}

void ZoneWatch::Watch(const std::vector<GameObject*>& level, const std::vector<GameObject*>& screens) {
    const auto add = [this](Object* zone, std::string name) {
        if (std::none_of(_zones.begin(), _zones.end(),
                         [zone](const Zone& z) { return z.zone.Get() == zone; }))
            _zones.push_back({Ref<Object>(zone), std::move(name)});
    };
    for (auto* zone : ComponentsOf<worldui::AfkRaiderTrigger>(level)) add(zone, "the idle raider");
    for (auto* zone : ComponentsOf<worldui::VezoderuScreenTrigger>(level)) add(zone, "the island flag");
    for (auto* zone : ComponentsOf<worldui::CanvasViewTrigger>(level))
        add(zone, "the view zone " + zone->GetGameObject().Name());
    std::erase_if(_zones, [](const Zone& z) { return !z.zone; });

    for (Zone& seen : _zones) {
        if (auto* raider = dynamic_cast<worldui::AfkRaiderTrigger*>(seen.zone.Get())) {
            const bool shown = raider->IsRaiderActive();
            if (!seen.told || shown != seen.shown)
                Tell(seen.name +
                     (shown ? "'s stand is there" : "'s stand is hidden: the patrol is not open yet"));
            seen.shown = shown;
            seen.told = true;
            const bool button = raider->Button() != nullptr;
            if (button != seen.button) Tell(seen.name + "'s raid button " + (button ? "shows" : "goes"));
            seen.button = button;
        } else if (auto* flag = dynamic_cast<worldui::VezoderuScreenTrigger*>(seen.zone.Get())) {
            const bool button = flag->Button() != nullptr;
            if (button != seen.button) Tell(seen.name + "'s button " + (button ? "shows" : "goes"));
            seen.button = button;
        } else if (auto* view = dynamic_cast<worldui::CanvasViewTrigger*>(seen.zone.Get())) {
            const Canvas* canvas = view->ViewCanvas();
            const bool shown = canvas && canvas->IsEnabled();
            if (shown != seen.shown)
                Tell(seen.name + (shown ? "'s sign pops in " + Side(canvas->GetTransform().LocalPosition())
                                        : std::string("'s sign shrinks away")));
            seen.shown = shown;
        }
    }

    const auto follow = [this](auto* screen, const char* name) {
        if (std::any_of(_screens.begin(), _screens.end(),
                        [screen](const Ref<Object>& s) { return s.Get() == screen; }))
            return;
        _screens.emplace_back(screen);
        Tell(std::string(name) + " opens");
        _connections.push_back(
            screen->ScreenClosing.Connect([name](auto&) { Tell(std::string(name) + " closes"); }));
    };
    for (auto* screen : ComponentsOf<screens::ItemsUpgradeScreen>(screens))
        follow(screen, "the equipment merge");
    for (auto* screen : ComponentsOf<caves::AfkRaidScreen>(screens))
        follow(screen, "the idle raider's patrol");
    std::erase_if(_screens, [](const Ref<Object>& s) { return !s; });
}

}  // namespace wf::tools
