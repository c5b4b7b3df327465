/*
 * Maps the running application to one mode bit and tests a set against it, so Disabled never
 * matches.
 */
#include "app/core/OperatingMode.h"

#include "engine/system/Application.h"

namespace wf::app::OperatingModeExtensions {

OperatingMode CurrentMode() {
    return Application::IsEditor() ? OperatingMode::Editor : OperatingMode::Player;
}

bool IsEnabled(OperatingMode mode) {
    return (mode & CurrentMode()) != OperatingMode::Disabled;
}

}  // namespace wf::app::OperatingModeExtensions
