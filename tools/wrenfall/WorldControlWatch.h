#pragma once
// What a player sees of the buttons and popups that float over the world during a play: an upgrade or
// grow skip button popping in over its building or plot and hiding again, a settlement building's button
// (the library's, the museum's...) likewise, and an upgrade popup opening over its building for its
// upgrade type and closing.

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace wf::tools {

class WorldControlWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call.
    void Watch(const std::vector<GameObject*>& appeared);
    void Clear() { _followed.clear(); }

private:
    enum class Kind { UpgradeButton, GrowButton, UpgradePopup, SettlementButton };
    struct Followed {
        Ref<Object> product;
        Kind kind;
        bool shown = false;
    };
    std::vector<Followed> _followed;
};

}  // namespace wf::tools
