#pragma once
// Shared by the member group tests of the save: a designer settings asset of the test's own, a
// device clock the test moves by hand, the kit's analytics log read back as "event param param ...", the
// events the save sends its services recorded (SaveServicesTestSupport.h), and
// the save's neighbour slots cleared after each test. The fixture reaches its save group by group, so
// a test that uses it need not include the save class (SaveDesignerTestSupport.cc builds it).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/serialization/Enum.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/GameEventLog.h"
#include "storage/save/LocationKind.h"
#include "storage/save/SaveServicesTestSupport.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::settings {
class GameSettings;
}

namespace wf::storage::testing {

class DesignerSaveTest : public wf::testing::EngineTest {
protected:
    // The designer settings asset the save reads in this test.
    virtual std::string SettingsJson() const = 0;

    void SetUp() override;
    void TearDown() override;

    static settings::GameSettings& Settings();
    // Lays a remote configuration text over the loaded settings.
    static void Configure(const std::string& json);
    void Advance(double seconds) { _now = _now.AddSeconds(seconds); }
    static void PlayIn(std::optional<LocationKind> location);

    // The test's save, group by group.
    app::NimboGameSaveData& Base() const { return testing::Base(*_save); }
    SaveCoreMembers& Core() const { return testing::Core(*_save); }
    SaveStorageMembers& Storage() const { return testing::Storage(*_save); }
    SaveProductMembers& Products() const { return testing::Products(*_save); }
    SaveExperienceMembers& Experience() const { return testing::Experience(*_save); }
    SaveMissionMembers& Missions() const { return testing::Missions(*_save); }
    SaveLocationMembers& Locations() const { return testing::Locations(*_save); }
    SaveOfferMembers& Offers() const { return testing::Offers(*_save); }
    SaveStoreMembers& Store() const { return testing::Store(*_save); }
    SaveQuestMembers& Quests() const { return testing::Quests(*_save); }
    SaveInventoryMembers& Inventory() const { return testing::Inventory(*_save); }
    SaveBackpackMembers& Backpacks() const { return testing::Backpacks(*_save); }
    SaveArenaMembers& Arena() const { return testing::Arena(*_save); }
    SavePassMembers& Pass() const { return testing::Pass(*_save); }
    SavePetMembers& Pets() const { return testing::Pets(*_save); }
    SaveTradePortMembers& TradePort() const { return testing::TradePort(*_save); }
    SaveHomeMembers& Home() const { return testing::Home(*_save); }
    SaveFarmMembers& Farms() const { return testing::Farms(*_save); }
    SavePatrolMembers& Patrols() const { return testing::Patrols(*_save); }
    SaveWorldMembers& World() const { return testing::World(*_save); }

    // The analytics events written to the kit's log so far, as the event name followed by its parameter
    // values.
    std::vector<std::string> KitEvents() const {
        std::vector<std::string> events;
        const auto path = platform::CorvKit::AnalyticsFilePath();
        if (!std::filesystem::exists(path)) return events;
        std::istringstream in(wf::testing::ReadFile(path));
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::ordered_json::parse(line);
            std::string event = json.value("name", std::string());
            if (event.empty()) event = json.value("call", std::string());
            const auto params = json.value("params", nlohmann::ordered_json::object());
            for (const auto& [key, value] : params.items())
                event += " " + (value.is_string() ? value.get<std::string>() : value.dump());
            events.push_back(event);
        }
        return events;
    }
    // The events of that name only.
    std::vector<std::string> KitEvents(const std::string& name) const {
        std::vector<std::string> matching;
        for (const std::string& event : KitEvents())
            if (event == name || event.starts_with(name + " ")) matching.push_back(event);
        return matching;
    }

    // The events the save sent its services so far ("Operation argument ..."), and the arguments of those
    // of one operation.
    std::vector<std::string> Reports() const { return _saveServices->Events(); }
    std::vector<std::string> Reports(const std::string& operation) const {
        return _saveServices->Events(operation);
    }

    InstalledSaveServices _saveServices;
    DateTime _now{2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc};
    wf::testing::TempDir _data;
    wf::testing::TempDir _resources;
    std::shared_ptr<GameSaveData> _save;
};

// The developer console's gameplay log while installed, read back as "type id data".
class RecordingGameEventLog final : public settings::IGameEventLog {
public:
    RecordingGameEventLog() { settings::GameEventLog::SetLog(this); }
    ~RecordingGameEventLog() override { settings::GameEventLog::SetLog(nullptr); }
    RecordingGameEventLog(const RecordingGameEventLog&) = delete;
    RecordingGameEventLog& operator=(const RecordingGameEventLog&) = delete;

    void Log(settings::GameEventType type, const std::string& id, const std::string& data) override {
        entries.push_back(ser::NameOrNumber(type) + " " + id + " " + data);
    }
    std::vector<std::string> entries;
};

}  // namespace wf::storage::testing
