/*
 * Plays the mine screen on a designer save without a scene: there is no cell view, so the waits
 * for its scroll end at once, and the chest and loot screens are replaced by a recorder that
 * answers on demand. Two times are kept apart, the game clock that tests advance for pickaxe
 * regeneration and the engine frames that let routines run. Results are read from "PlayerStorage",
 * from the screen's texts and from the recorded HUD calls.
 */
#include "minegame/screen/MineMiniGameScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::minegame {
namespace {

namespace Mine = storage::MineMiniGame;
using settings::ResourceType;

// Depth rewards A (10 m, 3 wood) and B (25 m, 7 wood).
constexpr const char* SettingsJson = R"({"_mineMiniGameSettings": {
    "_distanceRewards": [
        {"_distance": 10, "_reward": [{"_type": "Wood", "_count": 3}]},
        {"_distance": 25, "_reward": [{"_type": "Wood", "_count": 7}]}],
    "_distanceRewardLoop": 1,
    "_pickaxeToolCountLimit": 100, "_pickaxeToolMineTimeInMinutes": 3
}})";

// The chest reveal and the loot screen, answered at once; they remember what they were shown.
class AnsweringChestScreens : public MineMiniGameChestScreens {
public:
    // Both callbacks run inside the call, the loot before the close, so a reveal is over by the
    // time the reward routine goes on.
    void ShowRewardChest(GameObject*, std::function<void()> showLoot, std::function<void()> closed) override {
        ++chests;
        showLoot();
        closed();
    }
    void ShowLoot(const std::map<ResourceType, int>& resources, std::function<void()> closed) override {
        shown.push_back(resources);
        // With answer off the loot stays open: its close callback is kept in pending for the test
        // to call, even after the screen is gone.
        if (answer)
            closed();
        else
            pending = std::move(closed);
    }
    int chests = 0;
    std::vector<std::map<ResourceType, int>> shown;
    bool answer = true;
    std::function<void()> pending;
};

// The screen bound to its parameters as its loading does, without the screen manager around it.
class OpenedMineScreen : public MineMiniGameScreen {
public:
    using MineMiniGameScreen::Bind;
};

class MineMiniGameScreenTest : public storage::testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return minegame::SettingsJson; }
    void SetUp() override {
        DesignerSaveTest::SetUp();
        // The clock reads the fixture's _now, so it stands still while frames are run. TearDown
        // has to take it back, because the function holds a pointer to this fixture.
        storage::ResourceMineContainer::SetGameClock([this] { return _now; });
        PlayIn(storage::LocationKind{.island = true});
    }
    void TearDown() override {
        storage::ResourceMineContainer::SetGameClock(nullptr);
        DesignerSaveTest::TearDown();
    }
    Mine::Container& Shaft() { return Patrols().GetMineMiniGameContainer(); }
    OpenedMineScreen& Open() {
        screenObject = GameObject::Create("MineMiniGameScreen");
        auto* screen = screenObject->AddComponent<OpenedMineScreen>();
        screen->SetChestScreens(&chestScreens);
        // The null container makes Bind pick the mine state of _save, the one Shaft() changes.
        // Each HUD call is recorded in order.
        screen->Bind(MineMiniGameScreenParameters{nullptr, _save, [this](bool v) { hud.push_back(v); }});
        return *screen;
    }
    int Held(ResourceType type) { return Storage().GetResource("PlayerStorage", type); }
    // Runs whole frames until at least this much engine time has passed; the game clock does not
    // move with it.
    static void Run(float seconds) {
        for (float t = 0; t < seconds; t += Engine::kDefaultFrameTime)
            Engine::Tick(Engine::kDefaultFrameTime);
    }
    GameObject* screenObject = nullptr;
    std::vector<bool> hud;
    AnsweringChestScreens chestScreens;
};

TEST_F(MineMiniGameScreenTest, OpeningGrantsThePickaxesOfTheTimeAwayAndCountsDownTheRunningPeriod) {
    Storage().AddResource("PlayerStorage", Mine::Pickaxe, 97, "test", true);
    // Seven minutes away at three minutes each give two pickaxes, 97 + 2 = 99. One minute of the
    // third period is used up, which leaves 02:00.
    ser::FromJson(nlohmann::json{{"_isBackgroundToolMiningStarted", true},
                                 {"_startBackgroundToolMiningTime", ser::ToJson(_now.AddMinutes(-7))}},
                  Shaft());
    OpenedMineScreen& screen = Open();
    Run(0.3f);
    EXPECT_EQ(Held(Mine::Pickaxe), 99);
    EXPECT_EQ(screen.Countdown(), "02:00");
    // The remaining two minutes bring the stock to 100, the limit, so the countdown disappears.
    Advance(120);
    Run(0.5f);
    EXPECT_EQ(Held(Mine::Pickaxe), 100);
    EXPECT_EQ(screen.Countdown(), "");
    EXPECT_EQ(hud, std::vector<bool>{false});
}

