/*
 * Checks the damage zones by playing short scenes: a trigger sphere is built, fighters are placed
 * in or near it, frames run, the zone is switched on and the recorded hits are compared. The hits
 * list, shared through the test fixture, holds the name and time of each hit in order. Frames must
 * run between placing a fighter and expecting the zone to know it, because the trigger reports
 * entries only as the simulation advances. The cases cover the tick clock, side filter, target
 * count, cone, effect, sound and obstacle.
 */
#include "creatures/combat/DamageZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "creatures/combat/CombatTestFixture.h"
#include "creatures/combat/HitDamageZone.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/audio/SoundManager.h"

namespace wf::creatures {
namespace {

// The unit of the time tolerances below: an event can be noticed only on a frame, so exact times
// cannot be asked for.
constexpr float kFrame = 1.0f / 60;

class DamageZoneTest : public testing::CombatTest {
protected:
    // A trigger sphere of radius 3 at the origin.
    template <class Zone>
    static Zone* MakeZone(session::DamageSource* attacker, float damage) {
        GameObject* go = GameObject::Create("Zone");
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(3);
        auto* zone = go->AddComponent<Zone>();
        zone->SetAttacker(attacker);
        zone->SetDamage(damage);
        zone->SetSphereCollider(sphere);
        return zone;
    }
    // Keeps the order in which the hits were recorded, so the result can be compared entry by
    // entry with a rising list of expected times.
    std::vector<float> HitTimesOf(const std::string& name) const {
        std::vector<float> times;
        for (const Hit& hit : hits)
            if (hit.name == name) times.push_back(hit.time);
        return times;
    }
    static void ExpectTimes(const std::vector<float>& actual, const std::vector<float>& expected) {
        // A failed size check leaves this helper at once, which keeps the loop from reading past
        // the end of the shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 2 * kFrame) << i;
    }
};

TEST_F(DamageZoneTest, APerSecondZoneHitsOnItsClock) {
    struct Case {
        bool damageOnEnter;
        float enterAfter;             // seconds after switching on; 0 = inside from the start
        std::vector<float> expected;  // hit times after switching on, over 3.5 s
    };
    const Case cases[] = {
        {true, 0, {0, 1, 2, 3}},
        {false, 0, {1, 2, 3}},
        // A late entrant waits for the next tick of the running clock.
        {false, 0.4f, {1, 2, 3}},
        {true, 0.4f, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "damageOnEnter " << c.damageOnEnter << " enter " << c.enterAfter);
        // Each row gets its own setup and teardown, so the hits and fighters of one row do not
        // count in the next.
        SetUp();
        DamageZone* zone = MakeZone<DamageZone>(MakeAttacker("Enemy"), 5);
        zone->SetDamageOnEnter(c.damageOnEnter);
        // A late entrant starts at 20, far outside the radius of 3, and is moved to the centre
        // once its delay has passed.
        session::CharacterHealth* hero =
            MakeFighter("Hero", "Player", c.enterAfter > 0 ? Vector3(20, 0, 0) : Vector3::zero);
        Frames(3);  // the trigger sees whoever stands inside
        float on = float(Time::TimeSinceStart());
        zone->Activate(true);
        if (c.enterAfter > 0) {
            RunFor(c.enterAfter);
            hero->GetTransform().SetPosition(Vector3::zero);
        }
        // The row lasts 3.5 s after switching on in either case, for example 0.4 + 3.1. The end
        // lies midway between the ticks at 3 s and 4 s, so frame rounding can neither add nor lose
        // a hit.
        RunFor(3.5f - c.enterAfter);
        std::vector<float> times = HitTimesOf("Hero");
        for (float& t : times) t -= on;
        ExpectTimes(times, c.expected);
        // Health starts at 1000, so four hits of 5 leave 980 and three leave 985.
        EXPECT_FLOAT_EQ(hero->Value(), 1000 - 5 * float(c.expected.size()));
        TearDown();
    }
}

TEST_F(DamageZoneTest, SwitchingOffStopsTheTicksAndOnAgainHitsAtOnce) {
    DamageZone* zone = MakeZone<DamageZone>(MakeAttacker("Enemy"), 5);
    zone->SetDamageOnEnter(true);
    MakeFighter("Hero", "Player", Vector3::zero);
    Frames(3);
    zone->Activate(true);
    RunFor(1.5f);
    // Hits at 0 s and 1 s; the next would be due at 2 s.
    EXPECT_EQ(hits.size(), 2u);
    zone->Activate(false);
    RunFor(2);
    EXPECT_EQ(hits.size(), 2u) << "no tick while off";
    float on = float(Time::TimeSinceStart());
    zone->Activate(true);
    // No frame runs between the switch-on and this check, so the entry hit has to land inside
    // Activate itself.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits.back().time, on, kFrame);
    zone->Activate(true);  // a second switch-on starts no second clock
    RunFor(1.1f);
    // The fourth hit is the tick 1 s after switching on. A second clock, or a restart with a new
    // entry hit, would bring the count above four.
    EXPECT_EQ(hits.size(), 4u);
}

TEST_F(DamageZoneTest, AZoneNeverHurtsItsOwnSideAndWithoutAttackerHurtsEverybody) {
    DamageZone* zone = MakeZone<DamageZone>(MakeAttacker("Enemy"), 5);
    zone->SetDamageOnEnter(true);
    MakeFighter("Hero", "Player", Vector3(1, 0, 0));
    MakeFighter("Goblin", "Enemy", Vector3(-1, 0, 0));
    Frames(3);
    zone->Activate(true);
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"Hero"}));

    hits.clear();
    zone->Activate(false);
    zone->SetAttacker(nullptr);
    // The side filter applies as fighters come in: the goblin enters again.
    zone->gameObject()->SetActive(false);
    zone->gameObject()->SetActive(true);
    Frames(3);
    zone->Activate(true);
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"Hero", "Goblin"}));
}

