// The headless game executable: parses the options and runs the game on a data folder.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "engine/system/BuildTree.h"
#include "tools/wrenfall/GameRunner.h"
#include "tools/wrenfall/RichText.h"

namespace fs = std::filesystem;

namespace {
// Printed as it stands by --help. The limits and defaults in it are plain text, not built from the
// constants, so a change to kLongest, to the checks in Parse or to the exit codes has to be
// repeated here.
constexpr const char* kUsage = R"(Usage: wrenfall [options]
Runs the game headless on a data folder and prints what the player sees happen. Given no --play,
--seconds, --frames, --realtime or --scene, it plays the demo, data/plays/demo.json: the opening story, a
harvest, a building, the first missions, a fight and a voyage on the first island, then what the player
has. Every play file in data/plays/ runs the same way:
  wrenfall --play data/plays/first-steps.json
With --seconds or --frames it runs that long with nobody at the controls: the sample world then starts
play itself and tours the UI framework.

Options:
  --data DIR        the game's data folder (built-in resources in DIR/builtin); default: the source tree's data/
  --data-dir DIR    the persistent data directory (save, preferences, caches); default: $XDG_DATA_HOME/wrenfall
                    or ~/.local/share/wrenfall (refused when neither is set), or with --play a temporary one,
                    removed afterwards, unless the play continues a save. Made private (0700) when it is
                    made, with every parent made for it; one game at a time runs on it
  --scene NAME      the scene to start with instead of the first one in BuildSettings
  --frames N        run N frames
  --seconds S       run S seconds of simulated time (default 5; at most a day, 86400)
  --frame-time S    length of one simulated frame in seconds (default 1/60; at most 1)
  --realtime        pace frames to the wall clock
  --play FILE       deliver the player's steps of a play file (JSON, see data/plays/) through the headless
                    input device; runs until the play's "until" or 2 s after its last step unless
                    --seconds or --frames says. The play's "start" says what it begins with: "new" (a new
                    save; refused on a data directory that holds one) or "continue" (the save there, the
                    clock going on from where its last run ended; refused when there is none); its
                    "level" names the level to load first instead of the save's
  --verbose         print the start-up's log (the modules added and each step the host ran) as well
  --game-server URL the game server to play against ([http|https://]host[:port], port 7350 when none);
                    without it the game runs offline
  --publisher-api URL
                    the publisher's HTTP API ([http|https://]host[:port]); default: the game server's
  --help            show this text

Exit codes: 0 a normal run; 1 the start-up failed, a play step could not be delivered, or another game
runs on the data directory; 2 bad options, a data folder that cannot be used, or a run the device clock
cannot count to the end of; 3 the last save could not be written (the run's progress is lost). The reason
is on standard error.
)";

// Returns the exit code for bad options so that a caller can report and leave in one statement.
// Inside Parse the 2 becomes the filled optional that ends the run.
int Fail(const std::string& message) {
    std::cerr << "wrenfall: " << message << "\n";
    return 2;
}

// The user's own data folder; none without HOME and XDG_DATA_HOME (a folder shared by every user, as a
// fixed one under /tmp would be, could be read or filled by anyone).
std::optional<fs::path> DefaultDataDir() {
    // An empty or relative XDG_DATA_HOME is passed over, since a relative one would make the
    // save's place depend on the directory the game is started from. With "data" there and HOME at
    // /home/u, the result is /home/u/.local/share/wrenfall.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "wrenfall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/wrenfall";
    return std::nullopt;
}

// The whole text as a number, or nothing (trailing characters, out of range).
std::optional<double> Number(const std::string& text) {
    std::size_t used = 0;
    // std::stod throws when no number starts the text or the value does not fit, and Parse's outer
    // handler reports that as a bad value. "1.5x" does not throw: it uses 3 of 4 characters and
    // gives nothing. "inf" and "nan" do come through as numbers, which is why the callers test
    // isfinite.
    double value = std::stod(text, &used);
    if (used != text.size()) return std::nullopt;
    return value;
}

// Whole numbers only: "1e3" stops after the 1 and "12.5" after the 12, so both give nothing
// instead of a shortened count. Like Number, it lets the exceptions of the standard conversion
// pass to the caller.
std::optional<long long> Count(const std::string& text) {
    std::size_t used = 0;
    long long value = std::stoll(text, &used);
    if (used != text.size()) return std::nullopt;
    return value;
}

// The play a run plays when no option says what to run, in the data folder's plays/.
constexpr const char* kDemoPlay = "demo.json";

// The longest simulated run, in seconds, as for a play.
constexpr double kLongest = wf::PlayFile::kLongestSeconds;

// An empty result means go on and run; a filled one is the exit code to leave with, 0 after --help
// and 2 after a bad option. Options are handled from left to right, so a repeated one overwrites
// the earlier value, and a bad option ahead of --help is reported instead of the help.
std::optional<int> Parse(int argc, char** argv, wf::tools::RunOptions& o) {
    bool lengthGiven = false;
    // Whether an option says what to run; without one the run plays the demo.
    bool runChosen = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves the loop's own index, so the value is not read as an option afterwards: in
        // "--frames 10 --verbose" i goes from 1 to 2 here and the loop carries on at 3. Whatever
        // comes next is taken, even text that begins with dashes.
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
                runChosen = true;
            } else if (a == "--verbose") {
                o.verbose = true;
            } else if (a == "--game-server" || a == "--publisher-api") {
                auto v = value(a.c_str());
                if (!v) return 2;
                std::string error;
                // Parsed here only to refuse a bad address with its reason; the text as typed is
                // what gets stored.
                if (!wf::online::OnlineEndpoints::ParseAddress(
                        *v, wf::online::OnlineEndpoints::kDefaultGameServerPort, &error))
                    return Fail(a + " " + wf::QuotedName(*v) + " cannot be used: " + error);
                (a == "--game-server" ? o.online.gameServer : o.online.publisherApi) = *v;
            } else if (a == "--play") {
                auto v = value("--play");
                if (!v) return 2;
                runChosen = true;
                o.playName = *v;
                // Handled here so that the play file's own message is shown; the handler around
                // the whole option names just the option.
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
                if (a == "--data-dir") {
                    if (v->empty()) return Fail("--data-dir needs a folder; an empty name is no folder");
                    o.dataDir = *v;
                }
                if (a == "--scene") o.scene = *v;
                if (a == "--scene" || a == "--frames" || a == "--seconds") runChosen = true;
                if (a == "--frames") {
                    auto n = Count(*v);
                    if (!n || *n < 0)
                        return Fail("--frames is not a number of frames from 0 up: " + wf::QuotedName(*v));
                    o.frames = *n;
                }
                if (a == "--seconds") {
                    auto s = Number(*v);
                    if (!s || !std::isfinite(*s) || *s < 0)
                        return Fail("--seconds is not a number of seconds from 0 up: " + wf::QuotedName(*v));
                    if (*s > kLongest)
                        return Fail("--seconds " + wf::QuotedName(*v) +
                                    " is longer than a run simulates (at most 86400 s)");
                    o.seconds = *s;
                }
                if (a == "--frames" || a == "--seconds") lengthGiven = true;
                if (a == "--frame-time") {
                    // Zero is refused as well as negative lengths, because frames of no length
                    // would never bring simulated time forward.
                    auto s = Number(*v);
                    if (!s || !std::isfinite(*s) || !(*s > 0) || *s > 1)
                        return Fail("--frame-time is not a number of seconds above 0, at most 1: " +
                                    wf::QuotedName(*v));
                    o.frameTime = static_cast<float>(*s);
                }
            } else {
                return Fail("unknown option " + wf::QuotedName(a) + " (see --help)");
            }
        } catch (const std::exception&) {
            return Fail("bad value for " + a);
        }
    }
    // Checked after the loop because --frame-time may follow --frames. With frames of 0.5 s,
    // 172800 of them make exactly 86400 s and pass, while 172801 make 86400.5 s and are refused.
    if (o.frames && static_cast<double>(*o.frames) * o.frameTime > kLongest)
        return Fail("--frames " + std::to_string(*o.frames) +
                    " is longer than a run simulates (at most 86400 s of frames)");
    // Also waits for the end of the loop, so that a --data given anywhere decides which folder the
    // demo comes from. Options such as --verbose or --data-dir do not count as choosing a run, and
    // the demo still plays with them.
    if (!runChosen) {
        const fs::path demo = o.data / "plays" / kDemoPlay;
        o.playName = demo.string();
        try {
            o.play = wf::PlayFile::Load(demo);
        } catch (const wf::PlayFileError& e) {
            return Fail(std::string(e.what()) + " (the demo; give --seconds N to run without it)");
        }
    }
    if (o.play && o.realtime) return Fail("--play runs in simulated time; drop --realtime");
    // A length given on the command line wins over the play's own. Otherwise "until" decides, and
    // without it the longer of the preset seconds and the play's duration plus 2: with 5 preset, a
    // duration of 2 gives 5 and one of 10 gives 12.
    if (o.play && !lengthGiven)
        o.seconds = o.play->until ? *o.play->until : std::max(o.seconds, o.play->Duration() + 2.0);
    return std::nullopt;
}

