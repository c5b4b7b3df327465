#pragma once
// What the player sees of the resource icon popups: each popup that rises, with the icon it shows and
// where it starts (a HUD button's popup starts at that button).

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::economy {
class ResourceIconPopup;
}  // namespace wf::economy

namespace wf::tools {

class IconPopupWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Followed {
        Ref<economy::ResourceIconPopup> popup;
        bool shown = false;
    };
    std::vector<Followed> _popups;
};

}  // namespace wf::tools
