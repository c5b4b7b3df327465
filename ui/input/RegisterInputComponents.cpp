/*
 * Makes the component available under its scene name, unless the registry already knows that name,
 * for instance from the registration in the component's own source.
 */
#include "ui/input/RegisterInputComponents.h"

#include "engine/scene/SceneDocument.h"
#include "ui/input/LegacyBackButtonController.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::LegacyBackButtonController);

namespace wf::ui {

void RegisterInputComponents() {
    if (ComponentRegistry::Find("LegacyBackButtonController")) return;
    ComponentRegistry::Register<LegacyBackButtonController>("LegacyBackButtonController");
}

}  // namespace wf::ui
