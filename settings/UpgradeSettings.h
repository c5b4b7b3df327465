#pragma once
// The upgrade section and its live descriptors.

#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"

namespace wf::settings {

// The upgrades and their live descriptors ("_upgradeSettings").
class UpgradeSettings {
public:
    // Rebinds every live upgrade descriptor to the current settings after an overlay. The live
    // descriptors come with the upgrade settings themselves; until then there are none to rebind.
    void ReapplyUpgradeDescriptorInstances() {}

    WF_SERIALIZABLE(UpgradeSettings)
};

}  // namespace wf::settings
