#include "ui/input/RegisterInputComponents.h"

#include "engine/scene/SceneDocument.h"
#include "ui/input/LegacyBackButtonController.h"

namespace wf::ui {

void RegisterInputComponents() {
    if (ComponentRegistry::Find("LegacyBackButtonController")) return;
    ComponentRegistry::Register<LegacyBackButtonController>("LegacyBackButtonController");
}

}  // namespace wf::ui
