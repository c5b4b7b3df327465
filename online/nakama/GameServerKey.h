#pragma once
// The game server's key this build was configured with (the CMake cache value WF_GAME_SERVER_KEY); empty
// when the build names none, and then the game does not sign in.

#include <string>

namespace wf::online::nakama {

std::string BuildServerKey();

}  // namespace wf::online::nakama
