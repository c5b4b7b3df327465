#pragma once
// Something the game wants to show when a level starts (an update notice, a pass screen, an offer, a
// camera move...). The level-start scheduler shows these one at a time, highest priority first; each one
// must end by calling SetCompleted, also when it decides to show nothing, or every later action of the
// session waits for ever.
//
// Priority and phase are designer data per action type, read once when the action is made: later
// changes of the settings do not affect existing actions.

#include "settings/GameSessionSettings.h"

namespace wf::session {

using settings::GameSessionActionType;

class GameSessionAction {
public:
    virtual ~GameSessionAction() = default;

    GameSessionAction(const GameSessionAction&) = delete;
    GameSessionAction& operator=(const GameSessionAction&) = delete;

    // The kind of action, also the key of its settings. The base answers the type given on creation; a
    // subclass that overrides it must answer the same type.
    virtual GameSessionActionType Type() const { return _type; }
    // Whether several actions of this type may be queued at once; false unless a subclass says so.
    virtual bool AllowMultipleAction() const { return false; }
    // Starts showing; must eventually lead to SetCompleted.
    virtual void Execute() = 0;
    // Marks the action done; subclasses may add work after calling the base.
    virtual void SetCompleted();

    bool IsCompleted() const { return _completed; }

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    bool BeforeGameplayStarts() const { return _beforeGameplayStarts; }
    void SetBeforeGameplayStarts(bool value) { _beforeGameplayStarts = value; }

protected:
    // Reads the priority and the phase of the type from the designer settings (0 and after gameplay when
    // the type has no record or no settings are loaded). The type is passed here because a subclass's
    // own Type() cannot be asked while the base part is being constructed.
    explicit GameSessionAction(GameSessionActionType type);

private:
    bool _completed = false;
    int _priority = 0;
    bool _beforeGameplayStarts = false;
    GameSessionActionType _type;
};

}  // namespace wf::session
