/*
 * Checks first the plain choice of a take's rewards, then the whole screen over a temporary save,
 * the sample content and remote config. The fixture installs the save and settings, Open sets the
 * skip charges and waits for the screen, and the tests click its ticket button directly. What a
 * take did is read back from three places: the save, the recorded ticket placements and the
 * analytics log. Layouts are found by pumping frames with RunUntil, because screens load some time
 * after Show.
 */
#include "screens/quickearning/QuickEarningScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/Serialization.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/corvkit/testing/KitAnalyticsLog.h"
#include "screens/loot/LootScreen.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/PatrolRecords.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "store/screen/StoreScreen.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

using settings::ResourceType;

// Stands in for the random draw so that the expected runes are fixed. The shield's 0 is there to
// show that a type drawn zero times stays out of the rewards.
std::map<ResourceType, int> TwoRunes(int count) {
    // A fixed draw: every rune drawn goes to the helmet rune, and the shield rune is listed with 0.
    return {{ResourceType::RuneHelmet, count}, {ResourceType::RuneShield, 0}};
}

// Inside the fixture's tests the member Patrol() hides this function, so it serves the plain
// reward tests alone.
settings::AfkPatrolSettings Patrol(const std::string& json) {
    settings::AfkPatrolSettings settings;
    ser::FromJsonText(json, settings);
    return settings;
}

// The list has two entries, so counters 0 and 1 read it and counter 2 is the first to fall through
// to the rates.
TEST(QuickEarningRewards, TheFirstTakesFollowTheDesignersListThenThePatrolRates) {
    const settings::AfkPatrolSettings settings = Patrol(R"({
        "_patrolMinTimeInMinutes": 60, "_patrolInstantRewardTimeInMinutes": 90,
        "_patrolResourceRewardDescriptors": [
            {"_resourceType": "Wood", "_progression": {"_patrolRate": 0.9}},
            {"_resourceType": "Money", "_progression": {"_patrolRate": 2.5}},
            {"_resourceType": "Stone", "_progression": {"_patrolRate": 1}},
            {"_resourceType": "Stone", "_progression": {"_patrolRate": 3}},
            {"_resourceType": "RuneUnspecified", "_progression": {"_patrolRate": 4}}],
        "_patrolFirstQuickEarningRewards": [
            {"_resources": [{"_type": "Money", "_count": 500}], "_items": [{"_id": "helmet", "_level": 2}]},
            {"_resources": [{"_type": "Wood", "_count": 7}]}]})");

    // A list entry is taken as it stands: 500 coins, with nothing added from the rate of 2.5.
    const QuickEarningScreen::Rewards first = QuickEarningScreen::NextRewards(settings, 0, &TwoRunes);
    EXPECT_EQ(first.Resources, (std::map<ResourceType, int>{{ResourceType::Money, 500}}));
    ASSERT_EQ(first.Items.size(), 1u);
    EXPECT_EQ(first.Items[0].ID(), "helmet");
    EXPECT_EQ(QuickEarningScreen::NextRewards(settings, 1, &TwoRunes).Resources,
              (std::map<ResourceType, int>{{ResourceType::Wood, 7}}));

    // 90 / 60 minutes is one period: 0.9 wood rounds down to nothing and is left out, 2.5 coins give 2, the
    // later stone descriptor replaces the earlier, and the random runes enter only those drawn.
    const QuickEarningScreen::Rewards computed = QuickEarningScreen::NextRewards(settings, 2, &TwoRunes);
    // The rune rate of 4 over one period asks the draw for 4 runes, which come back as helmet 4
    // and shield 0. The unspecified type itself is not listed, and summing both stone rates would
    // have shown 4 instead of 3.
    EXPECT_EQ(computed.Resources,
              (std::map<ResourceType, int>{
                  {ResourceType::Money, 2}, {ResourceType::Stone, 3}, {ResourceType::RuneHelmet, 4}}));
    // Equipment comes from the designer's entries; the rates yield resources alone.
    EXPECT_TRUE(computed.Items.empty());
}

