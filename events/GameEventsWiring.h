#pragma once
// The game's own collaborators of the game-events controller: the game manager's session, routines and
// level loads, the game clock and the device's network state, the remote content service and the built-in
// view library. The composition root hands the maker to the game manager before its start-up.

#include <memory>

#include "session/manager/GameManager.h"

namespace wf::events {

class GameEventsController;

std::shared_ptr<session::IGameEventsControllerMaker> MakeGameEventsControllerMaker();

// The controller the game manager keeps; null before its start-up built it, or without a maker.
GameEventsController* FindGameEventsController(const session::GameManager& manager);

}  // namespace wf::events
