#pragma once
// The hero's equipment during a play: an equipment pick-up that appears in the level (where it lies), an
// item that enters the inventory (its id, rarity and level), a slot worn or emptied, and then what the
// hero's model shows for that slot; the backpack badge as the level's backpacks manager raises it, with
// the backpacks new in the collection; the first flash of a hand-held tool's trails; the effects of the worn
// items.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "settings/SettingsEnums.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::session {
class CharacterTool;
}

namespace wf::storage {
class SaveInventoryMembers;
}

namespace wf::tools {

class EquipmentWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    const storage::SaveInventoryMembers* _inventory = nullptr;
    std::vector<EventConnection> _connections;
    // The level's backpacks manager: the backpack badge and the backpacks new in the collection.
    std::vector<EventConnection> _backpackConnections;
    // The slots changed since the last frame, told with what the model shows once it followed them.
    std::vector<settings::EquipmentItemType> _changedSlots;
    // The hand-held tools seen, each told once: the first time its trails flash.
    std::vector<Ref<session::CharacterTool>> _tools;
    std::vector<Ref<session::CharacterTool>> _toldTrails;
    // The item effects the hero's model showed when last told.
    std::string _effects;
};

}  // namespace wf::tools
