
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/combat/BossAttackFeedback.h"
#include "creatures/combat/CombatTestFixture.h"
#include "creatures/combat/Projectile.h"
#include "creatures/enemies/AIDefaultAttack.h"
#include "engine/scene/SceneDocument.h"

namespace wf::creatures {
namespace {

// A projectile factory as scene content names it: one arrow template, made of registered parts.
constexpr const char* kArmoury = R"({
  "name": "Armoury",
  "root": {
    "name": "Armoury",
    "components": [{"type": "ProjectilesFactory", "fields": {"_templates": [{"$ref": "arrow"}]}}],
    "children": [
      {"name": "Arrow", "active": false,
       "components": [
         {"type": "SphereCollider", "fields": {"m_IsTrigger": true, "m_Radius": 0.2}},
         {"type": "Rigidbody", "id": "body", "fields": {"m_UseGravity": false}},
         {"type": "Projectile", "id": "arrow",
          "fields": {"_type": "Arrow", "_rigidbody": {"$ref": "body"}, "_multyDamage": true, "_vfx": "None"}}
       ]}
    ]
  }
})";

using CombatDocumentTest = testing::CombatTest;

TEST_F(CombatDocumentTest, AnArrowTemplateFromADocumentFliesAndHits) {
    ASSERT_NE(Instantiate(Template::Parse(kArmoury, "Armoury")), nullptr);
    ASSERT_NE(ProjectilesFactory::Instance(), nullptr);
    session::CharacterHealth* goblin = MakeFighter("Goblin", "Enemy", Vector3(0, 0, 4));
    ProjectileDescriptor descriptor;
    descriptor._type = BulletType::Arrow;
    descriptor._speed = 10;
    descriptor._lifeTime = 2;
    auto* arrow = dynamic_cast<Projectile*>(BaseProjectile::Create(
        descriptor, MakeAttacker("Player"), goblin, Vector3::zero, Vector3::forward, 30, false, nullptr));
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->MultyDamage());
    RunFor(1);
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"Goblin"}));
    EXPECT_TRUE(arrow->gameObject()->ActiveSelf()) << "a piercing arrow flies on";
    RunFor(1.1f);
    EXPECT_FALSE(arrow->gameObject()->ActiveSelf());
}

// A boss whose attack names its feedback, as an enemy template does.
constexpr const char* kGolem = R"({
  "name": "Golem",
  "root": {
    "name": "Golem",
    "components": [
      {"type": "StoneGolemAttackFeedback", "id": "feedback", "fields": {"_shake": "Boss"}},
      {"type": "AIDefaultAttack", "fields": {"_type": "Attack", "_feedback": {"$ref": "feedback"}}}
    ]
  }
})";

// The attack calls its feedback at the wind-up and at the hit; a template that could not name it would
// leave every enemy's feedback silent.
TEST_F(CombatDocumentTest, AnAttackKeepsTheFeedbackItsTemplateNames) {
    GameObject* golem = Instantiate(Template::Parse(kGolem, "Golem"));
    ASSERT_NE(golem, nullptr);
    auto* attack = golem->GetComponent<AIDefaultAttack>();
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->Feedback(), golem->GetComponent<StoneGolemAttackFeedback>());
    EXPECT_NE(attack->Feedback(), nullptr);
}

}  // namespace
}  // namespace wf::creatures