// The count limits only the hits dealt at the moment of switching on; a fighter who comes in later
// is hit on entry even when the count was already reached.
TEST_F(DamageZoneTest, AHitZoneHitsTheEarliestEntrantsUpToItsCountThenEachNewcomer) {
    HitDamageZone* zone = MakeZone<HitDamageZone>(MakeAttacker("Enemy"), 10);
    zone->SetMaxTargetCount(2);
    for (const char* name : {"A", "B", "C", "D"}) {
        MakeFighter(name, "Player", Vector3::zero);
        // Letting frames pass between the fighters fixes their order of entry, on which the choice
        // of A and B depends.
        Frames(2);
    }
    zone->Activate(true);
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"A", "B"}));
    zone->Activate(true);  // already on: nothing
    EXPECT_EQ(hits.size(), 2u);
    MakeFighter("E", "Player", Vector3::zero);
    Frames(3);
    // C and D stay unhurt: they were inside at the switch-on but beyond the count of two, and they
    // are not newcomers.
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"A", "B", "E"}));

    // Off, a newcomer is not hit; on again, the first two inside are.
    hits.clear();
    zone->Activate(false);
    MakeFighter("F", "Player", Vector3::zero);
    Frames(3);
    EXPECT_TRUE(hits.empty());
    zone->Activate(true);
    // The count starts afresh with each switch-on, and A and B are still the earliest inside.
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(DamageZoneTest, AHitZoneConeIsStrict) {
    struct Case {
        float degrees;  // off the attacker's facing (+z), on the ground
        float height;
        bool hit;
    };
    // The angle of 60 is measured to each side of the facing, so the cone is 120 degrees wide. The
    // limit itself is outside: 59 is hit and 60 is not.
    const Case cases[] = {{0, 0, true},   {59, 0, true},   {60, 0, false},  {-60, 0, false},
                          {-59, 0, true}, {120, 0, false}, {59, 1.5f, true} /* height does not count */};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        SetUp();
        HitDamageZone* zone = MakeZone<HitDamageZone>(MakeAttacker("Enemy"), 10);
        zone->SetAngle(60);
        float a = c.degrees * Mathf::Deg2Rad;
        // A point 2 away on the ground stays within the sphere of radius 3. Even raised by 1.5 its
        // distance is 2.5, so only the cone decides the result.
        MakeFighter("Hero", "Player", Vector3(2 * std::sin(a), c.height, 2 * std::cos(a)));
        Frames(3);
        zone->Activate(true);
        EXPECT_EQ(!hits.empty(), c.hit);
        TearDown();
    }
}

TEST_F(DamageZoneTest, ARefusedFighterStillUsesUpOneOfTheCount) {
    HitDamageZone* zone = MakeZone<HitDamageZone>(MakeAttacker("Enemy"), 10);
    zone->SetAngle(60);
    zone->SetMaxTargetCount(1);
    MakeFighter("Behind", "Player", Vector3(0, 0, -2));
    Frames(2);
    MakeFighter("Ahead", "Player", Vector3(0, 0, 2));
    Frames(2);
    // Behind came in first and takes the single place; the cone then refuses it, and Ahead is not
    // tried in its stead.
    zone->Activate(true);
    EXPECT_TRUE(hits.empty());
}

