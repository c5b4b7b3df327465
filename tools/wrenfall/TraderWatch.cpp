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
    for (Trader& seen : _traders) {
        auto* trader = dynamic_cast<offers::SpecialOfferTraderTrigger*>(seen.trader.Get());
        if (!trader) continue;
        const bool shown = Shown(*trader);
        if (shown != seen.shown) Tell(Name(*trader) + (shown ? " shows himself" : " goes away"));
        seen.shown = shown;
    }
}

}  // namespace wf::tools
