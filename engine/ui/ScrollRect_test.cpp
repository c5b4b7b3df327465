/*
 * Drives a ScrollRect with injected pointer gestures and stepped frames, then checks the content's
 * anchored position, the velocity and the change event. The fixture builds a 600-high content
 * centred in a 200-high view, which puts the clamped range of y at -200 to 200. Drag tests need
 * only the injected events, while glide tests must also run frames, because the velocity is
 * followed and spent in LateUpdate.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/ui/UITestSupport.h"

namespace wf {
namespace {

class ScrollRectTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        // A 200 x 200 view at the screen's centre over a 200 x 600 content column.
        RectTransform& view =
            MakeRect("View", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
        // No viewport is set, so the view's own rectangle serves as one.
        _scroll = view.GetGameObject().AddComponent<ScrollRect>();
        Image* content = MakeImage("Content", &view.GetGameObject(), {200, 600});
        _content = &content->GetRectTransform();
        _scroll->SetContent(_content);
        _scroll->SetHorizontal(false);
    }
    ScrollRect* _scroll = nullptr;
    RectTransform* _content = nullptr;
    // The view is centred on the screen, so gestures starting here begin over it.
    const Vector2 _centre{540, 960};
};

TEST_F(ScrollRectTest, DragMovesTheContentAlongTheEnabledAxesOnly) {
    Vector2 moved;
    int changes = 0;
    _scroll->onValueChanged.Subscribe([&](Vector2 p) {
        moved = p;
        ++changes;
    });
    // Ten steps of 10 px up and 5 px right; the drag begins at the first step (the threshold).
    ASSERT_TRUE(EventSystem::InjectDrag(_centre, _centre + Vector2{50, 100}, 10));
    // The first step only starts the drag; the other nine move the content 10 each. The result
    // lies within the limit of 200, so clamping plays no part.
    EXPECT_NEAR(_content->AnchoredPosition().y, 90, 1e-3f);
    EXPECT_NEAR(_content->AnchoredPosition().x, 0, 1e-3f) << "the view does not scroll sideways";
    EXPECT_GT(changes, 0);
    EXPECT_EQ(moved, _content->AnchoredPosition());
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEdgesUnrestrictedDoesNot) {
    _scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // The content may rise until its bottom edge reaches the view's: 200 up.
    EventSystem::InjectDrag(_centre, _centre + Vector2{0, 400}, 10);
    EXPECT_NEAR(_content->AnchoredPosition().y, 200, 1e-3f);
    EventSystem::InjectDrag(_centre, _centre - Vector2{0, 800}, 10);
    // Steps of 80 would carry the content 720 down from 200, to -520; the top edge stops it at
    // -200.
    EXPECT_NEAR(_content->AnchoredPosition().y, -200, 1e-3f);

    _scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    _content->SetAnchoredPosition({0, 0});
    EventSystem::InjectDrag(_centre, _centre + Vector2{0, 400}, 10);
    // Nine steps of 40 count, and no edge cuts them short.
    EXPECT_NEAR(_content->AnchoredPosition().y, 360, 1e-3f);
}

TEST_F(ScrollRectTest, AReleasedDragGlidesOnSlowingDownUntilStoppedOrAtAnEdge) {
    _scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    // 20 units a frame at 60 frames a second, the speed followed smoothly while dragging.
    EventSystem::InjectPointerDown(_centre);
    for (int step = 1; step <= 10; ++step) {
        EventSystem::InjectPointerMove(_centre + Vector2{0, 20.0f * step});
        // Each move needs its own frame, since LateUpdate samples the speed once per frame.
        Frames(1);
    }
    EventSystem::InjectPointerUp(_centre + Vector2{0, 200});
    const Vector2 velocity = _scroll->Velocity();
    // The followed speed climbs towards 1200 without reaching it, so the test asks only for a
    // loose lower bound.
    EXPECT_GT(velocity.y, 100);
    EXPECT_EQ(velocity.x, 0) << "the view does not scroll sideways";
    const float released = _content->AnchoredPosition().y;
    Frames(1);
    const float glided = _content->AnchoredPosition().y;
    EXPECT_GT(glided, released);
    EXPECT_LT(_scroll->Velocity().y, velocity.y) << "it slows down";
    // At the default deceleration rate even 1200 units per second falls below 1 after about 3.5
    // seconds; 600 frames are ten.
    Frames(600);
    EXPECT_EQ(_scroll->Velocity(), Vector2{}) << "slower than a unit a second ends the glide";

    _scroll->SetVelocity({0, 1000});
    _scroll->StopMovement();
    const Vector2 stopped = _content->AnchoredPosition();
    Frames(3);
    EXPECT_EQ(_content->AnchoredPosition(), stopped);

    _scroll->SetInertia(false);
    _scroll->SetVelocity({0, 1000});
    // The setter stores the velocity even without inertia; the next LateUpdate discards it.
    Frames(1);
    EXPECT_EQ(_content->AnchoredPosition(), stopped) << "without inertia nothing glides";
    EXPECT_EQ(_scroll->Velocity(), Vector2{});

    _scroll->SetInertia(true);
    _scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Starts 10 short of the limit. One frame at nearly 3000 units per second would travel about
    // 48, so the edge must cut the move and clear the velocity.
    _content->SetAnchoredPosition({0, 190});
    _scroll->SetVelocity({0, 3000});
    Frames(1);
    EXPECT_NEAR(_content->AnchoredPosition().y, 200, 1e-3f) << "the edge holds";
    EXPECT_EQ(_scroll->Velocity(), Vector2{});
}

TEST_F(ScrollRectTest, ATouchCatchesAGlidingList) {
    _scroll->SetVelocity({0, 500});
    PointerEventData data;
    data.button = PointerEventData::InputButton::Left;
    // Called directly with no frame run, so the zero velocity can come only from this handler. The
    // button is set because it ignores others than the left.
    _scroll->OnInitializePotentialDrag(data);
    EXPECT_EQ(_scroll->Velocity(), Vector2{});
}

}  // namespace
}  // namespace wf
