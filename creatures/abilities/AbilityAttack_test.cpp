// The hero's abilities: the fan's spread, the rain's points, the multi-target list, the live bonuses on
// count and time, and the zone and sequence kinds against fighters in their trigger.
#include "creatures/abilities/AbilityAttack.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "creatures/combat/CombatTestFixture.h"
#include "creatures/combat/DamageZone.h"
#include "creatures/combat/HeroAttackTestSupport.h"
#include "engine/physics/SphereCollider.h"
#include "session/gameplay/GameplayData.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::creatures {
namespace {

// Fixture for abilities made through the real factory. A test builds inactive templates, hands
// them to the factory with SetTemplates and then calls AbilityAttack::Create for the hero. The
// templates and any bonuses have to be in place before the use they are meant to affect.
class AbilityAttackTest : public testing::HeroAttackTest {
protected:
    void SetUp() override {
        HeroAttackTest::SetUp();
        // These records are put in place before any ability is made, because Initialize reads the
        // record of its type. The expectations below are worked out from these numbers, such as
        // Poison's 5 hits of 7 damage, so changing one here means recalculating them.
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), R"({
            "_playerCharacterSettings": {"_abilityAttackDescriptors": [
                {"_type": "Poison", "_damage": 7, "_count": 5, "_time": 1},
                {"_type": "LightingStrike", "_damage": 1, "_count": 3, "_time": 1},
                {"_type": "DeathTurn", "_damage": 1, "_count": 2, "_time": 1},
                {"_type": "LavaLake", "_damage": 2, "_count": 1, "_time": 3, "_radius": 2}]}})");
        factory = GameObject::Create("Abilities")->AddComponent<AbilityAttackFactory>();
        hero = MakeAttacker("Player");
    }

    // An inactive template of the kind and type whose own damage source fights for the user.
    template <class Kind>
    static Kind* Template(AbilityAttackType type) {
        GameObject* go = GameObject::Create(ser::NameOrNumber(type));
        // Switched off before the components are added, so they join an object that is already
        // inactive and the template does not act as an ability itself.
        go->SetActive(false);
        auto* ability = go->AddComponent<Kind>();
        ability->SetType(type);
        ability->SetDamageSource(go->AddComponent<session::DamageSource>());
        return ability;
    }
    // A trigger sphere of radius 3 on a child of the template that lists the enemy side.
    static SimpleCharacterHealthTrigger* EnemyTrigger(Component& ability) {
        // The trigger hangs under the template so that it belongs to the ability and moves with it
        // when the ability is placed on its user.
        GameObject* go = GameObject::Create("Trigger", &ability.GetTransform());
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
        // Wide enough to hold the test fighters, who stand one unit from the centre. Who gets hit
        // is then decided by the target mask and not by distance.
        sphere->SetRadius(3);
        auto* trigger = go->AddComponent<SimpleCharacterHealthTrigger>();
        trigger->SetTargetMask("Enemy");
        return trigger;
    }
    // Holds the hero's live bonuses. The object is made on the first call and reused for the rest
    // of the test, so a test that sets no bonus adds none here.
    session::GameplayData& Gameplay() {
        if (!_gameplay) _gameplay = GameObject::Create("Gameplay")->AddComponent<session::GameplayData>();
        return *_gameplay;
    }

    AbilityAttackFactory* factory = nullptr;
    session::DamageSource* hero = nullptr;

private:
    session::GameplayData* _gameplay = nullptr;
};

