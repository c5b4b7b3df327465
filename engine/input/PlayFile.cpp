/*
 * Turns the text of a play, a JSON list of timed steps or an object that holds such a list with
 * settings of the run, into a checked PlayFile, and words its steps for logs and errors. Load
 * reads a regular file up to a size limit and hands the text to Parse, which builds the document
 * through JsonReading, checks the settings and gives ReadStep one step after another with the time
 * of the step before. The first thing refused ends the reading with a PlayFileError, so a caller
 * gets a whole play or none. The table in Kinds links a kind's name in the file to its enum value
 * and its permitted members.
 */
#include "engine/input/PlayFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/serialization/JsonSax.h"
#include "engine/serialization/JsonText.h"

namespace wf {
namespace {

using json = nlohmann::json;

// One row of the table of kinds. The members include optional ones; whether one is required is
// decided in ReadStep's case for the kind.
struct KindInfo {
    PlayStep::Kind kind;
    const char* name;
    std::set<std::string> members;  // besides "at" and "do"
};

// Built once, at the first call, and kept from then on, so the row ReadStep points at and the name
// ToString returns stay valid. A new kind needs a row here and a case in the switches of ReadStep
// and Describe; without the row a file that uses it is refused as an unknown kind and ToString
// answers "?".
const std::vector<KindInfo>& Kinds() {
    static const std::vector<KindInfo> kinds = {
        {PlayStep::Kind::Stick, "stick", {"direction", "area"}},
        {PlayStep::Kind::Release, "release", {}},
        {PlayStep::Kind::Tap, "tap", {"name"}},
        {PlayStep::Kind::Back, "back", {}},
        {PlayStep::Kind::Key, "key", {"key", "hold"}},
        {PlayStep::Kind::Gamepad, "gamepad", {"tilt", "control"}},
        {PlayStep::Kind::Away, "away", {"seconds"}},
        {PlayStep::Kind::Purchase, "purchase", {"answer"}},
        {PlayStep::Kind::Drag, "drag", {"from", "to", "seconds"}},
        {PlayStep::Kind::Type, "type", {"name", "text"}},
        {PlayStep::Kind::Pick, "pick", {"name", "index"}},
        {PlayStep::Kind::Network, "network", {"reachable"}},
    };
    return kinds;
}

// Words a time for messages with at most three decimals and no trailing zeros, in the invariant
// culture so that the decimal mark does not follow the machine's locale: 0.2 gives "0.2", 0 gives
// "0".
std::string Seconds(double s) {
    std::string text = Format(CultureInfo::Invariant(), "{0:0.###}", s);
    return text;
}

// Ends the reading by throwing, so the checks below need no return after a failure and the code
// behind them may rely on what was checked.
[[noreturn]] void Fail(const std::string& what) {
    throw PlayFileError("play file: " + what);
}

// The step's label while it is read: its number, its kind when known and its time when read.
struct Reading {
    int number;
    std::string kind;
    std::optional<double> at;
    // Grows with what is known so far. With number 2, kind "tap" and time 0.2 it gives "step 2
    // (tap at 0.2 s)", before the kind is known "step 2 (at 0.2 s)", and with neither just "step
    // 2". A kind longer than kQuotedChars can only be an unknown one from the file, so it is
    // quoted and shortened.
    std::string Label() const {
        std::string label = "step " + std::to_string(number);
        if (!kind.empty() || at) {
            label += " (";
            if (!kind.empty()) label += kind.size() > PlayFile::kQuotedChars ? QuotedName(kind) : kind;
            if (at) label += (kind.empty() ? "at " : " at ") + Seconds(*at) + " s";
            label += ")";
        }
        return label;
    }
    // The qualified name is needed: inside this struct a plain Fail would find this method again
    // and not the function that throws.
    [[noreturn]] void Fail(const std::string& what) const { wf::Fail(Label() + ": " + what); }
};

// Letters and digits only, at least one. A full binding path such as "<Keyboard>/escape" is
// therefore refused, since steps give the bare control name. The cast matters because isalnum is
// undefined for the negative values a plain char can have.
bool IsName(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// The keyboard's controls by their binding names ("<Keyboard>/NAME"), as a standard layout has them.
bool IsKeyboardKey(const std::string& name) {
    static const std::set<std::string> named = {
        "escape",      "enter",        "space",       "backspace",  "tab",         "upArrow",  "downArrow",
        "leftArrow",   "rightArrow",   "leftShift",   "rightShift", "shift",       "leftCtrl", "rightCtrl",
        "ctrl",        "leftAlt",      "rightAlt",    "alt",        "capsLock",    "delete",   "insert",
        "home",        "end",          "pageUp",      "pageDown",   "backquote",   "minus",    "equals",
        "leftBracket", "rightBracket", "backslash",   "semicolon",  "quote",       "comma",    "period",
        "slash",       "numpadEnter",  "printScreen", "pause",      "contextMenu",
    };
    if (named.count(name)) return true;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return true;
    // One digit after the word: "digit1" passes, "digit" and "digit12" fail on their length. The
    // numpad test below works the same way with seven characters.
    if (name.size() == 6 && name.rfind("digit", 0) == 0 && std::isdigit(static_cast<unsigned char>(name[5])))
        return true;
    if (name.size() == 7 && name.rfind("numpad", 0) == 0 && std::isdigit(static_cast<unsigned char>(name[6])))
        return true;
    // The function keys f1 to f12. The first character after the f must be 1 to 9, which refuses
    // "f0" and "f01" and means stoi finds a number to read.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' && name[1] >= '1' && name[1] <= '9') {
        const int number = std::stoi(name.substr(1));
        // stoi stops at the first character that is no digit, so the third one is checked by
        // itself: "f12" gives 12 and passes, "f13" gives 13 and fails, and "f1x" gives 1 but fails
        // on the x.
        return name.size() == 2 || (name[2] >= '0' && name[2] <= '9' && number <= 12);
    }
    return false;
}

// The gamepad's controls a tilt moves.
const char* const kGamepadSticks[] = {"leftStick", "rightStick", "dpad"};

bool IsGamepadStick(const std::string& name) {
    // The name is a std::string, so find compares the characters with each table entry, not the
    // pointers.
    return std::find(std::begin(kGamepadSticks), std::end(kGamepadSticks), name) != std::end(kGamepadSticks);
}

// The gamepad's controls a press pushes.
const char* const kGamepadButtons[] = {"buttonSouth",    "buttonEast",     "buttonWest", "buttonNorth",
                                       "leftShoulder",   "rightShoulder",  "start",      "select",
                                       "leftStickPress", "rightStickPress"};

}  // namespace

// Defined between two unnamed namespaces because a member of PlayStep has to be defined in a
// namespace that encloses the class. ReadStep asks it whether a "tilt" may be given, Describe
// whether there is a tilt to print.
bool PlayStep::IsGamepadButton(const std::string& control) {
    return std::find(std::begin(kGamepadButtons), std::end(kGamepadButtons), control) !=
           std::end(kGamepadButtons);
}

namespace {

std::string Longest() {
    return Seconds(PlayFile::kLongestSeconds) + " s";
}

// Reads a required pair of numbers, whole or fractional. It sets no limit on the length or sign;
// callers that need one, like the tilt and the drag, check it after the call.
Vector2 ReadVector(const json& step, const char* key, const Reading& r) {
    auto it = step.find(key);
    if (it == step.end()) r.Fail(std::string("\"") + key + "\" is missing");
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        r.Fail(std::string("\"") + key + "\" is not a pair of numbers [x, y]");
    double x = (*it)[0].get<double>(), y = (*it)[1].get<double>();
    // Held as floats: a double beyond a float's range would become infinity there.
    constexpr double most = std::numeric_limits<float>::max();
    // Written as "not at most" so that a NaN, for which every comparison is false, would be
    // refused as well. 1e39 is a valid double but above the largest float, about 3.4e38, and is
    // refused here.
    if (!(std::fabs(x) <= most) || !(std::fabs(y) <= most))
        r.Fail(std::string("\"") + key + "\" is not finite (as a float)");
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Only an absent optional member gives an empty result; a member that is present but empty is
// refused even when it is optional. Callers can therefore read an empty result as "not given", as
// the gamepad case does to fall back to its default control.
std::string ReadString(const json& step, const char* key, const Reading& r, bool required) {
    auto it = step.find(key);
    if (it == step.end()) {
        if (required) r.Fail(std::string("\"") + key + "\" is missing");
        return {};
    }
    if (!it->is_string() || it->get<std::string>().empty())
        r.Fail(std::string("\"") + key + "\" is not a non-empty text");
    return it->get<std::string>();
}

// Checks one step and returns it; "number" counts from 1 and "earliest" is the time of the step
// before. The checks run from the general to the particular: object, kind, time, member names, and
// last the values that belong to the kind.
PlayStep ReadStep(const json& step, int number, double earliest) {
    Reading r{number, {}, std::nullopt};
    if (!step.is_object()) r.Fail("not an object");
    auto atIt = step.find("at");
    // Taken before the kind is looked at, and before its range is checked, so that the errors
    // about the kind can already name the step's time. A value that is no number leaves r.at empty
    // and is refused further down.
    if (atIt != step.end() && atIt->is_number()) r.at = atIt->get<double>();
    auto doIt = step.find("do");
    if (doIt == step.end()) r.Fail("\"do\" (the step's kind) is missing");
    if (!doIt->is_string()) r.Fail("\"do\" is not a text");
    r.kind = doIt->get<std::string>();

    const KindInfo* info = nullptr;
    // The kind is matched exactly, including case. The whole table is searched, so names in it
    // have to be unique: with a repeated one the last row would win.
    for (const KindInfo& k : Kinds())
        if (r.kind == k.name) info = &k;
    if (!info) {
        std::string known;
        for (const KindInfo& k : Kinds()) known += (known.empty() ? "" : ", ") + std::string(k.name);
        r.Fail("unknown kind " + QuotedName(r.kind) + " (known: " + known + ")");
    }
    if (atIt == step.end()) r.Fail("\"at\" (seconds) is missing");
    // A missing "at" was refused just above, so an empty r.at here means that the member is there
    // but holds no number.
    if (!r.at || !std::isfinite(*r.at) || *r.at < 0) r.Fail("\"at\" is not a number of seconds from 0 up");
    if (*r.at > PlayFile::kLongestSeconds)
        r.Fail("\"at\" is later than a run plays (at most " + Longest() + ")");
    // Equal times are allowed, and steps that share one keep the order of the file: 0.5, 0.5, 0.55
    // passes, while 0.4 after 0.5 is refused.
    if (*r.at < earliest)
        r.Fail("its time goes backwards (the step before is at " + Seconds(earliest) + " s)");
    // Refuses members the kind does not know, so a misspelt optional one such as "hodl" on a key
    // step is reported and not silently ignored.
    for (auto& [key, value] : step.items()) {
        if (key != "at" && key != "do" && !info->members.count(key))
            r.Fail(QuotedName(key) + " is not a member of a " + r.kind + " step");
    }

    // Kinds share fields. "name" holds the object, the stick's area, the key, the gamepad control
    // or the purchase answer; "vector" holds the stick's direction, the tilt or the start of a
    // drag; "hold" is how long a key stays down or how long a drag moves. Read them only together
    // with "kind". Fields a kind does not use keep their defaults.
    PlayStep out;
    out.number = number;
    out.at = *r.at;
    out.kind = info->kind;
    switch (info->kind) {
        case PlayStep::Kind::Stick:
            out.vector = ReadVector(step, "direction", r);
            out.name = ReadString(step, "area", r, false);
            break;
        case PlayStep::Kind::Tap:
            out.name = ReadString(step, "name", r, true);
            break;
        case PlayStep::Kind::Type:
            out.name = ReadString(step, "name", r, true);
            out.text = ReadString(step, "text", r, true);
            break;
        case PlayStep::Kind::Pick: {
            out.name = ReadString(step, "name", r, true);
            auto index = step.find("index");
            if (index == step.end()) r.Fail("\"index\" (the option to pick) is missing");
            // JSON's 2.0 is a floating-point number and is refused. An unsigned value too large
            // for int64 turns negative in the conversion and fails the test against 0. The upper
            // bound also keeps the cast to int below from losing anything.
            if (!index->is_number_integer() || index->get<std::int64_t>() < 0 ||
                index->get<std::int64_t>() > 100000)
                r.Fail("\"index\" is not an option's number from 0 up");
            out.index = static_cast<int>(index->get<std::int64_t>());
            break;
        }
        case PlayStep::Kind::Key: {
            out.name = ReadString(step, "key", r, true);
            // Checked before the table so that a malformed name, such as a whole binding path,
            // gets a message about its form, and a well-formed but unknown one is quoted back.
            if (!IsName(out.name))
                r.Fail("\"key\" is not a key name (letters and digits: \"escape\", \"upArrow\")");
            if (!IsKeyboardKey(out.name))
                r.Fail("\"key\" " + QuotedName(out.name) +
                       " is not a key of the keyboard (\"escape\", \"upArrow\", \"a\", \"digit1\", \"f1\")");
            if (auto hold = step.find("hold"); hold != step.end()) {
                if (!hold->is_number() || !std::isfinite(hold->get<double>()) || hold->get<double>() < 0)
                    r.Fail("\"hold\" is not a number of seconds from 0 up");
                out.hold = hold->get<double>();
                // The key is let go at the step's time plus the hold, and that moment too has to
                // fall within the longest run: a key pressed at 0.2 s and held for 0.1 s goes up
                // at 0.3 s.
                if (out.at + out.hold > PlayFile::kLongestSeconds)
                    r.Fail("\"hold\" lasts beyond what a run plays (at most " + Longest() + ")");
            }
            break;
        }
        case PlayStep::Kind::Gamepad:
            out.name = ReadString(step, "control", r, false);
            // Has to come before the checks below, which would refuse an empty name. A step with
            // only a "tilt" thus moves the left stick.
            if (out.name.empty()) out.name = "leftStick";
            if (!IsName(out.name)) r.Fail("\"control\" is not a gamepad control name (\"leftStick\")");
            // A button is pressed once; a stick is tilted.
            if (PlayStep::IsGamepadButton(out.name)) {
                // The member table allows "tilt" and "control" for the kind as a whole, so the
                // combination that makes no sense is refused here. The break leaves the vector at
                // its default, and Describe prints just the button's name.
                if (step.contains("tilt")) r.Fail("\"tilt\" given for the button " + QuotedName(out.name));
                break;
            }
            if (!IsGamepadStick(out.name))
                r.Fail(
                    "\"control\" " + QuotedName(out.name) +
                    " is not a stick (leftStick, rightStick, dpad) or a button (buttonSouth, start, ...) of "
                    "the gamepad");
            out.vector = ReadVector(step, "tilt", r);
            // The small excess over 1 allows for rounded diagonals: [0.70711, 0.70711] has a
            // length of about 1.000005 and passes, while [0.8, 0.7], about 1.06 long, is refused.
            if (out.vector.Magnitude() > 1.0001f)
                r.Fail("\"tilt\" is longer than 1 (a stick tilts at most fully)");
            break;
        // The time away goes into its own field and is held against its own limit; unlike a key's
        // hold or a drag's length it is not added to the step's time and compared with the longest
        // run.
        case PlayStep::Kind::Away: {
            auto seconds = step.find("seconds");
            if (seconds == step.end()) r.Fail("\"seconds\" (the time away) is missing");
            if (!seconds->is_number() || !std::isfinite(seconds->get<double>()) ||
                seconds->get<double>() <= 0)
                r.Fail("\"seconds\" is not a number of seconds above 0");
            if (seconds->get<double>() > PlayFile::kLongestAwaySeconds)
                r.Fail("\"seconds\" is longer than the game may be away (at most " +
                       Seconds(PlayFile::kLongestAwaySeconds) + " s)");
            out.away = seconds->get<double>();
            break;
        }
        case PlayStep::Kind::Network: {
            auto reachable = step.find("reachable");
            if (reachable == step.end()) r.Fail("\"reachable\" (true or false) is missing");
            // Only a JSON true or false is taken; 0, 1 or "true" in quotes is refused.
            if (!reachable->is_boolean()) r.Fail("\"reachable\" is not true or false");
            out.reachable = reachable->get<bool>();
            break;
        }
        case PlayStep::Kind::Purchase: {
            out.name = ReadString(step, "answer", r, true);
            // The lambda compares a std::string with each entry, so the characters decide. The
            // error lists the same table, which keeps its list of known answers in step with the
            // check.
            if (std::find_if(std::begin(PlayFile::kPurchaseAnswers), std::end(PlayFile::kPurchaseAnswers),
                             [&](const char* answer) { return out.name == answer; }) ==
                std::end(PlayFile::kPurchaseAnswers)) {
                std::string known;
                for (const char* answer : PlayFile::kPurchaseAnswers)
                    known += (known.empty() ? "" : ", ") + std::string(answer);
                r.Fail("\"answer\" " + QuotedName(out.name) + " is no answer of the purchase dialog (" +
                       known + ")");
            }
            break;
        }
        case PlayStep::Kind::Drag: {
            out.vector = ReadVector(step, "from", r);
            out.to = ReadVector(step, "to", r);
            // Just the lower bounds are checked, because the size of the screen is not known to
            // this function. A drag to (740, 2000) on a 1080 x 1920 screen passes here and fails
            // in PlayDevice when the step falls due.
            if (out.vector.x < 0 || out.vector.y < 0 || out.to.x < 0 || out.to.y < 0)
                r.Fail("\"from\" and \"to\" are screen pixels from the lower-left corner (not below 0)");
            auto seconds = step.find("seconds");
            if (seconds == step.end()) r.Fail("\"seconds\" (how long the finger moves) is missing");
            if (!seconds->is_number() || !std::isfinite(seconds->get<double>()) ||
                seconds->get<double>() <= 0)
                r.Fail("\"seconds\" is not a number of seconds above 0");
            if (seconds->get<double>() > PlayFile::kLongestDragSeconds)
                r.Fail("\"seconds\" is longer than a drag lasts (at most " +
                       Seconds(PlayFile::kLongestDragSeconds) + " s)");
            out.hold = seconds->get<double>();
            // The finger lifts at the step's time plus its duration, so the end is checked and not
            // only the start: a drag at 0.2 s that lasts 1 s ends at 1.2 s.
            if (out.at + out.hold > PlayFile::kLongestSeconds)
                r.Fail("the drag lasts beyond what a run plays (at most " + Longest() + ")");
            break;
        }
        // These kinds have no members of their own, and the check of member names has already
        // refused extra ones.
        case PlayStep::Kind::Release:
        case PlayStep::Kind::Back:
            break;
    }
    return out;
}

// Builds the document as every reader of outside text does (through the depth-limited DOM builder), and
// keeps track of where it is, so that a number no double holds (1e400) is refused naming its member like
// every other error.
class JsonReading : public ser::BasicDomBuilder<json> {
public:
    using Dom = ser::BasicDomBuilder<json>;

    // Each value handler first counts the value in the list that encloses it, then lets the base
    // class build it. Value returns true in every case, so the && never keeps the base class from
    // running.
    bool null() { return Value() && Dom::null(); }
    bool boolean(bool v) { return Value() && Dom::boolean(v); }
    bool number_integer(json::number_integer_t v) { return Value() && Dom::number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Value() && Dom::number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return Value() && Dom::number_float(v, s);
    }
    bool string(json::string_t& v) { return Value() && Dom::string(v); }
    bool binary(json::binary_t& v) { return Value() && Dom::binary(v); }
    bool start_object(std::size_t n) {
        // Counted before the new frame is pushed, because the object is an element of the
        // container around it; the other way round the count would go to the new frame.
        Value();
        _frames.push_back({false, 0, {}});
        return Dom::start_object(n);
    }
    bool key(json::string_t& k) {
        // Copied before the base class gets the key, which is passed by non-const reference and so
        // could be moved from. The key stays in the frame while its value is read, and Where names
        // the member by it.
        _frames.back().key = k;
        return Dom::key(k);
    }
    bool end_object() {
        // Uncovers the frame of the enclosing container, whose key or count is still that of the
        // value just finished.
        _frames.pop_back();
        return Dom::end_object();
    }
    bool start_array(std::size_t n) {
        Value();
        _frames.push_back({true, 0, {}});
        return Dom::start_array(n);
    }
    bool end_array() {
        _frames.pop_back();
        return Dom::end_array();
    }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
        // 406 is the library's error id for a number that overflows a double. As the "at" of the
        // first step, 1e400 gives: step 1 "at": the number 1e400 is out of the range of numbers. A
        // number's token is plain ASCII, so it can be cut at any character. Both ways out of this
        // handler throw, and the exception leaves through the parser and Parse.
        if (e.id == 406) {
            const std::string where = Where();
            Fail((where.empty() ? std::string() : where + ": ") + "the number " +
                 (token.size() > PlayFile::kQuotedChars ? token.substr(0, PlayFile::kQuotedChars) + "…"
                                                        : token) +
                 " is out of the range of numbers");
        }
        Fail(std::string("not JSON: ") + e.what());
    }

    // "step 4 \"at\"", "stick \"radius\"", "\"until\"".
    std::string Where() const {
        // Walks from the outermost open container inwards. An object whose first key has not been
        // read yet adds nothing.
        std::string where;
        for (std::size_t i = 0; i < _frames.size(); ++i) {
            const Frame& f = _frames[i];
            if (f.array) {
                // A list holds the steps when it is the whole document or the value of the
                // top-level "steps". There the text is assigned, not appended, which drops the
                // quoted "steps" gathered one frame earlier: for {"steps": [{"at": 1e400}]} it
                // goes from "steps" in quotes to step 1 and then to step 1 "at".
                const bool steps = i == 0 || (i == 1 && !_frames[0].array && _frames[0].key == "steps");
                if (steps)
                    where = "step " + std::to_string(f.count);
                else
                    where += "[" + std::to_string(f.count - 1) + "]";
            } else if (!f.key.empty()) {
                where += (where.empty() ? "" : " ") + (i == 0 && f.key == "stick" && i + 1 < _frames.size()
                                                           ? std::string("stick")
                                                           : QuotedName(f.key));
            }
        }
        return where;
    }

private:
    // One entry for each container still open, the outermost first. An object uses only "key", a
    // list only "count".
    struct Frame {
        bool array;
        std::size_t count;  // the elements begun so far
        std::string key;
    };

    bool Value() {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().count;
        return true;
    }

    std::vector<Frame> _frames;
};

}  // namespace

// Quotes a text from the file for a message and shortens a long one; the limit counts bytes, not
// characters. If a two-byte "é" straddles the limit, the byte at the cut is 0xA9, a continuation
// byte, so the cut moves back one to its lead byte 0xC3 and the whole character is left out.
std::string QuotedName(std::string_view name) {
    if (name.size() <= PlayFile::kQuotedChars) return "\"" + std::string(name) + "\"";
    // Cut at a character's start, not inside a UTF-8 sequence.
    std::size_t cut = PlayFile::kQuotedChars;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(name.substr(0, cut)) + "…\"";
}

// The returned name is a string literal from the table, so the caller may keep the pointer and
// must not free it.
const char* ToString(PlayStep::Kind kind) {
    for (const KindInfo& k : Kinds())
        if (k.kind == kind) return k.name;
    return "?";
}

// Gives texts such as: step 2 (tap "Button" at 0.2 s). PlayDevice's tests compare errors and log
// lines of this form character by character, so a change of wording here has to be carried over to
// them.
std::string PlayStep::Describe() const {
    std::string what = ToString(kind);
    switch (kind) {
        case Kind::Stick:
            what += Format(CultureInfo::Invariant(), " ({0:0.###}, {1:0.###})", vector.x, vector.y);
            // The area is printed only when the step names one of its own; an empty name means
            // that none was given.
            if (!name.empty()) what += " on " + QuotedName(name);
            break;
        case Kind::Gamepad:
            if (IsGamepadButton(name))
                what += " " + name;
            else
                what +=
                    Format(CultureInfo::Invariant(), " {0} ({1:0.###}, {2:0.###})", name, vector.x, vector.y);
            break;
        case Kind::Tap:
            what += " " + QuotedName(name);
            break;
        case Kind::Type:
            // QuotedName shortens just this description; the step keeps its full text.
            what += " " + QuotedName(text) + " into " + QuotedName(name);
            break;
        case Kind::Pick:
            what += " option " + std::to_string(index) + " of " + QuotedName(name);
            break;
        case Kind::Key:
            what += " " + QuotedName(name);
            // A hold of 0 is left out of the text, so a key step without "hold" and one with
            // "hold": 0 read the same.
            if (hold > 0) what += " held " + Seconds(hold) + " s";
            break;
        case Kind::Away:
            what += " for " + Seconds(away) + " s";
            break;
        case Kind::Purchase:
            what += " " + QuotedName(name);
            break;
        case Kind::Network:
            what += reachable ? " on" : " off";
            break;
        case Kind::Drag:
            what +=
                Format(CultureInfo::Invariant(), " ({0:0.###}, {1:0.###}) to ({2:0.###}, {3:0.###}) in {4} s",
                       vector.x, vector.y, to.x, to.y, Seconds(hold));
            break;
        case Kind::Release:
        case Kind::Back:
            break;
    }
    return "step " + std::to_string(number) + " (" + what + " at " + Seconds(at) + " s)";
}

// Takes either a bare list of steps or an object with "steps" and settings; a bare list leaves the
// settings at their defaults. Errors come out as PlayFileError, those of the JSON parser included,
// since JsonReading turns them into one.
PlayFile PlayFile::Parse(std::string_view text) {
    // Declared outside the try block because the handler still asks it where the reading stopped.
    JsonReading reading;
    reading.Reset();
    try {
        ser::SaxParseJsonText<json>(text.begin(), text.end(), reading);
    } catch (const ser::NestingError&) {
        const std::string where = reading.Where();
        Fail((where.empty() ? std::string() : where + ": ") + "nested deeper than " +
             std::to_string(ser::kMaxNestingDepth) + " levels");
    }
    const json root = std::move(reading.Result());
    PlayFile play;
    // Points into root, at the document itself or at its "steps" member, so root has to outlive
    // the loop over the steps.
    const json* steps = &root;
    if (root.is_object()) {
        // Runs before the settings are read, so an unknown member is reported ahead of a wrong
        // value in a known one. A new setting needs its name here as well as a block below.
        for (auto& [key, value] : root.items()) {
            if (key != "steps" && key != "stick" && key != "until" && key != "start" && key != "level" &&
                key != "watch" && key != "clock" && key != "safeArea" && key != "screen")
                Fail(QuotedName(key) + " is not a member of a play");
        }
        auto it = root.find("steps");
        if (it == root.end()) Fail("\"steps\" is missing");
        steps = &*it;
        // A value that is not a text ends in the same error as an unknown word.
        if (auto start = root.find("start"); start != root.end()) {
            const std::string value = start->is_string() ? start->get<std::string>() : std::string();
            if (value == "new")
                play.start = Start::New;
            else if (value == "continue")
                play.start = Start::Continue;
            else
                Fail("\"start\" is not \"new\" (a new save) or \"continue\" (the save an earlier run left)");
        }
        if (auto clock = root.find("clock"); clock != root.end()) {
            const std::string value = clock->is_string() ? clock->get<std::string>() : std::string();
            const std::optional<DateTime> start = DateTime::TryParseIso(value);
            if (!start || start->Kind() != DateTimeKind::Utc || start->Year() < 2000 || start->Year() > 9000)
                Fail(
                    "\"clock\" is not a UTC date-time between the years 2000 and 9000 "
                    "(\"2026-12-21T10:00:00Z\")");
            // Looks at play.start, so the block that reads "start" has to stay above this one. A
            // clock together with "continue" is refused.
            if (play.start != Start::New) Fail("\"clock\" goes with \"start\": \"new\" only");
            play.clockTicks = start->Ticks();
        }
        if (auto level = root.find("level"); level != root.end()) {
            const std::string value = level->is_string() ? level->get<std::string>() : std::string();
            // The cast to unsigned keeps the bytes of non-ASCII UTF-8 characters, negative in a
            // signed char, from being taken for control characters. The length limit next to it
            // counts bytes.
            const bool control = std::any_of(value.begin(), value.end(),
                                             [](char c) { return static_cast<unsigned char>(c) < 0x20; });
            if (value.empty() || value.size() > kLongestLevelName || control)
                Fail("\"level\" is not the name of a level (a non-empty text of at most " +
                     std::to_string(kLongestLevelName) + " characters)");
            play.level = value;
        }
        if (auto safe = root.find("safeArea"); safe != root.end()) {
            const std::string sides = "\"top\", \"bottom\", \"left\" and \"right\"";
            if (!safe->is_object()) Fail("\"safeArea\" is not an object of the sides " + sides);
            SafeInsets insets;
            // Sides may be left out and then keep the default of SafeInsets. An empty object is
            // accepted too and still sets play.safeInsets.
            for (auto& [key, value] : safe->items()) {
                int* side = key == "top"      ? &insets.top
                            : key == "bottom" ? &insets.bottom
                            : key == "left"   ? &insets.left
                            : key == "right"  ? &insets.right
                                              : nullptr;
                if (!side) Fail("\"safeArea\" has " + QuotedName(key) + ", not one of the sides " + sides);
                if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                    value.get<std::int64_t>() > kLargestSafeInset)
                    Fail("\"safeArea\" " + QuotedName(key) + " is not a whole number of pixels from 0 to " +
                         std::to_string(kLargestSafeInset));
                *side = value.get<int>();
            }
            play.safeInsets = insets;
        }
        if (auto screen = root.find("screen"); screen != root.end()) {
            const std::string sides = "\"width\" and \"height\"";
            // Exactly two members, with both names present, leaves no room for a third. That is
            // why the loop below can take a key other than "width" to be "height".
            if (!screen->is_object() || screen->size() != 2 || !screen->contains("width") ||
                !screen->contains("height"))
                Fail("\"screen\" is not an object of the sides " + sides);
            ScreenSize size;
            for (auto& [key, value] : screen->items()) {
                if (!value.is_number_integer() || value.get<std::int64_t>() < kSmallestScreenSide ||
                    value.get<std::int64_t>() > kLargestScreenSide)
                    Fail("\"screen\" " + QuotedName(key) + " is not a whole number of pixels from " +
                         std::to_string(kSmallestScreenSide) + " to " + std::to_string(kLargestScreenSide));
                (key == "width" ? size.width : size.height) = value.get<int>();
            }
            play.screen = size;
        }
        if (auto watch = root.find("watch"); watch != root.end()) {
            const auto known = [](const json& name) {
                return name.is_string() &&
                       std::any_of(std::begin(kWatchNames), std::end(kWatchNames),
                                   [&](const char* w) { return name.get<std::string>() == w; });
            };
            // An empty list passes, as all_of holds for no elements. Names are kept in the order
            // of the file, repeated ones included.
            if (!watch->is_array() || !std::all_of(watch->begin(), watch->end(), known))
                Fail(
                    "\"watch\" is not a list of watchers to report in detail (\"hud\", \"effects\", "
                    "\"steps\", \"camera\")");
            for (const json& name : *watch) play.watch.push_back(name.get<std::string>());
        }
        if (auto stick = root.find("stick"); stick != root.end()) {
            if (!stick->is_object()) Fail("\"stick\" is not an object");
            for (auto& [key, value] : stick->items()) {
                if (key == "area") {
                    if (!value.is_string() || value.get<std::string>().empty())
                        Fail("stick \"area\" is not a non-empty text");
                    play.stickArea = value.get<std::string>();
                } else if (key == "radius") {
                    // Held as a float: a double beyond a float's range would become infinity there.
                    if (!value.is_number() || !(value.get<double>() > 0) ||
                        !(value.get<double>() <= std::numeric_limits<float>::max()))
                        Fail("stick \"radius\" is not a positive number of pixels");
                    play.stickRadius = static_cast<float>(value.get<double>());
                } else {
                    Fail(QuotedName(key) + " is not a member of \"stick\"");
                }
            }
        }
    }
    // Also catches a document that is neither a list nor an object, such as a lone number, because
    // steps then still points at the root.
    if (!steps->is_array()) Fail("the steps are not a list");
    double earliest = 0;
    int number = 0;
    // Each step's time becomes the lower limit for the next. With times 0.1, 0.5 and 0.5 the
    // limits are 0, 0.1 and 0.5, and all three pass. An empty list gives a play without steps.
    for (const json& step : *steps) {
        play.steps.push_back(ReadStep(step, ++number, earliest));
        earliest = play.steps.back().at;
    }
    // Read after the steps, unlike the other settings, because it is compared with
    // play.Duration(), which needs them in place. An "until" equal to that duration is accepted.
    if (root.is_object()) {
        if (auto until = root.find("until"); until != root.end()) {
            if (!until->is_number() || !std::isfinite(until->get<double>()))
                Fail("\"until\" is not a number of seconds");
            if (until->get<double>() < play.Duration())
                Fail("\"until\" (" + Seconds(until->get<double>()) + " s) is before the last step at " +
                     Seconds(play.Duration()) + " s");
            if (until->get<double>() > kLongestSeconds)
                Fail("\"until\" (" + Seconds(until->get<double>()) +
                     " s) is later than a run plays (at most " + Longest() + ")");
            play.until = until->get<double>();
        }
    }
    return play;
}

