/*
 * Checks what a weapon slot does to the hero's attack and range when it starts, and what it does
 * with ids it cannot use. Each test builds a hero, sets a slot up in code and lets one frame pass
 * so that the slot selects its own id; further ids then go straight to Select or SwitchActive. Log
 * messages are part of the expected behaviour and are captured around the step that writes them.
 */
#include "equipment/CharacterWeapon.h"

#include <gtest/gtest.h>

#include "creatures/combat/HeroAttackTestSupport.h"
#include "engine/system/Log.h"

namespace wf::equipment {
namespace {

using CharacterWeaponTest = creatures::testing::HeroAttackTest;

TEST_F(CharacterWeaponTest, TheHeldWeaponsDescriptorAndPartsConfigureTheAttackAndSwitchTheRangeOn) {
    Hero hero = MakeHero();
    // Begins with the range switched off, so that finding it active later proves the slot's start
    // switched it on.
    hero.range->OnWeaponSelected(nullptr);
    ASSERT_FALSE(hero.range->gameObject()->ActiveSelf());
    auto* weapon = GameObject::Create("WeaponSlot")->AddComponent<CharacterWeapon>();
    weapon->Setup("wooden_sword_new", hero.tools, hero.attack, settings::CharacterAction::UseSword, 3);
    weapon->SetDamageOverride(30);
    Frames(1);  // the slot selects its id when it starts

    // The sample sword's descriptor: range 1.5 m, wind-up 0.3 s, period 0.9 s, a melee sword; the sword's
    // action has a cone of 60 degrees.
    EXPECT_TRUE(hero.range->gameObject()->ActiveSelf());
    EXPECT_EQ(hero.range->Weapon(), weapon);
    EXPECT_FLOAT_EQ(hero.range->Radius(), 1.5f);
    // The bound is scaled to the range's diameter: 2 * 1.5 = 3 on each axis.
    EXPECT_EQ(hero.bound->GetTransform().LocalScale(), Vector3(3, 3, 3));
    EXPECT_FLOAT_EQ(hero.attack->GetStartAttackTime(), 0.3f);
    EXPECT_FLOAT_EQ(hero.attack->GetAttackPeriod(), 0.9f);
    EXPECT_EQ(hero.attack->GetProjectileDescriptor()._type, settings::BulletType::MeleeAttack);
    EXPECT_FLOAT_EQ(hero.attack->GetAttackAngle(), 60.0f);
    EXPECT_EQ(hero.attack->GetToolAction(), settings::CharacterAction::UseSword);
    EXPECT_EQ(hero.attack->GetToolActionCount(), 3);
    EXPECT_EQ(hero.attack->CurrentWeaponType(), settings::WeaponType::Sword);
    EXPECT_FLOAT_EQ(hero.attack->GetDamageValue(), 30.0f);
    EXPECT_EQ(hero.tools->Selected(), hero.sword) << "the weapon's action selects its tool";

    // Another id the slot holds but the settings do not describe: logged, the attack keeps its values.
    hero.attack->SetTiming(0.5f, 2.0f);
    LogCapture log;
    weapon->Select("paper_sword");
    EXPECT_TRUE(log.Contains("Weapon paper_sword has no descriptor"));
    EXPECT_FLOAT_EQ(hero.attack->GetAttackPeriod(), 2.0f);
    EXPECT_EQ(weapon->Id(), "paper_sword");
}

TEST_F(CharacterWeaponTest, ASlotShowsOnlyForItsIdsAndOneWithoutAnAttackSaysSo) {
    Hero hero = MakeHero();
    auto* weapon = GameObject::Create("WeaponSlot")->AddComponent<CharacterWeapon>();
    weapon->Setup("wooden_sword_new", hero.tools, nullptr, settings::CharacterAction::UseSword);
    // Opened before the frame runs, because the message is written when the slot starts.
    LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.Contains("Weapon wooden_sword_new has no attack"));
    EXPECT_FLOAT_EQ(hero.range->Radius(), 1.5f) << "the range still takes the descriptor's radius";

    weapon->SwitchActive("golden_axe");
    EXPECT_FALSE(weapon->gameObject()->ActiveSelf());
    EXPECT_EQ(weapon->Id(), "wooden_sword_new") << "an id the slot does not hold is not selected";
    // The slot is inactive at this point, so this also shows that a refused id does not keep it
    // from coming back.
    weapon->SwitchActive("wooden_sword_new");
    EXPECT_TRUE(weapon->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace wf::equipment
