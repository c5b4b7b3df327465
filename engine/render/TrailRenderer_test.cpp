/*
 * Drives a trail built from a template through simulated frames and checks how its point count
 * follows emission, movement and age.
 */
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

using TrailRendererTest = testing::EngineTest;

TEST_F(TrailRendererTest, AnEmittingTrailRecordsWhereItsObjectMovedAndForgetsPointsOlderThanItsTime) {
    const Template blade = Template::Parse(R"({"name": "Blade", "root": {"name": "Blade", "components": [
      {"type": "TrailRenderer", "fields": {"m_Emitting": false, "m_WidthMultiplier": 0.3, "m_Time": 0.5}}]}})",
                                           "Templates/Blade");
    auto* trail = Instantiate(blade)->GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->WidthMultiplier(), 0.3f);
    EXPECT_FLOAT_EQ(trail->Time(), 0.5f);

    Frames(3, 0.1f);
    EXPECT_EQ(trail->PositionCount(), 0) << "a trail that does not emit records nothing";

    trail->SetEmitting(true);
    // The first frame finds no points and adds one; the second finds the same position and adds
    // none.
    Frames(2, 0.1f);
    EXPECT_EQ(trail->PositionCount(), 1) << "an object standing still adds one point";
    trail->GetTransform().SetPosition({1, 0, 0});
    Frames(1, 0.1f);
    ASSERT_EQ(trail->PositionCount(), 2);
    EXPECT_EQ(trail->Positions().back(), Vector3(1, 0, 0));

    // Switched off, the points stay until they are older than the trail's time.
    trail->SetEmitting(false);
    // Moved while emission is off, so a count still at two shows that the new place was not
    // recorded.
    trail->GetTransform().SetPosition({2, 0, 0});
    Frames(2, 0.1f);
    EXPECT_EQ(trail->PositionCount(), 2);
    // Counted from switching emission on, the points were born at about 0.1 and 0.3 s: at 0.5 s
    // both are younger than the trail's 0.5, at 1.0 s both are older.
    Frames(5, 0.1f);
    EXPECT_EQ(trail->PositionCount(), 0);

    trail->AddPosition({3, 0, 0});
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

}  // namespace
}  // namespace wf
