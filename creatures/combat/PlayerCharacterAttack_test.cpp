#include "creatures/combat/PlayerCharacterAttack.h"

#include <gtest/gtest.h>

#include <memory>

#include "creatures/combat/CombatTestFixture.h"
#include "session/gameplay/GameplayData.h"
#include "session/gameplay/testing/PlainGameplaySources.h"
#include "session/player/PlayerCharacter.h"

namespace wf::creatures {
namespace {

using PlayerCharacterAttackTest = testing::CombatTest;

TEST_F(PlayerCharacterAttackTest, TheHerosLiveValuesDecideTheDamageAndTheCriticalHits) {
    GameObject* data = GameObject::Create("GameplayData");
    data->SetActive(false);
    auto* gameplay = data->AddComponent<session::GameplayData>();
    gameplay->SetSources(std::make_shared<session::PlainGameplaySources>());
    data->SetActive(true);

    GameObject* body = GameObject::Create("Hero");
    body->SetActive(false);
    auto* attack = body->AddComponent<PlayerCharacterAttack>();
    attack->SetCriticalValue(7);  // the hero replaces it with its descriptor's
    body->AddComponent<session::PlayerCharacter>();
    body->SetActive(true);
    const float criticalValue =
        settings::GameSettings::Instance()->GetPlayerCharacterDescriptor(false).CriticalValue();
    ASSERT_NE(criticalValue, 7.0f);
    EXPECT_FLOAT_EQ(attack->GetCriticalValue(), criticalValue);

    gameplay->AttackPower().SetValue(40);
    struct Case {
        float chance;
        bool critical;
        float damage;
    };
    for (const Case& c : {Case{0.0f, false, 40.0f}, Case{1.0f, true, 40.0f * criticalValue}}) {
        SCOPED_TRACE(c.chance);
        gameplay->AttackCriticalChance().SetValue(c.chance);
        EXPECT_FLOAT_EQ(attack->GetCriticalChance(), c.chance);
        bool critical = !c.critical;
        EXPECT_FLOAT_EQ(attack->GetDamage(critical), c.damage);
        EXPECT_EQ(critical, c.critical);
    }
}

}  // namespace
}  // namespace wf::creatures
