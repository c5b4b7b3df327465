// The enemies' attacks, selectors, follows and reactions to hits.
#include "creatures/enemies/AIEnemy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "creatures/combat/BaseProjectile.h"
#include "creatures/combat/Projectile.h"
#include "creatures/enemies/AIDefaultAttack.h"
#include "creatures/enemies/AIEnemyTestSupport.h"
#include "creatures/enemies/AIFollows.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "services/audio/SoundManager.h"
#include "settings/GameSettings.h"

namespace wf::creatures {
namespace {

using session::CharacterHealth;
using testing::AIEnemyTest;
using testing::EnemyRecord;
using testing::RoutineClock;

// Speed is the animation's hit time over the wanted wind-up, 0.5 / 0.25 = 2, and the full time
// shrinks with it, 1 / 2 = 0.5 s. The cycle is the larger of the period and wind-up plus stuck
// time: max(2, 0.25 + 0.5) = 2 in the second case, max(0.5, 0.75) = 0.75 in the third.
TEST_F(AIEnemyTest, TheWindUpSetsTheAnimationSpeedAndACycleLastsThePeriodOrWindUpAndStuckTime) {
    struct Case {
        float startTime, jammingTime, period;
        float speed, fullTime, cycle;
    };
    // The animation hits at 0.5 s and lasts 1 s at speed 1.
    const Case cases[] = {
        {0.5f, 0.5f, 2.0f, 1.0f, 1.0f, 2.0f},
        {0.25f, 0.5f, 2.0f, 2.0f, 0.5f, 2.0f},
        {0.25f, 0.5f, 0.5f, 2.0f, 0.5f, 0.75f},  // a period shorter than wind-up and stuck time: no rest
    };
    auto* clock = GameObject::Create("Clock")->AddComponent<RoutineClock>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startTime);
        AIEnemy* enemy = MakeEnemy({0, 0, 0}, EnemyRecord(c.startTime, c.jammingTime, c.period));
        AIDefaultAttack* attack = MeleeOf(*enemy);
        EXPECT_FLOAT_EQ(attack->AttackSpeedFactor(), c.speed);
        EXPECT_FLOAT_EQ(attack->FullAttackTime(), c.fullTime);

        CharacterHealth* target = MakeFighter({0, 0, 1});
        // Two frames let the new objects start up, yet are far shorter than the shortest wind-up
        // here (0.25 s, 15 frames), so the enemy's own behaviour cannot land a hit before it is
        // disabled.
        Frames(2);
        attack->SetCurrentTarget(target);
        enemy->SetEnabled(false);  // only the cycle runs
        // The allowance of 0.04 s is a little over two frames, as a routine can only end on a
        // frame.
        EXPECT_NEAR(clock->Run(attack->AttackRoutine(c.period)), c.cycle, 0.04f);
        // Each case builds its enemy at the origin and its target one unit ahead, so the old pair
        // has to go before the next is made.
        Object::Destroy(enemy->gameObject());
        Object::Destroy(target->gameObject());
        Frames(1);
    }
}

