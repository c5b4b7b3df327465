/*
 * Drives the level-up screen through its opener and checks what the player would see and receive.
 * The first test calls the static layout helpers directly; the others run on a fixture with fixed
 * rewards and a save at level 10. Each of those calls Show, runs frames until the screen is found,
 * and then reads its texts or taps its blocker. The fake place is the shared state: a test flips
 * its flags and host to steer the opener and reads the recorded drops afterwards.
 */
#include "screens/levelup/LevelUpScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/TestSupport.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

using settings::ResourcePrice;
using settings::ResourceType;

// With three rune types no rune keeps a card: helmet 2, armor 3 and cape 1 become a counter of 6,
// and only the coins stay as a card. With two rune types both keep their cards in the order given,
// and the counter is 0.
TEST(LevelUpRewardLayout, MoreThanTwoRuneRewardsShareOneCounter) {
    const ResourcePrice coins(ResourceType::Money, 100);
    const ResourcePrice helmet(ResourceType::RuneHelmet, 2);
    const ResourcePrice armor(ResourceType::RuneArmor, 3);
    const ResourcePrice cape(ResourceType::RuneCape, 1);
    struct Case {
        const char* name;
        std::vector<ResourcePrice> rewards;
        std::vector<ResourcePrice> cards;
        int runes;
    };
    const std::vector<Case> cases = {
        {"three runes and coins", {helmet, coins, armor, cape}, {coins}, 6},
        {"two runes and coins", {helmet, armor, coins}, {helmet, armor, coins}, 0},
        {"no rewards", {}, {}, 0},
    };
    for (const Case& c : cases) {
        const LevelUpScreen::RewardLayout layout = LevelUpScreen::LayOutRewards(c.rewards);
        EXPECT_EQ(layout.Cards, c.cards) << c.name;
        EXPECT_EQ(layout.Runes, c.runes) << c.name;
    }
    // A type that comes twice is one reward of the sum, where it first came.
    EXPECT_EQ(LevelUpScreen::SumPerType({coins, helmet, ResourcePrice(ResourceType::Money, 50)}),
              (std::vector<ResourcePrice>{ResourcePrice(ResourceType::Money, 150), helmet}));
}

// Runs the arena's wait.
class RoutineHost final : public Component {};

// Where the screen opens, as a test sets it: the drops are recorded, the routine is run by the test.
class FakePlace final : public ILevelUpPlace {
public:
    bool IsArena() const override { return arena; }
    bool IsBattleZone() const override { return battleZone; }
    bool AreDoorsOpen() const override { return doorsOpen; }
    // An empty optional tells the opener that nothing here can run its wait. The test without a
    // host depends on that answer.
    std::optional<RoutineHandle> StartRoutine(Routine routine) override {
        if (!host) return std::nullopt;
        return host->StartRoutine(std::move(routine));
    }
    void DropAtHero(ResourceType type, int amount, const std::string& placement) override {
        drops.emplace_back(type, amount, placement);
    }

    bool arena = false;
    bool battleZone = false;
    bool doorsOpen = false;
    // Not owned. Once a test destroys the host's object, this pointer must be set anew before the
    // next Show uses it.
    Component* host = nullptr;
    // Kept in the order of the calls, so a test can compare the whole list at once.
    std::vector<std::tuple<ResourceType, int, std::string>> drops;
};