// The minimum time divides the instant time, so 0 needs its own answer: no periods and no rewards,
// even at a rate of 5. With no designer's list, counter 0 goes straight to the rates.
TEST(QuickEarningRewards, APeriodOfNoLengthEarnsNothing) {
    const settings::AfkPatrolSettings settings = Patrol(R"({
        "_patrolMinTimeInMinutes": 0, "_patrolInstantRewardTimeInMinutes": 90,
        "_patrolResourceRewardDescriptors": [{"_resourceType": "Wood", "_progression": {"_patrolRate": 5}}]})");
    EXPECT_TRUE(QuickEarningScreen::NextRewards(settings, 0, &TwoRunes).Resources.empty());
}

// The sample content's quick-earning screen over a test save whose first take gives 500 coins.
class QuickEarningScreenTest : public ui::screentesting::ScreenFixture {
protected:
    // The order matters: the test save must be installed before NimboGameSaveData is asked for,
    // and the settings are dropped and built anew so that config applied by an earlier test does
    // not leak into this one.
    void SetUp() override {
        ScreenFixture::SetUp();
        platform::CorvKit::ResetForTests();
        _save.Install(_data.Path());
        settings::GameSettings::DestroyInstance();
        settings::GameSettings* settings = settings::GameSettings::Instance();
        ASSERT_NE(settings, nullptr);
        // The second entry, 7 wood, is what the screen must offer after one take.
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings, R"({"_afkPatrolSettings": {
            "_patrolFirstQuickEarningRewards": [{"_resources": [{"_type": "Money", "_count": 500}]},
                                                {"_resources": [{"_type": "Wood", "_count": 7}]}]}})");
        ServeBundledScreens();
        // The handler captures the fixture, so TearDown has to end the subscription before the
        // fixture goes.
        _tickets = app::NimboGameSaveData::Instance()->CurrencyChanged.Subscribe(
            [this](int index, std::int32_t, std::int32_t, const std::string& placement) {
                if (index == 1) ticketPlacements.push_back(placement);
            });
    }
    void TearDown() override {
        // Done first, while the save that holds the subscription is still installed; Uninstall
        // comes later.
        if (auto save = app::NimboGameSaveData::Instance()) save->CurrencyChanged.Unsubscribe(_tickets);
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        platform::CorvKit::ResetForTests();
        ScreenFixture::TearDown();
    }

    // A reference into the live save, so a read after a click sees what the screen wrote.
    storage::AfkPatrolData& Patrol() {
        return session::testing::TestSave::SaveOf<storage::SavePatrolMembers>().AfkPatrol();
    }
    storage::SaveStorageMembers& Storages() {
        return session::testing::TestSave::SaveOf<storage::SaveStorageMembers>();
    }
    // Writes the charge count before Show, so the screen loads with it already in place. Returns
    // null when the screen does not appear in time, which is why callers assert on the result.
    QuickEarningScreen* Open(int skippets) {
        ser::FromJsonText(R"({"_afkPatrolSkippetsCount": )" + std::to_string(skippets) + "}", Patrol());
        QuickEarningScreen::Show();
        QuickEarningScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<QuickEarningScreen>()) != nullptr; });
        return screen;
    }

    // The placement of each ticket change, in the order they happened.
    std::vector<std::string> ticketPlacements;

private:
    // TearDown uninstalls the save while the temporary folder still exists, since members are
    // destroyed after it.
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
    SubscriptionId _tickets = 0;
};

TEST_F(QuickEarningScreenTest, ATicketTakesTheFirstRewardsAndShowsThemAsLoot) {
    Storages().SetTickets(1, "test");
    // Handing out the ticket is itself a change of tickets, so the list is emptied to leave just
    // the take's own payment.
    ticketPlacements.clear();
    // Two charges, so that one is left after the take and the screen has a reason to stay.
    QuickEarningScreen* screen = Open(2);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ResourceRewards(), (std::map<ResourceType, int>{{ResourceType::Money, 500}}));
    EXPECT_TRUE(screen->IsTicketButtonShown());
    const int money = Storages().GetResource("PlayerStorage", ResourceType::Money);

    // No frame runs between the click and the checks below: the credit, the payment, the charge,
    // the counter and the event all happen within the call.
    screen->OnTicketButtonClicked();
    EXPECT_EQ(Storages().GetResource("PlayerStorage", ResourceType::Money), money + 500);
    EXPECT_EQ(ticketPlacements, std::vector<std::string>{"AfkPatrolQuickEarning"});
    EXPECT_EQ(Patrol().AfkPatrolSkippetsCount(), 1);
    EXPECT_EQ(Patrol().PatrolQuickEarningCounter(), 1);
    const auto used = platform::testing::TrackedEvents("afk_patrol_skippet_use");
    ASSERT_EQ(used.size(), 1u);
    EXPECT_NE(std::string(used[0]["eventParam"]).find("Money"), std::string::npos) << used[0].dump();
    LootScreen* loot = nullptr;
    // Unlike the credit, the loot screen needs frames to load.
    ASSERT_TRUE(RunUntil([&] { return (loot = ui::UIScreenLayout::FindScreen<LootScreen>()) != nullptr; }));
    // The test's localization is not loaded: the title shows its key.
    EXPECT_EQ(loot->TitleText(), "arena_loot_title");
    // A charge is left: the screen stays and offers the designer's second take.
    EXPECT_FALSE(screen->IsClosing());
    EXPECT_EQ(screen->ResourceRewards(), (std::map<ResourceType, int>{{ResourceType::Wood, 7}}));
}

