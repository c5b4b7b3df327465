#pragma once
// The ship's holder that resources fly to when the map pays for a voyage: every resource type lands at
// its own transform.

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "settings/SettingsEnums.h"

namespace wf::session {

// Waits for the economy's resource flights: implements IResourceHolder (GetPose) once that exists.
class ShipResourceCollector : public wf::Component {
public:
    Transform& GetPose(settings::ResourceType /*type*/) { return GetTransform(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace wf::session
