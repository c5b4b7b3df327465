#pragma once
// Shared by the member group tests of the save: a designer settings asset of the test's own, a
// device clock the test moves by hand, the kit's analytics log read back as "event param param ...", and
// the save's neighbour slots cleared after each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "app/core/RemoteConfigUtils.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/GameEventLog.h"
#include "settings/GameSettings.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/LocationKind.h"

namespace wf::storage::testing {

class DesignerSaveTest : public wf::testing::EngineTest {
protected:
    // The designer settings asset the save reads in this test.
    virtual std::string SettingsJson() const = 0;

    void SetUp() override {
        EngineTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        platform::CorvKit::ResetForTests();
        Application::SetPersistentDataPath(_data.Path());
        Resources::SetRoot(_resources.Path());
        wf::testing::WriteFile(_resources / "GameSettings.json", SettingsJson());
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        DeviceClock::SetOverride([this] { return _now.Ticks(); });
        _save = std::make_shared<GameSaveData>();
    }
    void TearDown() override {
        _save.reset();
        SaveStoreMembers::SetStoreServices(nullptr);
        SaveOfferMembers::SetFreePaidPurchaseServices(nullptr);
        SaveQuestMembers::SetMissionLevelQuery(nullptr);
        SetCurrentLocationKindQuery(nullptr);
        SaveInventoryMembers::SetAbilityChargeBonusQuery(nullptr);
        EquipmentItem::SetLegacyItemQuery(nullptr);
        SavePassMembers::SetPassMissionsSync(nullptr);
        ManadedRandomContainer::SetRandomSource(nullptr);
        FreePaidSessionData::OnCompleted.Clear();
        platform::CorvKit::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }

    static settings::GameSettings& Settings() { return *settings::GameSettings::Instance(); }
    // Lays a remote configuration text over the loaded settings.
    static void Configure(const std::string& json) {
        app::RemoteConfigUtils::ApplyRemoteConfig(Settings(), json);
    }
    void Advance(double seconds) { _now = _now.AddSeconds(seconds); }
    static void PlayIn(std::optional<LocationKind> location) {
        SetCurrentLocationKindQuery([location] { return location; });
    }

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