// The fighters at 45 and 46 degrees pin the cone's half-angle between those two values, with the
// edge at 45 still counted as a hit.
TEST_F(AIEnemyTest, AMeleeHitDamagesEveryoneInReachWithinTheConeAndMissesBeyondIt) {
    AIEnemy* enemy = MakeEnemy({0, 0, 0});
    // Places a fighter 1.5 units from the origin, turned from +z toward +x: 45 degrees gives about
    // (1.06, 0, 1.06). The distance is below the melee reach of 2, so the angle alone decides who
    // is hit.
    auto at = [](float degrees) {
        const float r = 1.5f, a = degrees * std::numbers::pi_v<float> / 180;
        return Vector3(r * std::sin(a), 0, r * std::cos(a));
    };
    CharacterHealth* ahead = MakeFighter(at(0));
    CharacterHealth* edge = MakeFighter(at(45));
    CharacterHealth* beyond = MakeFighter(at(46));
    CharacterHealth* behind = MakeFighter(at(180));
    Frames(3);
    enemy->SetEnabled(false);  // only the cycle runs
    // The angles above are measured from +z, so any turn the enemy made while it was still enabled
    // has to be undone.
    enemy->GetTransform().SetRotation(Quaternion::identity);
    // Clearing comes first because a selector keeps an attack it has already chosen, and Select
    // would then change nothing.
    enemy->AttackSelector()->Clear();
    enemy->AttackSelector()->Select();  // reach = the melee radius
    Frames(3);
    // All four must be listed before the blow, the one behind included. Otherwise a fighter left
    // unhurt below could merely have been out of reach, and the cone would not be tested.
    ASSERT_EQ(enemy->AttackTrigger()->Targets.size(), 4u);

    // The target straight ahead keeps the aim where it is.
    AIDefaultAttack* attack = MeleeOf(*enemy);
    attack->SetCurrentTarget(ahead);
    auto* clock = GameObject::Create("Clock")->AddComponent<RoutineClock>();
    // A period of 0 adds no rest, so the cycle ends after the wind-up and the stuck time, with one
    // hit in it.
    clock->Run(attack->AttackRoutine(0));
    // The record's 7 plus the level table's growth at level 0.
    const float damage = attack->GetDamage();
    // Only a lower bound, because the growth comes from the level table; the checks below use the
    // attack's own figure against the fighters' starting 100.
    EXPECT_GE(damage, 7);
    EXPECT_FLOAT_EQ(ahead->Value(), 100 - damage);
    EXPECT_FLOAT_EQ(edge->Value(), 100 - damage);
    EXPECT_FLOAT_EQ(beyond->Value(), 100);
    EXPECT_FLOAT_EQ(behind->Value(), 100);
}

// The wind-up sound starts with the wind-up and the hit sound comes with the hit, both on the attack's own
// source; muted sound effects play neither.
TEST_F(AIEnemyTest, AnAttackSoundsItsWindUpAndItsHitOnItsOwnSourceUnlessEffectsAreMuted) {
    auto* sound = GameObject::Create("SoundManager")->AddComponent<services::SoundManager>();
    AudioClips::Register("Audio/Sfx/OrcSwing", 0.2f);
    AudioClips::Register("Audio/Sfx/OrcHit", 0.2f);
    auto* clock = GameObject::Create("Clock")->AddComponent<RoutineClock>();
    for (const bool muted : {false, true}) {
        SCOPED_TRACE(muted);
        sound->SetMuteSfx(muted);
        // The wind-up of 0.5 s is the gap expected between the two sounds, and a period of 0 keeps
        // the cycle to a single swing.
        AIEnemy* enemy = MakeEnemy({0, 0, 0}, EnemyRecord(0.5f, 0.5f, 0));
        AIDefaultAttack* attack = MeleeOf(*enemy);
        auto* source = enemy->gameObject()->AddComponent<AudioSource>();
        attack->SetSounds(source, "Audio/Sfx/OrcSwing", "Audio/Sfx/OrcHit");
        CharacterHealth* target = MakeFighter({0, 0, 1});
        Frames(2);
        enemy->SetEnabled(false);  // only the cycle runs
        attack->SetCurrentTarget(target);
        std::vector<std::pair<std::string, double>> heard;
        // Copies only the entries past those already heard, so calling it again would not add
        // duplicates.
        auto record = [&] {
            for (std::size_t i = heard.size(); i < source->OneShots().size(); ++i)
                heard.emplace_back(source->OneShots()[i].clip->Name(), source->OneShots()[i].startTime);
        };
        // Taken right before the cycle starts, to be compared with the start times the source
        // keeps for its one-shots.
        const double start = Time::UnscaledTime();
        Routine cycle = attack->AttackRoutine(0);
        clock->Run(std::move(cycle));
        record();
        if (muted) {
            EXPECT_TRUE(heard.empty());
        } else {
            // Must stop the test here on a wrong count, since the lines below index both entries.
            ASSERT_EQ(heard.size(), 2u);
            EXPECT_EQ(heard[0].first, "OrcSwing");
            EXPECT_NEAR(heard[0].second, start, 0.02);
            EXPECT_EQ(heard[1].first, "OrcHit");
            EXPECT_NEAR(heard[1].second - heard[0].second, 0.5, 0.04) << "the hit ends the wind-up";
        }
        // The manager's shared effects source has to stay silent in both passes, muted or not.
        EXPECT_TRUE(sound->SfxSource()->OneShots().empty()) << "enemy sounds stay on the enemy's source";
        Object::Destroy(enemy->gameObject());
        Object::Destroy(target->gameObject());
        Frames(1);
    }
    // The last pass left effects muted.
    sound->SetMuteSfx(false);
}

