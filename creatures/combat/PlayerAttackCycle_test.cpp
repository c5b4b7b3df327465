// The hero's attack over its range: who comes into range, whom the hero turns to and strikes, when, how
// hard, and which attack animation each cycle plays.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "creatures/combat/HeroAttackTestSupport.h"
#include "creatures/combat/Projectile.h"
#include "creatures/core/Enemy.h"
#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/system/Log.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::creatures {
namespace {

using HeroAttackTest = testing::HeroAttackTest;

// A weapon in the hero's hands, as the range sees it.
class HeldWeapon : public Component, public IAttackWeapon {
public:
    const std::string& Id() const override { return id; }
    std::string id;

protected:
    // The weapon only has to answer with its id, so it asks for no per-frame calls.
    bool WantsFrameCallbacks() const override { return false; }
};

TEST_F(HeroAttackTest, AStandingHeroTurnsToItsEnemyAndStrikesOncePerCycleWithNoPauseAfterALongWindUp) {
    struct Case {
        float startAttackTime;
        float attackPeriod;
        float spacing;  // seconds between strikes: the period, or the wind-up when it is longer
    };
    const Case cases[] = {{0.3f, 0.9f, 0.9f}, {0.5f, 1.0f, 1.0f}, {1.0f, 0.5f, 1.0f}};
    for (const Case& c : cases) {
        // Gives each row its own number in a failure message: 3.9, 6 and 10.5.
        SCOPED_TRACE(c.startAttackTime * 10 + c.attackPeriod);
        hits.clear();
        Hero hero = MakeHero();
        hero.attack->SetTiming(c.startAttackTime, c.attackPeriod);
        session::CharacterHealth* goblin = MakeEnemy("Goblin", Vector3(1.2f, 0, 0));  // right of the hero
        const float arrived = float(Time::TimeSinceStart());
        // Long enough for the slowest row, whose strikes fall at about 1, 2, 3 and 4 seconds.
        RunFor(4.5f);
        const std::vector<float> times = HitTimes("Goblin");
        ASSERT_GE(times.size(), 3u);
        // The first strike ends the first wind-up; each next one a cycle later.
        EXPECT_NEAR(times[0] - arrived, c.startAttackTime, 0.05f);
        // (within two frames: the turn ends after the frame that completes it, and the rest, even none,
        // resumes on a later frame)
        for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], c.spacing, 0.04f);
        EXPECT_NEAR(hero.object->GetTransform().Forward().x, 1.0f, 1e-3f) << "the hero faces the goblin";
        // Both go at once, so the next row's hero does not find the old goblin in range, whose
        // hits would be listed under the same name.
        Object::DestroyImmediate(hero.object);
        Object::DestroyImmediate(goblin->gameObject());
    }
}

// The Chief stands 1.4 away and the Grunt about 0.99, so choosing by distance would pick the
// Grunt. With strikes at about 0.3, 1.2 and 2.1 seconds, 3 seconds leave room for the three that
// are expected.
TEST_F(HeroAttackTest, OfTwoVisibleEnemiesOnlyTheLowerPriorityIsStruckEvenWhenTheOtherIsNearer) {
    Hero hero = MakeHero();
    hero.attack->SetTiming(0.3f, 0.9f);
    MakeEnemy("Chief", Vector3(0, 0, 1.4f), R"({"_priority": 10})");
    MakeEnemy("Grunt", Vector3(0.7f, 0, 0.7f), R"({"_priority": 50})");  // nearer, inside the cone
    RunFor(3.0f);
    EXPECT_GE(HitTimes("Chief").size(), 3u);
    EXPECT_TRUE(HitTimes("Grunt").empty());
    ASSERT_NE(hero.attack->CurrentTarget(), nullptr);
    EXPECT_EQ(hero.attack->CurrentTarget()->gameObject()->Name(), "Chief");
}

