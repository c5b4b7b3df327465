#include "tools/wrenfall/HomeWatch.h"

#include <cmath>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "home/editor/HomeScreen.h"
#include "home/editor/RoomObjectSelect.h"
#include "home/editor/SwitchHomeEditorButton.h"
#include "home/rooms/HomeRooms.h"
#include "home/rooms/HomeShopPurchaseButton.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "storage/save/HomeRecords.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "ui/screens/UIScreenLayout.h"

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

std::string Pose(Vector3 position, float facing) {
    int degrees = static_cast<int>(std::lround(facing)) % 360;
    if (degrees < 0) degrees += 360;
    return Format(CultureInfo::Invariant(), "at ({0:0.##}, {1:0.##}, {2:0.##}) facing {3}°", position.x,
                  position.y, position.z, degrees);
}

std::string PoseOf(const home::InteriorObject& object) {
    return Pose(object.GetTransform().Position(), object.GetTransform().EulerAngles().y);
}

std::string ListOf(home::RoomObjectSelectTab& page) {
    std::string list;
    for (const Ref<home::RoomObjectSelectButton>& button : page.Buttons()) {
        if (!button) continue;
        if (!list.empty()) list += ", ";
        list += button->Id() + (button->Selected() ? " (in use)" : "");
    }
    return list.empty() ? std::string("nothing") : list;
}

}  // namespace

void HomeWatch::WatchEditor() {
    if (auto* editorSwitch = dynamic_cast<home::SwitchHomeEditorButton*>(_switch.Get())) {
        ui::NimboButton* button = editorSwitch->Button();
        const bool shown = button && button->GetGameObject().ActiveInHierarchy();
        if (shown != _switchShown) Tell(shown ? "the editor button shows" : "the editor button hides");
        _switchShown = shown;
    }
    // The gameplay view comes back once the screen's scene has gone.
    if (_afterClose > 0 && --_afterClose == 0) {
        session::Location* location = session::Location::Instance();
        session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
        session::GameplayCamera* camera = session::GameplayCamera::Instance();
        Tell(Format(CultureInfo::Invariant(), "the HUD shows again, the hero {0}, the camera {1}",
                    hero && hero->GetGameObject().ActiveSelf() ? "is back" : "is still hidden",
                    camera && camera->HasTarget() ? "follows the hero" : "follows nothing"));
    }
    home::HomeScreen* screen = ui::UIScreenLayout::FindScreen<home::HomeScreen>();
    auto* known = dynamic_cast<home::HomeScreen*>(_screen.Get());
    if (!screen && known) return;
    if (!screen) {
        if (_screenFrames > 0) {
            _screenFrames = 0;
            _afterClose = 10;
            Tell("the home editor closes");
            auto* set = dynamic_cast<HomeRoomSet*>(_set.Get());
            auto save = storage::SaveGroup<storage::SaveHomeMembers>();
            if (set && save)
                for (const Ref<HomeRoom>& room : set->Rooms()) {
                    if (!room || !save->IsRoomAvailable(room->Type())) continue;
                    std::string layout;
                    for (const auto& [id, pose] : save->GetRoom(room->Type()).InteriorObjects()) {
                        if (!layout.empty()) layout += ", ";
                        Vector3 euler = pose.Rotation().EulerAngles();
                        layout += id + " " + Pose(pose.Position(), euler.y);
                    }
                    Tell("the save keeps room " + RoomName(*room) + ": " +
                         (layout.empty() ? "nothing" : layout));
                }
        }
        return;
    }
    if (!known) {
        _screen.Reset(screen);
        _screenFrames = 0;
        _toldOpen = false;
        _atlas = false;
    }
    ++_screenFrames;
    home::InteriorDragController* controller = screen->DragController();
    if (!_toldOpen && screen->GetHomeScreenType() != settings::HomeScreenType::None) {
        _toldOpen = true;
        auto* gameplay = session::GameplayCamera::Instance();
        session::Location* location = session::Location::Instance();
        session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
        Tell(Format(CultureInfo::Invariant(),
                    "the home editor opens on the {0} tab; the HUD hides, the hero {1}, "
                    "the camera {2}",
                    ser::NameOrNumber(screen->GetHomeScreenType()),
                    hero && !hero->GetGameObject().ActiveSelf() ? "is hidden" : "stays",
                    gameplay && !gameplay->HasTarget() ? "is free to pan" : "follows the hero"));
    }
    // The lists fill a few buttons a frame; told once they are done.
    if (_screenFrames == 10)
        for (const Ref<home::RoomObjectSelectTab>& page : screen->Pages())
            if (page) Tell("the " + ser::NameOrNumber(page->Type()) + " tab lists " + ListOf(*page));
    const bool atlas = screen->AtlasStatus() == std::optional<bool>(true);
    if (atlas && !_atlas) Tell("the editor's full icon atlas has arrived");
    _atlas = atlas;
    if (!controller) return;
    home::InteriorObject* selected = controller->Selected();
    auto* picked = dynamic_cast<home::InteriorObject*>(_picked.Get());
    if (selected != picked) {
        if (picked) Tell("the " + picked->Type() + " is put down " + PoseOf(*picked));
        if (selected) Tell("the player picks the " + selected->Type());
        _picked.Reset(selected);
        _pose = selected ? PoseOf(*selected) : std::string();
        _dragging = false;
    }
    if (!selected) return;
    const bool dragging = controller->CurrentlyDraggedInteriorObject() != nullptr;
    if (dragging && !_dragging) Tell("the player drags the " + selected->Type());
    _dragging = dragging;
    if (dragging) return;
    const std::string pose = PoseOf(*selected);
    if (pose != _pose) Tell("the " + selected->Type() + " stands " + pose);
    _pose = pose;
}

void HomeWatch::Clear() {
    _connections.clear();
    _doors.clear();
    _set.Reset(nullptr);
    _toldLayout = false;
    _upgraded = false;
    _frames = 0;
    _switch.Reset(nullptr);
    _switchShown = false;
    _screen.Reset(nullptr);
    _screenFrames = 0;
    _picked.Reset(nullptr);
    _dragging = false;
    _pose.clear();
    _toldOpen = false;
    _afterClose = 0;
}

void HomeWatch::Watch(const std::vector<GameObject*>& appeared) {
    for (home::HomeDoor* door : ComponentsOf<home::HomeDoor>(appeared))
        Tell("a home door (" + ser::NameOrNumber(door->DoorType()) + ") stands at " +
             Format(CultureInfo::Invariant(), "({0:0.#}, {1:0.#})", door->GetTransform().Position().x,
                    door->GetTransform().Position().z));
    for (home::SwitchHomeEditorButton* editorSwitch : ComponentsOf<home::SwitchHomeEditorButton>(appeared))
        _switch.Reset(editorSwitch);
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
            if (room) {
                Tell("room " + RoomName(*room) + " holds " + Furniture(*room));
                for (const Ref<home::InteriorObject>& object : room->InteriorObjects())
                    if (object) Tell("  the " + object->Type() + " stands " + PoseOf(*object));
            }
    }
    WatchEditor();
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
