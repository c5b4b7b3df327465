/*
 * Runs the projectile kinds in a small simulated scene and checks whom they hurt, at what moment,
 * and when they go back to their factory. The usual path is that Template puts an inactive
 * prototype under the factory, BaseProjectile::Create hands out a shot made from it, some frames
 * run, and then the recorded hits, the health left and the shot's active state are compared.
 * Template has to come before Create, because a type without a template yields null. Loops that
 * need a fresh scene for a case call SetUp and TearDown themselves, so hits and pooled shots do
 * not carry over.
 */
#include "creatures/combat/Projectile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "creatures/combat/CombatTestFixture.h"
#include "creatures/combat/DamageZone.h"
#include "creatures/combat/DamageZoneProjectile.h"
#include "creatures/combat/DropProjectile.h"
#include "creatures/combat/Grenade.h"
#include "creatures/combat/MultyTargetProjectile.h"
#include "creatures/combat/ParticleProjectile.h"
#include "creatures/combat/RaycastProjectile.h"
#include "creatures/combat/StaticGrenadeSet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/system/Log.h"
#include "settings/EnemySettings.h"

namespace wf::creatures {
namespace {

// With aimSpeed left at 0 a homing shot has no turn to spend, so it keeps its launch direction; a
// test of homing has to pass the fourth argument, in radians per second.
ProjectileDescriptor Descriptor(BulletType type, float speed, float lifeTime, float aimSpeed = 0) {
    ProjectileDescriptor descriptor;
    descriptor._type = type;
    descriptor._speed = speed;
    descriptor._lifeTime = lifeTime;
    descriptor._aimSpeed = aimSpeed;
    return descriptor;
}

// Shares one factory and its template list among the helpers. Both belong to the current scene and
// are replaced by SetUp, so a test must not keep either across a second SetUp.
class ProjectileTest : public testing::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // Some tests call SetUp again inside a loop; without this the new factory would also be
        // given the templates of the scene before.
        templates.clear();
        factory = GameObject::Create("Projectiles")->AddComponent<ProjectilesFactory>();
    }

    // An inactive template under the factory: a small trigger sphere, on a rigid body without gravity when
    // asked.
    template <class T>
    T* Template(BulletType type, bool withBody = true) {
        GameObject* go = GameObject::Create(ser::NameOrNumber(type), &factory->GetTransform());
        // Switched off before any component goes on, so the template itself never flies or senses
        // anything; what moves in the tests are the shots the factory hands out.
        go->SetActive(false);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(0.2f);
        auto* projectile = go->AddComponent<T>();
        projectile->SetType(type);
        // The body is optional because its absence changes behaviour: a grenade without one is
        // laid at its target instead of being thrown there.
        if (withBody) {
            auto* body = go->AddComponent<Rigidbody>();
            body->SetUseGravity(false);
            projectile->SetRigidbody(body);
        }
        templates.emplace_back(projectile);
        // The whole list is handed over on each call, so a test that needs two kinds, such as a
        // grenade set and its bones, ends with both known to the factory.
        factory->SetTemplates(templates);
        return projectile;
    }
    // A solid box of the default size, one unit each way, so a tree at z 3 has its near face at z
    // 2.5. A test may turn it into a trigger afterwards to get a volume that only senses.
    static GameObject* MakeTree(Vector3 at) {
        GameObject* tree = GameObject::Create("Tree");
        tree->GetTransform().SetPosition(at);
        tree->AddComponent<BoxCollider>();
        return tree;
    }

    // Solid ground whose top is at height 0.
    static void MakeGround() {
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 high, so a centre at -0.5 gives that top; its width of 40 reaches 20 to
        // either side, well past the throws at x 6.
        ground->GetTransform().SetPosition(Vector3(0, -0.5f, 0));
        ground->GetTransform().SetLocalScale(Vector3(40, 1, 40));
        ground->AddComponent<BoxCollider>();
    }

    ProjectilesFactory* factory = nullptr;
    std::vector<Ref<BaseProjectile>> templates;
};

