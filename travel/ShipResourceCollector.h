#pragma once
// The ship's holder that resources fly to when the map pays for a voyage: every resource type lands at
// its own transform.

#include "economy/resources/IResourceHolder.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "settings/SettingsEnums.h"

namespace wf::session::travel {

class ShipResourceCollector : public wf::Component, public economy::IResourceHolder {
public:
    Transform* GetPose(settings::ResourceType /*type*/) override { return &GetTransform(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace wf::session::travel
