#pragma once
// The base of button modules: a component on the same object as a NimboButton that binds to it when
// enabled and adds behaviour to it. A module with no button there logs
// "<module's full type name> requires an any NimboButton to bind to." once per enable and stays unbound.
// The type names are the C++ qualified names ("wf::ui::CurrencyButtonModule"), as the other component
// modules print theirs.

#include <string>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "ui/buttons/NimboButton.h"

namespace wf::ui {

// Follows the module's full type name in the binding error.
inline constexpr const char* kButtonModuleBindErrorSuffix = " requires an any NimboButton to bind to.";

class NimboButtonModule : public Component {
public:
    NimboButton* Button() const { return _button.Get(); }
    // Designer data for a module built in code.
    void SetButton(NimboButton* button) { _button.Reset(button); }

    // Nothing when bound; else binds the NimboButton of the same object, logging the binding error when
    // there is none. Whether the module is bound.
    bool TryAssignButton();
    // Editor reset: binds like TryAssignButton.
    virtual void Reset();

    // The module's full type name, as the binding error prints it.
    virtual std::string ModuleTypeName() const = 0;

protected:
    NimboButtonModule() = default;

    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<NimboButton> _button;

    WF_SERIALIZABLE(NimboButtonModule, WF_MEMBER("button", _button))
};

}  // namespace wf::ui