TEST_F(MineMiniGameScreenTest, SpendingBelowTheLimitStartsAFullInterval) {
    Storage().AddResource("PlayerStorage", Mine::Pickaxe, 100, "test", true);
    OpenedMineScreen& screen = Open();
    Run(0.3f);
    EXPECT_EQ(screen.Countdown(), "");
    // Ten minutes pass with a full stock. Had they counted, three more pickaxes would be due after
    // the spending; instead 99 stay and the interval starts at 03:00.
    Advance(600);
    Storage().RemoveResource("PlayerStorage", Mine::Pickaxe, 1, "test");
    Run(0.5f);
    EXPECT_EQ(screen.Countdown(), "03:00");
    EXPECT_EQ(Held(Mine::Pickaxe), 99);
}

// Reaching A pays A's wood (not B's, which the state has moved on to when the reward is paid), and the
// bar then counts towards B.
TEST_F(MineMiniGameScreenTest, ReachingADepthRewardPaysThatEntry) {
    // Ten empty lines of six cells, with a way-up line of the same width. At 9 m, both in total
    // and within entry A, one more line reaches the reward.
    Shaft().AddLines(std::vector<Mine::Container::Line>(10, Mine::Container::Line(6, Mine::Cell{})));
    ser::FromJson(
        nlohmann::json{{"_wayUpLine", std::vector<bool>(6, true)}, {"_distance", 9}, {"_rewardDistance", 9}},
        Shaft());
    OpenedMineScreen& screen = Open();
    EXPECT_EQ(screen.ProgressText(), "9/10");
    // Takes the depth to 10 m, which raises the reward event. The bar then starts on B: 10 + 25
    // gives "10/35".
    Shaft().RemoveLine();
    Run(0.5f);
    EXPECT_EQ(Held(ResourceType::Wood), 3);
    EXPECT_EQ(screen.ProgressText(), "10/35");
    EXPECT_EQ(screen.PaidRewards(), 1);
    EXPECT_EQ(chestScreens.chests, 1);
    EXPECT_EQ(chestScreens.shown, (std::vector<std::map<ResourceType, int>>{{{ResourceType::Wood, 3}}}));
}

// The reward is paid as the loot screen closes; a mine closed while it is still up pays it then.
TEST_F(MineMiniGameScreenTest, ADepthRewardWhoseLootIsStillShownIsPaidWhenTheMineCloses) {
    chestScreens.answer = false;
    Shaft().AddLines(std::vector<Mine::Container::Line>(10, Mine::Container::Line(6, Mine::Cell{})));
    ser::FromJson(
        nlohmann::json{{"_wayUpLine", std::vector<bool>(6, true)}, {"_distance", 9}, {"_rewardDistance", 9}},
        Shaft());
    Open();
    Shaft().RemoveLine();
    Run(0.5f);
    EXPECT_EQ(Held(ResourceType::Wood), 0) << "not before the loot screen closes";
    // The teardown settles the flight still open for the 3 wood, without the loot screen ever
    // having answered.
    GameObject::Destroy(screenObject);
    Run(0.1f);
    EXPECT_EQ(Held(ResourceType::Wood), 3);
    // The late answer finds the screen gone and lands nothing, so the amount stays at 3.
    chestScreens.pending();
    EXPECT_EQ(Held(ResourceType::Wood), 3) << "paid once";
}

// The treasures hint pops up after 0.15 s and goes 3 s later, on real time.
TEST_F(MineMiniGameScreenTest, TheTreasuresHintPopsUpAndGoesThreeSecondsLater) {
    OpenedMineScreen& screen = Open();
    screen.ShowTreasuresHint();
    // Counted from the tap: still waiting at 0.1 s, shown at 0.3 s, and still up at 3.2 s, as the
    // stay ends at 3.3 s. The shrink is done by 3.45 s, before the last check at 3.7 s.
    Run(0.1f);
    EXPECT_FALSE(screen.IsTreasuresHintShown());
    Run(0.2f);
    EXPECT_TRUE(screen.IsTreasuresHintShown());
    Run(2.9f);
    EXPECT_TRUE(screen.IsTreasuresHintShown());
    Run(0.5f);
    EXPECT_FALSE(screen.IsTreasuresHintShown());
}

TEST_F(MineMiniGameScreenTest, ClosingCreditsWhatIsStillInFlightAndShowsTheHudAgain) {
    Open();
    // Begun on the mine state itself, as a pick-up whose icon has not landed when the screen goes.
    Shaft().BeginFlight("MineMiniGame", ResourceType::Wood, 4);
    GameObject::Destroy(screenObject);
    Run(0.1f);
    EXPECT_EQ(Held(ResourceType::Wood), 4);
    EXPECT_TRUE(Shaft().ResourcesInFlight().empty());
    // One hide from the binding and exactly one show from the teardown.
    EXPECT_EQ(hud, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace wf::minegame