TEST(AbilityShapesTest, AFanSpreadsEvenlyEdgeToEdgeAndARainOfOneLandsOnTheRim) {
    const std::vector<float> fan = BulletFanAbilityAttack::FanAngles(12, 60);
    ASSERT_EQ(fan.size(), 12u);
    EXPECT_FLOAT_EQ(fan.front(), -30);
    EXPECT_FLOAT_EQ(fan.back(), 30);
    // Twelve shots with both edges included leave eleven gaps, so the step is 60 / 11, about 5.45
    // degrees, and not 60 / 12.
    for (std::size_t i = 1; i < fan.size(); ++i) EXPECT_NEAR(fan[i] - fan[i - 1], 60.0f / 11, 1e-4f);
    // A single shot has no gap to divide the angle by, so it is a case of its own: it goes
    // straight ahead and not to an edge.
    EXPECT_EQ(BulletFanAbilityAttack::FanAngles(1, 60), std::vector<float>{0});

    struct Case {
        int count;
        std::size_t onRim;
    };
    // The expected rim counts equal twice the square root of the count, rounded, and no more than
    // the count itself: 16 gives 8, 30 gives 10.95 and so 11, and 1 gives 2, cut down to the
    // single point there is.
    for (const Case c : {Case{1, 1}, Case{16, 8}, Case{30, 11}}) {
        SCOPED_TRACE(c.count);
        const std::vector<Vector3> points = BulletRainAbilityAttack::RainPoints(c.count, 5);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.count));
        std::size_t rim = 0;
        for (const Vector3& point : points) {
            EXPECT_LE(point.Magnitude(), 5 + 1e-4f);
            EXPECT_FLOAT_EQ(point.y, 0);
            if (std::abs(point.Magnitude() - 5) < 1e-4f) ++rim;
        }
        EXPECT_EQ(rim, c.onRim);
    }
}

TEST(AbilityShapesTest, AMultitargetListRepeatsTheFightersInOrderUpToFifteen) {
    // Made-up addresses stand in for fighters. This works as long as MultitargetList just copies
    // the pointers; reading anything from a fighter there would crash this test.
    session::CharacterHealth* a = reinterpret_cast<session::CharacterHealth*>(0x10);
    session::CharacterHealth* b = reinterpret_cast<session::CharacterHealth*>(0x20);
    session::CharacterHealth* c = reinterpret_cast<session::CharacterHealth*>(0x30);
    // The 20 asked for are cut to 15, which goes round the three fighters exactly five times.
    const auto list = BulletZoneAbilityAttack::MultitargetList({a, b, c}, 20);
    ASSERT_EQ(list.size(), 15u);
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i], (std::vector{a, b, c})[i % 3]) << i;
    // With a count below the number of fighters nobody is repeated and the later fighters are left
    // out.
    EXPECT_EQ(BulletZoneAbilityAttack::MultitargetList({a, b, c}, 2), (std::vector{a, b}));
    // Without fighters there is nothing to repeat, so the list is empty and not filled up with
    // nulls.
    EXPECT_TRUE(BulletZoneAbilityAttack::MultitargetList({}, 20).empty());
}

TEST_F(AbilityAttackTest, TheCountBonusesMultiplyOnlyTheirAbilityByTheirWholePart) {
    factory->SetTemplates({Template<SequenceAbilityAttack>(AbilityAttackType::LightingStrike),
                           Template<SequenceAbilityAttack>(AbilityAttackType::DeathTurn),
                           Template<SequenceAbilityAttack>(AbilityAttackType::Poison)});
    struct Case {
        float bonus;
        int lightning, deathTurn, poison;
    };
    // The bonus counts by its whole part, and by no less than one. 2.7 acts as 2, turning 3 into 6
    // and 2 into 4; 1.5 acts as 1; 0.2 would act as 0 and wipe out the attack, but leaves 3 and 2
    // as they are. Poison keeps its 5 throughout.
    for (const Case c : {Case{2.7f, 6, 4, 5}, Case{1.5f, 3, 2, 5}, Case{0.2f, 3, 2, 5}}) {
        SCOPED_TRACE(c.bonus);
        Gameplay().AbilityAttackLightningCount().SetValue(c.bonus);
        Gameplay().AbilityAttackDeathTurnCount().SetValue(c.bonus);
        AbilityAttack* lightning = AbilityAttack::Create(AbilityAttackType::LightingStrike, hero);
        AbilityAttack* deathTurn = AbilityAttack::Create(AbilityAttackType::DeathTurn, hero);
        AbilityAttack* poison = AbilityAttack::Create(AbilityAttackType::Poison, hero);
        ASSERT_TRUE(lightning && deathTurn && poison);
        EXPECT_EQ(lightning->GetCount(), c.lightning);
        EXPECT_EQ(deathTurn->GetCount(), c.deathTurn);
        EXPECT_EQ(poison->GetCount(), c.poison);
        EXPECT_EQ(hero->ActiveAbilityAttacks.size(), 3u);
        // Destroy also takes the ability off the hero's list. Without it the next case would start
        // with three entries and the size check above would see six.
        for (AbilityAttack* ability : {lightning, deathTurn, poison}) ability->Destroy();
        EXPECT_TRUE(hero->ActiveAbilityAttacks.empty());
    }
}

