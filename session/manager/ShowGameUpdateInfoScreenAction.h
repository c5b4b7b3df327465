#pragma once
// The game-update information screen as the level-start action opens it. The screen belongs to the
// screens above the session; the composition root gives it to the game manager
// (GameManager::SetGameUpdateInfoScreen), whose sessions queue the action on every level load.

#include <functional>
#include <memory>

#include "session/scheduler/GameSessionAction.h"

namespace wf::session {

class IGameUpdateInfoScreen {
public:
    virtual ~IGameUpdateInfoScreen() = default;
    // Opens the screen; `closed` runs once it has closed (true), or at once when it cannot open (false).
    virtual void Show(std::function<void(bool shown)> closed) = 0;
};

// The level-start action of the update notice: with the save's flag for it set, the screen opens and the
// flag is cleared once it closes, so the notice shows once (a screen that could not open leaves the flag
// for the next level load); without the flag it completes at once.
class ShowGameUpdateInfoScreenAction final
    : public GameSessionAction,
      public std::enable_shared_from_this<ShowGameUpdateInfoScreenAction> {
public:
    explicit ShowGameUpdateInfoScreenAction(std::shared_ptr<IGameUpdateInfoScreen> screen);
    void Execute() override;

private:
    std::shared_ptr<IGameUpdateInfoScreen> _screen;
};

}  // namespace wf::session
