#pragma once
// The queue of the level-start actions of one play session: a component of the session's canvas object,
// destroyed with the level together with its routine and every queued action.
//
// Actions wait for the level to load; those flagged to run before gameplay are shown first, the rest
// after the player's first joystick move. Within each phase they run one at a time, highest priority
// first, equal priorities in arrival order; a higher priority queued while another shows goes in front
// of it and runs next. With the scheduler switched off in the settings every action runs at once.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "session/scheduler/GameSessionAction.h"

namespace wf::session {

class GameSessionActionScheduler : public Component {
public:
    using ActionPtr = std::shared_ptr<GameSessionAction>;

    static constexpr const char* kBeforeGameplayTitle = "Before Gameplay Starts Actions";
    static constexpr const char* kAfterGameplayTitle = "After Gameplay Starts Actions";
    static constexpr const char* kCurrentLabel = "Current";
    static constexpr const char* kEmptyCurrent = "Empty";

    ~GameSessionActionScheduler() override;

    // Queues an action (or runs it at once when the scheduler is switched off). An action of a type
    // already queued or showing is dropped silently unless its class allows multiples.
    void AddAction(ActionPtr action);

    void SetLevelLoaded() { _levelLoaded = true; }
    bool IsLevelLoaded() const { return _levelLoaded; }
    void SetGameStarted() { _gameStarted = true; }
    bool IsGameStarted() const { return _gameStarted; }

    // True while the execution routine runs, also while it only waits for the level or for play.
    bool HasGameSessionActions() const { return _exequteActionsRoutine.IsRunning(); }

    // Writes the queue to the debug log (BuildActionsLog's text).
    void LogActions() const;
    // One line per queued action under its phase's title, then the action being shown.
    std::string BuildActionsLog() const;

    const std::vector<ActionPtr>& BeforeGameplayStartsActions() const { return _beforeGameplayStartsActions; }
    const std::vector<ActionPtr>& AfterGameplayStartsActions() const { return _afterGameplayStartsActions; }
    // The action being shown, or null.
    const GameSessionAction* CurrentAction() const { return _currentAction.get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }
    void OnDestroy() override;

private:
    bool IsQueued(GameSessionActionType type) const;
    static void InsertByPriority(std::vector<ActionPtr>& list, ActionPtr action);
    // False when Execute threw: the action is then dropped so that the queue goes on.
    static bool TryExecute(GameSessionAction& action);
    Routine ExequteActionsRoutine();
    Routine WorkThrough(std::vector<ActionPtr>& list);

    std::vector<ActionPtr> _beforeGameplayStartsActions;
    std::vector<ActionPtr> _afterGameplayStartsActions;
    bool _gameStarted = false;
    bool _levelLoaded = false;
    RoutineHandle _exequteActionsRoutine;
    ActionPtr _currentAction;
};

}  // namespace wf::session
