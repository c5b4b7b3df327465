#pragma once
// What a player sees of building sites during a play: each deposit tick into a site (what came in and how
// much of the price is paid), the site paid, and each object a paid site shows; an object already built
// when the level loads is told once as standing.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace wf::economy {
class StorageUpdatesSubscription;
}

namespace wf::tools {

class ReceiverWatch {
public:
    ReceiverWatch();
    ~ReceiverWatch();
    // Called once a frame while the level's hero exists; follows sites and objects new since the last call.
    void Watch();
    void Clear();

private:
    void WatchReceivers();
    void WatchUnlockables();

    struct Shown {
        Ref<Object> unlockable;
        Ref<Object> object;
        bool active = false;
    };
    std::vector<Ref<Object>> _receivers;
    std::vector<EventConnection> _connections;
    std::vector<std::unique_ptr<economy::StorageUpdatesSubscription>> _deposits;
    std::vector<Shown> _shown;
};

}  // namespace wf::tools
