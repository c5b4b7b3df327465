/*
 * Opens the update notice when the save asks for it, and completes the action either at once or
 * from the screen's callback.
 */
#include "session/manager/ShowGameUpdateInfoScreenAction.h"

#include <utility>

#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::session {

ShowGameUpdateInfoScreenAction::ShowGameUpdateInfoScreenAction(std::shared_ptr<IGameUpdateInfoScreen> screen)
    : GameSessionAction(settings::GameSessionActionType::ShowGameUpdateInfoScreen),
      _screen(std::move(screen)) {}

void ShowGameUpdateInfoScreenAction::Execute() {
    auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    // A missing save or screen also completes the action, so the queue is never held up.
    if (!save || !save->ShowNew55IslandVersionMigrationScreen() || !_screen) {
        SetCompleted();
        return;
    }
    std::weak_ptr<ShowGameUpdateInfoScreenAction> self = weak_from_this();
    _screen->Show([self](bool shown) {
        // The save is looked up again at closing time, and the flag is cleared even if the action
        // is already gone.
        if (auto core = storage::SaveGroup<storage::SaveCoreMembers>(); core && shown)
            core->SetShowNew55IslandVersionMigrationScreen(false);
        if (auto action = self.lock(); action && !action->IsCompleted()) action->SetCompleted();
    });
}

}  // namespace wf::session
