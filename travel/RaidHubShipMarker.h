#pragma once
// Marks the ship on the main island that sails to the raid hub: whoever needs that ship (the mission move
// that shows it sailing in, the hub hints that point the camera at it) finds it by this marker and takes
// the gate on the same object. No behaviour of its own.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::session::travel {

class RaidHubShipMarker : public Component {
public:
protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(RaidHubShipMarker)
};

}  // namespace wf::session::travel
