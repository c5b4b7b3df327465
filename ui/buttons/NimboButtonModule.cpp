/*
 * Binds a module to the NimboButton on its own object, on editor reset and on enable, keeping any
 * button that is already set.
 */
#include "ui/buttons/NimboButtonModule.h"

#include "engine/system/Log.h"

namespace wf::ui {

bool NimboButtonModule::TryAssignButton() {
    // An existing binding wins, so a button given through SetButton is not replaced by the one on
    // this object.
    if (_button) return true;
    _button.Reset(GetComponent<NimboButton>());
    if (!_button) Debug::LogError(ModuleTypeName() + kButtonModuleBindErrorSuffix);
    return static_cast<bool>(_button);
}

void NimboButtonModule::Reset() {
    TryAssignButton();
}

void NimboButtonModule::OnEnable() {
    if (!_button) TryAssignButton();
}

}  // namespace wf::ui