// The radius itself belongs to melee: 2.0 chooses "Attack" and 2.01 chooses "Shot". Without a
// target the choice falls to the ranged attack.
TEST_F(AIEnemyTest, TheTwoRangeSelectorChoosesMeleeUpToTheMeleeRadiusAndRangedBeyondOrWithoutTarget) {
    struct Case {
        const char* name;
        std::optional<float> distance;
        const char* attack;
    };
    const Case cases[] = {{"at the radius", 2.0f, "Attack"},
                          {"inside", 1.0f, "Attack"},
                          {"beyond", 2.01f, "Shot"},
                          {"no target", std::nullopt, "Shot"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIEnemy* enemy = MakeEnemy({0, 0, 0}, EnemyRecord(), true);
        // Measured from where the agent stands on the mesh.
        const Vector3 origin = enemy->GetTransform().Position();
        // The margin beyond the radius is only 0.01, so the distance is laid off from the enemy's
        // real position; a small shift of the agent at start-up could otherwise move the target
        // across the limit.
        CharacterHealth* target = c.distance ? MakeFighter(origin + Vector3(*c.distance, 0, 0)) : nullptr;
        Frames(3);
        // Disabled so that the enemy's own behaviour does not choose or clear an attack between
        // the calls below.
        enemy->SetEnabled(false);
        AIBaseAttackSelector* selector = enemy->AttackSelector();
        selector->Clear();
        selector->Select();
        ASSERT_NE(selector->Attack(), nullptr);
        EXPECT_EQ(selector->Attack()->Type(), c.attack);
        // The choice also resizes the reach volume, to 2 for melee and 6 for the shot. The name is
        // wrapped in a string because comparing two character pointers would compare addresses.
        EXPECT_FLOAT_EQ(enemy->AttackTrigger()->Radius(), std::string(c.attack) == "Attack" ? 2.0f : 6.0f);
        // A chosen attack stays until it is cleared.
        selector->Select();
        EXPECT_EQ(selector->Attack()->Type(), c.attack);
        Object::Destroy(enemy->gameObject());
        if (target) Object::Destroy(target->gameObject());
        Frames(1);
    }
}

// The weighted choice draws from the world's random stream: the same fight from the same state chooses the
// same attacks, whatever else the process drew before.
TEST_F(AIEnemyTest, TheWeightedSelectorChoosesTheSameAttacksFromTheSameWorldRandomState) {
    nlohmann::json record = EnemyRecord();
    // Both attacks get a share, so that either can come up and the order of the choices carries
    // information.
    record["_attacks"][0]["_chance"] = 60;
    record["_attacks"][1]["_chance"] = 40;
    AIEnemy* enemy = MakeEnemy({0, 0, 0}, record);
    Frames(2);
    enemy->SetEnabled(false);
    AIBaseAttackSelector* selector = enemy->AttackSelector();
    // Clears before every choice; without it the first attack would be kept and the other 23
    // rounds would draw nothing.
    auto fight = [&] {
        std::vector<std::string> chosen;
        for (int i = 0; i < 24; ++i) {
            selector->Clear();
            selector->Select();
            chosen.push_back(selector->Attack() ? selector->Attack()->Type() : "none");
        }
        return chosen;
    };
    Random::InitState(11);
    const std::vector<std::string> first = fight();
    Random::InitState(11);
    // Two unrelated runs weighted 60 to 40 agree in one round with a chance of 0.36 + 0.16 = 0.52,
    // so in all 24 with roughly one in seven million. Equal lists therefore mean the same random
    // state was used.
    EXPECT_EQ(fight(), first);
    // It is a draw: both attacks come up.
    EXPECT_NE(std::count(first.begin(), first.end(), "Attack"), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), "Shot"), 0);
}

