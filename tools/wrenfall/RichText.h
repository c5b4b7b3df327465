#pragma once
// Game texts carry the text renderer's rich-text markup (<color=green>, <b>, <size=40>, <sprite name=x>);
// a console shows it as noise, so the headless run prints the text the player reads instead.

#include <string>
#include <string_view>

#include "engine/system/Log.h"

namespace wf::tools {

// The text without its rich-text tags. Only the renderer's own tag names count, in any case and as
// opening, closing or valued tags ("<color=#fff>", "</COLOR>", "<#ff0000>"); anything else in angle
// brackets ("<Keyboard>/upArrow", "a < b") and an unclosed "<" stay as they are.
std::string StripRichText(std::string_view text);

// Whether the record is the start-up's log: its summary, or one of its lines sent on to the console.
bool IsStartupLog(const LogRecord& record);

// Whether the record is engine or designer detail a player never sees: a "[DEBUG] " line, or a sample
// lifecycle logger's.
bool IsDiagnosticLog(const LogRecord& record);

// While it lives, the console prints what the log is told without rich-text tags (the prefixes of
// warnings and errors as before) in place of the log's own printing; the records themselves, and every
// other sink, keep the text as written. The executable holds one for its whole run. Unless verbose, the
// start-up's log (the modules added and each step of the host's run, one record when the run completes)
// shows as one line saying so, and diagnostic lines are left out; a start-up that failed is printed in
// full.
class PlainConsole {
public:
    explicit PlainConsole(bool verbose = false);
    ~PlainConsole();
    PlainConsole(const PlainConsole&) = delete;
    PlainConsole& operator=(const PlainConsole&) = delete;

private:
    int _sink = 0;
};

}  // namespace wf::tools