// The three obstacles stand in flight order: a friend at 1.5, a tree at 3 and a goblin at 6. At 10
// m/s one second would carry the arrow to z 10, so an arrow that hurt nobody was stopped, not
// slow.
TEST_F(ProjectileTest, AnArrowStopsAtATreeUnlessItHurtsManyAndOnlyHurtsItsMask) {
    struct Case {
        bool multyDamage;
        std::vector<std::string> hit;
        bool aliveAfterASecond;
    };
    const Case cases[] = {{false, {}, false}, {true, {"Goblin"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multyDamage);
        // Each case starts from a new scene, so the fighters, the tree and the pool of the first
        // arrow are gone before the second one flies.
        SetUp();
        Template<Projectile>(BulletType::Arrow)->SetMultyDamage(c.multyDamage);
        session::DamageSource* hero = MakeAttacker("Player");
        MakeFighter("Friend", "Player", Vector3(0, 0, 1.5f));  // outside the mask: passed through
        MakeTree(Vector3(0, 0, 3));
        session::CharacterHealth* goblin = MakeFighter("Goblin", "Enemy", Vector3(0, 0, 6));
        // This form of Create takes the mask and a point instead of a fighter, so the arrow has no
        // target of its own and hurts the goblin purely by touching it.
        BaseProjectile* arrow = BaseProjectile::Create(Descriptor(BulletType::Arrow, 10, 3), hero, "Enemy",
                                                       goblin->GetTransform().Position(), Vector3::zero,
                                                       Vector3::forward, 25, false, nullptr);
        ASSERT_NE(arrow, nullptr);
        RunFor(1);
        EXPECT_EQ(HitNames(), c.hit);
        EXPECT_EQ(arrow->gameObject()->ActiveSelf(), c.aliveAfterASecond);
        if (c.multyDamage) {
            // Fighters start with 1000 health, so one hit of 25 leaves 975; a second hit on the
            // same pass would show as 950.
            EXPECT_FLOAT_EQ(goblin->Value(), 975);
            // Together with the first second this makes 3.1 s, just past the life time of 3 s.
            RunFor(2.1f);
            EXPECT_FALSE(arrow->gameObject()->ActiveSelf()) << "its life time ends a piercing arrow";
        } else {
            EXPECT_LT(arrow->GetTransform().Position().z, 3) << "stopped at the tree";
        }
        // One shot was made and it is still the factory's own, whichever way the flight ended.
        EXPECT_EQ(factory->Pool().size(), 1u);
        TearDown();
    }
}

// Three triggers lie on the way: one around the start, one in the middle and one on the goblin
// itself. The last is the hard case, since it belongs to a fighter of the mask and differs from
// the body just by being a trigger.
TEST_F(ProjectileTest, AShotFliesThroughSensingVolumesToTheFightersBody) {
    Template<Projectile>(BulletType::Arrow);
    session::DamageSource* hero = MakeAttacker("Player");
    GameObject* range = GameObject::Create("AttackRange");  // the shooter's own range, around it
    range->AddComponent<SphereCollider>()->SetRadius(1.5f);
    range->GetComponent<SphereCollider>()->SetIsTrigger(true);
    GameObject* gate = MakeTree(Vector3(0, 0, 3));
    gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
    session::CharacterHealth* goblin = MakeFighter("Goblin", "Enemy", Vector3(0, 0, 6));
    // As a child of the goblin the sphere is centred on it, so with radius 2 its near edge is at z
    // 4, while the body begins at z 5.5.
    GameObject* reach = GameObject::Create("Reach", &goblin->GetTransform());
    auto* zone = reach->AddComponent<SphereCollider>();
    zone->SetRadius(2);
    zone->SetIsTrigger(true);
    BaseProjectile* arrow = BaseProjectile::Create(Descriptor(BulletType::Arrow, 10, 3), hero, goblin,
                                                   Vector3::zero, Vector3::forward, 25, false, nullptr);
    ASSERT_NE(arrow, nullptr);
    RunFor(1);
    ASSERT_EQ(HitNames(), std::vector<std::string>{"Goblin"});
    // The arrow's own sphere has radius 0.2 and flies at 10 m/s, so it would touch the reach after
    // about 0.38 s and the body after about 0.53 s; the bound of 0.5 s tells the two apart.
    EXPECT_GT(hits[0].time, 0.5f) << "at the body (5.5 m away), not at the reach around it (4 m)";
    EXPECT_FALSE(arrow->gameObject()->ActiveSelf());
}

// The two lives differ in speed, mask, place, direction and critical flag, so a value left over
// from the first one shows up in the checks on the second.
TEST_F(ProjectileTest, AShotHitsTheFirstFighterOfItsMaskAndIsReused) {
    Template<Projectile>(BulletType::Bolt);
    session::CharacterHealth* target = MakeFighter("Hero", "Player", Vector3(0, 0, 4));
    session::DamageSource* orc = MakeAttacker("Enemy");
    BaseProjectile* bolt = BaseProjectile::Create(Descriptor(BulletType::Bolt, 10, 3), orc, target,
                                                  Vector3::zero, Vector3::forward, 7, true, nullptr);
    // Create was given a fighter and no mask, so the mask comes from the side of that fighter.
    EXPECT_EQ(bolt->TargetMask(), "Player");
    RunFor(1);
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"Hero"}));
    EXPECT_FALSE(bolt->gameObject()->ActiveSelf());
    // The next life starts from Initialize alone.
    BaseProjectile* again =
        BaseProjectile::Create(Descriptor(BulletType::Bolt, 5, 3), orc, "Nobody", Vector3::zero,
                               Vector3(10, 0, 0), Vector3::right, 1, false, nullptr);
    // The same pointer proves reuse. From here on the first life can no longer be asked about
    // through bolt, because both names mean one object.
    EXPECT_EQ(again, bolt);
    EXPECT_EQ(again->TargetMask(), "Nobody");
    EXPECT_EQ(again->GetTransform().Position(), Vector3(10, 0, 0));
    // No frame has run since Create, so the velocity must already be set by the start itself:
    // direction (1, 0, 0) times speed 5.
    EXPECT_EQ(again->GetRigidbody()->Velocity(), Vector3(5, 0, 0));
    EXPECT_FALSE(again->Critical());
}