TEST_F(AIEnemyTest, AnEnemyWithoutIdleStateStaysWhereItLostItsTarget) {
    AIEnemy* enemy = MakeEnemy({0, 0, 0});
    // Set before the first frame runs, so the behaviour does not begin with the flag on.
    enemy->HasIdleState = false;
    Frames(2);
    enemy->GetTransform().SetPosition({5, 0, 5});
    enemy->Warp({5, 0, 5});
    // 120 frames are two seconds, enough for a walk back to the spawn point to show: at 4 units a
    // second it would cover the whole distance of about 7.
    Frames(120);
    const Vector3 position = enemy->GetTransform().Position();
    // Heights are left out, since only a move across the ground matters here.
    EXPECT_LT(Vector3::Distance({position.x, 0, position.z}, {5, 0, 5}), 0.05f);
    EXPECT_FALSE(enemy->Triggered);
}

TEST_F(AIEnemyTest, AFollowEndsWhenTheTargetComesIntoReachAndTheAttackStartsTheFrameAfter) {
    AIEnemy* enemy = MakeEnemy({0, 0, 0});
    // Six units away is inside the sight radius of 8 but outside the reach of 2, so the enemy has
    // to walk about 4 units first.
    CharacterHealth* hero = MakeFighter({0, 0, 6});
    Frames(2);
    ASSERT_TRUE(enemy->HasVisibleTargets());
    // The enemy walks up to the hero; the reach (2) holds the hero before the follow's own end (1).
    int firstInReach = -1, firstHit = -1;
    // The frame numbers are noted after each tick, reach before hit, and the loop stops at the
    // first damage. The 400 frames only bound the wait.
    for (int frame = 0; frame < 400 && firstHit < 0; ++frame) {
        Frames(1);
        if (firstInReach < 0 && enemy->CanAttackTarget()) firstInReach = frame;
        if (hero->Value() < 100) firstHit = frame;
    }
    ASSERT_GE(firstInReach, 0);
    ASSERT_GE(firstHit, 0);
    EXPECT_TRUE(enemy->Triggered);
    // Guard fails on the frame the target is listed, one more frame passes, then the wind-up (0.25 s, 15
    // frames) ends in the hit.
    EXPECT_NEAR(firstHit - firstInReach, 1 + 1 + 15, 2);
    // Still more than a unit apart, so it was the reach that ended the chase and not the follow's
    // own distance of 1.
    EXPECT_GT(Vector3::Distance(enemy->GetTransform().Position(), hero->GetTransform().Position()), 1.0f);
}

