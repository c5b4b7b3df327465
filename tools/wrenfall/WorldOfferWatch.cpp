/*
 * Tells what happens to the golden tool offers and chests of a play, from two kinds of source.
 * Boost controllers and resource chests report through signals, which are connected when the
 * object appears; stands, dropped items, coin spills and the offer screen are polled, with the
 * last seen state kept to find changes. Watch connects and compares, then hands the dropped items
 * and pickups to WatchItems. Clear empties the connections together with the remembered state.
 */
#include "tools/wrenfall/WorldOfferWatch.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "offers/timed/OfferScreen.h"
#include "offers/timed/PlayerBoostControllers.h"
#include "offers/timed/StaticToolOffer.h"
#include "offers/world/OfferResource.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/RichText.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::tools {

namespace {

using offers::PlayerBoostController;
using settings::UpgradeType;

std::string Tool(UpgradeType type) {
    return ser::NameOrNumber(type);
}

// At most one decimal, and none for a whole number: 30 gives "30 s" and 12.5 gives "12.5 s".
std::string Seconds(float seconds) {
    return Format(CultureInfo::Invariant(), "{0:0.#} s", seconds);
}

// What a text shows the player, without its rich-text tags.
std::string Shown(services::LocalizedTextModule* text, const char* missing) {
    // The placeholder stands for a missing text object; a text that exists but is empty stays
    // empty.
    return text ? StripRichText(text->GetText()) : missing;
}

// The view's own switch says nothing about its parents, so the stand is checked in the hierarchy
// as well: a view left on under an inactive stand does not count as shown.
bool StandShown(offers::StaticToolOffer& stand) {
    offers::StaticToolOfferView* view = stand.View();
    return stand.GetGameObject().ActiveInHierarchy() && view && view->GetGameObject().ActiveSelf();
}

}  // namespace

// An offer screen still open after this is told again by the next Watch, since the remembered
// screen is reset too.
void WorldOfferWatch::Clear() {
    _connections.clear();
    _stands.clear();
    _items.clear();
    _chests.clear();
    _spilled = _spillPickups = 0;
    _spillType.clear();
    _screen.Reset(nullptr);
}

// Names each new offer and remembers it until it is gone, then adds up the pickups that chests
// drop. Items added in this call already go through the check for gone ones below.
void WorldOfferWatch::WatchItems(const FrameObjects& appeared) {
    for (offers::OfferResource* item : ComponentsOf<offers::OfferResource>(appeared)) {
        std::string name;
        switch (item->Type()) {
            case offers::OfferResourceType::Tool:
                name = "a golden " + Tool(item->UpgradeType()) + " offer";
                break;
            case offers::OfferResourceType::Chest:
                // The chest type alone does not tell the two chests apart; the item's action does.
                // A chest whose action is not a resource chest's is named a coin chest.
                if (auto* chest = CachedCast<offers::ResourceChestResourceAction>(item->Action())) {
                    name = "a resource chest";
                    // A pooled chest comes back: it is listened to once.
                    if (std::find_if(_chests.begin(), _chests.end(), [chest](const Ref<Object>& heard) {
                            return heard.Get() == chest;
                        }) == _chests.end()) {
                        _chests.push_back(Ref<Object>(chest));
                        _connections.push_back(
                            chest->Opened.Connect([] { Tell("the resource chest opens"); }));
                    }
                } else {
                    name = "a coin chest";
                }
                break;
            case offers::OfferResourceType::HomeProductChest:
                name = "a home-product chest";
                break;
            default:
                name = "a " + ser::NameOrNumber(item->Type()) + " offer";
                break;
        }
        Tell(name + " appears (" + item->Placement() + ")");
        // The name is kept with the reference because the item may no longer exist when its last
        // line is told.
        _items.push_back({Ref<Object>(item), name});
    }
    // The predicate also tells the line. That works because std::erase_if applies it exactly once
    // to each element.
    std::erase_if(_items, [](const Item& seen) {
        auto* item = CachedCast<offers::OfferResource>(seen.item.Get());
        if (item && item->GetGameObject().ActiveInHierarchy()) return false;
        // An item that no longer exists cannot be asked whether it was collected, so it reads as
        // vanished.
        Tell(seen.name + (item && item->WasCollected() ? " is picked up" : " vanishes"));
        return true;
    });
    // A spill drops its pickups over a few frames: told once a frame passes without a new one.
    int spilled = 0;
    // These two count this call's drops alone; the members with similar names carry the total from
    // call to call.
    int pickups = 0;
    // A resource chest drops each of its sets at once: told as it lands, one line per set.
    std::map<std::string, std::pair<int, int>> chestSets;
    for (economy::Resource* drop : ComponentsOf<economy::Resource>(appeared)) {
        if (drop->Placement() == offers::ResourceChestResourceAction::kPlacement) {
            // A type's first drop creates its entry at 0 and 0. Three drops of 5 of one type and
            // two of 10 of another give 15 in 3 pickups and 20 in 2, told in order of the type
            // names because the map is sorted.
            auto& [amount, count] = chestSets[ser::NameOrNumber(drop->Type())];
            amount += drop->Amount();
            ++count;
            // Keeps a resource chest's drops out of the spill total below.
            continue;
        }
        // Resources with other placements did not come from a chest and are passed over.
        if (drop->Placement() != offers::ChestOfferResourceAction::kPlacement) continue;
        spilled += drop->Amount();
        ++pickups;
        // The spill line names one type, that of the latest drop.
        _spillType = ser::NameOrNumber(drop->Type());
    }
    for (const auto& [type, set] : chestSets)
        Tell(Format(CultureInfo::Invariant(), "the resource chest drops {0} {1} in {2} pickups", set.first,
                    type, set.second));
    // With pickups worth 5 each, calls that bring 3, 2 and then 0 of them raise the total to 15
    // and 25, and the third call tells 25 in 5 pickups.
    if (pickups > 0) {
        _spilled += spilled;
        _spillPickups += pickups;
    } else if (_spillPickups > 0) {
        Tell(Format(CultureInfo::Invariant(), "the chest spills {0} {1} in {2} pickups", _spilled, _spillType,
                    _spillPickups));
        // Without this reset every later call without new pickups would tell the same spill again.
        _spilled = _spillPickups = 0;
    }
}

