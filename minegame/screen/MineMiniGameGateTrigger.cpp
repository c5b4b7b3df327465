/*
 * Turns the hero's entry into a call that shows the mine screen, after checking for open screens
 * and the designer's switch. The haptic feedback comes only once both checks pass, so a refused
 * entry gives none.
 */
#include "minegame/screen/MineMiniGameGateTrigger.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "minegame/screen/MineMiniGameScreen.h"
#include "services/haptics/IHapticService.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "settings/MineMiniGameSettings.h"
#include "ui/buttons/ButtonServices.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::minegame {

void MineMiniGameGateTrigger::Enter() {
    if (ui::UIScreenLayout::FindScreen<MineMiniGameScreen>() || !ui::UIScreenLayout::Screens().empty())
        return;
    const settings::GameSettings* game = settings::GameSettings::Instance();
    // Missing settings do not shut the gate: it refuses only when settings are there and say off.
    if (game && !game->GetMineMiniGameSettings().MineMiniGameEnabled()) {
        Debug::Log("The mine's gate stays shut: the mine mini-game is switched off");
        return;
    }
    if (auto haptics = ui::detail::ServiceOrNull<services::HapticService, services::IHapticService>())
        haptics->DoFeedback(_hapticFeedbackType);
    MineMiniGameScreenParameters parameters;
    // The session is looked up at each call and not captured, so a call made while there is no
    // session does nothing.
    parameters.SetLevelCanvasVisible = [](bool visible) {
        if (session::GameSession* session = session::GameSession::Instance())
            session->SetCanvasVisible(visible);
    };
    if (_show)
        _show(std::move(parameters));
    else
        MineMiniGameScreen::Show(std::move(parameters));
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameGateTrigger, "MineMiniGameGateTrigger");
