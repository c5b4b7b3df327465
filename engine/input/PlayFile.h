#pragma once
// A play file: the timed steps of a player, which the headless input device delivers. The text is a JSON
// list of steps, or an object {"stick": {"area": NAME, "radius": PIXELS}, "steps": [...]}. Every step has
// "at" (seconds since the run started; never earlier than the step before) and "do", its kind:
//   "stick"    "direction": [x, y]  a finger on the touch stick: pressed at the centre of the stick's
//                                   area when not yet down, then dragged to centre + direction × radius
//                                   screen pixels ("area" names another object for this press)
//   "release"                       the finger leaves the touch stick
//   "tap"      "name": NAME         down and up at the centre of the live object of that name
//   "back"                          the back button (the keyboard's escape)
//   "key"      "key": NAME          the key "<Keyboard>/NAME" pressed; with "hold": seconds, held so long
//   "gamepad"  "tilt": [x, y]       the gamepad's left stick ("control": another stick) tilted so far,
//                                   length at most 1; [0, 0] lets it go
//   "away"     "seconds": S         the game goes to the background, S seconds pass on the device clock
//                                   (at most kLongestAwaySeconds) while it is away, and it comes back
//   "purchase" "answer": ANSWER     the player answers the store's open purchase dialog (one of
//                                   kPurchaseAnswers: pays, cancels, or the store's other outcomes)
//   "network"  "reachable": BOOL    the device loses (false) or regains (true) its internet connection,
//                                   as the game reads it (airplane mode on a phone)
//   "type"     "name": NAME, "text": TEXT   the text typed, character by character, into the text input
//                                   field of the live object of that name (or one under it), which
//                                   takes the focus first and leaves it after the last character
//   "pick"     "name": NAME, "index": N     the dropdown of the live object of that name (or one under
//                                   it) opened and its option N (from 0) picked, as a finger picks it
//   "drag"     "from": [x, y], "to": [x, y], "seconds": S   a finger (the tap pointer) goes down at
//                                   from (screen pixels from the lower-left corner), moves in a straight
//                                   line at even speed, frame by frame, and goes up at to S seconds later
//                                   (more than 0, at most kLongestDragSeconds); both points on the screen
// The object form may say what the play starts from: "start": "new" (a save no run has made yet) or
// "continue" (the save an earlier run left); without it the play runs on whatever save it is given.
// "clock": "YYYY-MM-DDTHH:MM:SSZ" (with "start": "new") sets the UTC time the device clock starts at,
// instead of the fixed start of a new save's play, for a play that happens on a day of the year.
// "level": NAME names the level the game loads first instead of the one the save holds (a level with no way
// in yet); a name is a non-empty text of at most kLongestLevelName characters, without control characters.
// "safeArea": {"top": 90} has the device keep that many screen pixels at that side for itself, a phone with
// a notch (top, bottom, left, right; SafeInsets).
// "screen": {"width": 1080, "height": 2400} plays on a device of that screen size in pixels (ScreenSize)
// instead of the default portrait phone.
// "watch": ["hud"] has the named watchers report the play in more detail (kWatchNames).
// Reading checks everything it can (kinds, members, types, order of times, key and control names, times
// within kLongestSeconds) and throws PlayFileError naming the step; an object name is checked when its
// step falls due, against the objects live then. A message quotes a bad name by its first kQuotedChars
// characters at most.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace wf {

class PlayFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PlayStep {
    enum class Kind { Stick, Release, Tap, Back, Key, Gamepad, Away, Purchase, Drag, Type, Pick, Network };
    int number = 0;  // 1-based position in the file
    double at = 0;
    Kind kind = Kind::Tap;
    Vector2 vector;         // stick direction, gamepad tilt, drag start
    Vector2 to;             // drag end
    std::string name;       // tap target, stick area, key name, gamepad stick or button, purchase answer
    double hold = 0;        // seconds a key is held, seconds a drag lasts
    double away = 0;        // seconds the game is away
    std::string text;       // what a "type" step types
    int index = 0;          // the option a "pick" step picks
    bool reachable = true;  // whether a "network" step connects the device or cuts it off

