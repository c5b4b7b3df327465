/*
 * Fills the component registry for this folder, once per run; repeated calls return at the static
 * flag.
 */
#include "ui/safearea/RegisterSafeAreaComponents.h"

#include "engine/scene/SceneDocument.h"
#include "ui/safearea/RaycastTargetArea.h"
#include "ui/safearea/SafeArea.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::SafeArea);

namespace wf::ui {

void RegisterSafeAreaComponents() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations, so a nested call would return too.
    registered = true;
    ComponentRegistry::Register<SafeArea>("SafeArea");
    ComponentRegistry::Register<RaycastTargetArea>("RaycastTargetArea");
}

}  // namespace wf::ui