// An ability keeps the weapon worn when it was used, not the one worn later.
TEST_F(AbilityAttackTest, AnAbilityKeepsTheWeaponWornWhenItWasUsed) {
    factory->SetTemplates({Template<SequenceAbilityAttack>(AbilityAttackType::Poison)});
    AbilityAttack* bare = AbilityAttack::Create(AbilityAttackType::Poison, hero);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Item(), nullptr) << "no weapon worn";
    bare->Destroy();

    auto& inventory = storage::SaveGroup<storage::SaveInventoryMembers>(*save);
    auto sword = std::make_shared<storage::EquipmentItem>("bronze_sword", settings::ItemRarity::Rare, 2);
    inventory.CollectItem(sword, "test", true);
    inventory.EquipItem(sword);
    AbilityAttack* armed = AbilityAttack::Create(AbilityAttackType::Poison, hero);
    ASSERT_NE(armed, nullptr);
    // Taking the weapon off between the use and the reading tells the two behaviours apart: an
    // ability that looked in the inventory again would now answer null, as the bare one did.
    inventory.UnEquipItem(settings::EquipmentItemType::Weapon);
    ASSERT_NE(armed->Item(), nullptr);
    EXPECT_EQ(armed->Item()->ID(), "bronze_sword");
    armed->Destroy();
}

TEST_F(AbilityAttackTest, ASequenceGoesRoundTheFightersInItsTriggerAndFightsForTheUsersSide) {
    SequenceAbilityAttack* poison = Template<SequenceAbilityAttack>(AbilityAttackType::Poison);
    poison->SetTrigger(EnemyTrigger(*poison));
    factory->SetTemplates({poison});
    // Both enemies and the friend stand inside the trigger sphere, so the friend is spared by the
    // side mask alone.
    session::CharacterHealth* first = MakeFighter("First", "Enemy", {1, 0, 0});
    MakeFighter("Second", "Enemy", {-1, 0, 0});
    MakeFighter("Friend", "Player", {0, 0, 1});
    LogCapture log;
    AbilityAttack* ability = AbilityAttack::Create(AbilityAttackType::Poison, hero);
    ASSERT_NE(ability, nullptr);
    // The template's damage source was given no side, so this one was taken over from the hero
    // during Create.
    EXPECT_EQ(ability->DamageSource()->Id(), "Player");
    RunFor(1.5f);
    EXPECT_FALSE(log.Contains("effect None")) << "a strike without an effect of its own shows none";
    std::map<std::string, int> counts;
    for (const std::string& name : HitNames()) ++counts[name];
    // Five hits going round two fighters fall as First, Second, First, Second, First, which makes
    // 3 and 2. First therefore loses 3 * 7 = 21 of its 1000 health.
    EXPECT_EQ(counts, (std::map<std::string, int>{{"First", 3}, {"Second", 2}}));
    EXPECT_FLOAT_EQ(first->Value(), 1000 - 3 * 7);
    EXPECT_EQ(hero->ActiveAbilityAttacks, std::vector{AbilityAttackType::Poison}) << "still out, 2 s to go";
    RunFor(2.5f);
    EXPECT_TRUE(hero->ActiveAbilityAttacks.empty()) << "the ability went back to its factory";
}

