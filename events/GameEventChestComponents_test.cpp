// The sample festival's chest template object: it flies out on its movement animator, flies in and then
// idles once the fly-in clip's end event comes, and hands its sparkles to a hosting screen's UI.

#include "events/GameEventChestComponents.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "scene/layers/ObjectLayer.h"
#include "session/animation/AnimationStateBehaviours.h"

namespace wf::events {
namespace {

class GameEventChestComponentsTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Done before the test body runs, so the state behaviours are registered by the time a
        // chest is instantiated.
        session::RegisterAnimationStateBehaviours();
    }
    // The chest as the sample content's template holds it.
    GameEventChestAnimationsController* SpawnChest() {
        // The bundle is read again on each call, so every chest is a new instance whose animators
        // no earlier flight has touched.
        const nlohmann::json bundle = nlohmann::json::parse(
            wf::testing::ReadFile(wf::testing::DataRoot() / "content" / "bundles" / "game-events.json"));
        // The matching entry is dumped back to text because Template::Parse takes text; the first
        // entry of that name wins.
        for (const auto& entry : bundle["templates"])
            if (entry["name"] == "winter_gift_preview")
                return Instantiate(Template::Parse(entry.dump(), "winter_gift_preview"))
                    ->GetComponent<GameEventChestAnimationsController>();
        return nullptr;
    }
};

TEST_F(GameEventChestComponentsTest, TheChestFliesOutOrFliesInAndIdlesOnceTheFlyInClipHasEnded) {
    GameEventChestAnimationsController* chest = SpawnChest();
    ASSERT_NE(chest, nullptr);
    Animator* movement = chest->MovementAnimator();
    Animator* idle = chest->IdleAnimator();
    ASSERT_NE(movement, nullptr);
    ASSERT_NE(idle, nullptr);
    // Both animators start disabled, so the checks further down show that the flights enabled
    // them.
    EXPECT_FALSE(movement->IsEnabled());
    EXPECT_FALSE(idle->IsEnabled());

    chest->FlyOut();
    EXPECT_TRUE(movement->IsEnabled());
    // No frame runs between FlyOut and this check, so the trigger is still pending and no
    // transition has taken it yet.
    EXPECT_TRUE(movement->IsTriggerSet(Animator::StringToHash("FlyOut")));
    EXPECT_FALSE(idle->IsEnabled());

    // Another chest flies in.
    chest = SpawnChest();
    movement = chest->MovementAnimator();
    idle = chest->IdleAnimator();
    chest->FlyIn();
    // Ten frames end before the clip's half second is over, so the movement is still on; the 25
    // more below carry the total of 35 past the end event.
    Frames(10);
    EXPECT_TRUE(movement->GetCurrentAnimatorStateInfo(0).IsName("FlyIn"));
    EXPECT_TRUE(movement->IsEnabled()) << "still flying";
    Frames(25);  // the clip's end event, half a second in
    EXPECT_FALSE(movement->IsEnabled());
    EXPECT_TRUE(idle->IsEnabled());
}

TEST_F(GameEventChestComponentsTest, TheSparklesMoveIntoTheScreenFlatAndOnTheUiLayer) {
    GameEventChestAnimationsController* chest = SpawnChest();
    ASSERT_NE(chest, nullptr);
    auto* vfx = chest->GetGameObject().GetComponent<GameEventChestVfxController>();
    ASSERT_NE(vfx, nullptr);
    GameObject* sparkles = chest->GetGameObject().FindChild("Sparkles");
    ASSERT_NE(sparkles, nullptr);
    // The axes differ so that a mix-up would show. With an offset of 1 on each, x gives 3 - 1 = 2
    // and y gives 4 - 1 = 3; z would be 4 if it were only offset, so the 0 below proves the
    // flattening.
    sparkles->GetTransform().SetLocalPosition({3, 4, 5});
    GameObject* screen = GameObject::Create("ScreenRoot");
    vfx->MoveTo(screen->GetTransform(), {1, 1, 1});
    EXPECT_EQ(sparkles->GetTransform().Parent(), &screen->GetTransform());
    const Vector3 local = sparkles->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(local.x, 2);
    EXPECT_FLOAT_EQ(local.y, 3);
    EXPECT_FLOAT_EQ(local.z, 0);
    EXPECT_EQ(sparkles->Layer(), scene::ObjectLayer::UI());
}

}  // namespace
}  // namespace wf::events
