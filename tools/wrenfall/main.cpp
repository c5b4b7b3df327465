// The headless game executable: parses the options and runs the game on a data folder.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "tools/wrenfall/GameRunner.h"
#include "tools/wrenfall/RichText.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kUsage = R"(Usage: wrenfall [options]
Runs the game headless on a data folder and prints the console log.

Options:
  --data DIR        the game's data folder (built-in resources in DIR/builtin); default: the source tree's data/
  --data-dir DIR    the persistent data directory (save, preferences, caches); default: ~/.local/share/wrenfall
  --scene NAME      the scene to start with instead of the first one in BuildSettings
  --frames N        run N frames
  --seconds S       run S seconds of simulated time (default 5)
  --frame-time S    length of one simulated frame in seconds (default 1/60)
  --realtime        pace frames to the wall clock
  --play FILE       deliver the player's steps of a play file (JSON, see data/plays/) through the headless
                    input device; runs until the play's "until" or 2 s after its last step unless
                    --seconds or --frames says
  --help            show this text
)";

int Fail(const std::string& message) {
    std::cerr << "wrenfall: " << message << "\n";
    return 2;
}

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "wrenfall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/wrenfall";
    return fs::temp_directory_path() / "wrenfall";
}

std::optional<int> Parse(int argc, char** argv, wf::tools::RunOptions& o) {
    bool lengthGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                Fail(std::string("missing value for ") + name);
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        try {
            if (a == "--help" || a == "-h") {
                std::cout << kUsage;
                return 0;
            } else if (a == "--realtime") {
                o.realtime = true;
            } else if (a == "--play") {
                auto v = value("--play");
                if (!v) return 2;
                try {
                    o.play = wf::PlayFile::Load(*v);
                } catch (const wf::PlayFileError& e) {
                    return Fail(e.what());
                }
            } else if (a == "--data" || a == "--data-dir" || a == "--scene" || a == "--frames" ||
                       a == "--seconds" || a == "--frame-time") {
                auto v = value(a.c_str());
                if (!v) return 2;
                if (a == "--data") o.data = *v;
                if (a == "--data-dir") o.dataDir = *v;
                if (a == "--scene") o.scene = *v;
                if (a == "--frames") o.frames = std::stoll(*v);
                if (a == "--seconds") o.seconds = std::stod(*v);
                if (a == "--frames" || a == "--seconds") lengthGiven = true;
                if (a == "--frame-time") o.frameTime = std::stof(*v);
            } else {
                return Fail("unknown option '" + a + "' (see --help)");
            }
        } catch (const std::exception&) {
            return Fail("bad value for " + a);
        }
    }
    if (o.frameTime <= 0) return Fail("--frame-time must be positive");
    if (o.play && o.realtime) return Fail("--play runs in simulated time; drop --realtime");
    if (o.play && !lengthGiven)
        o.seconds = o.play->until ? *o.play->until : std::max(o.seconds, o.play->Duration() + 2.0);
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    wf::tools::RunOptions options;
    options.data = WF_SOURCE_DIR "/data";
    if (auto exit = Parse(argc, argv, options)) return *exit;
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    // The console shows what the game writes as a player would read it, without its colour tags.
    wf::tools::PlainConsole console;
    return wf::tools::RunGame(options);
}