bool PlayFile::Watches(std::string_view name) const {
    return std::find(watch.begin(), watch.end(), name) != watch.end();
}

PlayFile PlayFile::Load(const std::filesystem::path& path) {
    const std::string name = "'" + path.string() + "'";
    // Opened without waiting and read only when it is a regular file: a FIFO would otherwise hold the
    // game before its first line until a writer came, and a device may never end.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Nothing is open yet at this point, so the error can leave before the Closer below exists.
    // From there on the Closer closes the descriptor on every way out, exceptions included.
    if (fd < 0) Fail("cannot read " + name + ": " + std::generic_category().message(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks the open descriptor, not the path, so the checks hold for the very file that is read
    // even if the path is replaced in the meantime.
    if (::fstat(fd, &st) != 0) Fail("cannot read " + name + ": " + std::generic_category().message(errno));
    // Opening a folder for reading succeeds on POSIX systems, so it has to be refused here.
    if (S_ISDIR(st.st_mode)) Fail("cannot read " + name + ": it is a folder");
    if (!S_ISREG(st.st_mode)) {
        const char* kind = S_ISFIFO(st.st_mode)                         ? "a FIFO"
                           : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                           : S_ISSOCK(st.st_mode)                       ? "a socket"
                                                                        : "something else";
        Fail("cannot read " + name + ": it is " + kind + ", not a regular file");
    }
    const auto tooLarge = [&] {
        Fail(name + " is larger than a play file may be (" + std::to_string(kMaxFileBytes >> 20) + " MB)");
    };
    // Refuses an oversized file before reading any of it; a file of exactly kMaxFileBytes is still
    // accepted.
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) tooLarge();
    // Read no further than the limit, should the file grow while it is read.
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        // read may return less than was asked for, so the loop goes on until it returns 0 at the
        // end of the file. A call interrupted by a signal (EINTR) is repeated.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read " + name + ": " + std::generic_category().message(errno));
        }
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked after every chunk, so the text exceeds the limit by at most one buffer, 64 KiB,
        // before the reading stops.
        if (text.size() > kMaxFileBytes) tooLarge();
    }
    try {
        return Parse(text);
    } catch (const PlayFileError& e) {
        // Puts the path in front, since Parse knows only the text. The errors raised above are
        // outside this try block and already carry the file's name.
        throw PlayFileError(path.string() + ": " + e.what());
    }
}

}  // namespace wf