// A zone's direct attack strikes the fighters inside it in turn, for the user's side, and shows no effect
// when it has none.
TEST_F(AbilityAttackTest, AZonesDirectAttackStrikesEachFighterInsideItOnce) {
    BulletZoneAbilityAttack* strike = Template<BulletZoneAbilityAttack>(AbilityAttackType::Poison);
    // Direct hits launch nothing, so an empty projectile record will do.
    strike->SetZone(EnemyTrigger(*strike), {}, BulletZoneAttackType::DirectAttack);
    factory->SetTemplates({strike});
    MakeFighter("First", "Enemy", {1, 0, 0});
    MakeFighter("Second", "Enemy", {-1, 0, 0});
    MakeFighter("Friend", "Player", {0, 0, 1});
    LogCapture log;
    ASSERT_NE(AbilityAttack::Create(AbilityAttackType::Poison, hero), nullptr);
    RunFor(1.0f);
    std::map<std::string, int> counts;
    for (const std::string& name : HitNames()) ++counts[name];
    // The Poison record's count is 5, yet one hit per fighter is expected: unlike a sequence, the
    // direct attack does not go round again to use up the count.
    EXPECT_EQ(counts, (std::map<std::string, int>{{"First", 1}, {"Second", 1}}));
    EXPECT_FALSE(log.Contains("effect None"));
}

TEST_F(AbilityAttackTest, ADamageZoneStaysOnForTheBoostedTimeAndItsExtraTime) {
    DamageZoneAbilityAttack* lava = Template<DamageZoneAbilityAttack>(AbilityAttackType::LavaLake);
    GameObject* zoneObject = GameObject::Create("Zone", &lava->GetTransform());
    auto* sphere = zoneObject->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    auto* zone = zoneObject->AddComponent<DamageZone>();
    zone->SetSphereCollider(sphere);
    lava->SetDamageZone(zone, 0.5f);
    factory->SetTemplates({lava});
    Gameplay().AbilityAttackTime().SetValue(1.5f);
    MakeFighter("Goblin", "Enemy", {1, 0, 0});

    AbilityAttack* ability = AbilityAttack::Create(AbilityAttackType::LavaLake, hero);
    ASSERT_NE(ability, nullptr);
    // The zone to watch is the one under the ability that Create returned. The zone set up above
    // belongs to the template, which stays inactive.
    auto* made = ability->gameObject()->GetComponentInChildren<DamageZone>();
    ASSERT_NE(made, nullptr);
    const double start = Time::TimeSinceStart();
    // Minus one means not seen yet, so the first change in each direction is kept and later ones
    // do not overwrite it.
    double on = -1, off = -1;
    while (Time::TimeSinceStart() - start < 7) {
        // Stepping a single frame at a time keeps the error of the measured times to about a
        // frame, which the tolerance below has to cover.
        Frames(1);
        if (made->IsActive() && on < 0) on = Time::TimeSinceStart() - start;
        // Waiting for the zone to have been on first keeps the frames before it starts from being
        // taken for its end.
        if (!made->IsActive() && on >= 0 && off < 0) off = Time::TimeSinceStart() - start;
    }
    ASSERT_GE(on, 0);
    // The bonus stretches the record's time but not the extra time: 3 * 1.5 + 0.5 = 5 seconds.
    // Scaling both would give 5.25, well outside the tolerance.
    EXPECT_NEAR(off - on, 3 * 1.5 + 0.5, 0.05);
    EXPECT_FALSE(hits.empty()) << "the zone hurt the enemy in it";
    EXPECT_TRUE(hero->ActiveAbilityAttacks.empty());
}

}  // namespace
}  // namespace wf::creatures
