#pragma once
// The traders standing in the world during a play: each bundle, resource, gems and VIP trader as it appears
// (shown or away), showing and going after that, the button of a resource, gems or VIP trader showing and
// going, and each offer a trader opens with the product and the source it reports. A play that meets no
// trader prints nothing of them. Only watches.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::offers {
class GemsOfferTraderTrigger;
class ResourceOfferTraderTrigger;
class SpecialOfferTraderTrigger;
class VipOfferTraderTrigger;
}  // namespace wf::offers

namespace wf::tools {

class TraderWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    // A trader's kind does not change while it lives: it is found once, as the trader is first met (the
    // first kind of the order below that it is, and whether it is a gems trader at all).
    struct Trader {
        Ref<Component> trader;
        bool shown = false;
        bool button = false;
        offers::SpecialOfferTraderTrigger* bundle = nullptr;
        offers::ResourceOfferTraderTrigger* offer = nullptr;
        offers::VipOfferTraderTrigger* vip = nullptr;
        offers::GemsOfferTraderTrigger* gemsTrader = nullptr;
        offers::GemsOfferTraderTrigger* gems = nullptr;
    };
    static Trader Met(Component* trader, bool shown);
    std::vector<EventConnection> _connections;
    std::vector<Trader> _traders;
};

}  // namespace wf::tools
