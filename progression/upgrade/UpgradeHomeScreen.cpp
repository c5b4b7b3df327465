/*
 * Opens and closes one panel screen: OnLoaded blocks input until the opening animation ends, and
 * Close blocks it again and leaves the base class to finish once the panel is out.
 */
#include "progression/upgrade/UpgradeHomeScreen.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweening.h"
#include "progression/PanelTweens.h"
#include "screens/itemops/ItemOpsCommon.h"

namespace wf::progression {

void UpgradeHomeScreen::Awake() {
    UIScreen::Awake();
    if (_closeButton) _connections.push_back(_closeButton->onClick.Connect([this] { Close(); }));
}

void UpgradeHomeScreen::OnLoaded(ui::NoValue parameters) {
    UIScreen::OnLoaded(parameters);
    SetInteractable(false);
    PreparePanel(_shade.Get(), _canvasGroup.Get());
    Ref<UpgradeHomeScreen> self(this);
    OpenPanel(this, _shade.Get(), _canvasGroup.Get(), kShadeAlpha, kOpenTime, [self] {
        if (self && !self->_closing) self->SetInteractable(true);
    });
}

void UpgradeHomeScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    screens::itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

void UpgradeHomeScreen::Close(ui::NoValue result) {
    // A second tap on the button or a back press during the closing animation ends here, so the
    // animation and the base Close run once.
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    Tweening::Kill(this);
    Ref<UpgradeHomeScreen> self(this);
    ClosePanel(this, _shade.Get(), _canvasGroup.Get(), kCloseTime, [self, result] {
        // The qualified call reaches the base version; a plain Close would re-enter this override
        // and stop at _closing.
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    });
}

void UpgradeHomeScreen::OnDestroy() {
    _connections.clear();
    Tweening::Kill(this);
    UIScreen::OnDestroy();
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::UpgradeHomeScreen, "UpgradeHomeScreen");