    // A gamepad control a "gamepad" step presses (buttonSouth, start, ...) rather than tilts.
    static bool IsGamepadButton(const std::string& control);

    // "step 3 (tap \"Play\" at 2.5 s)", as messages name it.
    std::string Describe() const;
};

const char* ToString(PlayStep::Kind kind);

// The name as a message quotes it: in double quotes, cut to its first PlayFile::kQuotedChars characters
// with "…" when longer.
std::string QuotedName(std::string_view name);

struct PlayFile {
    static constexpr const char* kDefaultStickArea = "Joystick";
    static constexpr float kDefaultStickRadius = 100;
    // The longest simulated time a run plays through: a day, some five million frames at 60 per second.
    static constexpr double kLongestSeconds = 24 * 3600;
    // The longest time an "away" step lets pass while the game is in the background: a year.
    static constexpr double kLongestAwaySeconds = 365.0 * 24 * 3600;
    // The longest a "drag" step's finger moves: a minute.
    static constexpr double kLongestDragSeconds = 60;
    // A play file larger than this is refused unread (a play is a few kilobytes of steps).
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
    static constexpr std::size_t kQuotedChars = 40;
    // The answers a "purchase" step gives the store's dialog: the player pays ("success") or cancels; the
    // store refuses ("fail" with its reason), reports a duplicate transaction, waits for a deferred or a
    // pending payment, or is paid while the game is gone ("next-start": delivered at the next start).
    static constexpr const char* kPurchaseAnswers[] = {
        "success", "cancel",           "duplicate",     "deferred",       "pending",     "next-start",
        "fail",    "fail:unavailable", "fail:declined", "fail:signature", "fail:unknown"};

    enum class Start { Any, New, Continue };
    Start start = Start::Any;

    // "clock": the device clock's start (UTC ticks) of a play on a new save; none for the fixed start.
    std::optional<std::int64_t> clockTicks;

    // "level": the level the game loads first; empty for the save's.
    static constexpr std::size_t kLongestLevelName = 200;
    std::string level;

    // "safeArea": {"top": PIXELS, "bottom": ..., "left": ..., "right": ...}, each side of the screen the
    // device keeps for itself (a notch, rounded corners, system bars), in screen pixels from 0 to
    // kLargestSafeInset; sides left out keep none. None: the whole screen is safe.
    struct SafeInsets {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    static constexpr int kLargestSafeInset = 400;
    std::optional<SafeInsets> safeInsets;

    // "screen": {"width": PIXELS, "height": PIXELS}, the device's screen, each side from kSmallestScreenSide
    // to kLargestScreenSide pixels. None: the default phone screen.
    struct ScreenSize {
        int width = 0;
        int height = 0;
    };
    static constexpr int kSmallestScreenSide = 320;
    static constexpr int kLargestScreenSide = 4096;
    std::optional<ScreenSize> screen;

    // "watch": the watchers that report this play in more detail ("hud": the HUD's groups, counters and
    // buttons as they show; "effects": the small effects of the HUD as they play; "steps": the hero's
    // footsteps as they sound; "camera": how the level's cameras fit the screen and draw); none by default.
    static constexpr const char* kWatchNames[] = {"hud", "effects", "steps", "camera"};
    std::vector<std::string> watch;
    bool Watches(std::string_view name) const;

    std::string stickArea = kDefaultStickArea;
    float stickRadius = kDefaultStickRadius;  // screen pixels of a full tilt
    std::vector<PlayStep> steps;
    // "until": how long the play runs, for what the last step sets going (never before the last step).
    std::optional<double> until;

    // The time of the last step; 0 for an empty play.
    double Duration() const { return steps.empty() ? 0 : steps.back().at; }

    static PlayFile Parse(std::string_view text);
    // Parse of the file's text; a file that cannot be read is a PlayFileError too.
    static PlayFile Load(const std::filesystem::path& path);
};

}  // namespace wf
