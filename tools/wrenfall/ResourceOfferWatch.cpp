/*
 * Logs resource offers and pack crates by polling their handlers for changes, and groups the
 * pick-ups they spill into one line per burst. Handlers that appear are recorded first and polled
 * in the same call, so a crate that already stands is told at once. Takes come from events of the
 * save data, which Connect hooks up when a handler appears. Pick-ups are matched to a spill by
 * placement, and the spill is told once it has been quiet long enough.
 */
#include "tools/wrenfall/ResourceOfferWatch.h"

#include "economy/resources/Resource.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "offers/resource/ResourceOfferHandlers.h"
#include "settings/GameSettings.h"
#include "settings/OfferSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

using offers::ResourceOfferHandler;
using offers::ResourcePackOfferHandler;
using settings::ResourceType;

// A spill is over once no pick-up of it came for this long.
constexpr double kSpillQuiet = 0.5;

std::string Type(ResourceType type) {
    return ser::NameOrNumber(type);
}

// At most one decimal is written: 12.5 gives "12.5 s" and 30 gives "30 s".
std::string Seconds(float seconds) {
    return Format(CultureInfo::Invariant(), "{0:0.#} s", seconds);
}

// A button without a module is told as "for a video", the same as a module in a state other than
// Ticket.
const char* Means(const offers::ResourceOfferButtonBase& button) {
    auto* module = button.GetButton();
    return module && module->State() == session::travel::TicketAdState::Ticket ? "for a ticket"
                                                                               : "for a video";
}

std::string CrateName(ResourcePackOfferHandler& crate) {
    return "the " + Type(crate.GetResourceType()) + " pack crate " + crate.PackOfferID();
}

}  // namespace

void ResourceOfferWatch::Clear() {
    _connections.clear();
    // Reset together with the connections; if it stayed true, Connect would return early and takes
    // would not be hooked up again. A spill still being gathered is dropped untold.
    _connected = false;
    _offers.clear();
    _crates.clear();
    _spills.clear();
}

// _connected is set only after the save group was found. A call that finds none changes nothing,
// and the next handler to appear tries again.
void ResourceOfferWatch::Connect() {
    if (_connected) return;
    auto save = storage::SaveGroup<storage::SaveOfferMembers>();
    if (!save) return;
    _connected = true;
    // The handler captures nothing and looks the settings up when the event fires, so it depends
    // on no offer object. Without settings or a config for the type, the wait is told as "0 s".
    _connections.push_back(save->LastResourceOfferTimeWasChanged.Connect([](ResourceType type) {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        const settings::ResourceOfferConfig* config =
            settings ? settings->GetResourceOfferConfig(type) : nullptr;
        Tell("the " + Type(type) + " resource offer is taken; the next one comes in " +
             Seconds(config ? float(config->ResourceOfferTime()) : 0.0f));
    }));
    _connections.push_back(save->LastResourcePackOfferTimeWasChanged.Connect([](const std::string& id) {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        Tell("the pack crate " + id + " is taken; it rests for " +
             Seconds(settings ? float(settings->ResourcePackOfferCooldown()) : 0.0f));
    }));
}

void ResourceOfferWatch::Watch(const FrameObjects& appeared) {
    for (ResourceOfferHandler* offer : ComponentsOf<ResourceOfferHandler>(appeared)) {
        Connect();
        const settings::ResourceOfferConfig* config = offer->Config();
        Tell(Format(CultureInfo::Invariant(), "a {0} resource offer waits for {1} units gained",
                    Type(offer->GetResourceType()),
                    config ? config->ResourceOfferAvailableAfterAmount() : 0));
        _offers.push_back({Ref<Object>(offer), false});
    }
    for (ResourcePackOfferHandler* crate : ComponentsOf<ResourcePackOfferHandler>(appeared)) {
        Connect();
        _crates.push_back({Ref<Object>(crate), false, false, false});
    }
    // Only the change between no button and a button is told, so one button replaced by another
    // between two calls goes unnoticed. Entries whose handler can no longer be reached are skipped
    // and stay until Clear.
    for (Offer& seen : _offers) {
        auto* offer = CachedCast<ResourceOfferHandler>(seen.handler.Get());
        if (!offer) continue;
        offers::ResourceOfferButton* button = offer->Button();
        if (button && !seen.button)
            Tell("the " + Type(offer->GetResourceType()) + " resource offer's button shows \"" +
                 button->AmountText() + "\", " + Means(*button));
        else if (!button && seen.button)
            Tell("the " + Type(offer->GetResourceType()) + " resource offer's button goes");
        seen.button = button != nullptr;
    }
    for (Crate& seen : _crates) {
        auto* crate = CachedCast<ResourcePackOfferHandler>(seen.handler.Get());
        if (!crate) continue;
        // A crate is recorded as not standing, so one that has not stood yet is not told as gone.
        const bool standing = crate->IsStanding();
        if (standing && !seen.standing)
            Tell(Format(CultureInfo::Invariant(), "{0} stands, offering +{1}", CrateName(*crate),
                        crate->OfferAmount()));
        else if (!standing && seen.standing)
            Tell(CrateName(*crate) + " is gone; it comes back in " + Seconds(crate->TimeToShow()));
        seen.standing = standing;
        offers::ResourcePackOfferButton* button = crate->Button();
        if (button && !seen.button)
            Tell(CrateName(*crate) + "'s button shows \"" + button->AmountText() + "\", " + Means(*button));
        else if (!button && seen.button)
            Tell(CrateName(*crate) + "'s button goes");
        seen.button = button != nullptr;
        Transform* view = crate->ViewBase();
        // The small margin above 1 keeps a view at its normal scale from counting as swollen.
        const bool swollen = view && view->LocalScale().x > 1.001f;
        if (swollen && !seen.bounced) Tell(CrateName(*crate) + " bounces");
        // The order of these two lines matters. A crate that is gone but still swollen ends with
        // bounced true; the other way round it would end false, and the bounce would be told again
        // on each call. While the crate stands, bounced stays set, so one standing gives one
        // bounce line.
        if (!standing) seen.bounced = false;
        if (swollen) seen.bounced = true;
    }
    const double now = ::wf::Time::TimeSinceStart();
    for (economy::Resource* pickup : ComponentsOf<economy::Resource>(appeared)) {
        const std::string& placement = pickup->Placement();
        if (placement != ResourcePackOfferHandler::kPlacement &&
            placement != ResourceOfferHandler::kPlacement)
            continue;
        // The pointer is used only within this pass, since a later emplace_back may move the
        // elements. A new spill takes its type from its first pick-up, and later pick-ups of the
        // same placement add to its count and amount.
        Spill* spill = nullptr;
        for (Spill& open : _spills)
            if (open.placement == placement) spill = &open;
        if (!spill) spill = &_spills.emplace_back(Spill{placement, Type(pickup->Type()), 0, 0, now});
        ++spill->count;
        spill->amount += pickup->Amount();
        spill->last = now;
    }
    // Each pick-up restarts the quiet time. With pick-ups at 10.0 and 10.25 seconds, the spill is
    // told by the first call at 10.75 or later, as one line with the summed amount. A spill fed in
    // this call has waited 0 seconds and stays.
    for (auto it = _spills.begin(); it != _spills.end();) {
        if (now - it->last < kSpillQuiet) {
            ++it;
            continue;
        }
        Tell(Format(CultureInfo::Invariant(), "{0} {1} spill in {2} pick-ups under \"{3}\"", it->amount,
                    it->type, it->count, it->placement));
        it = _spills.erase(it);
    }
}

}  // namespace wf::tools
