/*
 * Keeps game events as a JSON array in one file under the persistent data folder, carried on from
 * run to run. The logger installs itself as the game's log and, when the settings allow it,
 * appends each event with the current level to the log object. That object loads the file on first
 * use and later writes earlier and new entries back together. Text that does not parse as a log is
 * moved aside, and an empty log takes its place.
 */
#include "devconsole/eventlog/GameEventLog.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "app/core/PolymorphicComponentSingleton.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/serialization/JsonText.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "missions/Mission.h"
#include "missions/MissionsManager.h"
#include "settings/GameSettings.h"

namespace wf::devconsole {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Null keeps an absent text apart from an empty one; ReadText turns it back into nullopt.
nlohmann::ordered_json TextOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

// A missing member reads the same as null. Any other type throws, and ReadGameEventLog turns that
// into a refusal of the whole text.
std::optional<std::string> ReadText(const nlohmann::json& entry, const char* member) {
    const auto it = entry.find(member);
    if (it == entry.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + member + "\" is not a string or null");
    return it->get<std::string>();
}

// The level of the missions manager's current mission; none before the missions load or at home.
std::optional<std::string> CurrentLevel() {
    const missions::MissionsManager* manager = missions::MissionsManager::Instance();
    const missions::Mission* mission = manager ? manager->CurrentMission() : nullptr;
    if (!mission) return std::nullopt;
    return mission->LevelName();
}

}  // namespace

GameEventDescriptor GameEventDescriptor::Create(settings::GameEventType eventType,
                                                std::optional<std::string> level,
                                                std::optional<std::string> eventId,
                                                std::optional<std::string> eventData) {
    GameEventDescriptor entry;
    entry._eventType = eventType;
    entry._level = std::move(level);
    entry._eventId = std::move(eventId);
    entry._eventData = std::move(eventData);
    return entry;
}

std::string WriteGameEventLog(const std::vector<GameEventDescriptor>& log) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const GameEventDescriptor& entry : log) {
        // The ordered type keeps members in the order they are added, where the plain JSON type
        // would sort them by name.
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        // Stored as a number, so the enumeration's values are part of the file format: renumbering
        // them would change what entries already on disk mean.
        object["_eventType"] = static_cast<std::int32_t>(entry.EventType());
        object["_level"] = TextOrNull(entry.Level());
        object["_eventId"] = TextOrNull(entry.EventId());
        object["_eventData"] = TextOrNull(entry.EventData());
        array.push_back(std::move(object));
    }
    return std::string(kByteOrderMark) + array.dump(2);
}

// All or nothing: one bad entry among many gives nullopt and the reason, never a partial list. The
// byte order mark is optional on reading, though the writer puts it in front.
std::optional<std::vector<GameEventDescriptor>> ReadGameEventLog(std::string_view text, std::string* error) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    try {
        // The file is in the data folder: read it as any outside text (depth and number limits).
        const nlohmann::json array = ser::ParseJsonText<nlohmann::json>(text);
        if (!array.is_array()) throw std::runtime_error("not an array of entries");
        std::vector<GameEventDescriptor> log;
        for (const nlohmann::json& entry : array) {
            if (!entry.is_object()) throw std::runtime_error("an entry is not an object");
            const auto type = entry.find("_eventType");
            if (type == entry.end() || !type->is_number_integer())
                throw std::runtime_error("an entry has no whole \"_eventType\"");
            // Members other than these four are not kept, so they are gone once the log is written
            // again.
            log.push_back(GameEventDescriptor::Create(
                static_cast<settings::GameEventType>(ser::JsonNumber<std::int32_t>(*type, "_eventType")),
                ReadText(entry, "_level"), ReadText(entry, "_eventId"), ReadText(entry, "_eventData")));
        }
        return log;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// ---- the log object ----

std::filesystem::path GameEventLog::FilePath() {
    return Application::PersistentDataPath() / Folder / FileName;
}

std::vector<GameEventDescriptor> GameEventLog::LoadLog(const std::filesystem::path& fileName) {
    std::string error;
    ReadFailure failure{};
    const std::optional<std::string> text = Files::ReadAll(fileName, &error, &failure);
    if (!text) {
        // A missing file is the ordinary first run and stays silent; other read failures are
        // logged. Both start from an empty log.
        if (failure != ReadFailure::Missing)
            Debug::LogError("The gameplay event log '" + fileName.string() + "' cannot be read (" + error +
                            "); this run's entries start a new log.");
        return {};
    }
    if (std::optional<std::vector<GameEventDescriptor>> log = ReadGameEventLog(*text, &error)) return *log;
    // Kept aside rather than overwritten: what it held may still be read by hand.
    std::string aside;
    // The move has to happen now, because Write later targets this same path. If it fails, the log
    // still starts empty and the message carries the reason.
    const std::optional<std::filesystem::path> moved = Files::MoveAside(fileName, &aside);
    Debug::LogError(
        "The gameplay event log '" + fileName.string() + "' is not a log (" + error + "); " +
        (moved ? "it is kept as '" + moved->string() + "'" : "it cannot be moved aside: " + aside) +
        " and this run's entries start a new log.");
    return {};
}

std::vector<GameEventDescriptor>& GameEventLog::GetLog() {
    // The file is loaded once and then held. The count is taken before the caller can append, so
    // it covers just the entries from disk: three loaded entries give 3, a missing or refused file
    // gives 0.
    if (!_log) {
        _log = LoadLog(FilePath());
        _earlier = _log->size();
    }
    return *_log;
}

void GameEventLog::Write() {
    // GetLog loads the file if nothing has done so yet, so a write with no new events still
    // carries the earlier entries.
    std::string text = WriteGameEventLog(GetLog());
    // The exit pauses the application and then destroys this object: the second write would put the same
    // bytes in place again, durably, for nothing.
    if (_written && *_written == text) return;
    const std::filesystem::path path = FilePath();
    std::string error;
    // The folder has to exist before the file. The test stops at the first failure, so the message
    // logged belongs to the step that failed.
    if (!Files::CreatePrivateDirectory(path.parent_path(), &error) ||
        !Files::WriteAtomic(path, text, &error)) {
        Debug::LogError("The gameplay event log could not be written to '" + path.string() + "': " + error);
        return;
    }
    // Remembered only after a successful write, so after a failure the next call tries again even
    // when the text has not changed.
    _written = std::move(text);
}

// ---- the game's log ----

GameEventLogger::GameEventLogger() {
    settings::GameEventLog::SetLog(this);
}

GameEventLogger::~GameEventLogger() {
    // A logger made later may have taken the place. Only the installed one clears it, so
    // destroying an older logger leaves the newer one working.
    if (settings::GameEventLog::Current() == this) settings::GameEventLog::SetLog(nullptr);
}

void GameEventLogger::Log(settings::GameEventType type, const std::string& id, const std::string& data) {
    const settings::GameSettings* game = settings::GameSettings::NullableInstance();
    // Absent settings count as logging switched off. The test comes first, so the log object is
    // not even requested in that case.
    if (!game || !game->GameAnalyticsLog()) return;
    GameEventLog* log =
        app::PolymorphicComponentSingleton<GameEventLog>::GetInstance<GameEventLog>(true, true);
    if (!log) return;
    // The level is taken at the moment of the event and may be absent. The id and data come as
    // plain strings, so an empty one is written as an empty string and not as null.
    log->Append(GameEventDescriptor::Create(type, CurrentLevel(), id, data));
}

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::GameEventLog, "GameEventLog");