// The target starts a quarter turn to the side of the launch direction, so the shot has to turn
// for many frames and the limit is really reached.
TEST_F(ProjectileTest, AHomingShotTurnsAtMostItsAimSpeedAndKeepsItsSpeed) {
    Template<Projectile>(BulletType::Magic);
    session::CharacterHealth* target = MakeFighter("Hero", "Player", Vector3(20, -1, 0));
    BaseProjectile* shot =
        BaseProjectile::Create(Descriptor(BulletType::Magic, 4, 5, 3), MakeAttacker("Enemy"), target,
                               Vector3::zero, Vector3::forward, 1, false, nullptr);
    Vector3 forward = shot->GetTransform().Forward();
    float turned = 0;
    for (int frame = 0; frame < 30; ++frame) {
        // The target strafes sideways.
        target->GetTransform().SetPosition(target->GetTransform().Position() + Vector3(0, 0, 0.1f));
        Frames(1);
        Vector3 next = shot->GetTransform().Forward();
        float step = Vector3::Angle(forward, next) * Mathf::Deg2Rad;
        // DeltaTime is read after the frame has run, so it is the length of the frame just
        // measured. A frame of 1/60 s allows 3 / 60 = 0.05 radians; the small extra absorbs
        // rounding in the angle.
        EXPECT_LE(step, 3 * Time::DeltaTime() + 1e-3f) << frame;
        turned += step;
        forward = next;
        // Turning may change just the direction of the velocity; a homing step that added to it
        // instead of rotating it would drift away from 4.
        EXPECT_NEAR(shot->GetRigidbody()->Velocity().Magnitude(), 4, 1e-3f);
    }
    // The limit alone would also pass for a shot that flies straight on. Thirty frames of 1/60 s
    // allow at most 1.5 radians, so more than 1 shows it turning for most of the time.
    EXPECT_GT(turned, 1.0f) << "it does turn";
}

TEST_F(ProjectileTest, ABallisticThrowStartsFastEnoughAndNeverDividesByZero) {
    // Taken from the physics settings, so the expected speeds follow a change of gravity.
    const float g = std::fabs(Physics::Gravity().y);
    struct Case {
        Vector3 from, to;
        float angle;
        float speed;  // expected launch speed
    };
    // On level ground the range is v * v * sin(2 * angle) / g, and at 45 degrees the sine is 1, so
    // a throw of 10 m needs sqrt(10 * g). A target on the launch line, like (10, 10, 0) at 45
    // degrees, could be reached only at infinite speed since gravity always bends the path below
    // that line; the expected answer there is zero velocity.
    const Case cases[] = {
        {Vector3::zero, Vector3(10, 0, 0), 45, std::sqrt(10 * g)},
        {Vector3(1, 2, 1), Vector3(1, 2, 11), 45, std::sqrt(10 * g)},
        // Nowhere to go: at the spot, straight above or below, or on the launch line itself.
        {Vector3::zero, Vector3::zero, 45, 0},
        {Vector3::zero, Vector3(0, 5, 0), 45, 0},
        {Vector3::zero, Vector3(0, -5, 0), 60, 0},
        {Vector3::zero, Vector3(10, 10, 0), 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.ToString() << " -> " << c.to.ToString());
        Vector3 velocity = Grenade::CalculateDirection(c.from, c.to, c.angle);
        ASSERT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z));
        EXPECT_NEAR(velocity.Magnitude(), c.speed, 1e-3f);
        // A zero velocity has no direction, so its elevation is not measured. Otherwise the angle
        // between the velocity and its flat part is the launch angle.
        if (c.speed > 0) {
            EXPECT_NEAR(Vector3::Angle(velocity, Vector3(velocity.x, 0, velocity.z)), c.angle, 1e-2f);
        }
    }
}

