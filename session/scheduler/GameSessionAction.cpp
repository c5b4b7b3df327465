/*
 * Fills an action's priority and phase from the settings when it is made, and raises the flag that
 * the scheduler polls once per frame.
 */
#include "session/scheduler/GameSessionAction.h"

#include "settings/GameSettings.h"

namespace wf::session {

GameSessionAction::GameSessionAction(GameSessionActionType type) : _type(type) {
    if (const settings::GameSettings* settings = settings::GameSettings::Instance()) {
        _priority = settings->GetGameSessionActionPriority(type);
        _beforeGameplayStarts = settings->IsGameSessionActionBeforeGameplayStarts(type);
    }
}

void GameSessionAction::SetCompleted() {
    _completed = true;
}

}  // namespace wf::session