// An attack angle of 45 reaches 45 degrees to each side. The fighter at exactly 45 is hit and the
// one at 46 is not, though all three are within the range's radius of 1.5.
TEST_F(HeroAttackTest, AMeleeStrikeHitsTheConeAndACriticalOneMultipliesTheDamageOfEveryFighterHit) {
    Hero hero = MakeHero();
    hero.attack->SetAttackAngle(45);
    hero.attack->SetDamage(2);
    hero.attack->SetCriticalChance(0.1f);
    hero.attack->SetCriticalValue(3);
    hero.attack->SetCanAttack(false);  // the strikes below are the test's own
    const float rad = Mathf::Deg2Rad;
    // The health is large enough to survive everything: 400 strikes of at most 6 take 2400. The
    // values stay whole numbers that a float holds exactly, so the differences below are exact
    // too.
    session::CharacterHealth* ahead = MakeEnemy("Ahead", Vector3(0, 0, 1.2f), "{}", 1e6f);
    session::CharacterHealth* edge =
        MakeEnemy("Edge", Vector3(std::sin(45 * rad), 0, std::cos(45 * rad)), "{}", 1e6f);
    session::CharacterHealth* outside =
        MakeEnemy("Outside", Vector3(-std::sin(46 * rad), 0, std::cos(46 * rad)), "{}", 1e6f);
    Frames(2);
    // The list holds whoever is in range, the fighter outside the cone included. The cone is
    // applied only when a strike lands.
    ASSERT_EQ(hero.attack->TargetsToAttack().size(), 3u);

    // A fixed seed makes the draws, and so the count of criticals, the same on every run.
    Random::InitState(20260101);
    int criticals = 0;
    const int strikes = 400;
    for (int i = 0; i < strikes; ++i) {
        const float before[] = {ahead->Value(), edge->Value()};
        // The strike names Ahead alone, yet it has to hurt Edge by the same amount, since it hits
        // everyone in the cone.
        hero.attack->AttackEnemy(*ahead);
        const float dealt = before[0] - ahead->Value();
        ASSERT_FLOAT_EQ(before[1] - edge->Value(), dealt) << "one draw for every fighter of a strike";
        // A plain strike deals 2 and a critical one 2 times 3, which is 6.
        ASSERT_TRUE(dealt == 2.0f || dealt == 6.0f) << dealt;
        if (dealt == 6.0f) ++criticals;
    }
    EXPECT_FLOAT_EQ(outside->Value(), 1e6f) << "46 degrees off the hero's forward is outside the cone";
    // A chance of 0.1 over 400 strikes predicts 40 criticals. The bounds accept anything between
    // 20 and 80, both excluded.
    EXPECT_GT(criticals, strikes / 10 / 2);
    EXPECT_LT(criticals, strikes / 10 * 2);
}

// SetCanAttack stands in for movement: false is a moving hero, true one that has stopped.
TEST_F(HeroAttackTest, NoStrikeWhileTheHeroMovesAndTheFirstComesOneWindUpAfterItStops) {
    Hero hero = MakeHero();
    hero.attack->SetTiming(0.3f, 0.9f);
    hero.attack->SetCanAttack(false);
    MakeEnemy("Goblin", Vector3(0, 0, 1.2f));
    // More than two full periods with an enemy in reach, so a cycle that ran regardless would have
    // struck.
    RunFor(2.0f);
    EXPECT_TRUE(hits.empty());
    hero.attack->SetCanAttack(true);
    const float stopped = float(Time::TimeSinceStart());
    // Covers the wind-up of 0.3 seconds but not the second strike at about 1.2, so exactly one hit
    // is expected.
    RunFor(0.5f);
    const std::vector<float> times = HitTimes("Goblin");
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0] - stopped, 0.3f, 0.05f);
}

