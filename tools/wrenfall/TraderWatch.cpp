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

}  // namespace

void TraderWatch::Clear() {
    _connections.clear();
    _traders.clear();
}

void TraderWatch::Watch(const std::vector<GameObject*>& appeared) {
    for (offers::SpecialOfferTraderTrigger* trader :
         ComponentsOf<offers::SpecialOfferTraderTrigger>(appeared)) {
        const bool shown = Shown(*trader);
        Tell("a " + ser::NameOrNumber(trader->BundleType()) + " bundle trader " +
             (shown ? "stands in the world" : "is away"));
        const std::string name = Name(*trader);
        _connections.push_back(
            trader->OfferPressed.Connect([name](const std::string& productId, const std::string& source) {
                Tell(name + " offers " + productId + " (source \"" + source + "\")");
            }));
        _traders.push_back({Ref<Object>(trader), shown});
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
        _traders.push_back({Ref<Object>(trader), shown});
    }
    for (Trader& seen : _traders) {
        bool shown = false;
        std::string name;
        bool button = false;
        if (auto* bundle = dynamic_cast<offers::SpecialOfferTraderTrigger*>(seen.trader.Get())) {
            shown = Shown(*bundle);
            name = Name(*bundle);
        } else if (auto* offer = dynamic_cast<offers::ResourceOfferTraderTrigger*>(seen.trader.Get())) {
            shown = Shown(*offer);
            name = Name(*offer);
            button = offer->OfferButton() != nullptr;
        } else {
            continue;
        }
        if (shown != seen.shown) Tell(name + (shown ? " shows himself" : " goes away"));
        if (button != seen.button) Tell(name + "'s button " + (button ? "shows" : "goes"));
        seen.shown = shown;
        seen.button = button;
    }
}

}  // namespace wf::tools
