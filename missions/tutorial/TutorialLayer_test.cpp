/*
 * Drives the tutorial layer frame by frame and checks what the player would see: which object is
 * active, where it stands, its opacity and sprite, and which object a tap at a screen point
 * reaches. SetUp builds the layer inactive, wires its parts and only then wakes it; the tests show
 * hints through the extension helpers or a parameter object, advance time with Seconds and
 * compare. The expected positions assume a 1080 by 1920 screen whose centre, (540, 960), is the
 * origin of the layer's surface.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/events/EventSystem.h"
#include "missions/tutorial/TutorialController.h"
#include "ui/input/BackButtonPressedEventArgs.h"

namespace wf::missions {
namespace {

// The tutorial layer on a full-screen overlay canvas: a shade over the whole surface, a tapping hand and a
// sliding hand, with a button below the layer. The game is paused (time scale 0) and time moves by real
// 0.02 s frames: every hint runs on unscaled time.
class TutorialLayerTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Tweening::Reset();
        Canvas* below = MakeCanvas("Hud", 0);
        // The button is 200 by 100 and centred at (100, 50) from the middle, so it covers x 540 to
        // 740 and y 960 to 1060 on the screen.
        button =
            &MakeRect("Button", &below->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, 50});
        button->GetGameObject().AddComponent<Image>();

        // The higher order puts the layer above the button's canvas, so while the shade is up a
        // tap reaches the button only through the hole.
        Canvas* canvas = MakeCanvas("TutorialLayer", 10);
        layer = &canvas->GetGameObject();
        layer->SetActive(false);  // wakes with its parts set
        GetRectTransform(*layer);
        RectTransform& shadeRect = MakeRect("Shade", layer, {0, 0}, {1, 1}, {0, 0});
        hole = shadeRect.GetGameObject().AddComponent<ui::RectHoleImage>();
        hole->SetColor(Color(0, 0, 0, 0.7f));
        hole->SetMargin(30);
        hole->SetPadding(4);
        shade = shadeRect.GetGameObject().AddComponent<TutorialShade>();
        shade->Setup(hole);

        RectTransform& handRect = MakeRect("Hand", layer, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80});
        auto* handImage = handRect.GetGameObject().AddComponent<Image>();
        auto texture = std::make_shared<Texture2D>(4, 4);
        normal = Sprite::Create(texture, Rect(0, 0, 2, 4));
        press = Sprite::Create(texture, Rect(2, 0, 2, 4));
        click = handRect.GetGameObject().AddComponent<ClickTutorial>();
        click->Setup(handImage, normal, press);
        handRect.GetGameObject().SetActive(false);

        RectTransform& slideRect = MakeRect("Slide", layer, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80});
        slide = slideRect.GetGameObject().AddComponent<SlideTutorial>();
        slide->Setup(slideRect.GetGameObject().AddComponent<Image>());
        slideRect.GetGameObject().SetActive(false);

        controller = layer->AddComponent<TutorialController>();
        controller->Setup(canvas, shade, click, slide);
        layer->SetActive(true);
        // The shade is switched off only after the layer wakes, so its components wake here with
        // the hole image already set.
        shadeRect.GetGameObject().SetActive(false);
        Time::SetTimeScale(0);
    }
    void TearDown() override {
        Tweening::Reset();
        Time::SetTimeScale(1);
        UiTest::TearDown();
    }
    // Rounds to the nearest whole frame: 0.3 / 0.02 may come out just under 15, and a plain cast
    // would then lose a frame.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

    bool HandShown() const { return click->GetGameObject().ActiveSelf(); }
    bool Pressed() const { return click->GetGameObject().GetComponent<Image>()->GetSprite() == press; }
    float HandScale() const { return click->GetGameObject().GetTransform().LocalScale().x; }
    Vector2 HandAt() { return click->HandTransform()->AnchoredPosition(); }
    // The topmost object hit at a screen point.
    static GameObject* HitAt(Vector2 point) {
        std::vector<RaycastResult> hits = EventSystem::RaycastAll(point);
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    }

    GameObject* layer = nullptr;
    RectTransform* button = nullptr;
    ui::RectHoleImage* hole = nullptr;
    TutorialShade* shade = nullptr;
    ClickTutorial* click = nullptr;
    SlideTutorial* slide = nullptr;
    TutorialController* controller = nullptr;
    std::shared_ptr<Sprite> normal, press;
};

// The hint timing table: when the hand appears after its delay, and where one press cycle of the
// defaults (0.1 s down, 0.2 s held, 0.1 s up, 1 s of rest: 1.4 s) stands at points well inside each phase.
TEST_F(TutorialLayerTest, HandTimingTable) {
    struct Check {
        float at;  // seconds since Show
        bool shown;
        bool pressed;
        float scale;
    };
    struct Case {
        int clicks;
        float delay;
        std::vector<Check> checks;
    };
    // In the first case 0.7 s is 0.2 s into the cycle, within the hold from 0.1 to 0.3 s, and 1.4
    // s is 0.9 s in, within the rest; the last two checks repeat this in the second and third
    // cycles. Two clicks take 0.8 s and the rest makes 1.8 s, so 0.6 s falls in the second hold
    // and 2.0 s in the next cycle's first. Zero clicks leave only the rest, so the hand is never
    // pressed.
    const Case cases[] = {
        {1,
         0.5f,
         {{0.3f, false, false, 1},
          {0.5f + 0.2f, true, true, 0.85f},
          {0.5f + 0.9f, true, false, 1},
          {0.5f + 1.4f + 0.2f, true, true, 0.85f},
          {0.5f + 2.8f + 0.9f, true, false, 1}}},
        {2,
         0,
         {{0.2f, true, true, 0.85f},
          {0.6f, true, true, 0.85f},
          {1.3f, true, false, 1},
          {1.8f + 0.2f, true, true, 0.85f}}},
        {0, -1, {{0.05f, true, false, 1}, {0.6f, true, false, 1}, {1.5f, true, false, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.clicks << " clicks, delay " << c.delay);
        auto binding = std::make_shared<ClickTutorial::BindToUiPosition>();
        binding->ClicksCount = c.clicks;
        binding->Delay = c.delay;
        click->Show(binding);
        EXPECT_EQ(HandShown(), c.delay <= 0) << "a delay of 0 or less shows at once";
        float now = 0;
        for (const Check& check : c.checks) {
            Seconds(check.at - now);
            now = check.at;
            EXPECT_EQ(HandShown(), check.shown) << "at " << check.at;
            if (!check.shown) continue;
            EXPECT_EQ(Pressed(), check.pressed) << "at " << check.at;
            EXPECT_NEAR(HandScale(), check.scale, 1e-4f) << "at " << check.at;
        }
        EXPECT_NEAR(click->CycleDuration(), c.clicks * 0.4f + 1, 1e-5f);
        click->HideImmediate();
        EXPECT_FALSE(HandShown());
    }
}

// Both delays are 0.5 s and the second Show comes 0.3 s after the first. Another 0.4 s is 0.7 s
// after the first, when its hand would have appeared, but only 0.4 s after the second; 0.2 s more
// passes the second delay too.
TEST_F(TutorialLayerTest, ShowKeepsOrReplacesTheHintAndHidingCancelsAPendingOne) {
    const Vector3 first = button->GetGameObject().GetTransform().Position();
    ClickTutorialExtensions::ShowBindedToUiObject(*click, &button->GetGameObject().GetTransform(),
                                                  Vector3(0, -40, 0), 0.5f);
    auto pending = click->CurrentParams();
    click->Show(nullptr);
    EXPECT_EQ(click->CurrentParams(), pending) << "an empty Show keeps the pending hint";

    Seconds(0.3f);
    ClickTutorialExtensions::ShowBindedToUiPosition(*click, first + Vector3(-300, 0, 0), 0.5f);
    Seconds(0.4f);  // past the first one's delay
    EXPECT_FALSE(HandShown()) << "the second Show cancelled the first";
    Seconds(0.2f);
    ASSERT_TRUE(HandShown());
    // The button's centre is at x 640, so the hint is at 340 on the screen, 200 left of the centre
    // at 540.
    EXPECT_NEAR(HandAt().x, -200, 1e-3f) << "only the second hint shows, at its own place";
    click->Show(nullptr);
    EXPECT_TRUE(HandShown()) << "an empty Show keeps the shown hint";

    ClickTutorialExtensions::ShowBindedToObject(*click, &button->GetGameObject().GetTransform(), 0.2f);
    controller->HideAll();
    Seconds(0.5f);
    EXPECT_FALSE(HandShown()) << "HideAll during the delay cancels the show";
    EXPECT_EQ(click->CurrentParams(), nullptr);
}

TEST_F(TutorialLayerTest, HandFollowsAUiControlWithItsOffsetAndStaysWhereItWasWhenTheControlGoes) {
    ClickTutorialExtensions::ShowBindedToUiObject(*click, &button->GetGameObject().GetTransform(),
                                                  Vector3(0, -40, 0), 0.0f);
    // The button's (100, 50) plus the offset (0, -40).
    EXPECT_NEAR(HandAt().x, 100, 1e-3f);
    EXPECT_NEAR(HandAt().y, 10, 1e-3f);
    button->SetAnchoredPosition({-60, 0});
    Seconds(0.04f);
    EXPECT_NEAR(HandAt().x, -60, 1e-3f) << "a tracking binding moves each frame";
    Object::Destroy(&button->GetGameObject());
    Seconds(0.04f);
    EXPECT_NEAR(HandAt().x, -60, 1e-3f);
    EXPECT_NEAR(HandAt().y, -40, 1e-3f) << "the last computed point";
}

TEST_F(TutorialLayerTest, ShadeOpacityMarginAndPaddingFromTheParameters) {
    struct Case {
        float alpha, margin, padding;
        float opacity, imageMargin, imagePadding;
    };
    // Each row is the request, then the result. An alpha of 0 or -1 takes the image's 0.7 and 2 is
    // cut to 1, while for margin and padding -1 falls back to the image's 30 and 4 and 0 is kept
    // as a real value.
    const Case cases[] = {
        {2, -1, -1, 1, 30, 4},  // capped at full opacity; the image's own margin and padding
        {0, 0, 0, 0.7f, 0, 0},  // the image's alpha; margin 0 is no margin
        {-1, 12, 8, 0.7f, 12, 8},
        {0.85f, -1, 2, 0.85f, 30, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha);
        auto binding = std::make_shared<TutorialShade::BindToRectTransform>();
        binding->Target.Reset(button);
        binding->Alpha = c.alpha;
        binding->Margin = c.margin;
        binding->Padding = c.padding;
        binding->Animate = false;
        binding->Delay = 3;  // not used without animation
        shade->Show(binding);
        // No frame runs between Show and these checks, so without animation the final state must
        // be set inside Show.
        EXPECT_NEAR(shade->Opacity(), c.opacity, 1e-6f);
        EXPECT_FLOAT_EQ(hole->RectLerp(), 1);
        EXPECT_FLOAT_EQ(hole->Margin(), c.imageMargin);
        EXPECT_FLOAT_EQ(hole->Padding(), c.imagePadding);
    }
    // The hole is the button's rectangle in the shade's space.
    EXPECT_NEAR(hole->FocusedRect().xMin(), 0, 1e-3f);
    EXPECT_NEAR(hole->FocusedRect().yMax(), 100, 1e-3f);
    shade->Show(nullptr);
    EXPECT_FALSE(shade->GetGameObject().ActiveSelf()) << "an empty Show hides the shade";
    EXPECT_FLOAT_EQ(shade->Opacity(), 0);
}

// A button drawn by a camera's canvas lives in the camera's world, not in the overlay layer's (the screen):
// the hole still lies over it on the screen and lets its taps through.
TEST_F(TutorialLayerTest, TheHoleLiesOverAButtonOfACamerasCanvas) {
    GameObject* cameraObject = GameObject::Create("UICamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    Canvas* hud = MakeCanvas("CameraHud", 5);
    hud->SetRenderMode(RenderMode::ScreenSpaceCamera);
    hud->SetWorldCamera(camera);
    // Anchored to the lower-left corner, the button covers x 200 to 400 and y 70 to 170 on the
    // screen.
    RectTransform& corner = MakeRect("Corner", &hud->GetGameObject(), {0, 0}, {0, 0}, {200, 100}, {300, 120});
    corner.GetGameObject().AddComponent<Image>();
    Frames(1);
    const Vector2 onCorner{300, 120};
    // Proves that the point reaches the button before the shade is up, so the same hit afterwards
    // is owed to the hole.
    ASSERT_EQ(HitAt(onCorner), &corner.GetGameObject());

    TutorialShadeExtensions::ShowBindedToRectTransform(*shade, &corner, 0);
    EXPECT_EQ(HitAt(onCorner), &corner.GetGameObject()) << "the hole lets the tap through";
    // x 450 is 50 beyond the button's right edge, more than the image's margin of 30 and padding
    // of 4 together.
    EXPECT_EQ(HitAt({300 + 150, 120}), &shade->GetGameObject()) << "beside the button the shade takes it";
    EXPECT_EQ(HitAt({540, 960}), &shade->GetGameObject());
}

TEST_F(TutorialLayerTest, ShadeSwallowsTapsOutsideTheHoleFromShowAndTheBackButtonUntilAHideStarts) {
    const Vector2 inside{540 + 100, 960 + 50};
    const Vector2 outside{540 - 300, 960};
    EXPECT_EQ(HitAt(outside), nullptr);
    TutorialShadeExtensions::ShowBindedToRectTransform(*shade, button, 0.5f);
    ASSERT_TRUE(shade->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(shade->Opacity(), 0) << "still invisible in its delay";
    EXPECT_EQ(HitAt(outside), &shade->GetGameObject()) << "swallowed during the delay";
    EXPECT_EQ(HitAt(inside), &button->GetGameObject()) << "the hole lets the tap through";
    EXPECT_TRUE(shade->IsBackButtonRegistered());
    ui::BackButtonPressedEventArgs args;
    shade->OnBackButtonPressed(args);
    EXPECT_EQ(args.Result(), ui::BackButtonPressedEventResult::Suppress);

    // The delay and the 0.4 s fade make 0.9 s; the extra 0.02 s is one spare frame against
    // rounding.
    Seconds(0.5f + 0.42f);
    EXPECT_NEAR(shade->Opacity(), 0.7f, 1e-4f) << "faded in after the delay and 0.4 s";
    EXPECT_NEAR(hole->RectLerp(), 1, 1e-4f);

    shade->Hide();
    EXPECT_FALSE(shade->IsBackButtonRegistered()) << "the back button works as soon as the hide starts";
    EXPECT_EQ(HitAt(outside), &shade->GetGameObject()) << "taps are still caught while it fades out";
    // The fade-out is sampled at 0.2 s, while still running, and at 0.44 s, when it must be over
    // and the object inactive.
    Seconds(0.2f);
    EXPECT_TRUE(shade->GetGameObject().ActiveSelf());
    Seconds(0.24f);
    EXPECT_FALSE(shade->GetGameObject().ActiveSelf());
    EXPECT_EQ(HitAt(outside), nullptr);
    EXPECT_EQ(shade->CurrentParams(), nullptr);
}

// A plain transform has a position but no size. On an overlay canvas the world origin is the
// screen's lower-left corner, half of 1080 and half of 1920 from the centre.
TEST_F(TutorialLayerTest, ShadeOnATransformThatIsNotAUiRectangleHasAnEmptyHoleAtTheOrigin) {
    GameObject* plain = GameObject::Create("Plain");
    TutorialShadeExtensions::ShowBindedToRectTransform(*shade, &plain->GetTransform(), 0.0f);
    Rect expected = Rect::MinMaxRect(-540, -960, -540, -960);  // the world origin in the shade's space
    EXPECT_NEAR(hole->FocusedRect().xMin(), expected.xMin(), 1e-3f);
    EXPECT_NEAR(hole->FocusedRect().yMin(), expected.yMin(), 1e-3f);
    EXPECT_FLOAT_EQ(hole->FocusedRect().width, 0);
}

TEST_F(TutorialLayerTest, HideAllSkipsMissingPartsAndVisibilityKeepsTheHints) {
    ClickTutorialExtensions::ShowBindedToUiPosition(*click, Vector3(540, 960, 0), 0.0f);
    // Only the layer's root is switched; the hand keeps its own active flag, which is the one
    // HandShown reads.
    controller->SetVisible(false);
    EXPECT_FALSE(controller->Visible());
    controller->SetVisible(true);
    EXPECT_TRUE(HandShown()) << "turning the layer off and on shows again what was showing";

    // Setup replaces the references to the shade and the slide with null, so HideAll has to pass
    // over both and still hide the hand.
    controller->Setup(controller->Canvas(), nullptr, click, nullptr);
    controller->HideAll();
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(TutorialController::Current(), controller);
}

TEST_F(TutorialLayerTest, SlideFadesInAndMovesAtItsSpeedThenWaits) {
    Image* hand = slide->GetGameObject().GetComponent<Image>();
    // Without a game camera world x and y are screen pixels: from the centre 600 units right.
    SlideTutorialExtensions::ShowBindedToWorldPosition(*slide, Vector3(540, 960, 0), Vector3(1140, 960, 0),
                                                       0.0f);
    Transform& t = slide->GetGameObject().GetTransform();
    Seconds(0.1f);
    EXPECT_GT(hand->GetColor().a, 0.2f);
    EXPECT_NEAR(t.LocalPosition().x, 0, 1e-3f);
    // The wait ends 1.24 s after Show: 0.2 s for the fade-in, 1 s of movement and two spare
    // frames.
    Seconds(0.1f + 1.0f + 0.04f);  // 600 units at 600 per second
    EXPECT_NEAR(t.LocalPosition().x, 600, 1e-2f);
    Seconds(0.3f);
    EXPECT_NEAR(hand->GetColor().a, 0, 1e-4f) << "faded out, waiting before the next slide";
}

TEST_F(TutorialLayerTest, ConversionsUseTheLayerSurfaceUnlessAnotherIsGiven) {
    // Centred 200 to the right of the layer's centre, so the screen's centre lies at -200 in its
    // own space.
    RectTransform& other = MakeRect("Other", layer, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {200, 0});
    // No game camera in this scene: world x and y are screen pixels.
    const Vector3 centre(540, 960, 0);
    EXPECT_EQ(TutorialController::GameCameraToSurfacePoint(centre), Vector2(0, 0));
    EXPECT_EQ(TutorialController::GameCameraToSurfacePoint(centre, &other), Vector2(-200, 0));
    EXPECT_EQ(TutorialController::UiToSurfacePoint(centre + Vector3(10, 20, 0)), Vector2(10, 20));
}

TEST_F(TutorialLayerTest, ShadeHoleFollowsATrackedControlAndStaysWhenTrackingIsOff) {
    TutorialShadeExtensions::ShowBindedToRectTransform(*shade, button, 0.0f);
    button->SetAnchoredPosition({-200, 0});
    Seconds(0.04f);
    // With its centre at -200 and half its width being 100, the button now has its left edge at
    // -300.
    EXPECT_NEAR(hole->FocusedRect().xMin(), -300, 1e-3f);
    EXPECT_EQ(HitAt({540 - 200, 960}), &button->GetGameObject()) << "the hole moved with the control";

    // The false turns tracking off: the hole is measured once, with the button still at -200.
    // Following it to (100, 50) would move the left edge to 0.
    TutorialShadeExtensions::ShowBindedToRectTransform(*shade, button, false, 0.0f);
    button->SetAnchoredPosition({100, 50});
    Seconds(0.04f);
    EXPECT_NEAR(hole->FocusedRect().xMin(), -300, 1e-3f) << "an untracked hole stays where it was made";
}

}  // namespace
}  // namespace wf::missions
