/*
 * Tells which traders stand in the world, when they and their buttons come and go, and which
 * offers the bundle and resource traders open. Watch greets each trader that appeared and keeps a
 * record of it made by Met, then compares the records with the present frame. Met settles a
 * trader's kind once, as typed pointers, so the loop run each frame needs no casts.
 */
#include "tools/wrenfall/TraderWatch.h"

#include <string>

#include "engine/serialization/Enum.h"
#include "offers/traders/OfferTraders.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

std::string Name(const offers::SpecialOfferTraderTrigger& trader) {
    return "the " + ser::NameOrNumber(trader.BundleType()) + " bundle trader";
}

// The trigger object can be active while the character is hidden, so both are asked. A bundle
// trader without a character counts as away.
bool Shown(const offers::SpecialOfferTraderTrigger& trader) {
    const GameObject* character = trader.Trader();
    return trader.GetGameObject().ActiveInHierarchy() && character && character->ActiveSelf();
}

std::string Name(const offers::ResourceOfferTraderTrigger& trader) {
    return "the " + trader.ProductId() + " trader";
}

bool Shown(const offers::ResourceOfferTraderTrigger& trader) {
    return trader.GetGameObject().ActiveInHierarchy() && trader.IsActive();
}

bool Shown(const offers::VipOfferTraderTrigger& trader) {
    return trader.GetGameObject().ActiveInHierarchy();
}

bool Shown(const offers::GemsOfferTraderTrigger& trader) {
    return trader.GetGameObject().ActiveInHierarchy() && trader.IsActive();
}

}  // namespace

// The kinds are tried in a fixed order and the first match leaves the later ones null, so at most
// one of bundle, offer, vip and gemsTrader is set. The gems pointer is looked up apart from that
// chain: a trader that matched an earlier kind but is a gems trader too still has its waiting time
// read.
TraderWatch::Trader TraderWatch::Met(Component* trader, bool shown) {
    Trader met{Ref<Component>(trader), shown};
    met.bundle = ComponentAs<offers::SpecialOfferTraderTrigger>(trader);
    met.offer = met.bundle ? nullptr : ComponentAs<offers::ResourceOfferTraderTrigger>(trader);
    met.vip = met.bundle || met.offer ? nullptr : ComponentAs<offers::VipOfferTraderTrigger>(trader);
    met.gemsTrader =
        met.bundle || met.offer || met.vip ? nullptr : ComponentAs<offers::GemsOfferTraderTrigger>(trader);
    met.gems = ComponentAs<offers::GemsOfferTraderTrigger>(trader);
    return met;
}

void TraderWatch::Clear() {
    _connections.clear();
    _traders.clear();
}

// Each trader has to be handed in once only. No check is made for one already listed, and a repeat
// would double its lines and its offer connection.
void TraderWatch::Watch(const FrameObjects& appeared) {
    for (offers::SpecialOfferTraderTrigger* trader :
         ComponentsOf<offers::SpecialOfferTraderTrigger>(appeared)) {
        const bool shown = Shown(*trader);
        Tell("a " + ser::NameOrNumber(trader->BundleType()) + " bundle trader " +
             (shown ? "stands in the world" : "is away"));
        // The handler captures the worded name instead of the trader, so it depends on neither the
        // record nor the pointer.
        const std::string name = Name(*trader);
        _connections.push_back(
            trader->OfferPressed.Connect([name](const std::string& productId, const std::string& source) {
                Tell(name + " offers " + productId + " (source \"" + source + "\")");
            }));
        _traders.push_back(Met(trader, shown));
    }
    for (offers::ResourceOfferTraderTrigger* trader :
         ComponentsOf<offers::ResourceOfferTraderTrigger>(appeared)) {
        const bool shown = Shown(*trader);
        Tell("a " + trader->ProductId() + " trader " + (shown ? "stands in the world" : "is away"));
        const std::string name = Name(*trader);
        _connections.push_back(
            trader->OfferPressed.Connect([name](const std::string& productId, const std::string& source) {
                Tell(name + " offers " + productId + " (source \"" + source + "\")");
            }));
        _traders.push_back(Met(trader, shown));
    }
    // Gems and VIP traders get no offer connection here; the loop below follows their buttons.
    for (offers::GemsOfferTraderTrigger* trader : ComponentsOf<offers::GemsOfferTraderTrigger>(appeared)) {
        Tell(std::string("the gems offer trader ") + (Shown(*trader) ? "stands in the world" : "is away"));
        _traders.push_back(Met(trader, Shown(*trader)));
    }
    for (offers::VipOfferTraderTrigger* trader : ComponentsOf<offers::VipOfferTraderTrigger>(appeared)) {
        Tell(std::string("the VIP trader ") + (Shown(*trader) ? "stands in the world" : "is away"));
        _traders.push_back(Met(trader, Shown(*trader)));
    }
    for (Trader& seen : _traders) {
        // The typed pointers are plain ones into the same component, so they may be used only
        // after this Ref has been found set.
        if (!seen.trader) continue;
        auto* const bundle = seen.bundle;
        auto* const offer = seen.offer;
        auto* const vip = seen.vip;
        auto* const gemsTrader = seen.gemsTrader;
        if (!bundle && !offer && !vip && !gemsTrader) continue;
        const bool shown = bundle  ? Shown(*bundle)
                           : offer ? Shown(*offer)
                           : vip   ? Shown(*vip)
                                   : Shown(*gemsTrader);
        // A bundle trader falls through to false, so no button is told for it. For the others a
        // button that exists counts as showing, and one already there at the first meeting is told
        // in that same frame.
        const bool button = offer        ? offer->OfferButton() != nullptr
                            : vip        ? vip->OfferButton() != nullptr
                            : gemsTrader ? gemsTrader->OfferButton() != nullptr
                                         : false;
        // Worded only when something changed.
        if (shown == seen.shown && button == seen.button) continue;
        const std::string name = bundle  ? Name(*bundle)
                                 : offer ? Name(*offer)
                                 : vip   ? std::string("the VIP trader")
                                         : std::string("the gems offer trader");
        std::string away = " goes away";
        // The wait is cut to whole seconds: 90.7 reads as "in 90 s". At zero or below the plain
        // ending stays. The text is used only when the trader goes, not when he shows.
        if (auto* gems = seen.gems; gems && gems->TimeToShow() > 0)
            away += " until the gems window opens again in " +
                    std::to_string(static_cast<int>(gems->TimeToShow())) + " s";
        if (shown != seen.shown) Tell(name + (shown ? " shows himself" : away));
        if (button != seen.button) Tell(name + "'s button " + (button ? "shows" : "goes"));
        seen.shown = shown;
        seen.button = button;
    }
}

}  // namespace wf::tools
