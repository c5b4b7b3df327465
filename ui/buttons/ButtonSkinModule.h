#pragma once
// Puts one skin on a button through its state module, for buttons that take a look other than the
// state module's active and inactive ones.

#include <string>

#include "engine/serialization/Describe.h"
#include "ui/buttons/ButtonSkin.h"
#include "ui/buttons/ButtonStateModule.h"
#include "ui/buttons/NimboButtonModule.h"

namespace wf::ui {

class ButtonSkinModule : public NimboButtonModule {
public:
    // Follows the module's type name in the error logged when Apply finds no state module.
    static constexpr const char* kNoStateModuleErrorSuffix = " has no state module to apply its skin with.";

    std::string ModuleTypeName() const override { return "wf::ui::ButtonSkinModule"; }

    // The state module applies the skin; without one an error is logged and nothing changes.
    void Apply();

    ButtonStateModule* StateModule() const { return _stateModule.Get(); }
    void SetStateModule(ButtonStateModule* module) { _stateModule.Reset(module); }
    const ButtonSkin& Skin() const { return _skin; }
    void SetSkin(const ButtonSkin& skin) { _skin = skin; }

private:
    Ref<ButtonStateModule> _stateModule;
    ButtonSkin _skin;

    WF_SERIALIZABLE_DERIVED(ButtonSkinModule, NimboButtonModule, WF_FIELD(_stateModule), WF_FIELD(_skin))
};

}  // namespace wf::ui
