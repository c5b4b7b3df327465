/*
 * Steps the floater in frames of 0.05 s and compares its position with the point it picked. With a
 * movement time of 1 s the x moves start at 0 s and 1 s, and the first y move at about 0.2 s.
 */
#include "ui/hud/UiFloater.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"

namespace wf::ui {
namespace {

class UiFloaterTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
        // A fixed seed makes the random points the same on every run.
        Random::InitState(7);
        object = GameObject::Create("Floating");
        // Inactive until a test enables it, so that the time and radius are set before OnEnable
        // picks a point and starts the wait.
        object->SetActive(false);
        floater = object->AddComponent<UiFloater>();
        floater->SetTime(1);  // the vertical movement starts after 0.2 s
        floater->SetRadius(10);
    }
    void TearDown() override {
        Tweening::Reset();
        EngineTest::TearDown();
    }
    Vector3 Position() const { return object->GetTransform().LocalPosition(); }

    GameObject* object = nullptr;
    UiFloater* floater = nullptr;
};

TEST_F(UiFloaterTest, XMovesAtOnceAndYFollowsTheSamePointAFifthOfTheTimeLater) {
    object->SetActive(true);
    EXPECT_TRUE(floater->IsVerticalStartPending());
    const Vector2 point = floater->CurrentPoint();
    EXPECT_NEAR(std::hypot(point.x, point.y), 10.0f, 1e-4f) << "a point on the circle";
    // 0.15 s, before the vertical start.
    Frames(3, 0.05f);
    EXPECT_NE(Position().x, 0.0f);
    EXPECT_EQ(Position().y, 0.0f);
    Frames(3, 0.05f);  // past 0.2 s
    EXPECT_FALSE(floater->IsVerticalStartPending());
    Frames(16, 0.05f);  // 1.1 s: the horizontal movement has ended and picked a new point
    EXPECT_NE(floater->CurrentPoint().x, point.x);
    EXPECT_NE(Position().y, 0.0f);
    // The y move read its target before the second point was picked at 1 s. The next y move may
    // have run for up to 0.1 s, but its slow start covers only about 2.5 % of the way, at most 0.5
    // units here, within the tolerance of 1.
    Frames(4, 0.05f);  // 1.3 s: the vertical movement that started at 0.2 s has just reached its point
    EXPECT_NEAR(Position().y, point.y, 1.0f) << "heading for the point picked first";
}

TEST_F(UiFloaterTest, DisablingBeforeTheVerticalStartStopsItForGoodAndKeepsThePosition) {
    object->SetActive(true);
    Frames(2, 0.05f);
    floater->SetEnabled(false);
    EXPECT_FALSE(floater->IsVerticalStartPending());
    const Vector3 stopped = Position();
    // A full second, well past the 0.2 s at which the vertical movement would have started.
    Frames(20, 0.05f);
    EXPECT_EQ(Position().x, stopped.x) << "the movements are killed where they stand";
    EXPECT_EQ(Position().y, 0.0f) << "the vertical movement never starts";

    floater->SetEnabled(true);  // both loops anew, from where it stands
    EXPECT_TRUE(floater->IsVerticalStartPending());
    Frames(8, 0.05f);
    EXPECT_NE(Position().x, stopped.x);
    EXPECT_NE(Position().y, 0.0f);
}

}  // namespace
}  // namespace wf::ui
