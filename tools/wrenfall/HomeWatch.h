#pragma once
// Tells a play's home as the player meets it: the island's door home, the rooms of the house as it opens
// (open or locked, floor and walls, the furniture and what stands on what), the price button at a room's
// door, each rise of the home level and the rooms it opens, and the room the hero walks into; the
// editor: its button, the screen with its tabs and lists, what the player picks, where a drag or a turn
// leaves it, what is put down, and the layout the save keeps when the editor closes; the home shop's
// places (bought or not, the product on show and its price, the buy and skip buttons, the hand-over and
// the countdown, out of stock) and the pick-ups they hand over; the house's stage, and the upgrade screen
// with its road, price and buttons; the princess at home, her walks in the hero's room and her hiding
// while the editor is open. Only watches.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "settings/SettingsEnums.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf {
class GameObject;
}
namespace wf::equipment {
class CharacterInventoryItem;
}

namespace wf::home {
class HomeRoomSet;
}

namespace wf::tools {

class HomeWatch {
public:
    // What a shop place's state is worded from.
    struct PlaceLook {
        bool purchased = false;
        std::vector<std::pair<settings::ResourceType, int>> price;  // left to pay in, by resource
        bool countdown = false;
        bool outOfStock = false;
        std::string product;
        bool priced = false;
        int cost = 0;
        bool object = false;
        bool operator==(const PlaceLook&) const = default;
    };

    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Door {
        Ref<Object> door;
        bool button = false;
    };
    std::vector<EventConnection> _connections;
    std::vector<Door> _doors;
    Ref<Object> _set;
    bool _toldLayout = false;
    bool _upgraded = false;
    int _frames = 0;
    // Frames left until the rooms' looks are told again after the home level rose (their coverings load).
    int _looksAfterUpgrade = 0;
    // The editor.
    void WatchEditor();
    Ref<Object> _switch;
    bool _switchShown = false;
    Ref<Object> _screen;
    int _screenFrames = 0;
    Ref<Object> _picked;
    bool _dragging = false;
    std::string _pose;
    bool _toldOpen = false;
    bool _atlas = false;
    int _afterClose = 0;
    // The princess at home.
    void WatchPrincess(home::HomeRoomSet& set);
    bool _princessShown = true;
    std::string _princessSpot;
    std::optional<std::pair<float, float>> _princessSpotFrom;  // the destination the spot was worded from
    std::string _princessWears;
    std::vector<std::string> _princessWearsIds;  // the items' ids _princessWears was worded from
    // The items of the princess's inventories, and the hierarchy and sibling order they were found in.
    Ref<GameObject> _princessItemsOf;
    std::uint64_t _princessItemsAt = 0;
    std::uint64_t _princessItemsOrder = 0;
    std::vector<Ref<equipment::CharacterInventoryItem>> _princessItems;
    // The shop, the house's stage and the upgrade screen.
    void WatchShop();
    void WatchUpgradeScreen();
    struct Place {
        Ref<Object> place;
        std::string state;
        bool product = false;
        bool skip = false;
        bool handingOver = false;
        bool read = false;  // look holds what the state was last worded from
        PlaceLook look;
    };
    std::vector<Place> _places;
    PlaceLook _look;  // this frame's, read into the same buffers every frame
    struct Pack {
        Ref<Object> pack;
        std::string product;
    };
    std::vector<Pack> _packs;
    Ref<Object> _levelController;
    int _stage = -1;
    bool _stageGrowing = false;
    Ref<Object> _upgradeScreen;
    std::string _upgradeView;
};

}  // namespace wf::tools
