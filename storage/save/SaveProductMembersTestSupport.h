#pragma once
// Shared by the product, upgrade and experience tests of the save: a small designer settings asset and a
// recorder of what a level change asks of the cloud save and the screens.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/testing/TestSupport.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveProductMembers.h"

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

class ProgressionSaveTest : public DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return ProgressionSettingsJson; }
    void SetUp() override {
        DesignerSaveTest::SetUp();
        _services = std::make_shared<RecordedProgressionServices>();
        SaveExperienceMembers::SetProgressionServices(_services);
    }
    void TearDown() override {
        SaveProductMembers::BindUpgradeDescriptors(nullptr);
        SaveExperienceMembers::SetProgressionServices(nullptr);
        SaveExperienceMembers::SetPlayerLevelCurve(nullptr);
        DesignerSaveTest::TearDown();
    }

    std::shared_ptr<RecordedProgressionServices> _services;
};

}  // namespace wf::storage::testing
