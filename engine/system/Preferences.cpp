#include "engine/system/Preferences.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/serialization/JsonText.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"

namespace wf {
namespace {

using Value = std::variant<std::int32_t, float, std::string>;

struct PrefsState {
    std::mutex mutex;
    bool loaded = false;
    std::filesystem::path folder;  // the data folder the values were read from
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
    // Whether a file of the store is (or may be) in the folder: one was read, could not be read, or was
    // written. Only a first file may be written without flushing its folder.
    bool fileKept = false;
    std::string saveBlocked;  // why the file must not be overwritten; empty when it may be
    // Alive while the quit handler is subscribed (Application::Reset removes it).
    std::weak_ptr<int> quitHook;
    SubscriptionId quitSubscription = 0;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// "yyyyMMddHHmmss" of the device clock, for naming a file moved aside.
std::string Timestamp() {
    using namespace std::chrono;
    std::int64_t ticks = DeviceClock::UtcNowTicks() - DeviceClock::UnixEpochTicks;
    std::int64_t secs = ticks / DeviceClock::TicksPerSecond;
    if (ticks % DeviceClock::TicksPerSecond < 0) --secs;
    sys_seconds time{seconds{secs}};
    auto day = floor<days>(time);
    year_month_day date{day};
    hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

nlohmann::json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(value);
}

// The entry's value, or an explanation of why it is not one.
std::variant<Value, std::string> ParseEntry(const std::string& key, const nlohmann::json& entry) {
    auto bad = [&](std::string_view why) { return "the entry '" + key + "' " + std::string(why); };
    if (!entry.is_object() || entry.size() != 1) return bad("is not an object with one typed value");
    const std::string& type = entry.begin().key();
    const nlohmann::json& value = entry.begin().value();
    if (type == "int") {
        if (!value.is_number_integer()) return bad("is not an integer");
        if (value.is_number_unsigned()) {
            auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return bad("is out of range");
            return Value{static_cast<std::int32_t>(v)};
        }
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            return bad("is out of range");
        }
        return Value{static_cast<std::int32_t>(v)};
    }
    if (type == "float") {
        if (value.is_number()) {
            const double v = value.get<double>();
            if (std::fabs(v) > std::numeric_limits<float>::max()) return bad("is out of range");
            return Value{static_cast<float>(v)};
        }
        if (value == "NaN") return Value{std::numeric_limits<float>::quiet_NaN()};
        if (value == "Infinity") return Value{std::numeric_limits<float>::infinity()};
        if (value == "-Infinity") return Value{-std::numeric_limits<float>::infinity()};
        return bad("is not a number");
    }
    if (type == "string") {
        if (!value.is_string()) return bad("is not a string");
        return Value{value.get<std::string>()};
    }
    return bad("has an unknown type '" + type + "'");
}

// Moves a corrupt file aside (never deleting the player's data) and logs what happened.
void SetAside(PrefsState& s, const std::filesystem::path& file, const std::string& detail) {
    auto stamp = Timestamp();
    auto aside = s.folder / ("preferences.corrupt-" + stamp + ".json");
    for (int n = 2; Files::Exists(aside); ++n) {
        aside = s.folder / ("preferences.corrupt-" + stamp + "-" + std::to_string(n) + ".json");
    }
    std::string error;
    if (Files::Move(file, aside, &error)) {
        Debug::LogError("The preferences file '" + file.string() + "' is corrupt (" + detail +
                        "); moved it to '" + aside.string() + "' and starting with empty preferences.");
        return;
    }
    s.saveBlocked = "the corrupt file '" + file.string() + "' could not be moved aside";
    Debug::LogError("The preferences file '" + file.string() + "' is corrupt (" + detail +
                    ") and could not be moved aside (" + error +
                    "); starting with empty preferences, which will not be saved over it.");
}

void Load(PrefsState& s, const std::filesystem::path& folder) {
    s.loaded = true;
    s.folder = folder;
    s.values.clear();
    s.dirty = false;
    s.fileKept = false;
    s.saveBlocked.clear();
    if (folder.empty()) return;

    auto file = folder / Preferences::FileName;
    std::string error;
    ReadFailure failure = ReadFailure::None;
    auto text = Files::ReadAll(file, &error, &failure);
    s.fileKept = failure != ReadFailure::Missing;
    if (!text) {
        // A folder or a FIFO at the name, or a file too large to be preferences, is moved out of the way
        // like a corrupt file; one that is only unreadable now (its permission) stays and is not replaced.
        if (failure == ReadFailure::NotAFile || failure == ReadFailure::TooLarge) {
            SetAside(s, file, error);
            return;
        }
        if (failure != ReadFailure::Missing) {
            s.saveBlocked = "the file '" + file.string() + "' could not be read";
            Debug::LogError("Cannot read the preferences: " + error);
        }
        return;
    }
    nlohmann::json doc;
    try {
        doc = ser::ParseJsonText<nlohmann::json>(*text);
    } catch (const ser::SerializationError& e) {
        SetAside(s, file, e.what());
        return;
    }
    if (!doc.is_object()) {
        SetAside(s, file, "it is not a JSON object");
        return;
    }
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, entry] : doc.items()) {
        auto parsed = ParseEntry(key, entry);
        if (auto* why = std::get_if<std::string>(&parsed)) {
            SetAside(s, file, *why);
            return;
        }
        values.emplace(key, std::get<Value>(std::move(parsed)));
    }
    s.values = std::move(values);
}