// The blast has radius 2.5 around x 10: one fighter stands 1 m away and is hurt, one 6 m away is
// out of reach, and one of the thrower's side stands in the middle and is spared.
TEST_F(ProjectileTest, AGrenadeWithoutBodyLiesAtItsTargetAndExplodesOnceAfterItsTime) {
    Grenade* grenadeTemplate = Template<Grenade>(BulletType::GrenadeGoblin, false);
    auto* trigger = grenadeTemplate->gameObject()->AddComponent<SimpleCharacterHealthTrigger>();
    grenadeTemplate->gameObject()->GetComponent<SphereCollider>()->SetRadius(2.5f);
    grenadeTemplate->SetTrigger(trigger);
    grenadeTemplate->SetExplosionVfx(scene::CustomVfxType::None);
    const Vector3 target(10, 0, 0);
    MakeFighter("Near", "Player", target + Vector3(1, 0, 0));
    MakeFighter("Far", "Player", target + Vector3(6, 0, 0));
    MakeFighter("Ally", "Enemy", target);
    // Hit times are absolute, so the start is noted just before the throw and subtracted later.
    float thrown = float(Time::TimeSinceStart());
    BaseProjectile* grenade =
        BaseProjectile::Create(Descriptor(BulletType::GrenadeGoblin, 1, 3), MakeAttacker("Enemy"), "Player",
                               target, Vector3::zero, Vector3::zero, 30, false, nullptr);
    auto* g = dynamic_cast<Grenade*>(grenade);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetTransform().Position(), target);
    // The grenade record of the type: radius 2.5, 1 s, 20 degrees.
    EXPECT_FLOAT_EQ(g->ExplosionTime(), 1);
    EXPECT_FLOAT_EQ(g->Angle(), 20);
    RunFor(0.9f);
    EXPECT_TRUE(hits.empty());
    RunFor(0.2f);
    ASSERT_EQ(HitNames(), (std::vector<std::string>{"Near"}));
    EXPECT_NEAR(hits[0].time - thrown, 1, 2.0f / 60);
    EXPECT_FALSE(grenade->gameObject()->ActiveSelf());
    // Passes the 2 s mark to see that a grenade already back in the factory does not go off again.
    RunFor(1);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(ProjectileTest, AGrenadeSetMakesFiveShotsAQuarterSecondApart) {
    // The bones get speed 0 and a life of 10 s, so none moves or expires while the loop watches;
    // the count of living bones can then only grow, which the timing below depends on.
    Template<StaticGrenadeSet>(BulletType::GrenadeSetCthulhu, false)
        ->SetSubProjectileDescriptor(Descriptor(BulletType::Bone, 0, 10));
    Template<Projectile>(BulletType::Bone, false);
    session::DamageSource* boss = MakeAttacker("Enemy", Vector3(0, 3, 0));
    float start = float(Time::TimeSinceStart());
    BaseProjectile* set =
        BaseProjectile::Create(Descriptor(BulletType::GrenadeSetCthulhu, 0, 0.5f), boss, "Player",
                               Vector3(20, 0, 0), Vector3::zero, Vector3::zero, 9, false, nullptr);
    std::vector<float> made;
    std::size_t seen = 0;
    // The scene is looked at before the frame is run, so a bone made within Create is seen at time
    // 0. At 1/60 s a frame the loop covers 2 s, enough for the 1.75 s the set needs.
    for (int frame = 0; frame < 120; ++frame) {
        std::size_t count = 0;
        for (const Ref<BaseProjectile>& p : factory->ActiveProducts())
            if (p && p->Type() == BulletType::Bone) {
                ++count;
                // Around the target, at the boss's height.
                float flat = Vector3::Distance(
                    Vector3(p->GetTransform().Position().x, 0, p->GetTransform().Position().z),
                    Vector3(20, 0, 0));
                // The bones scatter at most 6 m from the target on the ground plane; the extra
                // thousandth is for rounding.
                EXPECT_LE(flat, 6.001f);
                EXPECT_FLOAT_EQ(p->GetTransform().Position().y, 3);
                EXPECT_FLOAT_EQ(p->Damage(), 9);
                EXPECT_EQ(p->TargetMask(), "Player");
            }
        // Notes one time for each bone that is new since the last look. Two bones made in one
        // frame get the same time, which would then fail the spacing check.
        while (seen < count) {
            made.push_back(float(Time::TimeSinceStart()) - start);
            ++seen;
        }
        Frames(1);
    }
    ASSERT_EQ(made.size(), 5u);
    // Expected at 0, 0.25, 0.5, 0.75 and 1 s, give or take two frames, since a shot is made on a
    // frame and not between frames.
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_NEAR(made[i], 0.25f * float(i), 2.0f / 60) << i;
    // 1 s of shots, a quarter second more, then its life time of 0.5 s.
    EXPECT_FALSE(set->gameObject()->ActiveSelf());
}

TEST_F(ProjectileTest, AChainShotHitsItsTargetsInTurnWithTheFirstDamage) {
    auto* chain = Template<MultyTargetProjectile>(BulletType::Magic);
    // HitAndDestroy sends a shot back after its first hit unless _multyDamage is set, so the chain
    // needs the flag to outlive its hit on A.
    chain->SetMultyDamage(true);
    std::vector<session::CharacterHealth*> targets = {MakeFighter("A", "Enemy", Vector3(0, 0, 3)),
                                                      MakeFighter("B", "Enemy", Vector3(3, 0, 3)),
                                                      MakeFighter("C", "Enemy", Vector3(3, 0, 0))};
    auto* shot = dynamic_cast<MultyTargetProjectile*>(
        BaseProjectile::Create(Descriptor(BulletType::Magic, 10, 5), MakeAttacker("Player"), targets[0],
                               Vector3::zero, Vector3::forward, 12, true, nullptr));
    ASSERT_NE(shot, nullptr);
    // Create carries a single target, so the list follows afterwards. No frame runs in between, so
    // the shot is still at its start; the list begins with the same fighter it was launched at.
    shot->SetTargets(targets);
    // The way over A, B and C is three legs of 3 m, about 0.9 s at 10 m/s. The life time of 5 s is
    // not reached, so the return checked below comes from the last hit.
    RunFor(2);
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"A", "B", "C"}));
    for (session::CharacterHealth* t : targets) EXPECT_LT(t->Value(), 1000);
    // The shot is critical, so the exact loss is not assumed to be 12; comparing B with C shows
    // that damage is not multiplied again from one target to the next.
    EXPECT_FLOAT_EQ(targets[1]->Value(), targets[2]->Value()) << "later hits carry the same damage";
    EXPECT_FALSE(shot->gameObject()->ActiveSelf()) << "back after the last";
}

