// The farm-pass screen from the sample content's scene over a save and the sample designer data: the tab
// it opens on, the stage counter and points bar, the bonus chest's bar, and the chest counted as taken
// before its loot screen shows.

#include "events/farmpass/FarmPassScreen.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/serialization/Serialization.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePassMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::events {
namespace {

// A loot screen that stays open: the game may be ended while it shows.
struct OpenLootScreen final : caves::ILootScreen {
    std::vector<caves::LootScreenParameters> shown;
    void Show(const caves::LootScreenParameters& parameters, std::function<void()>) override {
        shown.push_back(parameters);
    }
};

class FarmPassScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        ServeBundledScreens();
        set = settings::GameSettings::Instance()->GetFarmPass("fp_season_1");
        ASSERT_NE(set, nullptr);
        const DateTime start(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);
        season.Start(start);
        season.Update(start.AddHours(1));
    }
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }
    FarmPassScreen* Open() {
        closed = 0;
        FarmPassScreen::Show(FarmPassScreenParameters{&season, set}, [this](ui::NoValue) { ++closed; });
        FarmPassScreen* screen = nullptr;
        RunUntil(
            [&] { return (screen = ui::UIScreenLayout::FindScreen<FarmPassScreen>()) != nullptr || closed; });
        const double from = Time::RealtimeSinceStartup();
        RunUntil([&] { return Time::RealtimeSinceStartup() - from >= 0.5; }, 5000);
        return screen;
    }
    void Reopen(FarmPassScreen*& screen) {
        screen->Close();
        ASSERT_TRUE(RunUntil([&] { return closed > 0; }));
        screen = Open();
        ASSERT_NE(screen, nullptr);
    }

    session::testing::TestSave _save;
    wf::testing::TempDir _data;
    const settings::FarmPassSet* set = nullptr;
    storage::FarmPassSeason season;
    int closed = 0;
};

TEST_F(FarmPassScreenTest, TheStageCounterAndPointsBarFollowThePoints) {
    struct Case {
        int points;
        std::string stage;
        int bar;
    };
    FarmPassScreen* screen = nullptr;
    for (const Case& c : {Case{50, "1", 50}, Case{250, "3", 50}, Case{100, "2", 0}}) {
        SCOPED_TRACE(c.points);
        season.EarnPassPoints(c.points - season.PassPoints());
        if (screen)
            Reopen(screen);
        else
            screen = Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->StageText(), c.stage);
        ASSERT_NE(screen->PointsBar(), nullptr);
        EXPECT_EQ(screen->PointsBar()->NumberedValue(), c.bar);
        EXPECT_EQ(screen->PointsBar()->MaxValue(), 100);
        EXPECT_TRUE(screen->RewardsTab().IsActive()) << "no mission reward waits";
    }
}

TEST_F(FarmPassScreenTest, TheBonusChestFillsBeyondTheLastStageAndCountsItselfTakenBeforeItsLootShows) {
    // 5 stages of 100 points and a chest of 50: 460 → -40 shown as 0, 500 → 0, 570 → 50 and available.
    struct Case {
        int points;
        int bar;
        bool available;
    };
    FarmPassScreen* screen = nullptr;
    for (const Case& c : {Case{460, -40, false}, Case{500, 0, false}, Case{570, 50, true}}) {
        SCOPED_TRACE(c.points);
        season.EarnPassPoints(c.points - season.PassPoints());
        if (screen)
            Reopen(screen);
        else
            screen = Open();
        ASSERT_NE(screen, nullptr);
        FarmPassScreenBonusSlot* bonus = screen->BonusSlot();
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->ProgressBar()->NumberedValue(), c.bar);
        EXPECT_EQ(bonus->IsRewardAvailable(), c.available);
    }
    FarmPassScreenBonusSlot* bonus = screen->BonusSlot();
    OpenLootScreen loot;
    bonus->SetLootScreen(&loot);
    bonus->TryTakeReward();
    ASSERT_EQ(loot.shown.size(), 1u);
    EXPECT_FALSE(loot.shown[0].Resources.empty());
    // The loot screen has not closed, yet the chest is counted: a save written now offers it no more.
    EXPECT_EQ(season.TakenBonusAwards(), 1);
    EXPECT_FALSE(season.IsBonusRewardAvailable(*set));
    EXPECT_EQ(season.GetBonusRewardRelativePoints(*set), 20);
    bonus->TryTakeReward();
    EXPECT_EQ(loot.shown.size(), 1u) << "nothing more to take";
}

TEST_F(FarmPassScreenTest, ThePremiumCellSellsThePremiumOnlyWhileItIsNotOwned) {
    FarmPassScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->StatusCell(), nullptr);
    EXPECT_TRUE(screen->StatusCell()->IsPurchaseButtonShown());
    EXPECT_EQ(screen->StatusCell()->ProductId(), "farmpass");
    season.SetIsPremiumPurchased(true);
    Reopen(screen);
    EXPECT_FALSE(screen->StatusCell()->IsPurchaseButtonShown());
}