// The sample content's level-up screen over a test save at level 10.
class LevelUpScreenTest : public ui::screentesting::ScreenFixture {
protected:
    // The old settings instance is dropped before the config is applied, so the override lands on
    // one obtained for this test and not on what an earlier test left behind.
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        settings::GameSettings::DestroyInstance();
        settings::GameSettings* settings = settings::GameSettings::Instance();
        ASSERT_NE(settings, nullptr);
        // No random runes: the rewards of every level are known.
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings, R"({"_playerCharacterSettings": {"_levelUpRewards": [{"_level": 100, "_runes": 0,
                "_rewards": [{"_type": "Money", "_amount": 100}, {"_type": "Wood", "_amount": 12}]}]}})");
        // The level table the game installs at start.
        storage::SaveExperienceMembers::SetPlayerLevelCurve(
            [](std::int32_t xp) { return settings::GameSettings::Instance()->GetPlayerLevelForXP(xp); });
        // The save takes experience points, not a level, so level 10 is set through the points it
        // needs, and the curve installed above turns them back into 10.
        storage::SaveGroup<storage::SaveExperienceMembers>()->SetPlayerXP(settings->GetXPForPlayerLevel(10));
        ServeBundledScreens();
        place = std::make_shared<FakePlace>();
        place->host = GameObject::Create("RoutineHost")->AddComponent<RoutineHost>();
    }
    // Time is restored first because a test that stops at a failed ASSERT may leave the scale at 0
    // for the tests after it. The level curve goes before the settings, since its lambda reads
    // them.
    void TearDown() override {
        Time::SetTimeScale(1);
        storage::SaveExperienceMembers::SetPlayerLevelCurve(nullptr);
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }

    // Returns null when no screen turns up within the given frames. A small count such as 30
    // therefore serves to show that no screen is coming.
    static LevelUpScreen* WaitForScreen(int frames = 600) {
        LevelUpScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<LevelUpScreen>()) != nullptr; },
                 frames);
        return screen;
    }
    static bool Gone() {
        return RunUntil([] { return ui::UIScreenLayout::FindScreen<LevelUpScreen>() == nullptr; });
    }

    std::shared_ptr<FakePlace> place;

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

TEST_F(LevelUpScreenTest, InABattleZoneTimeStandsStillUntilTheTapThenTheRewardsDropAtTheHero) {
    place->battleZone = true;
    LevelUpScreenOpener opener(place);
    opener.Show();
    // Read before any frame has run: Show itself stops the time, not the screen once it has
    // loaded.
    EXPECT_EQ(Time::TimeScale(), 0.f);
    LevelUpScreen* screen = WaitForScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->LevelText(), "10");
    ASSERT_EQ(screen->Stats().size(), 2u) << "health, then attack power";
    ASSERT_EQ(screen->Cards().size(), 2u);
    EXPECT_EQ(screen->Cards()[0]->ResourceType(), ResourceType::Money);
    EXPECT_EQ(screen->Cards()[0]->GetCounterText(), "x100");
    ASSERT_NE(screen->RunesCounter(), nullptr);
    EXPECT_FALSE(screen->RunesCounter()->gameObject()->ActiveSelf()) << "no runes: the counter hides";

    // The tap before the entrance has played is not taken.
    ASSERT_NE(screen->TouchBlocker(), nullptr);
    // The click is raised on the event itself, so the refusal has to come from the screen.
    screen->TouchBlocker()->onClick.Invoke();
    EXPECT_FALSE(screen->IsClosing());
    ASSERT_TRUE(RunUntil([&] { return screen->TouchBlocker()->IsInteractable(); }));
    // The entrance has played to its end with the scale still at 0, so it cannot be running on
    // game time.
    EXPECT_EQ(Time::TimeScale(), 0.f);
    screen->TouchBlocker()->onClick.Invoke();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Time::TimeScale(), 1.f);
    const std::vector<std::tuple<ResourceType, int, std::string>> expected = {
        {ResourceType::Money, 100, "lever_up_reward"}, {ResourceType::Wood, 12, "lever_up_reward"}};
    // Comparing the full list checks the order, amounts and placement, and also that nothing else
    // was dropped.
    EXPECT_EQ(place->drops, expected);
}

