#include "boot/online/SupportButtonModule.h"

#include "engine/scene/ComponentRegistration.h"
#include "services/support/SupportServiceHelper.h"

namespace wf::app {

void SupportButtonModule::OnEnable() {
    ComponentModule::OnEnable();
    if (ui::NimboButton* button = MainComponent()) {
        _clickSubscription = button->AddOnClick([] { services::SupportServiceHelper::OpenSupportPage(); });
        _subscribedButton.Reset(button);
    }
}

void SupportButtonModule::OnDisable() {
    if (ui::NimboButton* button = _subscribedButton.Get()) button->RemoveOnClick(_clickSubscription);
    _subscribedButton.Reset();
    _clickSubscription = 0;
}

}  // namespace wf::app

WF_COMPONENT(wf::app::SupportButtonModule, "SupportButtonModule");
