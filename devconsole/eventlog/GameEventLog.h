#pragma once
// The gameplay event log file: the key gameplay events (missions started and completed, purchases,
// upgrades, home changes) collected in memory and written, once, as one JSON file when the log object
// goes (it lives across scene loads, so at shutdown), for designers to check the progression and the
// analytics against what really happened. The file is read before the first entry is added, so the
// entries of earlier runs stay in it.
//
// GameEventLogger is what the game's GameEventLog::Log reaches: while the designer flag
// _gameAnalyticsLog is off it does nothing and creates no log object; with it on, the first entry
// creates the persistent object "GameEventLog". Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "settings/GameEventLog.h"

namespace wf::devconsole {

// One entry: the event's type, the level of the mission current when it was logged (none without a
// current mission), its id and its extra data.
class GameEventDescriptor {
public:
    static GameEventDescriptor Create(settings::GameEventType eventType, std::optional<std::string> level,
                                      std::optional<std::string> eventId,
                                      std::optional<std::string> eventData);

    settings::GameEventType EventType() const { return _eventType; }
    const std::optional<std::string>& Level() const { return _level; }
    const std::optional<std::string>& EventId() const { return _eventId; }
    const std::optional<std::string>& EventData() const { return _eventData; }

    bool operator==(const GameEventDescriptor&) const = default;

private:
    settings::GameEventType _eventType = settings::GameEventType::MissionStart;
    std::optional<std::string> _level;
    std::optional<std::string> _eventId;
    std::optional<std::string> _eventData;
};

// The file's text: UTF-8 with a byte-order mark, an array indented by two spaces of one object per entry
// with "_eventType" (a number), "_level", "_eventId" and "_eventData" (a string or null), in that order.
std::string WriteGameEventLog(const std::vector<GameEventDescriptor>& log);
// Reads that text (the mark optional); none, with the reason in *error, when it is not such an array.
std::optional<std::vector<GameEventDescriptor>> ReadGameEventLog(std::string_view text, std::string* error);

class GameEventLog : public Component {
public:
    static constexpr const char* Folder = "AppData";
    static constexpr const char* FileName = "GameEventLog.json";

    // "AppData/GameEventLog.json" in the player's data folder.
    static std::filesystem::path FilePath();
    // The file's entries; a new empty list when there is no file. A file that cannot be read as a log is
    // moved aside (logged) so that this run's entries do not overwrite what it held.
    static std::vector<GameEventDescriptor> LoadLog(const std::filesystem::path& fileName);

    // The entries, read from the file on first use.
    std::vector<GameEventDescriptor>& GetLog();
    void Append(GameEventDescriptor entry) { GetLog().push_back(std::move(entry)); }
    // How many of the entries came from the file.
    std::size_t EarlierEntries() {
        GetLog();
        return _earlier;
    }

    // Writes the list (read first when it never was used, so an existing file is rewritten unchanged);
    // a write that fails is logged. A list unchanged since this object's last write is not written again.
    void Write();

    // A phone's game usually ends killed in the background, never destroyed: the list is written each time
    // the application goes there as well.
    void OnApplicationPause(bool paused) override {
        if (paused) Write();
    }

protected:
    void OnDestroy() override { Write(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::optional<std::vector<GameEventDescriptor>> _log;
    std::size_t _earlier = 0;
    std::optional<std::string> _written;  // the text of the last write that succeeded
};

// The game's gameplay log while it is alive: installed as the GameEventLog's target on construction and
// taken out on destruction.
class GameEventLogger final : public settings::IGameEventLog {
public:
    GameEventLogger();
    ~GameEventLogger() override;
    GameEventLogger(const GameEventLogger&) = delete;
    GameEventLogger& operator=(const GameEventLogger&) = delete;

    void Log(settings::GameEventType type, const std::string& id, const std::string& data) override;
};

}  // namespace wf::devconsole
