/*
 * Checks the bar's fill, counter and bounce over frames of game time, against its 0.3 s move,
 * which is 18 frames at 60 a second. The fixture builds a bar whose bouncing root holds the fill,
 * with the counter beside that root, and each test begins with Initialize to fix the value and
 * target. A bounce is detected by asking whether the root's transform is being tweened.
 */
#include "ui/progress/UIProgressBar.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITestSupport.h"

namespace wf::ui {
namespace {

class UIProgressBarTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform& rt = MakeRect("Bar", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 40});
        rootRect = &MakeRect("Root", &rt.GetGameObject(), {0, 0}, {1, 1}, {});
        root = &rootRect->GetTransform();
        fill = MakeImage("Fill", &root->GetGameObject(), {200, 40});
        fill->SetType(Image::Type::Filled);
        counter =
            MakeRect("Counter", &rt.GetGameObject(), {0, 0}, {1, 1}, {}).GetGameObject().AddComponent<Text>();
        bar = rt.GetGameObject().AddComponent<UIProgressBar>();
        bar->Setup(rootRect, fill, counter);
    }
    void TearDown() override {
        // The time scale is global, so a test that paused the game would otherwise freeze the
        // moves of the tests after it.
        Time::SetTimeScale(1);
        UiTest::TearDown();
    }
    RectTransform* rootRect = nullptr;
    Transform* root = nullptr;
    Image* fill = nullptr;
    Text* counter = nullptr;
    UIProgressBar* bar = nullptr;
};

TEST_F(UIProgressBarTest, GrowingPastTheTargetBouncesAndStopsTheCounterAtTheTarget) {
    bar->Initialize(3, 10);
    EXPECT_EQ(counter->GetText(), "3 / 10");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.3f);
    EXPECT_FALSE(Tweening::IsTweening(root)) << "initialising does not bounce";

    bar->UpdateValue(12, true);
    EXPECT_TRUE(Tweening::IsTweening(root)) << "a growing value bounces";
    // 9 frames are 0.15 s, half of the move, so the counter must be strictly between 3 and 12.
    Frames(9);
    EXPECT_GT(bar->TextProgress(), 3) << "the counter counts along";
    EXPECT_LT(bar->TextProgress(), 12);
    EXPECT_GT(fill->FillAmount(), 0.3f);
    // With these, 29 frames or about 0.48 s have passed and the move is over.
    Frames(20);
    EXPECT_EQ(bar->TextProgress(), 12);
    EXPECT_EQ(counter->GetText(), "10 / 10") << "never more than the target";
    EXPECT_EQ(fill->FillAmount(), 1) << "asked for 1.2, clamped by the image";
    Frames(30);
    EXPECT_EQ(root->LocalScale(), Vector3(1, 1, 1)) << "the bounce ends at rest";
}

// The fill and the counter move on the game's time: a paused game (time scale 0) holds them where they
// are, and they go on to the value once it runs again.
TEST_F(UIProgressBarTest, TheMovesFollowTheGamesTimeScale) {
    bar->Initialize(0, 10);
    Time::SetTimeScale(0);
    bar->UpdateValue(5, true);
    // A full second is more than three times the length of the move, so a move running on real
    // time would have ended by now.
    Frames(60);
    EXPECT_EQ(fill->FillAmount(), 0) << "held while the game is paused";
    EXPECT_EQ(bar->TextProgress(), 0);
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    EXPECT_EQ(counter->GetText(), "5 / 10");
}

TEST_F(UIProgressBarTest, ShrinkingDoesNotBounce) {
    bar->Initialize(3, 10);
    // The bounce does not depend on the animated flag, so even this immediate update would start
    // one if the comparison were wrong.
    bar->UpdateValue(2, false);
    EXPECT_FALSE(Tweening::IsTweening(root));
    EXPECT_EQ(counter->GetText(), "2 / 10");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.2f);
}

TEST_F(UIProgressBarTest, ATargetOfZeroIsAFullBar) {
    bar->Initialize(0, 0);
    // 0 / 0 is never calculated: a target of 0 returns a fill of 1 before the division.
    EXPECT_EQ(fill->FillAmount(), 1);
    EXPECT_EQ(counter->GetText(), "0 / 0");
}

TEST_F(UIProgressBarTest, DestroyingTheBarStopsItsMoves) {
    bar->Initialize(0, 10);
    bar->UpdateValue(5, true);
    // 3 frames are 0.05 s, so the bar is destroyed in the middle of its move.
    Frames(3);
    const float stopped = fill->FillAmount();
    // Destroys the component but not its game object, so the fill image in the child object can
    // still be read afterwards.
    Object::DestroyImmediate(bar);
    Frames(30);
    EXPECT_EQ(fill->FillAmount(), stopped);
}

}  // namespace
}  // namespace wf::ui