// A charge is available but no ticket to pay with, so the click leads to the store instead of a
// take.
TEST_F(QuickEarningScreenTest, WithoutATicketTheStoreOpensAtTheBanksTicketsAndNothingIsTaken) {
    Storages().SetTickets(0, "test");
    QuickEarningScreen* screen = Open(1);
    ASSERT_NE(screen, nullptr);
    screen->OnTicketButtonClicked();
    store::StoreScreen* store = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (store = ui::UIScreenLayout::FindScreen<store::StoreScreen>()) != nullptr; }));
    const store::StoreScreenParameters& parameters = store->ScreenParameters();
    // Stops the test here when empty, because the next lines dereference it.
    ASSERT_TRUE(parameters.SnapTo.has_value());
    EXPECT_EQ(parameters.SnapTo->Section, store::StoreSectionType::Bank);
    EXPECT_EQ(parameters.SnapTo->ContainerId, "tickets");
    EXPECT_EQ(parameters.Source, "AfkPatrolQuickEarning");
    // The charge is still 1 and the counter still 0, so the same offer stands after a visit to the
    // store.
    EXPECT_EQ(Patrol().AfkPatrolSkippetsCount(), 1);
    EXPECT_EQ(Patrol().PatrolQuickEarningCounter(), 0);
    EXPECT_TRUE(platform::testing::TrackedEvents("afk_patrol_skippet_use").empty());
}

// A short list of rewards sits in the middle of its panel; from nine cards on it hangs from the top.
TEST_F(QuickEarningScreenTest, NineRewardCardsHangFromTheTopOfThePanel) {
    // The types all differ because rewards are keyed by type: a repeated one would share an entry
    // and give fewer cards.
    const ResourceType types[] = {ResourceType::Money,   ResourceType::Wood,      ResourceType::Stone,
                                  ResourceType::IronOre, ResourceType::Vegetable, ResourceType::Fruit,
                                  ResourceType::Fish,    ResourceType::Meat,      ResourceType::Diamond};
    struct Case {
        std::size_t cards;
        float pivotY;
    };
    // The two sides of kTopPivotViews: 8 cards keep the pivot at 0.5, 9 move it to 1.
    for (const Case& c : {Case{8, 0.5f}, Case{9, 1.0f}}) {
        SCOPED_TRACE(c.cards);
        std::string resources;
        for (std::size_t i = 0; i < c.cards; ++i)
            resources += std::string(i ? ", " : "") + R"({"_type": ")" + ser::NameOrNumber(types[i]) +
                         R"(", "_count": 1})";
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            R"({"_afkPatrolSettings": {"_patrolFirstQuickEarningRewards": [{"_resources": [)" + resources +
                "]}]}}");
        // Nothing is taken in either round, so the counter stays 0 and the entry just applied is
        // the one offered.
        QuickEarningScreen* screen = Open(1);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->ViewCount(), c.cards);
        ASSERT_NE(screen->RewardsParent(), nullptr);
        EXPECT_FLOAT_EQ(screen->RewardsParent()->Pivot().x, 0.5f);
        EXPECT_FLOAT_EQ(screen->RewardsParent()->Pivot().y, c.pivotY);
        screen->Close();
        // Waits until the closed screen is gone, or the next round's Open could find it instead of
        // the new one.
        ASSERT_TRUE(RunUntil([] { return ui::UIScreenLayout::FindScreen<QuickEarningScreen>() == nullptr; }));
    }
}

}  // namespace
}  // namespace wf::screens
