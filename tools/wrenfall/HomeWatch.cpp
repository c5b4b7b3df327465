#include "tools/wrenfall/HomeWatch.h"

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "home/rooms/HomeRooms.h"
#include "home/rooms/HomeShopPurchaseButton.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

using home::HomeRoom;
using home::HomeRoomSet;

std::string RoomName(const HomeRoom& room) {
    return ser::NameOrNumber(room.Type());
}

std::string RoomState(HomeRoom& room) {
    auto save = storage::SaveGroup<storage::SaveHomeMembers>();
    const bool open = save && save->IsRoomAvailable(room.Type());
    const bool forSale = save && save->IsRoomForPurchase(room.Type());
    return Format(CultureInfo::Invariant(), "room {0} is {1} (floor {2}, walls {3})", RoomName(room),
                  open      ? "open"
                  : forSale ? "locked, for sale at its door"
                            : "locked",
                  room.FloorId(), room.WallsId());
}

std::string Furniture(HomeRoom& room) {
    std::string list;
    for (const Ref<home::InteriorObject>& object : room.InteriorObjects()) {
        if (!object) continue;
        if (!list.empty()) list += ", ";
        list += object->Type();
        if (home::InteriorObject* parent = object->Parent()) list += " (on the " + parent->Type() + ")";
    }
    return list.empty() ? std::string("nothing") : list;
}

}  // namespace

void HomeWatch::Clear() {
    _connections.clear();
    _doors.clear();
    _set.Reset(nullptr);
    _toldLayout = false;
    _upgraded = false;
    _frames = 0;
}

void HomeWatch::Watch(const std::vector<GameObject*>& appeared) {
    for (home::HomeDoor* door : ComponentsOf<home::HomeDoor>(appeared))
        Tell("a home door (" + ser::NameOrNumber(door->DoorType()) + ") stands at " +
             Format(CultureInfo::Invariant(), "({0:0.#}, {1:0.#})", door->GetTransform().Position().x,
                    door->GetTransform().Position().z));
    for (HomeRoomSet* set : ComponentsOf<HomeRoomSet>(appeared)) {
        _set.Reset(set);
        Tell(Format(CultureInfo::Invariant(), "the home opens at home level {0} with {1} rooms",
                    storage::SaveGroup<storage::SaveHomeMembers>()->HomeLevel(), set->Rooms().size()));
        for (const Ref<HomeRoom>& room : set->Rooms()) {
            if (!room) continue;
            Tell(RoomState(*room));
            for (const Ref<home::HomeRoomDoor>& door : room->Doors())
                if (door) _doors.push_back({Ref<Object>(door.Get()), false});
        }
        _connections.push_back(set->CurrentRoomChanged.Connect([](HomeRoom* room) {
            if (room) Tell("the hero walks into room " + RoomName(*room));
        }));
        if (auto save = storage::SaveGroup<storage::SaveHomeMembers>())
            _connections.push_back(save->HomeWasUpgraded.Connect([this](std::int32_t level) {
                Tell(Format(CultureInfo::Invariant(), "the home level rises to {0}", level));
                _upgraded = true;
            }));
    }
    auto* set = dynamic_cast<HomeRoomSet*>(_set.Get());
    if (!set) return;
    // The rooms apply the new level right after the save raised it: told on the next frame.
    if (_upgraded) {
        _upgraded = false;
        for (const Ref<HomeRoom>& room : set->Rooms())
            if (room) Tell(RoomState(*room));
    }
    // The restore waits a physics step and the templates load on later frames.
    if (!_toldLayout && ++_frames > 30) {
        _toldLayout = true;
        for (const Ref<HomeRoom>& room : set->Rooms())
            if (room) Tell("room " + RoomName(*room) + " holds " + Furniture(*room));
    }
    for (Door& seen : _doors) {
        auto* door = dynamic_cast<home::HomeRoomDoor*>(seen.door.Get());
        if (!door) continue;
        home::HomeShopPurchaseButton* button = door->Button();
        if (button && !seen.button) {
            ui::CurrencyButtonModule* price = button->CurrencyModule();
            Tell(Format(CultureInfo::Invariant(), "a {0} button shows at the room door: {1} Money (\"{2}\")",
                        ser::NameOrNumber(button->Type()), price ? price->Cost() : 0,
                        price ? price->Placement() : std::string()));
        } else if (!button && seen.button) {
            Tell("the room door's button goes");
        }
        seen.button = button != nullptr;
    }
}

}  // namespace wf::tools
