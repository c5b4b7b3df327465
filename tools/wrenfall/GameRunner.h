#pragma once
// The headless game: sets up the engine on a data folder, loads the first scene and runs simulated (or
// real-time paced) frames, printing the console log. On the way out it tells the game the application
// goes to the background (so the save is written and the reminders are scheduled), prints the
// notifications left scheduled, then quits.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/input/PlayFile.h"
#include "online/OnlineEndpoints.h"

namespace wf::tools {

struct RunOptions {
    std::filesystem::path data;     // the game's data folder (built-in resources in data/builtin)
    std::filesystem::path dataDir;  // the persistent data directory
    std::string scene;              // empty: the first scene of BuildSettings
    std::optional<long long> frames;
    double seconds = 5.0;
    float frameTime = Engine::kDefaultFrameTime;
    bool realtime = false;
    // A play to deliver through the headless input device; the run is then simulated in fixed frames
    // from a fixed device clock, so the same play on the same data repeats its log and save.
    std::optional<PlayFile> play;
    // The play's file as the player named it, for the run's first line.
    std::string playName;
    // The console prints the start-up's log in full, not one line for it.
    bool verbose = false;
    // The data directory is a temporary one made for this run (the caller removes it).
    bool temporaryDataDir = false;
    // Where to write how long the run took on the wall clock (JSON: the boot until the start-up completed,
    // and the frames after it with the simulated time they covered); empty: nowhere. The speed
    // benchmark of the plays reads it; the console log stays the same.
    std::filesystem::path timesFile;
    // The game server and the publisher's API to play against; none: the game runs offline.
    online::OnlineEndpoints online;
};

// The device clock's start in a played run on a new save: 2026-01-01T00:00:00Z.
inline constexpr std::int64_t kPlayClockStartTicks = 639'028'224'000'000'000;

// Where a run that wrote the save records the device clock's time at its end, in the data directory: the
// next run on that save starts its clock there (a played run) or no earlier (a wall-clock run), so the
// clock never runs backwards between runs and the save's timers carry over.
inline constexpr const char* kRunClockFileName = "runclock.json";

// The time the last run on the data directory's save ended, when recorded. A record the next run could
// not advance from without passing the latest time the clock can tell (within the longest run and a
// day) is refused with the reason on standard error, and *outOfRange set.
std::optional<std::int64_t> LastRunEndTicks(const std::filesystem::path& dataDir, bool* outOfRange = nullptr);

// The scene a run without --scene starts with: the first that the built-in "BuildSettings" names, or empty.
std::string FirstScene();

// The process's exit code: 0 after a normal run; 1 when the start-up failed (a designer data file that
// cannot be read, say), a step of the play could not be delivered (the save is then left as it was before
// the run) or another game runs on the same data directory; 2 when the game could not be set up (a data
// directory it cannot use, a run its clock cannot count to the end of) or the play's start does not
// match the data directory's save; kExitSaveFailed (3) when the last save of the run
// could not be written, so its progress is lost (the reason on standard error in every case). Runs once
// per process.
inline constexpr int kExitSaveFailed = 3;
int RunGame(const RunOptions& options);

}  // namespace wf::tools
