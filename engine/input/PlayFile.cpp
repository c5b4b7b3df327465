#include "engine/input/PlayFile.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/system/Files.h"

namespace wf {
namespace {

using json = nlohmann::json;

struct KindInfo {
    PlayStep::Kind kind;
    const char* name;
    std::set<std::string> members;  // besides "at" and "do"
};

const std::vector<KindInfo>& Kinds() {
    static const std::vector<KindInfo> kinds = {
        {PlayStep::Kind::Stick, "stick", {"direction", "area"}},
        {PlayStep::Kind::Release, "release", {}},
        {PlayStep::Kind::Tap, "tap", {"name"}},
        {PlayStep::Kind::Back, "back", {}},
        {PlayStep::Kind::Key, "key", {"key", "hold"}},
        {PlayStep::Kind::Gamepad, "gamepad", {"tilt", "control"}},
    };
    return kinds;
}

std::string Seconds(double s) {
    std::string text = Format(CultureInfo::Invariant(), "{0:0.###}", s);
    return text;
}

[[noreturn]] void Fail(const std::string& what) {
    throw PlayFileError("play file: " + what);
}

// The step's label while it is read: its number, its kind when known and its time when read.
struct Reading {
    int number;
    std::string kind;
    std::optional<double> at;
    std::string Label() const {
        std::string label = "step " + std::to_string(number);
        if (!kind.empty() || at) {
            label += " (";
            if (!kind.empty()) label += kind;
            if (at) label += (kind.empty() ? "at " : " at ") + Seconds(*at) + " s";
            label += ")";
        }
        return label;
    }
    [[noreturn]] void Fail(const std::string& what) const { wf::Fail(Label() + ": " + what); }
};

bool IsName(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

Vector2 ReadVector(const json& step, const char* key, const Reading& r) {
    auto it = step.find(key);
    if (it == step.end()) r.Fail(std::string("\"") + key + "\" is missing");
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        r.Fail(std::string("\"") + key + "\" is not a pair of numbers [x, y]");
    double x = (*it)[0].get<double>(), y = (*it)[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) r.Fail(std::string("\"") + key + "\" is not finite");
    return {static_cast<float>(x), static_cast<float>(y)};
}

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

PlayStep ReadStep(const json& step, int number, double earliest) {
    Reading r{number, {}, std::nullopt};
    if (!step.is_object()) r.Fail("not an object");
    auto atIt = step.find("at");
    if (atIt != step.end() && atIt->is_number()) r.at = atIt->get<double>();
    auto doIt = step.find("do");
    if (doIt == step.end()) r.Fail("\"do\" (the step's kind) is missing");
    if (!doIt->is_string()) r.Fail("\"do\" is not a text");
    r.kind = doIt->get<std::string>();

    const KindInfo* info = nullptr;
    for (const KindInfo& k : Kinds())
        if (r.kind == k.name) info = &k;
    if (!info) {
        std::string known;
        for (const KindInfo& k : Kinds()) known += (known.empty() ? "" : ", ") + std::string(k.name);
        r.Fail("unknown kind \"" + r.kind + "\" (known: " + known + ")");
    }
    if (atIt == step.end()) r.Fail("\"at\" (seconds) is missing");
    if (!r.at || !std::isfinite(*r.at) || *r.at < 0) r.Fail("\"at\" is not a number of seconds from 0 up");
    if (*r.at < earliest)
        r.Fail("its time goes backwards (the step before is at " + Seconds(earliest) + " s)");
    for (auto& [key, value] : step.items()) {
        if (key != "at" && key != "do" && !info->members.count(key))
            r.Fail("\"" + key + "\" is not a member of a " + r.kind + " step");
    }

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
        case PlayStep::Kind::Key: {
            out.name = ReadString(step, "key", r, true);
            if (!IsName(out.name))
                r.Fail("\"key\" is not a key name (letters and digits: \"escape\", \"upArrow\")");
            if (auto hold = step.find("hold"); hold != step.end()) {
                if (!hold->is_number() || !std::isfinite(hold->get<double>()) || hold->get<double>() < 0)
                    r.Fail("\"hold\" is not a number of seconds from 0 up");
                out.hold = hold->get<double>();
            }
            break;
        }
        case PlayStep::Kind::Gamepad:
            out.vector = ReadVector(step, "tilt", r);
            if (out.vector.Magnitude() > 1.0001f)
                r.Fail("\"tilt\" is longer than 1 (a stick tilts at most fully)");
            out.name = ReadString(step, "control", r, false);
            if (out.name.empty()) out.name = "leftStick";
            if (!IsName(out.name)) r.Fail("\"control\" is not a gamepad control name (\"leftStick\")");
            break;
        case PlayStep::Kind::Release:
        case PlayStep::Kind::Back:
            break;
    }
    return out;
}

}  // namespace

const char* ToString(PlayStep::Kind kind) {
    for (const KindInfo& k : Kinds())
        if (k.kind == kind) return k.name;
    return "?";
}

std::string PlayStep::Describe() const {
    std::string what = ToString(kind);
    switch (kind) {
        case Kind::Stick:
            what += Format(CultureInfo::Invariant(), " ({0:0.###}, {1:0.###})", vector.x, vector.y);
            if (!name.empty()) what += " on \"" + name + "\"";
            break;
        case Kind::Gamepad:
            what += Format(CultureInfo::Invariant(), " {0} ({1:0.###}, {2:0.###})", name, vector.x, vector.y);
            break;
        case Kind::Tap:
            what += " \"" + name + "\"";
            break;
        case Kind::Key:
            what += " \"" + name + "\"";
            if (hold > 0) what += " held " + Seconds(hold) + " s";
            break;
        case Kind::Release:
        case Kind::Back:
            break;
    }
    return "step " + std::to_string(number) + " (" + what + " at " + Seconds(at) + " s)";
}

PlayFile PlayFile::Parse(std::string_view text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        Fail(std::string("not JSON: ") + e.what());
    }
    PlayFile play;
    const json* steps = &root;
    if (root.is_object()) {
        for (auto& [key, value] : root.items()) {
            if (key != "steps" && key != "stick" && key != "until")
                Fail("\"" + key + "\" is not a member of a play");
        }
        auto it = root.find("steps");
        if (it == root.end()) Fail("\"steps\" is missing");
        steps = &*it;
        if (auto stick = root.find("stick"); stick != root.end()) {
            if (!stick->is_object()) Fail("\"stick\" is not an object");
            for (auto& [key, value] : stick->items()) {
                if (key == "area") {
                    if (!value.is_string() || value.get<std::string>().empty())
                        Fail("stick \"area\" is not a non-empty text");
                    play.stickArea = value.get<std::string>();
                } else if (key == "radius") {
                    if (!value.is_number() || !(value.get<double>() > 0) ||
                        !std::isfinite(value.get<double>()))
                        Fail("stick \"radius\" is not a positive number of pixels");
                    play.stickRadius = value.get<float>();
                } else {
                    Fail("\"" + key + "\" is not a member of \"stick\"");
                }
            }
        }
    }
    if (!steps->is_array()) Fail("the steps are not a list");
    double earliest = 0;
    int number = 0;
    for (const json& step : *steps) {
        play.steps.push_back(ReadStep(step, ++number, earliest));
        earliest = play.steps.back().at;
    }
    if (root.is_object()) {
        if (auto until = root.find("until"); until != root.end()) {
            if (!until->is_number() || !std::isfinite(until->get<double>()))
                Fail("\"until\" is not a number of seconds");
            if (until->get<double>() < play.Duration())
                Fail("\"until\" (" + Seconds(until->get<double>()) + " s) is before the last step at " +
                     Seconds(play.Duration()) + " s");
            play.until = until->get<double>();
        }
    }
    return play;
}

PlayFile PlayFile::Load(const std::filesystem::path& path) {
    auto text = Files::ReadAll(path);
    if (!text) Fail("cannot read '" + path.string() + "'");
    try {
        return Parse(*text);
    } catch (const PlayFileError& e) {
        throw PlayFileError(path.string() + ": " + e.what());
    }
}

}  // namespace wf
