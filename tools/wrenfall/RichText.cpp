/*
 * Removes rich-text tags from log text and prints log records to the standard streams in place of
 * the log's own printing. PlainConsole ties it together: its sink first drops or shortens start-up
 * records, then drops diagnostic ones, and strips the tags only from the copy it prints. Both
 * filters therefore compare the message as it was written, tags included. The console's state is
 * global to the log, so the constructor and destructor must undo each other exactly.
 */
#include "tools/wrenfall/RichText.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "app/core/CommonBootstrapLogger.h"
#include "engine/system/Log.h"
#include "tools/wrenfall/LifecycleLogger.h"

namespace wf::tools {

namespace {

// Entries must be lower case, since IsTagName folds only the text it is given. The count must
// match the list too: a larger one would leave empty entries, and "<>" would then pass as a tag.
constexpr std::array<std::string_view, 38> kTagNames = {
    "align",    "allcaps",  "alpha",  "b",           "color",       "cspace", "font",          "font-weight",
    "gradient", "i",        "indent", "line-height", "line-indent", "link",   "lowercase",     "margin",
    "mark",     "material", "mspace", "nobr",        "noparse",     "page",   "pos",           "quad",
    "rotate",   "s",        "size",   "smallcaps",   "space",       "sprite", "strikethrough", "style",
    "sub",      "sup",      "u",      "uppercase",   "voffset",     "width"};

bool IsTagName(std::string_view name) {
    for (std::string_view known : kTagNames) {
        // Equal lengths keep known[i] in range below and stop a mere beginning such as "col" from
        // matching "color".
        if (known.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == known[i];
        if (same) return true;
    }
    return false;
}

// The length of the tag that starts at `at` (a '<'), or 0 when none does.
std::size_t TagLength(std::string_view text, std::size_t at) {
    // The nearest '>' may belong to a later tag. In "a < b <b>" the first '<' gets " b <b" as its
    // inside, whose name is empty, so it is no tag; the scan then reaches "<b>" by itself.
    const std::size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return 0;
    std::string_view inside = text.substr(at + 1, close - at - 1);
    if (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
    // The colour shorthand: "<#rrggbb>" or "<#rrggbbaa>".
    if (!inside.empty() && inside.front() == '#') {
        // Only 3, 4, 6 or 8 hex digits make a colour: "<#00ff00>" gives length 9, while "<#12345>"
        // has five digits and gives 0.
        const std::string_view digits = inside.substr(1);
        bool hex = digits.size() == 3 || digits.size() == 4 || digits.size() == 6 || digits.size() == 8;
        for (char c : digits) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
        return hex ? close - at + 1 : 0;
    }
    // The name ends at '=' or a space, so "size=40" is looked up as "size" and "sprite name=x" as
    // "sprite". With neither present, end is npos and substr takes the whole inside.
    const std::size_t end = inside.find_first_of("= ");
    return IsTagName(inside.substr(0, end)) ? close - at + 1 : 0;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning:
            return "[warning] ";
        case LogType::Error:
            return "[error] ";
        case LogType::Assert:
            return "[assert] ";
        case LogType::Exception:
            return "[exception] ";
        case LogType::Log:
            break;
    }
    return "";
}

}  // namespace

std::string StripRichText(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A '<' that opens no tag is copied like any other character and the scan goes on right
        // behind it, so each pass moves forward by at least one.
        const std::size_t tag = text[i] == '<' ? TagLength(text, i) : 0;
        if (tag > 0) {
            i += tag;
            continue;
        }
        plain += text[i++];
    }
    return plain;
}

// The header counts only when a line break follows it directly; a message that merely begins with
// the same words is printed as usual. The substr is in range because starts_with has been tested
// first.
bool IsStartupLog(const LogRecord& record) {
    const std::string_view message = record.message;
    const std::string_view header = app::kBootstrapLoggerHeader;
    return message.starts_with(app::kBootstrapLoggerConsolePrefix) ||
           (message.starts_with(header) && message.substr(header.size()).starts_with('\n'));
}

bool IsDiagnosticLog(const LogRecord& record) {
    const std::string_view message = record.message;
    // The record's last line, where a multi-line development record says what it found.
    const std::size_t lastBreak = message.rfind('\n');
    // For "GemsMine\ninterval: 60\ngems ready wait: none" this is "gems ready wait: none". A
    // one-line message is its own last line.
    const std::string_view lastLine =
        lastBreak == std::string_view::npos ? message : message.substr(lastBreak + 1);
    struct Diagnostic {
        LogType type;
        std::string_view start;
        bool lastLine;
        const char* why;
        std::string_view end = {};
    };
    static constexpr Diagnostic kDiagnostics[] = {
        {LogType::Log, "[DEBUG] ", false, "the remote configuration's debug lines"},
        {LogType::Log, "gems ready wait: ", true,
         "the development build's plan of the gems-ready reminder, mine by mine"},
        {LogType::Log, " time   ", false, "the revive screen's development line: its countdown's length"},
        {LogType::Log, " Quest Id : ", false, "the quest screen's development line: the quest it shows"},
        // Warnings show, except the two that only say what this headless desktop device is on every
        // run: they name no fault of the run and would stand first in every play's output.
        {LogType::Warning, "Touchscreen is not supported.", false,
         "the headless device has no touchscreen, so the console's three-finger tap is off"},
        {LogType::Warning, "Failed to create ProductId resolver. Unknown store 'NotSpecified'.", false,
         "the desktop platform names no app store; the local store sells by product id"},
        {LogType::Warning, "Letter '", false,
         "the game's own letters carry no analytics payload, so their arrival is not reported; said of the "
         "update-info letter on every first start",
         "' has no tracking payload."},
    };
    // Type, start and end must all fit. "Touchscreen is not supported." is diagnostic as a warning
    // but not as a plain log line, and an entry without an end is judged by its start alone.
    for (const Diagnostic& d : kDiagnostics) {
        const std::string_view text = d.lastLine ? lastLine : message;
        if (record.type == d.type && text.starts_with(d.start) && text.ends_with(d.end)) return true;
    }
    return record.type == LogType::Log && LifecycleLogger::IsLifecycleLine(message);
}

// The log's own printing goes off before the sink is added, so no record is printed twice. The
// sink captures verbose by value because it runs long after the constructor has returned.
PlainConsole::PlainConsole(bool verbose) {
    Debug::SetPrintToStdStreams(false);
    _sink = Debug::AddSink([verbose](const LogRecord& record) {
        // Only plain log records can be taken for the start-up's log, so a warning or error that
        // begins with the same prefix is still printed.
        if (!verbose && record.type == LogType::Log && IsStartupLog(record)) {
            // The summary comes once, when the host's run completes; its single lines are left out.
            if (!record.message.starts_with(app::kBootstrapLoggerConsolePrefix))
                std::fprintf(stdout,
                             "The start-up is complete; --verbose prints its log (modules and steps)\n");
            std::fflush(stdout);
            return;
        }
        if (!verbose && IsDiagnosticLog(record)) return;
        FILE* stream = record.type == LogType::Log ? stdout : stderr;
        std::fprintf(stream, "%s%s\n", Prefix(record.type), StripRichText(record.message).c_str());
        // Flushing after each record keeps stdout and stderr lines in order when both go to the
        // same place.
        std::fflush(stream);
    });
}

// The sink goes before the log's own printing returns; the other way round, a record told in
// between would appear twice.
PlainConsole::~PlainConsole() {
    Debug::RemoveSink(_sink);
    Debug::SetPrintToStdStreams(true);
}

}  // namespace wf::tools