TEST_F(DamageZoneTest, AZoneEffectFollowsTheRadiusAndShrinksAwayWhenSwitchedOff) {
    Frames(1);  // frames of 1/60 s from here on
    DamageZone* zone = MakeZone<DamageZone>(nullptr, 1);
    GameObject* look = GameObject::Create("Look", &zone->GetTransform());
    auto* vfx = look->AddComponent<scene::Vfx>();
    zone->SetVfx(vfx);
    zone->SetVfxDefaultRadius(2);
    zone->SetDownscaleOnDeactivate(true);
    zone->SetRadius(5);
    // Radius 5 over the default radius 2 gives 2.5 on the ground axes, while the height keeps its
    // scale of 1.
    EXPECT_EQ(look->GetTransform().LocalScale(), Vector3(2.5f, 1, 2.5f));
    zone->Activate(true);
    zone->Activate(false);
    EXPECT_TRUE(zone->IsShrinking());
    Frames(8);
    // The expected value is 1 - 4 * 9 / 60 = 0.4: a shrink of 4 per second counted from 1, not
    // from 2.5, with nine steps for the eight frames run.
    EXPECT_NEAR(look->GetTransform().LocalScale().x, 1 - 4 * 9 * kFrame, 1e-3f);
    // Sixteen frames are about 0.27 s, more than the 0.25 s that a shrink from 1 at 4 per second
    // needs, so the scale must have stopped at exactly zero.
    Frames(8);
    EXPECT_EQ(look->GetTransform().LocalScale(), Vector3::zero);
    EXPECT_FALSE(zone->IsShrinking()) << "gone in about a quarter second";

    zone->Activate(false);
    EXPECT_TRUE(zone->IsShrinking());
    zone->SetEnabled(false);
    zone->SetEnabled(true);
    EXPECT_FALSE(zone->IsShrinking()) << "enabling stops a running shrink";
}

TEST_F(DamageZoneTest, APeriodicZoneSoundsItsTrapHitWhileSomebodyIsInside) {
    // A library whose trap hit has a clip, beside the designer settings.
    services::SoundManager* sound = UseFeedbacksLibrary(R"({"_trapHit": {"_sfx": "T/trap"}})", {"T/trap"});
    // The number of one-shot sounds played so far; it is compared before and after a stretch of
    // frames to tell silence from sound.
    auto heard = [&] { return sound->SfxSource()->OneShots().size(); };

    DamageZone* zone = MakeZone<DamageZone>(nullptr, 0);
    zone->SetPlayFeedback(true);
    zone->Activate(true);
    Frames(30);
    EXPECT_EQ(heard(), 0u) << "an empty zone is silent";
    session::CharacterHealth* hero = MakeFighter("Hero", "Player", Vector3::zero);
    std::vector<float> times;
    for (int frame = 0; frame < 60; ++frame) {
        // After each frame the new sounds get the current time, so a gap between two entries is
        // accurate to about a frame.
        Frames(1);
        while (times.size() < heard()) times.push_back(float(Time::TimeSinceStart()));
    }
    // Sixty frames make one second. With gaps of 0.2 s and up to two frames of delay, at least
    // four sounds fit in.
    ASSERT_GE(times.size(), 4u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        // The small allowance covers float rounding only: a sound may come late by a frame or two
        // but not early.
        EXPECT_GE(times[i] - times[i - 1], 0.2f - 1e-4f) << i;
        EXPECT_LE(times[i] - times[i - 1], 0.2f + 2 * kFrame) << i;
    }
    hero->GetTransform().SetPosition(Vector3(20, 0, 0));
    Frames(3);
    // Taken after three frames, so that the trigger has already noticed the exit and no sound of
    // the occupied zone falls into the silent stretch.
    std::size_t left = heard();
    Frames(30);
    EXPECT_EQ(heard(), left) << "silent again once empty";
    // The library and the clips are reached through static calls and outlive this test's objects,
    // so they are cleared for the tests that follow.
    scene::FeedbacksLibrary::ResetForTests();
    AudioClips::Clear();
}

TEST_F(DamageZoneTest, TheObstacleFollowsTheLastEntryOrExit) {
    DamageZone* zone = MakeZone<DamageZone>(nullptr, 1);
    auto* obstacle = zone->gameObject()->AddComponent<NavMeshObstacle>();
    obstacle->SetEnabled(false);
    zone->SetObstacle(obstacle);
    session::CharacterHealth* first = MakeFighter("First", "Player", Vector3::zero);
    Frames(3);
    EXPECT_TRUE(obstacle->IsEnabled());
    MakeFighter("Second", "Player", Vector3(1, 0, 0));
    Frames(3);
    first->GetTransform().SetPosition(Vector3(20, 0, 0));
    Frames(3);
    EXPECT_FALSE(obstacle->IsEnabled()) << "the last exit wins while the second still stands inside";
}

TEST_F(DamageZoneTest, RadiusSetsTheSphereAndTheRegistryKnowsTheZones) {
    EXPECT_NE(ComponentRegistry::Find("DamageZone"), nullptr);
    EXPECT_NE(ComponentRegistry::Find("HitDamageZone"), nullptr);
    DamageZone* zone = MakeZone<DamageZone>(nullptr, 1);
    zone->SetRadius(4.5f);
    EXPECT_FLOAT_EQ(zone->gameObject()->GetComponent<SphereCollider>()->Radius(), 4.5f);
}

}  // namespace
}  // namespace wf::creatures