// The index runs through the smaller of the two counts and starts over: 4 and 3 give 0, 1, 2, 0,
// 1, while 2 and 3 alternate 0 and 1. When either count is 1 there is nothing to choose from and
// the parameter is left alone.
TEST_F(HeroAttackTest, EachCycleWritesTheNextAttackAnimationTheWeaponAndItsRarityAllow) {
    struct Case {
        int toolActionCount;
        int rarityActionCount;
        std::vector<int> indices;  // "AttackIndex" at each strike; -1: never written
    };
    const Case cases[] = {{4, 3, {0, 1, 2, 0, 1}},
                          {2, 3, {0, 1, 0, 1, 0}},
                          {1, 3, {-1, -1, -1, -1, -1}},
                          {4, 1, {-1, -1, -1, -1, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toolActionCount * 10 + c.rarityActionCount);
        // One limit comes from the save and is written before the hero is built. The other is set
        // on the attack itself further down.
        storage::SaveGroup<storage::SaveInventoryMembers>(*save).SetCurrentWeaponItemRarityActionCount(
            c.rarityActionCount);
        Hero hero = MakeHero();
        hero.attack->SetTiming(0.3f, 0.9f);
        hero.attack->SetToolActionCount(c.toolActionCount);
        // No cycle writes -1, so finding it at a strike means that the index was never written.
        hero.animator->SetInteger(PlayerCharacterAttack::AttackIndex, -1);
        std::vector<int> written;
        session::CharacterHealth* goblin = MakeEnemy("Goblin", Vector3(0, 0, 1.2f));
        // The handler refers to locals of this round. Hero and goblin are destroyed before the
        // round ends, so it cannot run after they are gone.
        goblin->Attacked.Subscribe([&](session::DamageSource*) {
            written.push_back(hero.animator->GetInteger(PlayerCharacterAttack::AttackIndex));
        });
        // 4.1 seconds in all: strikes fall at about 0.3, 1.2, 2.1, 3.0 and 3.9, and a sixth would
        // come only at 4.8.
        RunFor(0.3f + 0.9f * 4 + 0.2f);
        EXPECT_EQ(written, c.indices);
        Object::DestroyImmediate(hero.object);
        Object::DestroyImmediate(goblin->gameObject());
    }
}

// An empty weapon mask admits any weapon, and a filled one lists the admitted ids separated by
// spaces. The friend is kept out by its side, whatever the weapon.
TEST_F(HeroAttackTest, OnlyTheEnemySideAndFightersOpenToTheHeldWeaponComeIntoRange) {
    Hero hero = MakeHero();
    auto* weapon = GameObject::Create("WeaponSlot")->AddComponent<HeldWeapon>();
    weapon->id = "wooden_sword_new";
    // Selected before the enemies are made, so each of them is judged against this weapon as it
    // comes in.
    hero.range->OnWeaponSelected(weapon);
    struct Case {
        const char* name;
        const char* fields;
        bool inRange;
    };
    const Case cases[] = {
        {"AnyWeapon", R"({"_weaponMask": ""})", true},
        {"SwordOnly", R"({"_weaponMask": "wooden_sword_new golden_sword"})", true},
        {"AxeOnly", R"({"_weaponMask": "golden_axe"})", false},
        {"Friend", R"({"_id": "Player"})", false},
    };
    hero.attack->SetAttackAngle(90);
    // All four places are within the radius of 1.5, so distance keeps no one out. The first three
    // lie in front of the hero, where the wide cone would strike them if they were listed.
    const Vector3 places[] = {{-0.6f, 0, 1}, {0.6f, 0, 1}, {0, 0, 1}, {0, 0, -1}};
    for (std::size_t i = 0; i < std::size(cases); ++i) MakeEnemy(cases[i].name, places[i], cases[i].fields);
    RunFor(2.0f);
    std::vector<std::string> inRange;
    for (session::CharacterHealth* target : hero.attack->Targets())
        inRange.push_back(target->gameObject()->Name());
    // The comparison covers the order as well: the fighters are expected in the order they were
    // made.
    EXPECT_EQ(inRange, (std::vector<std::string>{"AnyWeapon", "SwordOnly"}));
    // Being in range and being hit must agree for every row, so a fighter kept out of the list
    // must not be hurt by the cone either.
    for (const Case& c : cases) EXPECT_EQ(!HitTimes(c.name).empty(), c.inRange) << c.name;

    // Without a weapon the range is off and lists no one.
    hero.range->OnWeaponSelected(nullptr);
    EXPECT_FALSE(hero.range->gameObject()->ActiveSelf());
    EXPECT_TRUE(hero.attack->Targets().empty());
}

// No frame runs between the steps, so the display has to follow each change at once: a tool being
// selected, an enemy appearing, an enemy being switched off.
TEST_F(HeroAttackTest, TheRangeDisplayShowsWhileTheSelectedToolWantsItAndEnemiesAreAbout) {
    Hero hero = MakeHero(R"({"_useTriggerBound": true})");
    const GameObject* circle = hero.bound->gameObject();
    hero.tools->SelectTool(settings::CharacterAction::UseSword);
    EXPECT_FALSE(circle->ActiveSelf()) << "no enemy about";
    GameObject* goblin = GameObject::Create("Goblin");
    goblin->AddComponent<session::Enemy>();
    EXPECT_TRUE(circle->ActiveSelf());
    hero.tools->SelectTool(settings::CharacterAction::UseAxe);  // no tool: the sword's wish stands
    EXPECT_TRUE(circle->ActiveSelf());
    // Switching the enemy off is enough for it to count as gone; it need not be destroyed.
    goblin->SetActive(false);
    EXPECT_FALSE(circle->ActiveSelf());
}

// The capsule's height becomes twice the radius, as a lower capsule could not hold its two round
// ends. With keepHeight the old height stays if it is larger: 5 is kept for a radius of 1, but a
// radius of 3 raises it to 6.
TEST_F(HeroAttackTest, TheRangesRadiusSetsItsCapsuleAndItsDisplay) {
    Hero hero = MakeHero();
    struct Case {
        bool keepHeight;
        float heightBefore;
        float radius;
        float height;
    };
    const Case cases[] = {{false, 5, 1, 2}, {false, 5, 3, 6}, {true, 5, 1, 5}, {true, 5, 3, 6}};
    for (const Case& c : cases) {
        // The trace reads 1, 3, 101 or 103: the hundred marks the rows that keep the height.
        SCOPED_TRACE(c.keepHeight * 100 + c.radius);
        auto* capsule = GameObject::Create("Capsule")->AddComponent<CapsuleCollider>();
        capsule->SetHeight(c.heightBefore);
        auto* trigger = capsule->gameObject()->AddComponent<CharacterHealthTrigger>();
        trigger->SetTrigger(capsule, c.keepHeight);
        trigger->SetRadius(c.radius);
        EXPECT_FLOAT_EQ(trigger->Radius(), c.radius);
        EXPECT_FLOAT_EQ(capsule->Height(), c.height);
    }
    hero.range->SetRadius(2.5f);
    EXPECT_FLOAT_EQ(hero.capsule->Radius(), 2.5f);
    EXPECT_FLOAT_EQ(hero.capsule->Height(), 5.0f);
    // The display is scaled by the diameter, so a radius of 2.5 gives 5 on each axis.
    EXPECT_EQ(hero.bound->GetTransform().LocalScale(), Vector3(5, 5, 5));
}

// A target lost in the middle of a cycle does not stop the routine at once. The wind-up runs out,
// its strike finds nobody, and the routine ends when the next cycle looks for a target.
TEST_F(HeroAttackTest, TheLastEnemyLeavingEndsTheRoutineAtTheNextCycle) {
    Hero hero = MakeHero();
    hero.attack->SetTiming(0.3f, 0.9f);
    session::CharacterHealth* goblin = MakeEnemy("Goblin", Vector3(0, 0, 1.2f));
    // Still inside the wind-up of 0.3 seconds, so a target is chosen but not yet struck.
    RunFor(0.1f);
    ASSERT_NE(hero.attack->CurrentTarget(), nullptr);
    goblin->GetTransform().SetPosition(Vector3(0, 0, 10));  // out of range during the wind-up
    // Brings the clock to 0.5 seconds, past the moment of the strike but before the cycle of 0.9
    // is over.
    RunFor(0.4f);
    EXPECT_TRUE(hits.empty()) << "the strike of the cycle finds no one";
    EXPECT_TRUE(hero.attack->Targets().empty());
    // At 1.5 seconds the first cycle is over and the next has had its chance to find a target.
    RunFor(1.0f);
    EXPECT_EQ(hero.attack->CurrentTarget(), nullptr);
    EXPECT_TRUE(hero.animator->GetBool(PlayerCharacterAttack::NoTargets)) << "the routine ended";
}

// The shot takes its start from the anchor, its height of aim from the enemy's collider, and its
// speed, damage and target mask from the attack.
TEST_F(HeroAttackTest, ARangedStrikeFiresOneShotFromTheBulletAnchorAtTheEnemysBody) {
    auto* factory = GameObject::Create("Projectiles")->AddComponent<ProjectilesFactory>();
    GameObject* arrowTemplate = GameObject::Create("Arrow", &factory->GetTransform());
    arrowTemplate->SetActive(false);
    arrowTemplate->AddComponent<SphereCollider>()->SetIsTrigger(true);
    auto* arrow = arrowTemplate->AddComponent<Projectile>();
    arrow->SetType(settings::BulletType::Arrow);
    auto* body = arrowTemplate->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    arrow->SetRigidbody(body);
    factory->SetTemplates({Ref<BaseProjectile>(arrow)});

    Hero hero = MakeHero();
    hero.attack->SetCanAttack(false);  // the strike below is the test's own
    settings::ProjectileDescriptor bow;
    bow._type = settings::BulletType::Arrow;
    bow._speed = 10;
    bow._lifeTime = 3;
    hero.attack->SetProjectileDescriptor(bow);
    hero.attack->SetDamage(7);
    GameObject* anchor = GameObject::Create("BulletAnchor", &hero.object->GetTransform());
    anchor->GetTransform().SetLocalPosition(Vector3(0.3f, 1.5f, 0));
    hero.attack->SetBulletAnchor(&anchor->GetTransform());
    // At a distance of 4 the goblin is outside the attack range, so the strike is called directly
    // with it as the target.
    session::CharacterHealth* goblin = MakeEnemy("Goblin", Vector3(0.3f, 0, 4));

    hero.attack->AttackEnemy(*goblin);
    std::vector<Projectile*> shots;
    const Transform& products = factory->GetTransform();
    // The template is a child of the factory too. It is inactive, so the check on ActiveSelf
    // leaves only the shots that were fired.
    for (std::size_t i = 0; i < products.ChildCount(); ++i)
        if (auto* shot = products.GetChild(i)->GetComponent<Projectile>();
            shot && shot->gameObject()->ActiveSelf())
            shots.push_back(shot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->GetTransform().Position(), Vector3(0.3f, 1.5f, 0)) << "from the anchor";
    // At the centre height of the goblin's body (0.8), not at its feet.
    const Vector3 aim = (Vector3(0.3f, 0.8f, 4) - Vector3(0.3f, 1.5f, 0)).Normalized();
    // From the anchor to the aim is (0, -0.7, 4), about 4.06 long, so a speed of 10 gives a
    // velocity of about (0, -1.72, 9.85).
    EXPECT_LT(Vector3::Distance(shots[0]->GetRigidbody()->Velocity(), aim * 10), 1e-3f);
    EXPECT_FLOAT_EQ(shots[0]->Damage(), 7);
    EXPECT_EQ(shots[0]->TargetMask(), "Enemy");
    // No frame has run since the strike, so the shot cannot have reached the goblin yet.
    EXPECT_TRUE(hits.empty()) << "the shot flies; the strike itself hurts no one";
}

}  // namespace
}  // namespace wf::creatures
