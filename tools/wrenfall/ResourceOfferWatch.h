#pragma once
// The resource offers and resource pack crates of a play: each offer as it comes (its type and how many
// units it waits for), its button as it shows (the amount it offers, for a video or a ticket) and goes,
// each take with the rest that follows, and the pick-ups each take spills; each crate as it stands with
// its amount, is offered, bounces and goes away for its cooldown. A play that meets neither prints nothing
// of them. Only watches.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class ResourceOfferWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Offer {
        Ref<Object> handler;
        bool button = false;
    };
    struct Crate {
        Ref<Object> handler;
        bool standing = false;
        bool button = false;
        bool bounced = false;
    };
    // The pick-ups of one placement seen since the last quiet moment.
    struct Spill {
        std::string placement;
        std::string type;
        int count = 0;
        int amount = 0;
        double last = 0;
    };
    void Connect();

    std::vector<EventConnection> _connections;
    bool _connected = false;
    std::vector<Offer> _offers;
    std::vector<Crate> _crates;
    std::vector<Spill> _spills;
};

}  // namespace wf::tools