// A taken mission's row says to come back tomorrow and stops bouncing; a finished premium mission without
// the premium stays locked and its tap takes nothing; a collect mission over three resources, one at a
// time, shows the one icon of its resource, its progress within the row's sync time and its reward as "x".
TEST_F(FarmPassScreenTest, EachMissionRowShowsItsState) {
    auto mission = [](const std::string& json, bool premium, int progress) {
        settings::PassMission definition;
        ser::FromJsonText(json, definition);
        auto made = std::make_shared<storage::ActivePassMission>(definition, premium);
        made->SetProgress(progress);
        return made;
    };
    const std::string dig = R"({"_type": "DigHole", "_target": 10})";
    auto taken = mission(dig, false, 10);
    taken->TakeReward(true);
    auto locked = mission(dig, true, 10);
    auto collect = mission(R"({"_group": "CollectResources", "_type": "CollectResourcesT1", "_target": 10,
        "_resources": ["Wood", "Stone", "Money"]})",
                           false, 4);
    collect->SelectResource(settings::ResourceType::Stone);
    auto& missions = storage::SaveGroup<storage::SavePassMembers>()->ActiveFarmPassMissions();
    missions = {taken, locked, collect};

    FarmPassScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    auto row = [&](const storage::ActivePassMission* of) -> PassMissionView* {
        for (const Ref<PassMissionView>& view : screen->Rows())
            if (view && view->Mission() == of) return view.Get();
        return nullptr;
    };
    PassMissionView* takenRow = row(taken.get());
    PassMissionView* lockedRow = row(locked.get());
    PassMissionView* collectRow = row(collect.get());
    ASSERT_TRUE(takenRow && lockedRow && collectRow);

    EXPECT_TRUE(takenRow->IsCompletedGroupShown());
    EXPECT_TRUE(takenRow->IsReturnTomorrowShown());
    EXPECT_FALSE(takenRow->IsRewardBouncing());

    EXPECT_TRUE(lockedRow->IsLockedGroupShown());
    const int points = season.PassPoints();
    lockedRow->TakeReward();
    EXPECT_FALSE(locked->RewardWasTaken());
    EXPECT_EQ(season.PassPoints(), points);

    EXPECT_EQ(collectRow->IconCount(), 1);
    EXPECT_EQ(collectRow->RewardText(), "x" + std::to_string(set->BasePoints()));
    ASSERT_NE(collectRow->ProgressBar(), nullptr);
    const double from = Time::RealtimeSinceStartup();
    EXPECT_TRUE(RunUntil([&] { return collectRow->ProgressBar()->NumberedValue() == 4; }, 600));
    EXPECT_LE(Time::RealtimeSinceStartup() - from, PassMissionView::kSyncSeconds + 0.1);
}

// The rows: a waiting reward first, then those in progress (most advanced first), those not started
// (premium before base), the locked premium ones (finished first) and the taken ones last; without the
// premium every premium row is locked.
TEST(FarmPassMissionRows, SortByStateThenByProgress) {
    struct Row {
        const char* name;
        bool premium;
        int progress;  // of 10
        bool taken;
    };
    const std::vector<Row> rows = {{"taken", false, 10, true},      {"base new", false, 0, false},
                                   {"premium new", true, 0, false}, {"a third", false, 3, false},
                                   {"done", false, 10, false},      {"premium done", true, 10, false},
                                   {"two thirds", true, 7, false},  {"premium taken", true, 10, true}};
    std::vector<std::shared_ptr<storage::ActivePassMission>> missions;
    std::map<const storage::ActivePassMission*, std::string> names;
    for (const Row& row : rows) {
        settings::PassMission definition;
        ser::FromJsonText(R"({"_type": "DigHole", "_target": 10})", definition);
        auto mission = std::make_shared<storage::ActivePassMission>(definition, row.premium);
        mission->SetProgress(row.progress);
        if (row.taken) mission->TakeReward(true);
        names[mission.get()] = row.name;
        missions.push_back(mission);
    }
    auto order = [&](bool premium) {
        std::vector<std::string> sorted;
        for (const auto& mission : FarmPassScreen::SortMissions(missions, premium))
            sorted.push_back(names[mission.get()]);
        return sorted;
    };
    EXPECT_EQ(order(true), (std::vector<std::string>{"done", "premium done", "two thirds", "a third",
                                                     "premium new", "base new", "taken", "premium taken"}));
    EXPECT_EQ(order(false),
              (std::vector<std::string>{"done", "a third", "base new", "premium done", "premium taken",
                                        "two thirds", "premium new", "taken"}));
}

}  // namespace
}  // namespace wf::events