// A new, empty directory for one run's data.
std::optional<fs::path> TemporaryDataDir() {
    // mkdtemp writes the chosen name over the six X's in place, so the text has to be a modifiable
    // string ending in them, and it holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "wrenfall-play-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::nullopt;
    return fs::path(pattern);
}

}  // namespace

int main(int argc, char** argv) {
    wf::tools::RunOptions options;
    // The source tree's data folder; without a build folder around the executable, data/ where it runs.
    const auto source = wf::BuildTree::SourceTree();
    options.data = source ? *source / "data" : std::filesystem::path("data");
    // Tests whether there is a code, not what it is, so the 0 of --help ends the program here too.
    if (auto exit = Parse(argc, argv, options)) return *exit;
    // The speed benchmark of the plays asks for the run's wall-clock times through the environment, so
    // that the options and the console log stay the player's.
    if (const char* times = std::getenv("WRENFALL_TIMES"); times && *times) options.timesFile = times;
    // A play plays on a save of its own unless it continues the player's.
    if (options.dataDir.empty() && options.play && options.play->start != wf::PlayFile::Start::Continue) {
        // An empty dataDir means that none was given, which holds because Parse refuses an empty
        // --data-dir. A folder the user names for a play is used as it is and, with
        // temporaryDataDir left false, is not removed at the end.
        auto temporary = TemporaryDataDir();
        if (!temporary) return Fail("cannot make a temporary data directory for the play");
        options.dataDir = *temporary;
        options.temporaryDataDir = true;
    }
    // Reached with an empty folder by a run without a play, or by a play that continues a save,
    // since the step above has filled it for other plays.
    if (options.dataDir.empty()) {
        auto folder = DefaultDataDir();
        if (!folder)
            return Fail(
                "neither HOME nor XDG_DATA_HOME is set, so there is no folder of your own for the "
                "save; give one with --data-dir DIR");
        options.dataDir = *folder;
    }
    // The console shows what the game writes as a player would read it, without its colour tags.
    int exitCode = 0;
    {
        // Lives in a block of its own so that it is destroyed once the game has ended, before the
        // folder is removed and the exit code returned.
        wf::tools::PlainConsole console(options.verbose);
        exitCode = wf::tools::RunGame(options);
    }
    if (options.temporaryDataDir) {
        // With an error code passed, a failed removal is not thrown, and the run's own exit code
        // is still what the caller gets.
        std::error_code error;
        fs::remove_all(options.dataDir, error);
    }
    return exitCode;
}