TEST_F(AIEnemyTest, APushOffMovesFourUnitsASecondForAQuarterSecondAwayFromTheHitter) {
    // Patches the shared settings to turn the push on; TearDown discards that instance, so other
    // tests keep the default.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_enemySettings": {"_attackedEnemyPushOff": true}})");
    AIEnemy* enemy = MakeEnemy({0, 0, 0});
    enemy->HasIdleState = false;
    Frames(2);
    // Stands 20 units behind the enemy, well outside its sight radius, so the hit is what triggers
    // it and the push goes along +z.
    CharacterHealth* hitter = MakeFighter({0, 0, -20});
    const Vector3 before = enemy->GetTransform().Position();
    enemy->Health()->TakeDamage(hitter, 1);
    EXPECT_TRUE(enemy->Triggered);
    // The push lasts 15 frames; afterwards the enemy walks toward where the hit came from.
    float farthest = 0;
    // Keeps the maximum over 20 frames because the enemy walks back toward -z once the 15 frames
    // of the push are over; the final position alone would read too short.
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        farthest = std::max(farthest, enemy->GetTransform().Position().z - before.z);
        EXPECT_NEAR(enemy->GetTransform().Position().x, before.x, 1e-3f);
    }
    // 4 units a second for 0.25 s is 1 unit, and the tolerance is about one frame of movement, 4 /
    // 60 = 0.067.
    EXPECT_NEAR(farthest, AIEnemy::kPushOffSpeed * AIEnemy::kPushOffTime, 0.07f);
    EXPECT_TRUE(enemy->HasBehaviourRoutine()) << "the behaviour runs again after the push";
}

TEST_F(AIEnemyTest, ARunAwayLastsTheShareOfTheSightRadiusOverTheRunSpeed) {
    nlohmann::json record = EnemyRecord();
    record["_attacks"][0]["_runAwayAfterAttack"] = true;
    AIEnemy* enemy = MakeEnemy({0, 0, 0}, record);
    enemy->HasIdleState = false;
    // At 1.5 units the hero is already within reach, so the enemy attacks without a chase that
    // could be taken for the run.
    CharacterHealth* hero = MakeFighter({0, 0, 1.5f});
    Frames(2);
    // Waits through the first cycle (the hit at 0.25 s, the stuck time, the period's rest) into the run.
    const Vector3 start = enemy->GetTransform().Position();
    float runStart = -1, runEnd = -1;
    Vector3 last = start;
    for (int frame = 0; frame < 600 && runEnd < 0; ++frame) {
        Frames(1);
        const Vector3 now = enemy->GetTransform().Position();
        const bool moving = Vector3::Distance(now, last) > 1e-4f;
        // Movement counts as the run only once the hero has been hurt; the first still frame after
        // that ends it. A frame at 4 units a second covers about 0.067, far above the 0.0001
        // threshold.
        if (moving && runStart < 0 && hero->Value() < 100) runStart = float(Time::TimeSinceStart());
        if (!moving && runStart >= 0) runEnd = float(Time::TimeSinceStart());
        last = now;
        if (runStart >= 0 && runEnd < 0 && !enemy->Health()) break;
    }
    ASSERT_GE(runStart, 0);
    ASSERT_GE(runEnd, 0);
    // 8 x 0.85 / 4 = 1.7 s at 4 units/s, straight away in one horizontal direction.
    EXPECT_NEAR(runEnd - runStart, 8 * AIEnemy::kRunAwayShare / 4, 0.05f);
}

TEST_F(AIEnemyTest, ASecondIceDebuffChangesNothingAndTheThawRestartsTheBehaviour) {
    AIEnemy* enemy = MakeEnemy({0, 0, 0});
    Frames(2);
    enemy->Freze(true);
    EXPECT_TRUE(enemy->IsFrozen());
    EXPECT_FALSE(enemy->HasBehaviourRoutine());
    // The single thaw below must undo both debuffs: freezing is a state and not a count. No frames
    // pass in this test after the first freeze, so each call has to take effect at once.
    enemy->Freze(true);
    EXPECT_TRUE(enemy->IsFrozen());
    EXPECT_FALSE(enemy->HasBehaviourRoutine());
    enemy->Freze(false);
    EXPECT_FALSE(enemy->IsFrozen());
    EXPECT_TRUE(enemy->HasBehaviourRoutine());
}