// Connects to what has just appeared before polling, so a stand is compared from its first call
// on.
void WorldOfferWatch::Watch(const FrameObjects& appeared) {
    for (PlayerBoostController* controller : ComponentsOf<PlayerBoostController>(appeared)) {
        // These handlers capture nothing and get all they word from the signal's arguments, so
        // they hold no pointer that could outlive its object.
        _connections.push_back(controller->OfferCreated.Connect([](UpgradeType type, float seconds) {
            Tell("the golden " + Tool(type) + " boost starts for " + Seconds(seconds));
        }));
        _connections.push_back(controller->CooldownStarted.Connect([](UpgradeType type, float seconds) {
            Tell("the golden " + Tool(type) + " cooldown starts for " + Seconds(seconds));
        }));
        _connections.push_back(controller->OfferExpired.Connect(
            [](UpgradeType type) { Tell("the golden " + Tool(type) + " boost ends"); }));
        _connections.push_back(controller->CooldownCompleted.Connect(
            [](UpgradeType type) { Tell("the golden " + Tool(type) + " cooldown is over"); }));
    }
    // This controller's signals share names with the ones above but are worded as the offer being
    // open or lapsing, not as the boost itself running.
    for (auto* active : ComponentsOf<offers::PlayerActiveBoostController>(appeared)) {
        _connections.push_back(active->OfferCreated.Connect([](UpgradeType type, float seconds) {
            Tell("the golden " + Tool(type) + " boost offer stays open for " + Seconds(seconds));
        }));
        _connections.push_back(active->OfferExpired.Connect(
            [](UpgradeType type) { Tell("the golden " + Tool(type) + " boost offer lapses"); }));
    }
    for (offers::StaticToolOffer* stand : ComponentsOf<offers::StaticToolOffer>(appeared)) {
        // Stored with the entry, so the loop below does not tell the same state a second time in
        // this call. The popup flag starts false, and a popup that is already open is told at
        // once.
        const bool shown = StandShown(*stand);
        Tell("a golden " + Tool(stand->UpgradeType()) + " stand " +
             (shown ? "shows its tool" : "stands empty"));
        _stands.push_back({Ref<Object>(stand), shown, false});
    }
    for (Stand& seen : _stands) {
        auto* stand = CachedCast<offers::StaticToolOffer>(seen.stand.Get());
        // A stand that no longer resolves is skipped, and its entry stays until Clear.
        if (!stand) continue;
        // Worded only for a line told.
        auto name = [stand] { return "the golden " + Tool(stand->UpgradeType()) + " stand"; };
        const bool shown = StandShown(*stand);
        if (shown != seen.shown) Tell(name() + (shown ? " shows its tool again" : " hides its tool"));
        seen.shown = shown;
        offers::StaticToolOfferPopup* popup = stand->Popup();
        // Told only when the popup goes from absent to present; changes to its texts while it is
        // open give no line.
        if (popup && !seen.popup) {
            auto* button = popup->GetButton();
            // The ticket state has to be read from the button itself, so a popup without a button
            // is worded as "for a video".
            const bool ticket = button && button->State() == session::travel::TicketAdState::Ticket;
            Tell(Format(CultureInfo::Invariant(), "{0}'s popup opens: \"{1}\", \"{2}\", {3}", name(),
                        Shown(popup->Title(), "(no title)"), Shown(popup->TimeText(), "(no time)"),
                        ticket ? "for a ticket" : "for a video"));
        } else if (!popup && seen.popup) {
            Tell(name() + "'s popup goes");
        }
        // Updated on every call, so a popup that goes and comes back is told as opening again.
        seen.popup = popup != nullptr;
    }
    WatchItems(appeared);
    offers::OfferScreen* screen = FindScreen<offers::OfferScreen>();
    // The screen's input is read only once it has its handle. Until then the screen is not
    // remembered, so the next call tries again.
    if (screen && screen != _screen.Get() && screen->ScreenHandle()) {
        Tell(Format(CultureInfo::Invariant(), "the golden tool offer screen offers the {0} for {1} min",
                    Tool(screen->Input().Type), screen->Input().Time));
        // Remembering the screen keeps its line to one for as long as the same object is found.
        _screen.Reset(screen);
    }
}

}  // namespace wf::tools