// A ray shot ends within its start, so whoever follows it hears of it from the factory's hand-out: the
// strike is told with the shooter, where it struck and the fighter hurt (none for its own side).
TEST_F(ProjectileTest, ARayShotSparesItsOwnSideButStillEndsAndTellsWhereItStruck) {
    // The side is that of the nearer fighter. The beholder is of side Enemy, so the first case
    // puts an ally in the way and the second a foe.
    struct Case {
        const char* side;
        bool hurt;
    };
    for (const Case& c : {Case{"Enemy", false}, Case{"Player", true}}) {
        SCOPED_TRACE(c.side);
        SetUp();
        Template<RaycastProjectile>(BulletType::BeholderShot, false);
        session::CharacterHealth* first = MakeFighter("First", c.side, Vector3(0, 0, 5));
        MakeFighter("Behind", "Player", Vector3(0, 0, 8));
        session::DamageSource* beholder = MakeAttacker("Enemy");
        struct Strike {
            session::DamageSource* shooter;
            Vector3 at;
            session::CharacterHealth* hurt;
        };
        std::vector<Strike> strikes;
        // The connections are kept outside the lambda that makes them, because the strike comes
        // after that lambda has returned.
        std::vector<EventConnection> followed;
        // The hand-out is the one moment when the shot exists but has not yet fired; connecting to
        // Struck after Create returns would miss the strike.
        EventConnection handed = factory->Handed.Connect([&](BaseProjectile& shot) {
            auto* ray = dynamic_cast<RaycastProjectile*>(&shot);
            ASSERT_NE(ray, nullptr);
            followed.push_back(ray->Struck.Connect(
                [&](session::DamageSource* shooter, Vector3, Vector3 at, session::CharacterHealth* hurt) {
                    strikes.push_back({shooter, at, hurt});
                }));
        });
        BaseProjectile* shot =
            BaseProjectile::Create(Descriptor(BulletType::BeholderShot, 0, 3), beholder, "Player",
                                   Vector3(0, 0, 8), Vector3::zero, Vector3::forward, 5, false, nullptr);
        // Checked without running a frame: damage, strike and return have all happened inside
        // Create. In the ally's case nobody is hurt, so the ray does not go on to the fighter
        // behind either.
        EXPECT_EQ(!hits.empty(), c.hurt);
        if (c.hurt) {
            EXPECT_EQ(HitNames(), (std::vector<std::string>{"First"}));
        }
        EXPECT_FALSE(shot->gameObject()->ActiveSelf());
        ASSERT_EQ(strikes.size(), 1u);
        EXPECT_EQ(strikes[0].shooter, beholder);
        EXPECT_EQ(strikes[0].hurt, c.hurt ? first : nullptr);
        EXPECT_NEAR(strikes[0].at.z, 4.5f, 0.01f) << "on the near side of the first fighter's body";
        TearDown();
    }
}

