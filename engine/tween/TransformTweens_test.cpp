/*
 * Checks transform tweens by ticking the engine by hand and comparing the transform with values
 * worked out for linear eases. The fixture gives every test its own transform. Steps are simple
 * fractions of the durations, so half way, a quarter or the end can be compared directly. One test
 * destroys the object instead and checks that its tween ends without completing.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

class TransformTweensTest : public testing::EngineTest {
protected:
    Transform* t = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        t = &GameObject::Create("Moved")->GetTransform();
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TransformTweensTest, MovesAndScalesReachTheirEndsAndTargetTheTransform) {
    auto* parent = &GameObject::Create("Parent")->GetTransform();
    parent->SetPosition({10, 0, 0});
    // The checks need the local position to stay {0, 0, 0} here, which puts the child at {10, 0,
    // 0} in the world.
    t->SetParent(parent, false);
    auto local = DOLocalMove(*t, {0, 2, 0}, 0.2f).SetEase(Ease::Linear);
    EXPECT_EQ(local.Target(), static_cast<const void*>(t));
    DOScale(*t, 3, 0.2f).SetEase(Ease::Linear);
    Engine::Tick(0.1f);
    ExpectNear(t->LocalPosition(), {0, 1, 0});
    ExpectNear(t->LocalScale(), {2, 2, 2});
    Engine::Tick(0.1f);
    ExpectNear(t->Position(), {10, 2, 0});

    // World x goes from 10 to 14, so it is 12 half way; scale y goes from 3 to 1, so it is 2. The
    // other axes must keep their values.
    DOMoveX(*t, 14, 0.2f).SetEase(Ease::Linear);
    DOScaleY(*t, 1, 0.2f).SetEase(Ease::Linear);
    Engine::Tick(0.1f);
    ExpectNear(t->Position(), {12, 2, 0});
    ExpectNear(t->LocalScale(), {3, 2, 3});
    EXPECT_TRUE(Tweening::IsTweening(t));
    // Only the two running tweens are counted: the earlier two were killed on completion. Killing
    // leaves x at 12 instead of jumping to 14.
    EXPECT_EQ(Tweening::Kill(t), 2);
    ExpectNear(t->Position(), {12, 2, 0});
}

TEST_F(TransformTweensTest, RotationsGoTheShortWayOrBeyond360) {
    t->SetLocalEulerAngles({0, 0, 350});
    DOLocalRotate(*t, {0, 0, 10}, 0.2f).SetEase(Ease::Linear);
    Engine::Tick(0.1f);
    // Half way from 350 to 10 the short way is 0, not 180.
    EXPECT_LT(Quaternion::Angle(t->LocalRotation(), Quaternion::identity), 0.01f);
    Engine::Tick(0.1f);
    EXPECT_LT(Quaternion::Angle(t->LocalRotation(), Quaternion::Euler(0, 0, 10)), 0.01f);

    t->SetLocalEulerAngles({0, 0, 0});
    // 720 is the same orientation as 0, so a tween along the shortest way would not move at all
    // and would fail these checks.
    DORotate(*t, {0, 0, 720}, 0.4f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Engine::Tick(0.1f);  // a quarter: 180 degrees
    EXPECT_LT(Quaternion::Angle(t->Rotation(), Quaternion::Euler(0, 0, 180)), 0.01f);
    Engine::Tick(0.05f);  // 270
    EXPECT_LT(Quaternion::Angle(t->Rotation(), Quaternion::Euler(0, 0, 270)), 0.01f);
}

// The smallest distance between a point and the positions the transform took.
float Closest(const std::vector<Vector3>& visited, Vector3 point) {
    // Larger than any distance here; it is also the result for an empty list.
    float best = 1e9f;
    for (auto& v : visited) best = std::min(best, Vector3::Distance(v, point));
    return best;
}

TEST_F(TransformTweensTest, APathStartsWhereTheTransformIsAndPassesThroughEveryWaypoint) {
    t->SetPosition({0, 0, 5});
    std::vector<Vector3> waypoints{{5, 0.2f, 5}, {10, 0, 5}};
    DOPath(*t, waypoints, 1, PathType::CatmullRom, PathMode::Full3D, 10).SetEase(Ease::Linear);
    t->SetPosition({0, 0, 6});  // moved after the call, before the start: the path begins here
    std::vector<Vector3> visited;
    // 200 steps of 0.005 make up the whole second, so the last position is the path's end.
    for (int i = 0; i < 200; ++i) {
        Engine::Tick(0.005f);
        visited.push_back(t->Position());
    }
    // The path is about 10 units long, some 0.05 per step, so the samples can miss the waypoint
    // itself by a few hundredths.
    EXPECT_LT(Closest(visited, {5, 0.2f, 5}), 0.06f);
    ExpectNear(visited.back(), {10, 0, 5});
    EXPECT_NEAR(visited.front().z, 6, 0.05f);
    // A smooth curve: it bends to the mid point rather than jumping straight.
    float maxY = 0;
    for (auto& v : visited) maxY = std::max(maxY, v.y);
    EXPECT_NEAR(maxY, 0.2f, 0.05f);
}

TEST_F(TransformTweensTest, APathMovesAtConstantSpeed) {
    // A short leg then a long one: equal time steps cover equal distances.
    t->SetPosition({0, 0, 0});
    // 4 units in 0.4 seconds are 1 unit per 0.1. Equal time per leg would give {0.5, 0, 0} after
    // the first tick instead.
    DOPath(*t, {{1, 0, 0}, {1, 3, 0}}, 0.4f, PathType::Linear).SetEase(Ease::Linear);
    Engine::Tick(0.1f);
    ExpectNear(t->Position(), {1, 0, 0});
    Engine::Tick(0.1f);
    ExpectNear(t->Position(), {1, 1, 0});
    Engine::Tick(0.2f);
    ExpectNear(t->Position(), {1, 3, 0});
}

TEST_F(TransformTweensTest, ADestroyedTransformEndsItsTweens) {
    auto* go = GameObject::Create("Doomed");
    // One second is far longer than the ticks below, so the tween can only have ended through the
    // kill and must not read as complete.
    auto tween = DOScale(go->GetTransform(), 2, 1);
    Engine::Tick(0.1f);
    Object::Destroy(go);
    Frames(2, 0.1f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
}

TEST_F(TransformTweensTest, AShakeArrayVisitsOffsetsFromTheStartAndComesBack) {
    t->SetLocalPosition({1, 1, 0});
    // Both offsets count from the start {1, 1, 0}, so {0, 0, 0} leads back to it; counted from the
    // point before, it would leave the transform at {2, 1, 0}. The second leg lasts 0.2, and its
    // middle is {1.5, 1, 0}.
    auto tween = Tweening::ToArray([this] { return t->LocalPosition(); },
                                   [this](Vector3 v) { t->SetLocalPosition(v); }, {{1, 0, 0}, {0, 0, 0}},
                                   {0.1f, 0.2f}, true)
                     .SetEase(Ease::Linear);
    EXPECT_NEAR(tween.Duration(), 0.3f, 1e-6);
    Engine::Tick(0.1f);
    ExpectNear(t->LocalPosition(), {2, 1, 0});
    Engine::Tick(0.1f);
    ExpectNear(t->LocalPosition(), {1.5f, 1, 0});
    Engine::Tick(0.1f);
    ExpectNear(t->LocalPosition(), {1, 1, 0});
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace wf
