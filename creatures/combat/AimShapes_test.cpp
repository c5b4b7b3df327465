/*
 * Tests the two attack warnings, the circle and the strip, by building an enemy in code, starting
 * BeginAttack as a routine and stepping frames. Each test checks the warning before, during and
 * just after its time. The frame counts are matched to the warning times, so changing one means
 * changing the other.
 */
#include "creatures/combat/EnemyAimCircle.h"

#include <gtest/gtest.h>

#include "app/core/RemoteConfigUtils.h"
#include "creatures/combat/CombatTestFixture.h"
#include "creatures/combat/EnemyAimLine.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "settings/GameSettings.h"

namespace wf::creatures {
namespace {

// Runs the warnings' routines, as the attack's wind-up does.
class Host : public Component {};

using AimShapesTest = testing::CombatTest;

TEST_F(AimShapesTest, TheCircleShowsTheReachOnlyDuringTheWindUpWhileItsDotGrows) {
    GameObject* enemy = GameObject::Create("Enemy");
    auto* capsule = enemy->AddComponent<CapsuleCollider>();
    capsule->SetIsTrigger(true);
    auto* reach = enemy->AddComponent<AIHealthTrigger>();
    reach->SetParts(nullptr, capsule);
    reach->SetRadius(3.5f);
    GameObject* shape = GameObject::Create("Aim", &enemy->GetTransform());
    GameObject* indicator = GameObject::Create("Indicator", &shape->GetTransform());
    GameObject* dot = GameObject::Create("Dot", &indicator->GetTransform());
    // The object stays off while the component gets its parts, so that enabling it below already
    // finds the indicator to hide.
    shape->SetActive(false);
    auto* circle = shape->AddComponent<EnemyAimCircle>();
    circle->SetParts(&indicator->GetTransform(), &dot->GetTransform(), reach);
    shape->SetActive(true);
    EXPECT_FALSE(indicator->ActiveSelf()) << "hidden when enabled";

    auto* host = enemy->AddComponent<Host>();
    RoutineHandle windUp = host->StartRoutine(circle->BeginAttack(0.5f));
    EXPECT_TRUE(indicator->ActiveSelf());
    // The shape is scaled by the trigger's radius: a reach of 3.5 gives 3.5 on each axis.
    EXPECT_EQ(shape->GetTransform().LocalScale(), Vector3::one * 3.5f);
    // The counts fit frames of 1/60 s: 15 frames are 0.25 s, half of the 0.5 s warning, so the dot
    // is near half size.
    Frames(15);
    EXPECT_NEAR(dot->GetTransform().LocalScale().x, 0.5f, 0.05f);
    // Frame 29 is just short of the 30 that make 0.5 s; the two frames after it step past the end.
    Frames(14);
    EXPECT_TRUE(indicator->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(indicator->ActiveSelf()) << "off once the warning time is over";
    EXPECT_FALSE(windUp.IsRunning());
}

TEST_F(AimShapesTest, AStripStretchesToItsTargetAndFillsUnlessVoidZonesAreOff) {
    for (bool voidZones : {true, false}) {
        SCOPED_TRACE(voidZones);
        // gtest frames the test body only once, so the loop calls SetUp and TearDown itself to
        // give each pass its own scene.
        SetUp();
        // Must come before the strip is switched on: BaseAimLine reads the switch in OnEnable and
        // keeps the answer.
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  voidZones
                                                      ? R"({"_enemySettings": {"_enemyVoidZones": true}})"
                                                      : R"({"_enemySettings": {"_enemyVoidZones": false}})");
        GameObject* enemy = GameObject::Create("Enemy");
        GameObject* strip = GameObject::Create("Strip", &enemy->GetTransform());
        auto* background = GameObject::Create("Back", &strip->GetTransform())->AddComponent<SpriteRenderer>();
        auto* foreground =
            GameObject::Create("Front", &strip->GetTransform())->AddComponent<SpriteRenderer>();
        // Off until the sprites are set; otherwise OnEnable would find no sprites to hide and the
        // background would still be enabled at the first check.
        strip->SetActive(false);
        auto* line = strip->AddComponent<BaseAimLine>();
        line->SetSprites(foreground, background);
        strip->SetActive(true);
        auto* capsule = enemy->AddComponent<CapsuleCollider>();
        capsule->SetIsTrigger(true);
        auto* sight = enemy->AddComponent<AIHealthTrigger>();
        sight->SetParts(nullptr, capsule);
        sight->SetRadius(10);
        auto* aim = enemy->AddComponent<EnemyAimLine>();
        aim->SetParts(line, sight);
        GameObject* hero = GameObject::Create("Hero");
        hero->GetTransform().SetPosition(Vector3(0, 0, 4));
        hero->AddComponent<SphereCollider>();
        hero->AddComponent<Rigidbody>()->SetIsKinematic(true);
        hero->AddComponent<session::CharacterHealth>();
        // Gives physics some frames to report the hero, 4 units away and inside the radius of 10,
        // to the trigger.
        Frames(3);
        ASSERT_EQ(sight->Targets.size(), 1u);
        EXPECT_FALSE(background->IsEnabled());

        RoutineHandle windUp = enemy->AddComponent<Host>()->StartRoutine(aim->BeginAttack(1));
        EXPECT_EQ(background->IsEnabled(), voidZones);
        Frames(30);
        if (voidZones) {
            // The distance of 4 times the default scale of 2. With the switch off UpdateAim
            // returns early, so sizes are checked only in the other case.
            EXPECT_FLOAT_EQ(background->Size().y, 8) << "4 units away, twice as long";
            // After 30 of 60 frames the fill is about 0.5, and 8 * 0.5 = 4; one frame adds about
            // 0.13, so the tolerance allows for one frame more or less.
            EXPECT_NEAR(foreground->Size().y, 4, 0.2f) << "half filled";
        }
        // 61 frames in total, one past the full second.
        Frames(31);
        EXPECT_FALSE(windUp.IsRunning()) << "the wind-up takes its time either way";
        EXPECT_FALSE(background->IsEnabled());
        TearDown();
    }
}

}  // namespace
}  // namespace wf::creatures
