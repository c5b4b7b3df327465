#pragma once
// Shared by the product, upgrade and experience tests of the save: a small designer settings asset, a
// data folder for the kit's analytics log, and a recorder of what a level change asks of the cloud save
// and the screens.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "engine/system/Application.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/GameSettings.h"
#include "storage/save/GameSaveData.h"

namespace wf::storage::testing {

// Island levels begin at 0, 100, 300, 500, ... XP; a dungeon gives 30 XP. PlayerPower starts at level 2,
// IronFactoryCapacity at 0, FishingRod at 0, TridentTool at -1. "Sawmill" costs 10 Wood and 5 Stone and
// needs a blueprint; "Hut" costs 3 Wood.
inline constexpr const char* ProgressionSettingsJson = R"({
    "_xpSettings": {"_levelProgressDescriptor": [0, 100, 200], "_dungeonXP": 30},
    "_upgradeSettings": {
        "_upgradeContentDescriptors": [
            {"_upgradeType": "PlayerPower"}, {"_upgradeType": "IronFactoryCapacity"},
            {"_upgradeType": "FishingRod"}, {"_upgradeType": "TridentTool"},
            {"_upgradeType": "SwimmingTool"}],
        "_upgradeEconomyDescriptors": [
            {"_upgradeType": "PlayerPower", "_initialLevel": 2, "_maxLevel": 10},
            {"_upgradeType": "IronFactoryCapacity", "_initialLevel": 0, "_maxLevel": 10},
            {"_upgradeType": "FishingRod", "_initialLevel": 0, "_maxLevel": 5},
            {"_upgradeType": "TridentTool", "_initialLevel": -1, "_maxLevel": 5},
            {"_upgradeType": "SwimmingTool", "_initialLevel": 0, "_maxLevel": 5}]
    },
    "_productsSettings": {
        "_priceDescriptorsOverrides": [
            {"_id": "Sawmill", "_price": [{"_type": "Wood", "_count": 10}, {"_type": "Stone", "_count": 5}],
             "_blueprintRequired": true},
            {"_id": "Hut", "_price": [{"_type": "Wood", "_count": 3}]}]
    }
})";

struct RecordedProgressionServices final : IProgressionServices {
    std::vector<std::pair<CloudSaveTriggers, std::int32_t>> uploads;
    int levelUpScreens = 0;

    void UploadGameSave(CloudSaveTriggers trigger, std::int32_t delay) override {
        uploads.emplace_back(trigger, delay);
    }
    void ShowLevelUpScreen() override { ++levelUpScreens; }
};

class ProgressionSaveTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        platform::CorvKit::ResetForTests();
        Application::SetPersistentDataPath(_data.Path());
        Resources::SetRoot(_resources.Path());
        wf::testing::WriteFile(_resources / "GameSettings.json", ProgressionSettingsJson);
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        _services = std::make_shared<RecordedProgressionServices>();
        SaveExperienceMembers::SetProgressionServices(_services);
        _save = std::make_shared<GameSaveData>();
    }
    void TearDown() override {
        SaveProductMembers::BindUpgradeDescriptors(nullptr);
        SaveExperienceMembers::SetProgressionServices(nullptr);
        SaveExperienceMembers::SetPlayerLevelCurve(nullptr);
        _save.reset();
        platform::CorvKit::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }

    // The kit calls written to the analytics log so far, as (call, name or item) pairs.
    std::vector<std::pair<std::string, std::string>> KitCalls() const {
        std::vector<std::pair<std::string, std::string>> calls;
        std::istringstream in(wf::testing::ReadFile(platform::CorvKit::AnalyticsFilePath()));
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line);
            const std::string call = json.at("call").get<std::string>();
            const auto& params = json.at("params");
            calls.emplace_back(call, call == "trackItem" ? params.at("item").get<std::string>()
                                                         : json.at("name").get<std::string>());
        }
        return calls;
    }

    wf::testing::TempDir _data;
    wf::testing::TempDir _resources;
    std::shared_ptr<RecordedProgressionServices> _services;
    std::shared_ptr<GameSaveData> _save;
};

}  // namespace wf::storage::testing
