#include "tools/wrenfall/ScreenWatch.h"

#include <algorithm>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "screens/hero/HeroScreen.h"
#include "screens/revive/RevivePlayerScreen.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/RichText.h"
#include "travel/IslandInfoScreen.h"
#include "travel/IslandsMapScreen.h"

namespace wf::tools {

namespace {

void Tell(const std::string& what) {
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1}", Time::RealtimeSinceStartup(), what));
}

// A screen is up for the player once its scene has loaded (the handle is set before its load hook runs).
template <class TScreen>
TScreen* NewLoadedScreen(const Ref<TScreen>& followed, std::vector<Ref<TScreen>>& screens) {
    TScreen* screen = FirstActive(screens);
    if (!screen || screen == followed.Get() || !screen->ScreenHandle()) return nullptr;
    return screen;
}

}  // namespace

void ScreenWatch::Clear() {
    _connections.clear();
    _map.Reset(nullptr);
    _info.Reset(nullptr);
    _revive.Reset(nullptr);
    _hero.Reset(nullptr);
    _maps.clear();
    _infos.clear();
    _revives.clear();
    _heroes.clear();
}

void ScreenWatch::Watch(const std::vector<GameObject*>& appeared) {
    Remember(_maps, appeared);
    Remember(_infos, appeared);
    Remember(_revives, appeared);
    Remember(_heroes, appeared);
    WatchMap();
    WatchInfo();
    WatchRevive();
    WatchHero();
}

void ScreenWatch::WatchMap() {
    using session::travel::IslandsMapScreen;
    IslandsMapScreen* map = NewLoadedScreen(_map, _maps);
    if (!map) return;
    _map.Reset(map);
    Tell(Format(CultureInfo::Invariant(), "islands map opens with {0} islands", map->IslandItems().size()));
    _connections.push_back(map->ScreenClosed.Connect([](IslandsMapScreen::Result result) {
        Tell(result.HasIsland() ? "islands map closes: sail to " + result.IslandID
                                : std::string("islands map closes without a choice"));
    }));
}

void ScreenWatch::WatchInfo() {
    using session::travel::IslandInfoScreen;
    IslandInfoScreen* info = NewLoadedScreen(_info, _infos);
    if (!info) return;
    _info.Reset(info);
    const settings::ResourceSet& price = info->Price();
    const std::string trip = price.IsValid() ? Format(CultureInfo::Invariant(), "the trip costs {0} {1}",
                                                      price.Count(), ser::NameOrNumber(price.Type()))
                                             : std::string("the trip is free");
    // A distant island nobody has visited yet has no stored name; the popup keeps its blank label then.
    const std::string name = StripRichText(info->IslandNameText());
    Tell("island info opens" + (name.empty() ? std::string() : " for \"" + name + "\"") + ": " + trip);
    _connections.push_back(info->ScreenClosed.Connect([](IslandInfoScreen::Result result) {
        Tell(result.GoToIsland ? "island info closes: go" : "island info closes without a trip");
    }));
}

void ScreenWatch::WatchRevive() {
    using screens::RevivePlayerScreen;
    RevivePlayerScreen* revive = NewLoadedScreen(_revive, _revives);
    if (!revive) return;
    _revive.Reset(revive);
    const session::BattleAreaType area = revive->GetParameters().BattleAreaType;
    std::string offers;
    if (revive->AdsButtonAvailable())
        offers += Format(CultureInfo::Invariant(), ", a video (\"{0}\") or a ticket (\"{1}\")",
                         RevivePlayerScreen::AdsPlacement(area), RevivePlayerScreen::TicketPlacement(area));
    const settings::ResourceSet& price = revive->ResourceSetPrice();
    if (revive->ResourceButtonAvailable() && price.IsValid())
        offers +=
            Format(CultureInfo::Invariant(), ", {0} {1}", price.Count(), ser::NameOrNumber(price.Type()));
    Tell(Format(CultureInfo::Invariant(), "revive screen opens ({0}){1}, {2} s to decide",
                ser::NameOrNumber(area), offers, revive->CountdownTime()));
    _connections.push_back(revive->ScreenClosed.Connect([](RevivePlayerScreen::Result result) {
        Tell(result.OfferTaken ? "revive screen closes: the hero gets up"
                               : "revive screen closes without a revival");
    }));
}

void ScreenWatch::WatchHero() {
    using screens::HeroScreen;
    HeroScreen* hero = NewLoadedScreen(_hero, _heroes);
    if (!hero) return;
    _hero.Reset(hero);
    Tell("hero screen opens");
    _connections.push_back(hero->ScreenClosed.Connect([](ui::NoValue) { Tell("hero screen closes"); }));
}

}  // namespace wf::tools
