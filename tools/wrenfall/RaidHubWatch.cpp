/*
 * Tells what the raid hub's shop zones, shops and hero raid information show. Watch searches a
 * scene's zones once, picks up screens as they appear, and then polls both. Closings and credited
 * goods come through event handlers instead. Openings are held back until a screen is ready, so an
 * entry can wait in its list for several frames before its first line.
 */
#include "tools/wrenfall/RaidHubWatch.h"

#include <algorithm>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Enum.h"
#include "progression/raidhub/HeroRaidInfoScreen.h"
#include "progression/raidhub/RaidShopScreens.h"
#include "session/location/Location.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "ui/prices/ResourceButtonModule.h"
#include "worldui/triggers/RaidShopTriggers.h"

namespace wf::tools {

namespace {

// Indexed by an offer's place in the list from OffersOf, so the two orders must match.
const char* kOfferNames[] = {"the video offer", "the small pack", "the big pack"};

// A missing object or text component gives an empty string, so callers need no check of their own.
std::string TextAt(const GameObject& root, const std::string& path) {
    GameObject* object = root.FindChild(path);
    const wf::Text* text = object ? object->GetComponent<wf::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

// An offer as its slot shows it: the pack ("x25"), its price or the video, and a running countdown.
std::string OfferText(const ui::BuySomethingControl& control) {
    const GameObject& slot = control.GetGameObject();
    std::string text = TextAt(slot, "Quantity");
    // A price that is missing or switched off is taken to mean the video offer.
    const auto* price = slot.GetComponentInChildren<ui::ResourceButtonModule>();
    if (price && price->GetGameObject().ActiveSelf())
        text += Format(CultureInfo::Invariant(), " for {0} {1}", price->Amount(),
                       ser::NameOrNumber(price->ResourceType()));
    else
        text += " for a video or a ticket";
    // The timer is read just while the offer cools down. Quantity "x25", an active price of 40 and
    // a timer of "01:30" give "x25 for 40", the resource's name, then ", again in 01:30".
    if (control.IsCoolingDown()) text += ", again in " + TextAt(slot, "Cooldown/Timer");
    return text;
}

// A template lets both shop screens share this through their equally named getters. An entry can
// be null, and the callers test for it.
template <class TScreen>
std::vector<ui::BuySomethingControl*> OffersOf(const TScreen& screen) {
    return {screen.RewardedOffer(), screen.SmallPack(), screen.BigPack()};
}

// Reads the player's storage in the save, and gives 0 when there is no save group.
int Held(settings::ResourceType type) {
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    return storages ? storages->GetResource("PlayerStorage", type) : 0;
}

}  // namespace

// Forgetting the scene makes the next Watch search for zones again, even when the level is still
// the same one.
void RaidHubWatch::Clear() {
    _connections.clear();
    _zones.clear();
    _shops.clear();
    _infoZones.clear();
    _infoScreens.clear();
    _scene = nullptr;
}

void RaidHubWatch::Watch(const FrameObjects& level, const FrameObjects& screens) {
    // The zones are looked for once in the level's scene, switched-off ones too: a zone that switches
    // itself off at its first start is never among the active objects the feed hands over.
    session::Location* location = level.empty() ? nullptr : session::Location::Instance();
    // On a frame that brings no level objects the scene stays null, and the search waits for a
    // later call.
    Scene* scene = location ? location->GetGameObject().GetScene() : nullptr;
    // Comparing with the remembered scene keeps this full search from running, and adding the same
    // zones again, on each frame.
    if (scene && scene != _scene) {
        _scene = scene;
        for (const auto& root : scene->Roots()) {
            for (auto* zone : root->GetComponentsInChildren<worldui::RaidOrbsShardsShopScreenTrigger>(true))
                _zones.push_back(
                    {Ref<Object>(zone), "the orb shards shop", false, false, false, Time::FrameCount()});
            for (auto* zone : root->GetComponentsInChildren<worldui::RaidHealShopScreenTrigger>(true))
                _zones.push_back(
                    {Ref<Object>(zone), "the heal shop", false, false, false, Time::FrameCount()});
            for (auto* zone : root->GetComponentsInChildren<progression::HeroRaidInfoScreenTrigger>(true))
                _infoZones.emplace_back(Ref<Object>(zone), Time::FrameCount());
        }
    }
    // Serves both shop types. The handlers own a copy of the name, as they run long after this
    // call has returned. The opening itself is not told here but in WatchShops, once the screen is
    // ready.
    auto follow = [this](auto* screen, const char* name) {
        _shops.push_back({Ref<Object>(screen), name, false, {}});
        _connections.push_back(
            screen->ScreenClosing.Connect([name = std::string(name)](auto&) { Tell(name + " closes"); }));
        // The amount held is read from the save when the event fires, not when the screen was
        // found.
        _connections.push_back(screen->Credited.Connect(
            [name = std::string(name)](settings::ResourceType type, int count, const std::string& slot) {
                Tell(Format(CultureInfo::Invariant(), "{0} gives {1} {2} ({3}); the bag holds {4}", name,
                            count, ser::NameOrNumber(type), slot, Held(type)));
            }));
    };
    for (auto* screen : ComponentsOf<progression::RaidOrbsShardsShopScreen>(screens))
        follow(screen, "the orb shards shop");
    for (auto* screen : ComponentsOf<progression::RaidHealShopScreen>(screens))
        follow(screen, "the heal shop");
    // The closing is connected at once, while the opening waits in the list for WatchShops.
    for (auto* screen : ComponentsOf<progression::HeroRaidInfoScreen>(screens)) {
        _infoScreens.emplace_back(screen);
        _connections.push_back(screen->ScreenClosing.Connect(
            [](progression::HeroRaidInfoScreen&) { Tell("the hero raid information closes"); }));
    }
    WatchZones();
    WatchShops();
}

// A shop zone is told once at first and then whenever it opens or closes; an information zone is
// told a single time.
void RaidHubWatch::WatchZones() {
    for (Zone& seen : _zones) {
        // Both kinds of shop zone are read through this shared trigger type. Zones that no longer
        // resolve are skipped but stay listed.
        auto* zone = CachedCast<worldui::SettlementBuildingTrigger>(seen.zone.Get());
        if (!zone) continue;
        const bool active = zone->GetGameObject().ActiveInHierarchy();
        // A zone found on frame 100 is passed over on frames 100 and 101 and first told on frame
        // 102. Until then the button check below is skipped too, so the zone's line comes before
        // its button's.
        if (!seen.told || active != seen.active) {
            // The first look waits a frame for the zone's first start, which may switch it off.
            if (!seen.told && Time::FrameCount() <= seen.seenAt + 1) continue;
            Tell(seen.name + "'s zone " +
                 (active ? "is open" : "is closed: its keeper has not been talked to"));
            seen.told = true;
            seen.active = active;
        }
        // The remembered flag starts as false, so a zone that never has a button tells nothing
        // about one.
        const bool button = zone->ControlButton() != nullptr;
        if (button != seen.button) Tell(seen.name + "'s button " + (button ? "shows" : "goes"));
        seen.button = button;
    }
    for (auto& [seen, seenAt] : _infoZones) {
        auto* zone = CachedCast<progression::HeroRaidInfoScreenTrigger>(seen.Get());
        // The same wait as for the shop zones, so that the state told is the one after the zone's
        // start.
        if (!zone || Time::FrameCount() <= seenAt + 1) continue;
        Tell(std::string("the hero raid information zone ") +
             (zone->GetGameObject().ActiveInHierarchy() ? "waits for the hero"
                                                        : "is off: hero raids are not unlocked yet"));
        // Emptying the Ref marks the zone as told. The entry itself is erased after the loop,
        // since erasing here would invalidate the iteration.
        seen.Reset(nullptr);
    }
    std::erase_if(_infoZones, [](const auto& zone) { return !zone.first; });
}

// A shop's first ready look tells its offers in full; later looks tell just the cooldowns that
// begin.
void RaidHubWatch::WatchShops() {
    for (Shop& seen : _shops) {
        auto* heal = CachedCast<progression::RaidHealShopScreen>(seen.screen.Get());
        auto* shards = CachedCast<progression::RaidOrbsShardsShopScreen>(seen.screen.Get());
        // An entry holds one of the two shop types, so from here on exactly one of these pointers
        // is set.
        if (!heal && !shards) continue;
        const std::vector<ui::BuySomethingControl*> offers = heal ? OffersOf(*heal) : OffersOf(*shards);
        if (!seen.told) {
            // Waits for the screen's handle and for a panel that takes input; until then the entry
            // is tried again on each call.
            if (!seen.screen || !(heal ? heal->ScreenHandle() && heal->PanelInteractable()
                                       : shards->ScreenHandle() && shards->PanelInteractable()))
                continue;
            seen.told = true;
            std::string text = seen.name + " opens:";
            for (std::size_t i = 0; i < offers.size(); ++i) {
                // A null offer still gets an entry, which keeps the indexes in step with the offer
                // names. An offer already cooling is recorded as such, so it is not told as
                // starting to cool later.
                seen.offers.push_back({Ref<Object>(offers[i]), offers[i] && offers[i]->IsCoolingDown()});
                if (offers[i]) text += (i ? "; " : " ") + OfferText(*offers[i]);
            }
            Tell(text);
            continue;
        }
        // The bound of 3 is the number of offer names and keeps the lookup within that array.
        for (std::size_t i = 0; i < seen.offers.size() && i < 3; ++i) {
            auto* control = CachedCast<ui::BuySomethingControl>(seen.offers[i].control.Get());
            if (!control) continue;
            const bool cooling = control->IsCoolingDown();
            // Only the start of a cooldown is told. Its end just updates the flag, so that the
            // next start is noticed.
            if (cooling && !seen.offers[i].cooling)
                Tell(seen.name + ": " + kOfferNames[i] + " cools down, " + OfferText(*control));
            seen.offers[i].cooling = cooling;
        }
    }
    for (Ref<Object>& seen : _infoScreens) {
        auto* screen = CachedCast<progression::HeroRaidInfoScreen>(seen.Get());
        // Without a handle the screen stays in the list and is looked at again on the next call.
        if (!screen || !screen->ScreenHandle()) continue;
        const wf::Text* level = screen->RecommendationLevel();
        Tell("the hero raid information opens: recommended hero level " + (level ? level->GetText() : "?"));
        // Emptied once told and swept out below, so the opening is told a single time.
        seen.Reset(nullptr);
    }
    std::erase_if(_infoScreens, [](const Ref<Object>& screen) { return !screen; });
}

}  // namespace wf::tools
