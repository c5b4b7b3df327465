#pragma once
// Tells the remote offers as the player meets them: each offer button the HUD shows or drops, the offer
// screen when it opens (its titles, time, reward cards and price) and how it closes.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::store {
class RemoteOfferScreen;
}

namespace wf::tools {

class RemoteOfferWatch final {
public:
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    std::vector<std::string> _buttons;
    std::vector<Ref<store::RemoteOfferScreen>> _screens;
    Ref<store::RemoteOfferScreen> _screen;
    bool _screenTold = false;
    bool _popInTold = false;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
