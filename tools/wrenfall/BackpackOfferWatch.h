#pragma once
// Tells the backpack that stands in the level as an ads offer, as the player meets it: the offer showing
// its backpack and going away while it cools down, the popup it opens (the backpack, the bag places it
// adds, free or for a video or a ticket) and how the popup closes, the backpack the hero wears when the
// save's worn one changes, and the model the hero's back shows (none, or a backpack's id) as it changes.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::screens {
class BackpackScreen;
class CharacterBackpackOffer;
}  // namespace wf::screens

namespace wf::session {
class PlayerCharacterBackpackController;
}  // namespace wf::session

namespace wf::tools {

class BackpackOfferWatch final {
public:
    // Called once a frame while a play runs: level, the level's objects that appeared since the last call
    // (none before the hero exists); screens, every object that appeared.
    void Watch(const FrameObjects& level, const FrameObjects& screens);
    void Clear();

private:
    struct Offer {
        Ref<screens::CharacterBackpackOffer> offer;
        bool shown = false;
    };
    std::vector<Offer> _offers;
    std::vector<Ref<screens::BackpackScreen>> _popups;
    Ref<screens::BackpackScreen> _popup;
    // The worn backpack when last told; none before the first look.
    std::optional<std::string> _worn;
    std::string _backShown;  // what a back shows this frame, as it is worded
    std::vector<EventConnection> _connections;
    struct Back {
        Ref<session::PlayerCharacterBackpackController> controller;
        std::optional<std::string> shown;
    };
    std::vector<Back> _backs;
};

}  // namespace wf::tools
