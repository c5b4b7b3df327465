#include "store/ui/PassLookups.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/core/RemoteConfigUtils.h"
#include "settings/GameSettings.h"
#include "settings/GameSettingsTestSupport.h"
#include "settings/PassSettings.h"
#include "storage/save/PassRecords.h"

namespace wf::store {
namespace {

struct Season final : storage::BattlePassSeason {
    explicit Season(bool active) : active(active) {}
    bool IsActive(int) const override { return active; }
    bool active;
};

// An enabled battle pass with a backpack and a disabled farm pass with another.
class PassLookupsTest : public settings::testing::GameSettingsTest {
protected:
    void SetUp() override {
        GameSettingsTest::SetUp();
        settings = &LoadBuiltin();
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings, R"({
            "_battlePassSettings": {"_isEnabled": true, "_battlePasses": [
                {"_passID": "bp1", "_entries": [{"_cells": [{"_backpack": "bag_gold"}]}]},
                {"_passID": "bp2", "_entries": [{"_cells": [{"_wardrobeItem": "hat"}]}]}]},
            "_farmPassSettings": {"_isEnabled": false, "_farmPasses": [{"_passID": "fp1", "_entries": [
                {"_cells": [{"_backpack": "bag_farm"}]}]}]}
        })");
    }

    settings::GameSettings* settings = nullptr;
};

TEST_F(PassLookupsTest, EachRequestedPassIsReportedOnceWithItsState) {
    const Season running(true);
    const Season over(false);
    const std::map<std::string, const storage::IPassSeason*> seasons{{"bp1", &running}, {"fp1", &running}};
    PremiumPassHelper helper(*settings);
    const PassStates states =
        helper.GetPassStates({"bp1", "bp2", "bp1", "fp1", "nope"}, [&](const std::string& id) {
            auto it = seasons.find(id);
            return it == seasons.end() ? nullptr : it->second;
        });
    EXPECT_EQ(states, (PassStates{{"bp1", GameEventState::Active},
                                  {"bp2", GameEventState::NotStarted},
                                  {"fp1", GameEventState::NotExisted},
                                  {"nope", GameEventState::NotExisted}}))
        << "farm passes are switched off";
    EXPECT_EQ(helper.GetPassStates({"bp1"}, [&](const std::string&) { return &over; }).at("bp1"),
              GameEventState::Finished);
}

TEST_F(PassLookupsTest, OnlyTheEnabledPassesAreSearched) {
    PremiumPassHelper helper(*settings);
    ASSERT_NE(helper.FindPassContainsBackpack("bag_gold"), nullptr);
    EXPECT_EQ(helper.FindPassContainsBackpack("bag_gold")->PassID(), "bp1");
    EXPECT_EQ(helper.FindPassContainsWardrobeItem("hat")->PassID(), "bp2");
    EXPECT_EQ(helper.FindPassContainsBackpack("bag_farm"), nullptr) << "only a disabled farm pass gives it";
    EXPECT_EQ(helper.FindPassContainsBackpack(""), nullptr);
}

}  // namespace
}  // namespace wf::store