// The life time of 10 s is longer than the loop of 300 frames, so a grenade that goes back within
// it did so by exploding. It starts at height 0.3 with a ball of radius 0.2, clear of the ground,
// so the fuse is not lit at the start.
TEST_F(ProjectileTest, AThrownGrenadeLightsItsFuseWhenItLands) {
    Grenade* grenadeTemplate = Template<Grenade>(BulletType::GrenadeBomber);
    GameObject* go = grenadeTemplate->gameObject();
    go->GetComponent<Rigidbody>()->SetUseGravity(true);
    go->AddComponent<SphereCollider>()->SetRadius(0.2f);  // the solid ball
    auto* trigger = go->AddComponent<SimpleCharacterHealthTrigger>();
    // Two spheres are on the object now. This relies on GetComponent finding the one Template
    // added first, the trigger, so the blast grows to 2 while the solid ball keeps 0.2.
    go->GetComponent<SphereCollider>()->SetRadius(2);
    grenadeTemplate->SetTrigger(trigger);
    grenadeTemplate->SetExplosionVfx(scene::CustomVfxType::None);
    MakeGround();
    MakeFighter("Hero", "Player", Vector3(6, 0.5f, 0));
    BaseProjectile* grenade =
        BaseProjectile::Create(Descriptor(BulletType::GrenadeBomber, 1, 10), MakeAttacker("Enemy"), "Player",
                               Vector3(6, 0, 0), Vector3(0, 0.3f, 0), Vector3::zero, 40, false, nullptr);
    auto* g = dynamic_cast<Grenade*>(grenade);
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->GetRigidbody()->Velocity().Magnitude(), 0);
    float landed = -1;
    for (int frame = 0; frame < 300 && grenade->gameObject()->ActiveSelf(); ++frame) {
        Frames(1);
        // The guard keeps the first frame on which the fuse burns; later frames must not move the
        // time the fuse is measured from.
        if (landed < 0 && g->IsExploding()) landed = float(Time::TimeSinceStart());
    }
    ASSERT_GT(landed, 0) << "it landed";
    ASSERT_EQ(HitNames(), (std::vector<std::string>{"Hero"}));
    // The bomber's record gives the fuse; without one it is 1 s.
    float fuse =
        settings::GameSettings::Instance()->GetGrenadeDescriptor(BulletType::GrenadeBomber)._explosionTime;
    EXPECT_NEAR(hits[0].time - landed, fuse, 3.0f / 60);
    EXPECT_LT(Vector3::Distance(g->GetTransform().Position(), Vector3(6, 0, 0)), 2.0f) << "near its target";
}

// The grenade starts inside the thrower's solid body, so when their layers collide it counts as a
// landing at once, and when they ignore each other it flies off unlit.
TEST_F(ProjectileTest, AThrowerInTheWayLightsTheFuseUnlessTheirLayersIgnoreEachOther) {
    const int projectiles = scene::ObjectLayer::Projectile();
    const int characters = scene::ObjectLayer::Player();
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        SetUp();
        Physics::IgnoreLayerCollision(projectiles, characters, ignore);
        Grenade* grenadeTemplate = Template<Grenade>(BulletType::GrenadeBomber);
        GameObject* go = grenadeTemplate->gameObject();
        // Set on the template, from which the thrown grenade gets its layer; on another layer the
        // rule set above would not apply to it.
        go->SetLayer(projectiles);
        go->GetComponent<Rigidbody>()->SetUseGravity(true);
        go->AddComponent<SphereCollider>()->SetRadius(0.2f);
        grenadeTemplate->SetExplosionVfx(scene::CustomVfxType::None);
        MakeGround();
        // The thrower's own body stands where the throw starts.
        session::CharacterHealth* thrower = MakeFighter("Thrower", "Enemy", Vector3(0, 0.5f, 0));
        BaseProjectile* grenade =
            BaseProjectile::Create(Descriptor(BulletType::GrenadeBomber, 1, 10), thrower, "Player",
                                   Vector3(6, 0, 0), Vector3(0, 0.5f, 0), Vector3::zero, 40, false, nullptr);
        // Three frames are enough for the contact at the start but too few for the throw to come
        // down 6 m away, so a burning fuse can only mean the thrower was touched.
        Frames(3);
        auto* g = dynamic_cast<Grenade*>(grenade);
        EXPECT_EQ(g->IsExploding(), !ignore);
        // The layer rule is static in Physics and not part of the scene, so it is put back by hand
        // before later tests meet it.
        Physics::IgnoreLayerCollision(projectiles, characters, false);
        TearDown();
    }
}

// The shot has no body and no speed, so it is at the hero's place as soon as Create returns. The
// goblin stands 1 m away, inside the zone's radius of 2, and is spared by its side and not by
// distance.
TEST_F(ProjectileTest, AZoneShotBurnsAtItsTargetForItsLifeTime) {
    auto* shot = Template<DamageZoneProjectile>(BulletType::PoisonSplash, false);
    GameObject* zoneObject = GameObject::Create("Zone", &shot->GetTransform());
    auto* sphere = zoneObject->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(2);
    auto* zone = zoneObject->AddComponent<DamageZone>();
    zone->SetDamageOnEnter(true);
    shot->SetDamageZone(zone);
    session::CharacterHealth* hero = MakeFighter("Hero", "Player", Vector3(5, 0, 5));
    MakeFighter("Goblin", "Enemy", Vector3(5, 0, 6));
    BaseProjectile* made =
        BaseProjectile::Create(Descriptor(BulletType::PoisonSplash, 0, 2.5f), MakeAttacker("Enemy"), hero,
                               Vector3::zero, Vector3::forward, 4, false, nullptr);
    EXPECT_EQ(made->GetTransform().Position(), Vector3(5, 0, 5));
    // Frames of one physics step each, so the zone has seen who stands there when it switches on.
    Frames(200, 0.02f);
    // On a frame after landing, for 2.5 s: hits at once, at 1 and at 2 s; the thrower's side is spared.
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"Hero", "Hero", "Hero"}));
    // Three hits of 4. The life time of 2.5 s ends the zone before a fourth hit at 3 s, although
    // the 200 frames of 0.02 s run on to 4 s.
    EXPECT_FLOAT_EQ(hero->Value(), 1000 - 12);
    EXPECT_FALSE(made->gameObject()->ActiveSelf());
}