// Both flags are set, and the arena wins: the opener waits for the doors instead of stopping time.
// The second Show joins the pending wait.
TEST_F(LevelUpScreenTest, InAnArenaOneScreenWaitsForTheDoorsAndALaterLevelShowsInIt) {
    place->arena = true;
    place->battleZone = true;
    LevelUpScreenOpener opener(place);
    opener.Show();
    opener.Show();
    EXPECT_TRUE(opener.IsWaitingForDoors());
    EXPECT_EQ(Time::TimeScale(), 1.f) << "the arena's wait does not stop the game";
    EXPECT_EQ(WaitForScreen(30), nullptr) << "the doors are closed";
    // The level rises during the wait. The screen then shows 11, so it takes the level when it
    // opens and not when Show was called.
    storage::SaveGroup<storage::SaveExperienceMembers>()->SetPlayerXP(
        settings::GameSettings::Instance()->GetXPForPlayerLevel(11));
    place->doorsOpen = true;
    LevelUpScreen* screen = WaitForScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(opener.IsWaitingForDoors());
    EXPECT_EQ(screen->LevelText(), "11");
    ASSERT_TRUE(RunUntil([&] { return screen->TouchBlocker()->IsInteractable(); }));
    screen->TouchBlocker()->onClick.Invoke();
    ASSERT_TRUE(Gone());
    // Money and Wood make two drops; a second set would make four.
    EXPECT_EQ(place->drops.size(), 2u) << "one screen, one set of drops";
    EXPECT_EQ(WaitForScreen(30), nullptr) << "the second Show asked for no second screen";
}

// A wait can end without the doors opening, when its host is destroyed. The opener has to notice
// this, or it would take each later Show for a repeat of a wait that no longer runs.
TEST_F(LevelUpScreenTest, AWaitEndedWithItsLevelLetsTheNextArenaShowItsLevelUp) {
    place->arena = true;
    LevelUpScreenOpener opener(place);
    opener.Show();
    ASSERT_TRUE(opener.IsWaitingForDoors());
    // The level is left while the doors are still closed: the routine ends with its host.
    Object::Destroy(place->host->gameObject());
    // A few frames are allowed because the destruction need not take effect within the call.
    EXPECT_TRUE(RunUntil([&] { return !opener.IsWaitingForDoors(); }, 5));
    place->host = GameObject::Create("NextArena")->AddComponent<RoutineHost>();
    place->doorsOpen = true;
    opener.Show();
    LevelUpScreen* screen = WaitForScreen();
    ASSERT_NE(screen, nullptr) << "a wait lost with its level must not hold back every later level-up";
    EXPECT_FALSE(opener.IsWaitingForDoors());
}

// The doors are closed here, yet with no routine to wait in, the opener must fall back to opening
// rather than lose the level-up.
TEST_F(LevelUpScreenTest, WithoutAnythingToWaitOnTheScreenOpensAtOnce) {
    place->arena = true;
    place->host = nullptr;
    LevelUpScreenOpener opener(place);
    opener.Show();
    EXPECT_FALSE(opener.IsWaitingForDoors());
    EXPECT_NE(WaitForScreen(), nullptr);
}

TEST_F(LevelUpScreenTest, TheStatsShowTheirValueBeforeTheLevelAndNow) {
    // The opener is a temporary that is gone after this statement, so the screen has to arrive
    // without it.
    LevelUpScreenOpener(place).Show();
    LevelUpScreen* screen = WaitForScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Stats().size(), 2u);
    const settings::LevelBoostSet& boosts = settings::GameSettings::Instance()->PlayerLevelBoostSet();
    // Level 10: what the tenth level added to each increment, the step from index 8 to index 9.
    const float steps[] = {boosts.GetHealthIncrement(9) - boosts.GetHealthIncrement(8),
                           boosts.GetDamageIncrement(9) - boosts.GetDamageIncrement(8)};
    // With a step of 0 the old and new values would be equal, and the loop below could not tell
    // them apart.
    ASSERT_NE(steps[0], 0.f) << "the sample's health grows at level 10";
    for (int i = 0; i < 2; ++i) {
        const StatView& stat = *screen->Stats()[static_cast<std::size_t>(i)];
        // The expected old value starts from the number as displayed: a shown 125 with a step of 5
        // must give "120".
        const float now = std::stof(stat.NewValueText());
        EXPECT_EQ(stat.OldValueText(), Format(CultureInfo::Invariant(), "{0:0.##}", now - steps[i])) << i;
    }
    // At most two decimals.
    EXPECT_EQ(Format(CultureInfo::Invariant(), LevelUpScreen::kStatFormat, 12.345f), "12.35");
}

}  // namespace
}  // namespace wf::screens
