/*
 * Checks two parts of the hero's attack: how live gameplay values shape the damage, and which tool
 * actions sound a swing. The first test assembles gameplay data and a hero, then runs weapon types
 * and critical chances through a table. The second calls AttackEnemy directly, with no attack loop
 * running, and counts the sounds played.
 */
#include "creatures/combat/PlayerCharacterAttack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "creatures/combat/CombatTestFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/audio/SoundManager.h"
#include "session/gameplay/GameplayData.h"
#include "session/gameplay/testing/PlainGameplaySources.h"
#include "session/player/PlayerCharacter.h"

namespace wf::creatures {
namespace {

using PlayerCharacterAttackTest = testing::CombatTest;

TEST_F(PlayerCharacterAttackTest, TheHerosLiveValuesDecideTheDamageAndTheCriticalHits) {
    GameObject* data = GameObject::Create("GameplayData");
    // Kept inactive until the sources are set, so that nothing run on activation can find them
    // missing.
    data->SetActive(false);
    auto* gameplay = data->AddComponent<session::GameplayData>();
    auto sources = std::make_shared<session::PlainGameplaySources>();
    sources->bonus = 0.5f;  // every boost adds half: a sword strikes 1.5 times as hard
    gameplay->SetSources(sources);
    data->SetActive(true);
    gameplay->Initialize();

    GameObject* body = GameObject::Create("Hero");
    // Held inactive as well, so that both components are in place before the hero comes alive.
    body->SetActive(false);
    auto* attack = body->AddComponent<PlayerCharacterAttack>();
    attack->SetCriticalValue(7);  // the hero replaces it with its descriptor's
    body->AddComponent<session::PlayerCharacter>();
    body->SetActive(true);
    const float criticalValue =
        settings::GameSettings::Instance()->GetPlayerCharacterDescriptor(false).CriticalValue();
    // Guards the next check: if the descriptor's value were also 7, that check would pass without
    // the hero having replaced anything.
    ASSERT_NE(criticalValue, 7.0f);
    EXPECT_FLOAT_EQ(attack->GetCriticalValue(), criticalValue);

    gameplay->AttackPower().SetValue(40);
    struct Case {
        settings::WeaponType weapon;
        float chance;
        bool critical;
        float damage;
    };
    const Case cases[] = {
        {settings::WeaponType::Default, 0.0f, false, 40.0f},  // no bonus for the bare hand
        {settings::WeaponType::Default, 1.0f, true, 40.0f * criticalValue},
        {settings::WeaponType::Sword, 0.0f, false, 60.0f},
        {settings::WeaponType::Sword, 1.0f, true, 60.0f * criticalValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.weapon) * 10 + c.chance);
        attack->SetCurrentWeaponType(c.weapon);
        // Set on the gameplay data, not on the attack, so the next line proves that the change
        // reaches the attack.
        gameplay->AttackCriticalChance().SetValue(c.chance);
        EXPECT_FLOAT_EQ(attack->GetCriticalChance(), c.chance);
        // Starts as the opposite of the expected result, so the test fails if GetDamage leaves it
        // unwritten.
        bool critical = !c.critical;
        EXPECT_FLOAT_EQ(attack->GetDamage(critical), c.damage);
        EXPECT_EQ(critical, c.critical);
    }
}

TEST_F(PlayerCharacterAttackTest, ABladeOrHammerStrikeSoundsAHitWhetherOrNotItHits) {
    services::SoundManager* sound = UseFeedbacksLibrary(R"({"_hitAttack": [{"_sfx": "T/hit"}]})", {"T/hit"});
    session::CharacterHealth* enemy = MakeFighter("Goblin", "Enemy", Vector3(0, 0, 1));

    struct Case {
        settings::CharacterAction action;
        bool sounds;
    };
    const Case cases[] = {{settings::CharacterAction::UseSword, true},
                          {settings::CharacterAction::UseAx, true},
                          {settings::CharacterAction::UseHammer, true},
                          {settings::CharacterAction::UseKatana, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        // A fresh attack without animator, attacker or projectile set-up: the default descriptor
        // is melee, so the strike takes the swing branch.
        auto* attack = GameObject::Create("Hero")->AddComponent<PlayerCharacterAttack>();
        attack->SetToolAction(c.action);
        // The source is shared by all cases, so only the growth in its list counts for this one.
        const std::size_t before = sound->SfxSource()->OneShots().size();
        attack->AttackEnemy(*enemy);  // no range trigger: nothing is hit
        EXPECT_EQ(sound->SfxSource()->OneShots().size() - before, c.sounds ? 1u : 0u);
    }
    // The library and the clips are static state that would otherwise outlive this test.
    scene::FeedbacksLibrary::ResetForTests();
    AudioClips::Clear();
}

}  // namespace
}  // namespace wf::creatures
