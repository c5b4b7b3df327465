/*
 * Tests a corpse's life from placement to return against game time. The fixture builds one
 * animated corpse and a separate object for the killed creature's pose, and its subscription to
 * ReturnedToFactory plays the factory's part, counting returns and switching the corpse off. The
 * tests call Create, and the timed ones run frames up to a chosen moment with Until before they
 * check the height and the return count.
 */
#include "creatures/core/AIBaseDeath.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::session {
namespace {

// Makes the protected Initialize callable, as a creature kind's own creation operation would.
class Corpse : public AIBaseDeath<int> {
public:
    void Create(const Transform& pose, bool fast) { Initialize(pose, fast); }
};

class AIBaseDeathTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Corpse");
        animator = go->AddComponent<Animator>();
        AnimatorController controller;
        controller.parameters = {{"DeathSpeed", AnimatorControllerParameterType::Float},
                                 {"CharacterAction_Death", AnimatorControllerParameterType::Trigger}};
        animator->SetController(controller);
        auto* character = go->AddComponent<scene::CharacterAnimator>();
        character->ReplaceAnimator(animator);
        corpse = go->AddComponent<Corpse>();
        corpse->SetAnimator(character);
        // What a factory does with a returned product: it pools it inactive.
        corpse->ReturnedToFactory.Subscribe([this](auto& product) {
            ++returns;
            returnedAt = Time::TimeSinceStart();
            product.GetGameObject().SetActive(false);
        });
        pose = GameObject::Create("Killed");
        // A height of 2 puts the end of the sink at 1, and the quarter turn would reveal a
        // rotation that was not copied.
        pose->GetTransform().SetPositionAndRotation({3, 2, -1}, Quaternion::Euler(0, 90, 0));
    }
    float Y() const { return corpse->GetTransform().Position().y; }
    // Runs whole frames until at least seconds of game time have passed since the engine started.
    static void Until(double seconds) {
        while (Time::TimeSinceStart() < seconds - 1e-6) Frames(1);
    }

    Animator* animator = nullptr;
    Corpse* corpse = nullptr;
    GameObject* pose = nullptr;
    int returns = 0;
    double returnedAt = -1;
};

TEST_F(AIBaseDeathTest, TheCorpseTakesThePoseAndPlaysTheDeathAtItsSpeed) {
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast);
        corpse->Create(pose->GetTransform(), fast);
        EXPECT_EQ(corpse->GetTransform().Position(), Vector3(3, 2, -1));
        EXPECT_TRUE(corpse->GetTransform().Rotation() == Quaternion::Euler(0, 90, 0));
        EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("CharacterAction_Death")));
        EXPECT_FLOAT_EQ(animator->GetFloat("DeathSpeed"), fast ? 100.0f : 1.0f);
        // Ends the sink this pass started, so that the next pass does not add a second one to the
        // same corpse.
        corpse->StopAllRoutines();
    }
}

TEST_F(AIBaseDeathTest, ItLiesFourSecondsSinksOneUnitOverFiveAndReturnsToItsPool) {
    corpse->Create(pose->GetTransform(), true);  // the fast animation does not change the timing
    Until(3.98);
    EXPECT_FLOAT_EQ(Y(), 2);
    Until(5);
    const float early = Y();
    EXPECT_LT(early, 2);
    Until(8.5);
    EXPECT_LT(Y(), early);
    EXPECT_EQ(returns, 0);
    // 4 s of lying and 5 s of sinking end at 9 s; the extra 0.2 s leaves room for waits that
    // finish on whole frames.
    Until(9.2);
    ASSERT_EQ(returns, 1);
    EXPECT_NEAR(returnedAt, 9.0, 0.05);
    EXPECT_NEAR(Y(), 1, 0.01f);
    Frames(60);
    EXPECT_EQ(returns, 1);
}

TEST_F(AIBaseDeathTest, AReturnedCorpseStopsWhereItIsAndTheNextOneSinksAfresh) {
    corpse->Create(pose->GetTransform(), false);
    Until(6);
    // At 6 s the corpse is 2 s into its sink, so its height must lie between the start at 2 and
    // the target at 1.
    corpse->Destroy();  // its factory takes everything back
    ASSERT_EQ(returns, 1);
    const float stoppedAt = Y();
    EXPECT_LT(stoppedAt, 2);
    EXPECT_GT(stoppedAt, 1);

    pose->GetTransform().SetPosition({0, 5, 0});
    // The return handler switched the object off, so it is made active again before Create starts
    // a new routine on it.
    corpse->GetGameObject().SetActive(true);
    corpse->Create(pose->GetTransform(), false);
    Until(6 + 3.9);
    EXPECT_FLOAT_EQ(Y(), 5) << "a fresh corpse lies still for 4 s";
    // The second life began at 6 s, so it ends at about 15 s, one unit below its new height of 5.
    Until(6 + 9.2);
    EXPECT_EQ(returns, 2);
    EXPECT_NEAR(Y(), 4, 0.01f);
}

}  // namespace
}  // namespace wf::session
