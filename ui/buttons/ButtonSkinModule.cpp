/*
 * Forwards the stored skin to the state module when Apply is called; setting the skin or the
 * module alone repaints nothing.
 */
#include "ui/buttons/ButtonSkinModule.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"

namespace wf::ui {

void ButtonSkinModule::Apply() {
    if (ButtonStateModule* stateModule = _stateModule.Get())
        stateModule->ApplySkin(_skin);
    else
        Debug::LogError(ModuleTypeName() + kNoStateModuleErrorSuffix);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ButtonSkinModule, "ButtonSkinModule");
