/*
 * Drives the handler with a fake missions source and the registered save, and records each report
 * it sends. SetUp connects the recorder after Init, and reported and notViewedWhenReported then
 * grow in step, one entry per report. One test runs with a season and checks order and values, the
 * other switches the farm pass off and checks silence.
 */
#include "store/farmpass/FarmPassNotificationsHandler.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePassMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::store {
namespace {

// The events are plain members, so a test raises one by calling it, as in missions.progress(5);
// interesting is the answer the handler reads at its next update.
struct FakePassMissions final : IPassMissions {
    Event<int> progress;
    Event<> updated;
    Event<> completed;
    bool interesting = false;
    Event<int>& PassProgressChanged() override { return progress; }
    Event<>& MissionsWasUpdated() override { return updated; }
    Event<>& MissionWasCompleted() override { return completed; }
    bool HaveInterestingMissions() const override { return interesting; }
};

class FarmPassNotificationsTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        save = storage::RegisteredSave();
        ASSERT_TRUE(save);
        handler =
            GameObject::Create("FarmPassNotificationsHandler")->AddComponent<FarmPassNotificationsHandler>();
        handler->Init(*save, missions);
        reports = handler->FarmPassStateChanged.Connect([this](bool rewards, bool interesting) {
            reported.emplace_back(rewards, interesting);
            // The mark is read inside the callback, at the moment of the report. A check after the
            // event could not tell whether it was set before or after the badges heard.
            notViewedWhenReported.push_back(
                storage::testing::Pass(*save).ActiveFarmPassHasNotViewedMissions());
        });
    }
    void TearDown() override {
        // The recorder reads the save, so it is disconnected before the save is released.
        reports.Disconnect();
        save.reset();
        PricesTest::TearDown();
    }
    // Whether the sample designer data runs a farm-pass season now.
    bool SeasonRuns() {
        bool runs = false;
        storage::testing::Pass(*save).TryGetActiveFarmPassSeason(
            [&](const settings::FarmPassSet* set, storage::FarmPassSeason* season) { runs = set && season; },
            false);
        return runs;
    }

    std::shared_ptr<storage::GameSaveData> save;
    FakePassMissions missions;
    FarmPassNotificationsHandler* handler = nullptr;
    EventConnection reports;
    std::vector<std::pair<bool, bool>> reported;
    std::vector<bool> notViewedWhenReported;
};

TEST_F(FarmPassNotificationsTest, NewPassMissionsAreMarkedNotViewedBeforeTheFlagsAreReported) {
    // A season of the sample pass runs: the device clock is the game's time, the unlock mission is done.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_useLocalTime": true})");
    storage::testing::Missions(*save).SetMissionCompleted(
        settings::GameSettings::Instance()->FarmPassMissionToUnlock());
    storage::testing::Pass(*save).UpdateFarmPassSeasons(nullptr, false);
    ASSERT_TRUE(SeasonRuns());
    missions.interesting = true;
    missions.updated();
    EXPECT_TRUE(storage::testing::Pass(*save).ActiveFarmPassHasNotViewedMissions());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported[0].second) << "the missions hold something worth a look";
    EXPECT_EQ(notViewedWhenReported, std::vector<bool>{true});

    missions.interesting = false;
    missions.progress(5);
    missions.completed();
    // Two more events add two reports, 1 + 2 = 3, and the last carries the changed answer, so the
    // flag is read anew each time.
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_FALSE(reported[2].second);
}

TEST_F(FarmPassNotificationsTest, WithoutARunningSeasonNothingIsReported) {
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_farmPassSettings": {"_isEnabled": false}})");
    ASSERT_FALSE(SeasonRuns());
    missions.updated();
    missions.progress(1);
    missions.completed();
    handler->UpdateFarmPassState();
    EXPECT_TRUE(reported.empty());
    // The mark is set all the same: the update event writes it before a season is looked for.
    EXPECT_TRUE(storage::testing::Pass(*save).ActiveFarmPassHasNotViewedMissions());
}

}  // namespace
}  // namespace wf::store
