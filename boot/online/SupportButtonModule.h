#pragma once
// Opens the support and feedback page when the button on the same object is clicked (the splash's
// support button among them): the handler is added while the module is enabled and removed when it is
// disabled.

#include "services/text/ComponentModule.h"
#include "ui/buttons/NimboButton.h"

namespace wf::app {

class SupportButtonModule final : public services::ComponentModule<ui::NimboButton> {
public:
    SupportButtonModule() : ComponentModule("wf::app::SupportButtonModule", "wf::ui::NimboButton") {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _subscribedButton;
    SubscriptionId _clickSubscription = 0;

    WF_SERIALIZABLE(SupportButtonModule)
};

}  // namespace wf::app
