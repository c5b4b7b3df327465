#pragma once
// The headless game: sets up the engine on a data folder, loads the first scene and runs simulated (or
// real-time paced) frames, printing the console log. On the way out it tells the game the application
// goes to the background (so the save is written), then quits.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Engine.h"

namespace wf::tools {

struct RunOptions {
    std::filesystem::path data;     // the game's data folder (built-in resources in data/builtin)
    std::filesystem::path dataDir;  // the persistent data directory
    std::string scene;              // empty: the first scene of BuildSettings
    std::optional<long long> frames;
    double seconds = 5.0;
    float frameTime = Engine::kDefaultFrameTime;
    bool realtime = false;
};

// The process's exit code: 0 after a normal run, 1 when the start-up failed, 2 when the game could not
// be set up (the reason on standard error). Runs once per process.
int RunGame(const RunOptions& options);

}  // namespace wf::tools