void EnsureQuitHook(PrefsState& s) {
    if (!s.quitHook.expired()) return;
    auto token = std::make_shared<int>(0);
    s.quitHook = token;
    s.quitSubscription = Application::AfterQuitting().Subscribe([token] { Preferences::Save(); });
}

// Locks the store, reading the file first when the data folder changed; returns the locked state.
class Access {
public:
    Access() : _lock(State().mutex) {
        auto& s = State();
        auto folder = Application::PersistentDataPath();
        if (!s.loaded || s.folder != folder) Load(s, folder);
        EnsureQuitHook(s);
    }
    PrefsState* operator->() { return &State(); }
    PrefsState& operator*() { return State(); }

private:
    std::lock_guard<std::mutex> _lock;
};

template <class T>
T Get(std::string_view key, T defaultValue) {
    Access s;
    auto it = s->values.find(key);
    if (it == s->values.end()) return defaultValue;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

// Whether two values would be written as the same text: floats by their bits, so that -0 and 0 differ
// (they are written apart) and a NaN equals itself.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

void Set(std::string_view key, Value value) {
    Access s;
    auto it = s->values.find(key);
    if (it == s->values.end()) {
        s->values.emplace(std::string(key), std::move(value));
    } else {
        // A value set again unchanged leaves the file as it is: Save() then writes nothing.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    s->dirty = true;
}

}  // namespace

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Get(key, defaultValue);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Get(key, defaultValue);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Get(key, std::string(defaultValue));
}

bool Preferences::HasKey(std::string_view key) {
    Access s;
    return s->values.find(key) != s->values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    Access s;
    auto it = s->values.find(key);
    if (it == s->values.end()) return;
    s->values.erase(it);
    s->dirty = true;
}

void Preferences::DeleteAll() {
    Access s;
    if (s->values.empty()) return;
    s->values.clear();
    s->dirty = true;
}

bool Preferences::Save() {
    return Save(FolderFlush::Now);
}

bool Preferences::Save(FolderFlush flush) {
    Access s;
    if (!s->dirty) return true;
    if (s->folder.empty()) {
        Debug::LogError("Cannot save the preferences: the persistent data path is not set.");
        return false;
    }
    if (!s->saveBlocked.empty()) {
        Debug::LogError("Cannot save the preferences: " + s->saveBlocked + ".");
        return false;
    }
    auto doc = nlohmann::json::object();
    for (const auto& [key, value] : s->values) {
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            doc[key] = {{"int", *i}};
        } else if (auto* f = std::get_if<float>(&value)) {
            doc[key] = {{"float", FloatToJson(*f)}};
        } else {
            doc[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    // Text that is not valid UTF-8 is written with replacement characters rather than not at all.
    auto text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    if (s->fileKept) flush = FolderFlush::Now;
    if (!Files::WriteAtomic(s->folder / FileName, text, &error, flush)) {
        Debug::LogError("Cannot save the preferences: " + error);
        return false;
    }
    s->dirty = false;
    s->fileKept = true;
    return true;
}

std::filesystem::path Preferences::FilePath() {
    auto folder = Application::PersistentDataPath();
    return folder.empty() ? folder : folder / FileName;
}

void Preferences::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.folder.clear();
    s.values.clear();
    s.dirty = false;
    s.saveBlocked.clear();
    if (!s.quitHook.expired()) Application::AfterQuitting().Unsubscribe(s.quitSubscription);
    s.quitHook.reset();
}

}  // namespace wf
