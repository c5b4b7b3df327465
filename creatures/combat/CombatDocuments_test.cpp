
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/combat/CombatTestFixture.h"
#include "creatures/combat/Projectile.h"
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

}  // namespace
}  // namespace wf::creatures