TEST_F(ProjectileTest, ABombBurnsItsZoneWhereItLandsThenGoesBack) {
    auto* bomb = Template<DropProjectile>(BulletType::GrenadeLavaPot);
    GameObject* go = bomb->gameObject();
    go->GetComponent<Rigidbody>()->SetUseGravity(true);
    go->AddComponent<SphereCollider>()->SetRadius(0.2f);  // the solid pot
    GameObject* zoneObject = GameObject::Create("Zone", &go->GetTransform());
    auto* sphere = zoneObject->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    auto* zone = zoneObject->AddComponent<DamageZone>();
    zone->SetDamageOnEnter(true);
    // The zone is told which sphere is its own, so that the record's radius can be applied to it
    // when the pot is thrown.
    zone->SetSphereCollider(sphere);
    bomb->SetDamageZone(zone);
    MakeGround();
    MakeFighter("Hero", "Player", Vector3(6, 0.5f, 1.5f));
    MakeFighter("Ally", "Enemy", Vector3(6, 0.5f, -1.5f));
    MakeFighter("Far", "Player", Vector3(6, 0.5f, 8));
    BaseProjectile* made =
        BaseProjectile::Create(Descriptor(BulletType::GrenadeLavaPot, 1, 10), MakeAttacker("Enemy"), "Player",
                               Vector3(6, 0, 0), Vector3(0, 0.3f, 0), Vector3::zero, 6, false, nullptr);
    auto* pot = dynamic_cast<DropProjectile*>(made);
    ASSERT_NE(pot, nullptr);
    // The record of the type (none: radius 2) sizes the zone.
    float radius =
        settings::GameSettings::Instance()->GetGrenadeDescriptor(BulletType::GrenadeLavaPot)._radius;
    // Looked up on the shot in flight: the zone built above belongs to the template and says
    // nothing about this one.
    DamageZone* burning = made->gameObject()->GetComponentsInChildren<DamageZone>().at(0);
    EXPECT_FLOAT_EQ(burning->gameObject()->GetComponent<SphereCollider>()->Radius(), radius);
    EXPECT_FALSE(burning->IsActive()) << "not before it lands";
    float landed = -1;
    for (int frame = 0; frame < 400 && made->gameObject()->ActiveSelf(); ++frame) {
        Frames(1);
        if (landed < 0 && pot->IsExploding()) {
            landed = float(Time::TimeSinceStart());
            // Read on the very frame the landing is noticed, before the pot could come to rest by
            // itself.
            EXPECT_EQ(pot->GetRigidbody()->Velocity(), Vector3::zero) << "it stops";
        }
    }
    ASSERT_GT(landed, 0) << "it landed";
    EXPECT_FALSE(made->gameObject()->ActiveSelf()) << "back after its burn and half a second";
    // The pot's body hears its zone's sphere too, so a fighter it passes may be hurt by contact in
    // flight; the zone itself hits as it switches on. Its own side and those out of reach never are.
    bool zoneHit = false;
    for (const Hit& hit : hits) {
        EXPECT_EQ(hit.name, "Hero");
        // Contact hits in flight may stand in the list too, so it is enough that one hit falls
        // within three frames of the landing.
        zoneHit |= std::fabs(hit.time - landed) <= 3.0f / 60;
    }
    EXPECT_TRUE(zoneHit);
}

// A fighter is hurt once as it touches a flying bomb, however many of its colliders come in with it (its
// body, its pick-up and attack ranges), and again only after it has left and comes back.
TEST_F(ProjectileTest, AFighterTouchingABombIsHurtOncePerContactNotPerCollider) {
    // The hero's ranges have radius 1.5 and reach from z 1.5 to 4.5, around a body from 2.5 to
    // 3.5, so the bomb enters three colliders one after another and leaves them in turn.
    Template<DropProjectile>(BulletType::GrenadeMushroom);
    session::CharacterHealth* hero = MakeFighter("Hero", "Player", Vector3(0, 0, 3));
    for (const char* range : {"PickupZone", "AttackRange"}) {
        GameObject* part = GameObject::Create(range, &hero->GetTransform());
        auto* sphere = part->AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(1.5f);
    }
    MakeFighter("Ally", "Enemy", Vector3(0, 0, 4));
    // Without gravity and aimed level, the bomb flies straight through the hero and on.
    BaseProjectile* made =
        BaseProjectile::Create(Descriptor(BulletType::GrenadeMushroom, 1, 10), MakeAttacker("Enemy"),
                               "Player", Vector3(0, 0, 12), Vector3::zero, Vector3::zero, 3, false, nullptr);
    auto* bomb = dynamic_cast<DropProjectile*>(made);
    ASSERT_NE(bomb, nullptr);
    // Replaces the launch velocity with a known level one: in 1.5 s the bomb covers 9 m, right
    // through the ranges and out on the far side, so the contact has ended before it turns back.
    bomb->GetRigidbody()->SetVelocity(Vector3(0, 0, 6));
    RunFor(1.5f);
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"Hero"}));
    EXPECT_FLOAT_EQ(hero->Value(), 1000 - 3);
    // Back through the hero: a new contact.
    bomb->GetRigidbody()->SetVelocity(Vector3(0, 0, -6));
    RunFor(1.5f);
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"Hero", "Hero"}));
}

