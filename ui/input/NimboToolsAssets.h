#pragma once
// The framework's input asset: BackButtonAction, the input action named "Back" that the default
// back-button controller listens to. Its bindings are asset data, read from the built-in resource
// "NimboToolsAssets" ({"BackButtonAction": {"Bindings": ["<Keyboard>/escape", "<Gamepad>/back"]}});
// when the resource is missing or unreadable the error is logged and those two bindings are used.

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"

namespace wf::ui {

class NimboToolsAssets {
public:
    static constexpr const char* ResourceName = "NimboToolsAssets";
    static constexpr const char* BackActionName = "Back";

    // The asset, loaded on first use.
    static NimboToolsAssets& Instance();
    // Tests only: forgets the asset (its action goes away); the next Instance() loads it again.
    static void ResetForTests();

    InputAction& BackButtonAction() { return *_backButtonAction; }

    // The bindings used when the resource gives none.
    static std::vector<std::string> DefaultBackButtonBindings();

    explicit NimboToolsAssets(std::vector<std::string> backButtonBindings);

private:
    std::unique_ptr<InputAction> _backButtonAction;
};

}  // namespace wf::ui
