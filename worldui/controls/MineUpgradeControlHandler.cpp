/*
 * Turns a press of the gem mine's world button into the upgrade screen, and shows the button again
 * after the close if the hero is still inside.
 */
#include "worldui/controls/MineUpgradeControlHandler.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"

namespace wf::worldui {

EventConnection MineUpgradeControlHandler::Subscribe(UpgradeControlButton& button) {
    return button.Processed.Connect([this](UpgradeControlButton&) { OpenScreen(); });
}

void MineUpgradeControlHandler::OpenScreen() {
    HideZoneButton();
    if (_screenOpen) return;
    // Set before Show, so that a close callback can only clear it afterwards.
    _screenOpen = true;
    // The callback may run after the zone is gone, so it tests a Ref.
    Ref<MineUpgradeControlHandler> self(this);
    try {
        progression::GemsMineUpgradeScreen::Show(progression::GemsMineUpgradeScreen::Input{_resourceType},
                                                 [self](ui::NoValue) {
                                                     if (!self) return;
                                                     self->_screenOpen = false;
                                                     if (self->_isInteracted) self->ShowButton();
                                                 });
    } catch (const std::exception& e) {
        // Without this reset, each later press would return at the check above.
        _screenOpen = false;
        Debug::LogError(std::string("MineUpgradeControlHandler: the gem mine screen cannot open: ") +
                        e.what());
    }
}

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::MineUpgradeControlHandler, "MineUpgradeControlHandler");
