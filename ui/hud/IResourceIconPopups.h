#pragma once
// The resource icon that drifts up over a HUD element (the store button's daily product). The pooled
// popups live above the UI; the popups' factory, which the level's HUD carries, implements this, and the
// HUD element is given it by its scene data or finds it in the loaded scenes.

#include "engine/core/MathTypes.h"
#include "settings/SettingsEnums.h"

namespace wf::ui {

class IResourceIconPopups {
public:
    virtual ~IResourceIconPopups() = default;
    // Shows the type's icon at the world position.
    virtual void ShowResourceIconPopup(settings::ResourceType type, Vector3 position) = 0;
};

}  // namespace wf::ui