TEST_F(AIEnemyTest, ARangedAttackFiresOneProjectileAtTheTargetsCentreHeightWithTheAttacksDamage) {
    // The factory has to be in the scene before the shot is fired.
    MakeArrowFactory();

    AIEnemy* enemy = MakeEnemy({0, 0, 0}, EnemyRecord(), true);
    const Vector3 origin = enemy->GetTransform().Position();
    // Four units is past the melee radius of 2 and within the shot's 6, so the selector has to
    // take the ranged attack.
    CharacterHealth* target = MakeFighter(origin + Vector3(0, 0, 4));
    Frames(3);
    enemy->SetEnabled(false);  // only the cycle runs
    enemy->AttackSelector()->Clear();
    enemy->AttackSelector()->Select();
    // The cast holds because MakeEnemy adds attacks of this one type only.
    auto* ranged = static_cast<AIDefaultAttack*>(enemy->AttackSelector()->Attack());
    ASSERT_EQ(ranged->Type(), "Shot");
    ranged->SetCurrentTarget(target);
    auto* clock = GameObject::Create("Clock")->AddComponent<RoutineClock>();
    clock->Run(ranged->AttackRoutine(0));

    std::vector<BaseProjectile*> flying;
    // The arrow template is a projectile in the scene too, but inactive; counting active ones
    // leaves just what was fired.
    for (BaseProjectile* projectile : FindObjectsOfType<BaseProjectile>())
        if (projectile->gameObject()->ActiveInHierarchy()) flying.push_back(projectile);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_FLOAT_EQ(flying[0]->Damage(), ranged->GetDamage());
    EXPECT_EQ(flying[0]->TargetMask(), "Player");
    // Fired level at the body's centre (1 above the feet) and toward the target.
    EXPECT_NEAR(flying[0]->GetTransform().Position().y, target->GetTransform().Position().y + 1, 0.2f);
    // A forward z above 0.99 keeps the arrow within about 8 degrees of the straight line to the
    // target.
    EXPECT_GT(flying[0]->GetTransform().Forward().z, 0.99f);
    EXPECT_FLOAT_EQ(target->Value(), 100) << "no melee hit";
}

TEST_F(AIEnemyTest, AFollowKeepsItsDestinationForTargetMovesOfHalfAUnitOrLessAndEndsWithinAUnit) {
    AIEnemy* enemy = MakeEnemy({0, 0, 0});
    enemy->SetEnabled(false);  // only the follow runs
    auto* follow = enemy->gameObject()->GetComponent<AIDefaultFollow>();
    Vector3 target(0, 0, 20);
    auto* clock = GameObject::Create("Clock")->AddComponent<RoutineClock>();
    bool ended = false;
    // The lambda takes its data as parameters and captures nothing, because the lambda object is
    // gone after this statement while the coroutine runs on. The references stay valid as the
    // locals outlive the frames ticked below. StartRoutine is used since Run would block until the
    // chase ends.
    clock->StartRoutine([](AIDefaultFollow& f, Vector3& t, bool& done) -> Routine {
        co_await f.FollowRoutine([&t] { return t; });
        done = true;
    }(*follow, target, ended));
    Frames(2);
    NavMeshAgent* agent = enemy->Agent();
    const int requests = agent->destinationRequests();
    target += Vector3(0.4f, 0, 0);
    Frames(3);
    EXPECT_EQ(agent->destinationRequests(), requests) << "a move of 0.4 keeps the destination";
    // The destination still stands at the first target position, so the gap is now 0.4 + 0.7 =
    // 1.1, past the limit of 0.5.
    target += Vector3(0.7f, 0, 0);
    Frames(3);
    EXPECT_GT(agent->destinationRequests(), requests) << "a move of 0.7 sends the enemy anew";
    EXPECT_FALSE(ended);
    // The target comes to the enemy: within a unit the chase ends.
    target = enemy->GetTransform().Position() + Vector3(0.5f, 0, 0.5f);
    // The offset is about 0.71 long, inside the unit. The follow needs one frame to notice this
    // and waits one more before it returns.
    Frames(3);
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace wf::creatures