// The trail loops, so its emission stops because the shot tells it to and not by itself. The shot
// lives 5 s, so it is the tree that ends it here.
TEST_F(ProjectileTest, ATrailShotFadesOutBeforeItGoesBack) {
    auto* shot = Template<ParticleProjectile>(BulletType::Fire);
    auto* trail = shot->gameObject()->AddComponent<ParticleSystem>();
    trail->SetLoop(true);
    trail->SetPlayOnAwake(true);
    trail->SetStartLifetime(0.5f);
    shot->SetParticleSystem(trail);
    MakeTree(Vector3(0, 0, 3));
    BaseProjectile* fire =
        BaseProjectile::Create(Descriptor(BulletType::Fire, 10, 5), MakeAttacker("Enemy"), "Player",
                               Vector3(0, 0, 9), Vector3::zero, Vector3::forward, 1, false, nullptr);
    // The particles of the flying shot are asked for, not those of the template, which stays
    // inactive.
    auto* particles = fire->gameObject()->GetComponent<ParticleSystem>();
    ASSERT_TRUE(particles->IsPlaying());
    // The tree's face is at 2.5 and the shot's radius 0.2, so at 10 m/s they meet after about 0.23
    // s. Particles live 0.5 s, so the last are still fading at 0.4 s and gone by 1 s.
    RunFor(0.4f);  // it has hit the tree
    EXPECT_FALSE(particles->IsPlaying()) << "no more emission";
    EXPECT_TRUE(fire->gameObject()->ActiveSelf()) << "the trail plays out first";
    RunFor(0.6f);
    EXPECT_FALSE(fire->gameObject()->ActiveSelf());
    EXPECT_EQ(factory->Pool().size(), 1u);
}

TEST_F(ProjectileTest, GrenadeViewsCarryTheVisibleShotAlongItsWay) {
    GameObject* host = GameObject::Create("Views");
    Transform* ball = &GameObject::Create("Ball", &host->GetTransform())->GetTransform();
    auto* ballistic = host->AddComponent<BallisticGrenadeView>();
    ballistic->SetProjectile(ball);
    ballistic->Initialize(45, Vector3::zero, Vector3(8, 0, 0));  // arc centre (4, 4, 0)
    struct Case {
        float t;
        Vector3 at;
    };
    // The halfway point matches a quadratic curve with the arc centre as its control point: the
    // height is 2 * 0.5 * 0.5 * 4 = 2, half of the centre's height.
    for (const Case& c : {Case{0, Vector3::zero}, Case{0.5f, Vector3(4, 2, 0)}, Case{1, Vector3(8, 0, 0)},
                          Case{1.5f, Vector3(8, 0, 0)} /* clamped */}) {
        ballistic->Lerp(c.t);
        EXPECT_LT(Vector3::Distance(ball->Position(), c.at), 1e-4f) << c.t;
    }
    // Goes back to the start after the clamped case, so the view must take its pose from the given
    // time alone and not from the call before.
    ballistic->Lerp(0);
    EXPECT_LT(Vector3::Angle(ball->Forward(), Vector3(1, 1, 0)), 0.01f) << "it leaves toward the arc's top";

    Transform* rock = &GameObject::Create("Rock", &host->GetTransform())->GetTransform();
    auto* meteorite = host->AddComponent<MeteoriteGrenadeView>();
    meteorite->SetProjectile(rock);
    // The rock falls evenly from 10 above its parent to the parent's own place, so it is compared
    // in local coordinates; no Initialize is needed for it.
    for (const Case& c : {Case{0, Vector3(0, 10, 0)}, Case{0.5f, Vector3(0, 5, 0)}, Case{1, Vector3::zero}}) {
        meteorite->Lerp(c.t);
        EXPECT_LT(Vector3::Distance(rock->LocalPosition(), c.at), 1e-4f) << c.t;
    }
}

// No template is given to the factory here, so the lookup must fail. The log is checked for the
// type's name, which tells a reader what to add.
TEST_F(ProjectileTest, AShotOfAMissingTypeIsLoggedNotCreated) {
    // Has to exist before Create, or the message would be written with nobody listening.
    LogCapture log;
    EXPECT_EQ(BaseProjectile::Create(Descriptor(BulletType::Trident, 1, 1), nullptr, "Player", Vector3::zero,
                                     Vector3::zero, Vector3::forward, 1, false, nullptr),
              nullptr);
    EXPECT_TRUE(log.Contains("Trident"));
}

}  // namespace
}  // namespace wf::creatures
