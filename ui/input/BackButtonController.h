#pragma once
// The back-button handler stack and the hand-out of one press from the newest handler to the oldest.
// A handler that takes a press (leaves None or sets Hold) holds: later presses stop at it without asking
// it until it is removed. Suppress takes only this press; PassThrough lets it go on to older handlers.
// Additions and removals made while a press is handed out are queued and applied, removals first, when
// the press ends.

#include <memory>
#include <vector>

#include "ui/input/BackButtonPressedEventArgs.h"
#include "ui/input/IBackButtonController.h"

namespace wf::ui {

class BackButtonController : public IBackButtonController {
public:
    // Warning for a second registration of a handler; {0} is the handler. (The spelling is the game's.)
    static constexpr const char* AlreadyExistsWarning = "The handelr {0} already exists in queue.";

    class Entity {
    public:
        explicit Entity(IBackButtonHandler* handler) : _handler(handler) {}
        IBackButtonHandler* Handler() const { return _handler; }
        BackButtonPressedEventResult Status() const { return _status; }
        void SetStatus(BackButtonPressedEventResult status) { _status = status; }

    private:
        IBackButtonHandler* _handler;
        BackButtonPressedEventResult _status = BackButtonPressedEventResult::None;
    };

    BackButtonController() = default;
    ~BackButtonController() override = default;

    bool IsEnabled() const override { return _isEnabled; }
    void SetIsEnabled(bool enabled) override { _isEnabled = enabled; }
    void Add(IBackButtonHandler* handler) override;
    void Remove(IBackButtonHandler* handler) override;

    int Count() const { return static_cast<int>(_entities.size()); }
    // Always Hold; the hand-out does not read it.
    BackButtonPressedEventResult DefaultPressedEventResult() const {
        return BackButtonPressedEventResult::Hold;
    }
    // First or last entity index with that handler, -1 when none.
    int IndexOf(const IBackButtonHandler* handler) const;
    int LastIndexOf(const IBackButtonHandler* handler) const;
    // The entities, oldest first.
    const std::vector<Entity>& Entities() const { return _entities; }
    bool InProgress() const { return _inProgress; }

    // Hands one press out (regardless of IsEnabled; the callers check it).
    void PropagateBackButtonPressed();

protected:
    void ProcessDefferedOperations();
    virtual std::unique_ptr<IBackButtonPressedEventArgs> CreatePressedEventArgs();

private:
    std::vector<Entity> _entities;
    std::vector<IBackButtonHandler*> _handlersToAdd;
    std::vector<IBackButtonHandler*> _handlersToRemove;
    bool _inProgress = false;
    bool _isEnabled = true;
};

}  // namespace wf::ui
