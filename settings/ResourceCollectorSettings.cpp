/*
 * Finds a worker kind's record by linear scan; the returned pointer refers into the vector and
 * lives only with it.
 */
#include "settings/ResourceCollectorSettings.h"

namespace wf::settings {

const AIResourceCollectorSettings* ResourceCollectorSettings::GetResourceCollectorSettings(
    AIResourceCollectorType type) const {
    for (const AIResourceCollectorSettings& settings : _aiResourceCollectorSettings)
        if (settings.ResourceCollectorType() == type) return &settings;
    return nullptr;
}

}  // namespace wf::settings
