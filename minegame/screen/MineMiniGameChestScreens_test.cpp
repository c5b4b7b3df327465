/*
 * Drives the two chest screens frame by frame and reads their state directly. The first fixture
 * plays the reward chest's reveal with game time stopped; the second prepares locked chests from
 * small JSON settings and checks which way to open is offered and when the reward is won. The
 * loops run a bounded number of frames, so a screen that does not finish fails its test instead of
 * hanging it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/lark/AnimationEventInvokers.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "minegame/screen/MineMiniGameChestScreens.h"
#include "minegame/screen/MineMiniGameDistanceRewardChestScreen.h"
#include "minegame/screen/MineMiniGameLockedChestScreen.h"
#include "storage/save/SaveDesignerTestSupport.h"

namespace wf::minegame {
namespace {

class MineMiniGameChestScreensTest : public ::testing::Test {
protected:
    // The time scale is global: left at 0, it would stop game time for the tests that follow. One
    // frame is run after the destroys, before the next test starts.
    void TearDown() override {
        Time::SetTimeScale(1);
        for (GameObject* object : objects) GameObject::Destroy(object);
        Engine::Tick(Engine::kDefaultFrameTime);
    }
    GameObject* Make(const char* name) {
        objects.push_back(GameObject::Create(name));
        return objects.back();
    }
    std::vector<GameObject*> objects;
};

// The loot step runs once, a quarter of a second before the chest fades, and the reveal plays while the
// game stands still.
TEST_F(MineMiniGameChestScreensTest, TheRewardChestShowsItsLootOnceJustBeforeTheChestFadesOnRealTime) {
    Time::SetTimeScale(0);
    auto* screen =
        Make("MineMiniGameDistanceRewardChestScreen")->AddComponent<MineMiniGameDistanceRewardChestScreen>();
    GameObject* view = Make("ChestView");
    auto* canvas = view->AddComponent<CanvasGroup>();
    auto* flash = Make("Flash")->AddComponent<Image>();
    screen->SetViews(view->AddComponent<RectTransform>(), canvas, flash);
    int shown = 0;
    double shownAt = -1, fadeAt = -1;
    const double start = Time::UnscaledTime();
    // No chest is given, so Reveal leaves the view at its own position.
    screen->Reveal({Ref<GameObject>(), [&] {
                        ++shown;
                        shownAt = Time::UnscaledTime();
                    }});
    for (int frame = 0; frame < 240 && !screen->IsRevealDone(); ++frame) {
        Engine::Tick(Engine::kDefaultFrameTime);
        // Keeps the first frame on which the alpha has dropped, so fadeAt can lag the real start
        // of the fade by about a frame.
        if (fadeAt < 0 && canvas->Alpha() < 1) fadeAt = Time::UnscaledTime();
    }
    ASSERT_TRUE(screen->IsRevealDone());
    EXPECT_EQ(shown, 1);
    // 0.4 flight + 0.35 wait + 0.25 flash in + 0.15 flash out + 0.5 pause = 1.65.
    EXPECT_NEAR(shownAt - start, 1.65, 0.05) << "after the flight, the flash and the pause";
    EXPECT_NEAR(fadeAt - shownAt, 0.25, 0.04);
    EXPECT_FLOAT_EQ(canvas->Alpha(), 0);
}

// Min equals Max and there is one element, so "full" gives 7 Wood on each draw; "hollow" has no
// slots and gives nothing.
constexpr const char* LockedSettingsJson = R"({"_rewardChestsSettings": {"_chests": [
    {"_id": "full", "_slots": [{"_elements": [{"_resource": "Wood", "_amount": {"Min": 7, "Max": 7}, "_round": 0, "_weight": 1}]}]},
    {"_id": "hollow", "_slots": []}]}})";

class MineMiniGameLockedChestTest : public storage::testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return LockedSettingsJson; }
    static settings::SpecialContentChest Record(const char* id, nlohmann::json price, bool video) {
        settings::SpecialContentChest chest;
        ser::FromJson(nlohmann::json{{"_type", "AncientChest"},
                                     {"_chestId", id},
                                     {"_unlockPrice", price},
                                     {"_unlockByVideo", video}},
                      chest);
        return chest;
    }
    // Overwrites object, so a test that calls this again must destroy the previous screen first;
    // TearDown knows only the latest.
    MineMiniGameLockedChestScreen& Screen() {
        object = GameObject::Create("MineMiniGameLockedChestScreen");
        return *object->AddComponent<MineMiniGameLockedChestScreen>();
    }
    void TearDown() override {
        if (object) GameObject::Destroy(object);
        DesignerSaveTest::TearDown();
    }
    GameObject* object = nullptr;
};

// One way is offered: a price before the video, the video before the free button; a price of no type or
// of nothing is no price.
TEST_F(MineMiniGameLockedChestTest, ThePriceComesBeforeTheVideoAndTheVideoBeforeTheFreeButton) {
    using Way = MineMiniGameLockedChestScreen::UnlockWay;
    const nlohmann::json gold5 = {{"_type", "Gold"}, {"_count", 5}};
    const nlohmann::json none = {{"_type", "None"}, {"_count", 5}};
    const nlohmann::json gold0 = {{"_type", "Gold"}, {"_count", 0}};
    // gold5 wins with the video on or off; the None type and the zero count both fall through, to
    // the video when it is on and to the free button when it is not.
    const std::tuple<nlohmann::json, bool, Way> cases[] = {
        {gold5, true, Way::Price}, {gold5, false, Way::Price}, {none, true, Way::Video},
        {gold0, true, Way::Video}, {gold0, false, Way::Free},  {none, false, Way::Free}};
    for (const auto& [price, video, way] : cases) {
        MineMiniGameLockedChestScreen& screen = Screen();
        screen.Prepare(Record("full", price, video));
        EXPECT_EQ(screen.Way(), way) << price.dump() << " video " << video;
        // The reward is already known after Prepare, before anything is opened, and does not
        // depend on the way offered.
        EXPECT_EQ(screen.Reward(),
                  (std::map<settings::ResourceType, int>{{settings::ResourceType::Wood, 7}}));
        GameObject::Destroy(object);
        // Cleared so that TearDown does not destroy the same object a second time.
        object = nullptr;
    }
}

// A chest that would give nothing is not sold: no way to open it is offered, and opening does nothing.
TEST_F(MineMiniGameLockedChestTest, AChestThatWouldGiveNothingOffersNoWayToOpenIt) {
    MineMiniGameLockedChestScreen& screen = Screen();
    // A valid price and the video are both set, so the answer None can come only from the empty
    // reward.
    screen.Prepare(Record("hollow", {{"_type", "Gold"}, {"_count", 5}}, true));
    EXPECT_EQ(screen.Way(), MineMiniGameLockedChestScreen::UnlockWay::None);
    screen.OpenChest();
    for (int frame = 0; frame < 120; ++frame) Engine::Tick(Engine::kDefaultFrameTime);
    EXPECT_EQ(screen.Won(), nullptr);
}

// The chest opens with its animation: nothing is won until the animation reaches its event, and then the
// flash and the loot follow and the screen answers what it drew.
TEST_F(MineMiniGameLockedChestTest, TheRewardWaitsForTheChestAnimationsEvent) {
    // Records what it is asked to show in place of the loot screen, and drops the closed callback
    // without running it.
    struct LootOnly : MineMiniGameChestScreens {
        void ShowLoot(const std::map<settings::ResourceType, int>& resources,
                      std::function<void()>) override {
            shown = resources;
        }
        std::map<settings::ResourceType, int> shown;
    } loot;
    MineMiniGameLockedChestScreen& screen = Screen();
    screen.SetChestScreens(&loot);
    GameObject* chest = GameObject::Create("Chest", &object->GetTransform());
    auto* animator = chest->AddComponent<Animator>();
    auto* invoker = chest->AddComponent<lark::AnimationEventInvoker>();
    screen.SetChestAnimation(animator, invoker);
    EXPECT_FALSE(animator->IsEnabled()) << "still until the chest opens";
    screen.Prepare(Record("full", {{"_type", "None"}, {"_count", 0}}, false));
    screen.OpenChest();
    // Time alone must not give the reward: after 150 frames without the event the chest is still
    // animating.
    for (int frame = 0; frame < 150; ++frame) Engine::Tick(Engine::kDefaultFrameTime);
    EXPECT_TRUE(screen.IsChestAnimating());
    EXPECT_EQ(screen.Won(), nullptr) << "the event has not come";
    // Two calls with no frame between them play the part of a repeated event; the size check below
    // expects one reward from both.
    invoker->InvokeEvent();
    invoker->InvokeEvent();
    for (int frame = 0; frame < 60; ++frame) Engine::Tick(Engine::kDefaultFrameTime);
    ASSERT_NE(screen.Won(), nullptr);
    ASSERT_EQ(screen.Won()->size(), 1u) << "a repeated event rewards once";
    EXPECT_EQ(screen.Won()->front().Type(), settings::ResourceType::Wood);
    EXPECT_EQ(screen.Won()->front().Count(), 7);
    EXPECT_EQ(loot.shown, (std::map<settings::ResourceType, int>{{settings::ResourceType::Wood, 7}}));
}

}  // namespace
}  // namespace wf::minegame
