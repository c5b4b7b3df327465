#pragma once
// Tells the free-or-paid offer as the player meets it: the HUD's offer button when it shows (its time
// text and whether its badge calls for a free card), the offer screen when it opens (by itself or from
// the button) with its cards in their slots (rewards, free or price, locked or open, taken) and its header
// lines in the offer's colours, the cards squashing in and moving on with the arrows between them, each card
// the player takes and how the session moves on, a taken card's check mark, and how the screen closes.

#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::session {
class FreePaidOfferButton;
}
namespace wf::store {
class FreePaidOfferScreen;
}

namespace wf::tools {

class FreePaidWatch final {
public:
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    std::vector<Ref<session::FreePaidOfferButton>> _buttons;
    bool _buttonShown = false;
    std::vector<Ref<store::FreePaidOfferScreen>> _screens;
    Ref<store::FreePaidOfferScreen> _screen;
    bool _screenTold = false;
    // The arrows were faded out (before the cards squashed in, or while they move on).
    bool _arrowsHidden = true;
    bool _arrowsToldOnce = false;
    std::set<std::string> _checkmarksTold;
    std::vector<EventConnection> _connections;
    bool _subscribed = false;
};

}  // namespace wf::tools
