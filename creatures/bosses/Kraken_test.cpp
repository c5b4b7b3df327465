// The kraken fight: the tentacles' slam and hit window, the head's eyes, and the fight's loop from the
// first wave to the princess's release.
#include "creatures/bosses/KrakenBoss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "creatures/bosses/KrakenHead.h"
#include "creatures/bosses/KrakenTentacle.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/core/DamageSource.h"
#include "creatures/enemies/AIEnemy.h"
#include "creatures/enemies/AIEnemyTestSupport.h"
#include "creatures/enemies/AddressableEnemyFactory.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "missions/tutorial/StartWrenScreen.h"
#include "session/hud/GameHudManager.h"
#include "session/location/HeroLevelTestSupport.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveFarmMembers.h"

namespace wf::creatures {
namespace {

using session::CharacterHealth;

// Builds the fight's actors in code and hands back raw pointers to the parts a test drives or
// reads. Each actor is wired while inactive and switched on last, so that its activation finds the
// references already filled.
class KrakenTest : public testing::AIEnemyTest {
protected:
    // The parts of one tentacle that tests touch directly: the routine's owner, the health to
    // strike and the animator whose triggers show which steps ran.
    struct Tentacle {
        KrakenTentacle* tentacle = nullptr;
        CharacterHealth* health = nullptr;
        Animator* animator = nullptr;
    };
    // A tentacle as the lair's template has it: a body with its health (hidden until hittable), a slam zone
    // of radius 1.6 and a warning plane; its own damage source hits.
    static Tentacle MakeTentacle(const std::string& name, bool active) {
        GameObject* root = GameObject::Create(name);
        // Stays off until Setup has run; a template passes active = false and is never switched on
        // here.
        root->SetActive(false);
        auto* animator = root->AddComponent<Animator>();
        auto* attacker = root->AddComponent<session::DamageSource>();
        attacker->SetId("Enemy");
        GameObject* body = GameObject::Create("Body", &root->GetTransform());
        body->AddComponent<SphereCollider>()->SetRadius(1.8f);
        auto* health = body->AddComponent<CharacterHealth>();
        health->SetId("Enemy");
        GameObject* zone = GameObject::Create("SlamZone", &root->GetTransform());
        auto* zoneCollider = zone->AddComponent<SphereCollider>();
        zoneCollider->SetRadius(1.6f);
        zoneCollider->SetIsTrigger(true);
        // Keeps its default mask "Player", so the tentacle's own health, whose id is "Enemy", is
        // not a target although its body overlaps the zone.
        auto* trigger = zone->AddComponent<KrakenTentacleTrigger>();
        auto* plane = GameObject::Create("Warning", &root->GetTransform())->AddComponent<SpriteRenderer>();
        auto* tentacle = root->AddComponent<KrakenTentacle>();
        tentacle->Setup(animator, health, trigger, plane, attacker);
        root->SetActive(active);
        return {tentacle, health, animator};
    }
    // Builds a head with the given number of whole eyes. The health comes back through the
    // reference because tests damage it directly, and its full value is what the eyes' thresholds
    // are fractions of.
    static KrakenHead* MakeHead(int eyes, CharacterHealth*& health, float initial) {
        GameObject* object = GameObject::Create("Head");
        object->SetActive(false);
        health = object->AddComponent<CharacterHealth>();
        health->SetId("Enemy");
        health->SetActiveInDeath(true);
        std::vector<Ref<KrakenBossEye>> list;
        for (int i = 0; i < eyes; ++i) {
            GameObject* eye = GameObject::Create("Eye" + std::to_string(i), &object->GetTransform());
            auto* component = eye->AddComponent<KrakenBossEye>();
            component->Setup(GameObject::Create("Whole", &eye->GetTransform()),
                             GameObject::Create("Broken", &eye->GetTransform()));
            component->SetActive(true);
            list.emplace_back(component);
        }
        auto* head = object->AddComponent<KrakenHead>();
        head->Setup(std::move(list), health, object->AddComponent<Animator>());
        object->SetActive(true);
        health->SetParameters(initial);
        return head;
    }
    // A level whose hero stands at the origin with 100 health.
    static session::PlayerCharacter* MakeHero() {
        // May return null when the level could not be made, so callers assert on it. Starting at
        // 100 lets a test read the damage as the difference from 100.
        session::PlayerCharacter* hero = session::testing::SpawnHeroLevel();
        if (hero) hero->GetCharacterHealth()->SetParameters(100);
        return hero;
    }
    // Subtracts in double and narrows only the small difference, so a long running clock does not
    // cost precision.
    static float Since(double start) { return static_cast<float>(Time::TimeSinceStart() - start); }
};

// The slam's attacker stays alive although the tentacle's health object is hidden during the slam: the
// hero under it is hurt and falls, and the tentacle withdraws 2 s later without ever being hittable.
TEST_F(KrakenTest, ASlamOnTheHeroDealsTheTentacleDamageAndTheHeroFallsAndGetsUp) {
    session::PlayerCharacter* hero = MakeHero();
    ASSERT_NE(hero, nullptr);
    Tentacle t = MakeTentacle("Tentacle", true);
    GameObject* pose = GameObject::Create("Pose");
    // Half a unit from the hero at the origin, well inside the slam zone's radius of 1.6.
    pose->GetTransform().SetPosition({0.5f, 0, 0});
    t.tentacle->Initialize(pose->GetTransform());
    EXPECT_FALSE(t.tentacle->Hittable());
    const double start = Time::TimeSinceStart();
    bool everHittable = false;
    float hitAt = -1;
    // An empty head is enough here: Attack then skips its report and still retreats.
    const RoutineHandle attack = t.tentacle->StartRoutine(t.tentacle->Attack(Ref<KrakenHead>()));
    // The strike should end after about 6 s; the 20 s cap keeps a stuck routine from hanging the
    // test.
    while (attack.IsRunning() && Since(start) < 20) {
        Frames(1);
        // Sampled in each frame, because the retreat hides the health again and a check at the end
        // would miss a short showing.
        everHittable = everHittable || t.tentacle->Hittable();
        // A negative hitAt means no hit so far, so only the first frame below 100 is timed and
        // checked for the fall.
        if (hitAt < 0 && hero->GetCharacterHealth()->Value() < 100) {
            hitAt = Since(start);
            EXPECT_TRUE(hero->IsFakeDeath()) << "the hero falls";
        }
    }
    const float damage = settings::GameSettings::Instance()->KrakenBossTentacleDamage();
    EXPECT_FLOAT_EQ(hero->GetCharacterHealth()->Value(), 100 - damage);
    // The blow must land as the warning ends, 1 + 1 = 2 s in, give or take a few frames.
    EXPECT_NEAR(hitAt, KrakenTentacle::kRiseSeconds + KrakenTentacle::kWarningSeconds, 0.05f);
    EXPECT_FALSE(everHittable);
    // Being down for 2 s after a hit is not a kill, even though the tentacle withdraws by the same
    // retreat.
    EXPECT_FALSE(t.tentacle->WasKilled);
    EXPECT_NEAR(Since(start), 6.0f, 0.1f) << "rise, warning, 2 s down, 2 s retreat";
    EXPECT_TRUE(t.animator->IsTriggerSet(Animator::StringToHash(KrakenTentacle::AttackID)));
    EXPECT_TRUE(t.animator->IsTriggerSet(Animator::StringToHash(KrakenTentacle::AttackBackID)));
}

TEST_F(KrakenTest, AMissedSlamLeavesTheTentacleHittableForFiveSecondsAndItsDeathDropsTheHead) {
    struct Case {
        bool kill;
        bool wasKilled;
        const char* headTrigger;
        float duration;
    };
    // The kill comes 1 s into the window: 2 s to the slam + 1 s + 2 s of retreat = 5 s. Left
    // alone, the whole window runs: 2 + 5 + 2 = 9 s.
    for (const Case c :
         {Case{true, true, KrakenHead::kFalen, 5.0f}, Case{false, false, KrakenHead::kHeadBack, 9.0f}}) {
        SCOPED_TRACE(c.kill);
        Tentacle t = MakeTentacle("Tentacle", true);
        CharacterHealth* headHealth = nullptr;
        KrakenHead* head = MakeHead(2, headHealth, 24);
        GameObject* pose = GameObject::Create("Pose");
        // This test spawns no hero and strikes far from the origin, so the zone is empty and the
        // slam misses.
        pose->GetTransform().SetPosition({30, 0, 30});
        t.tentacle->Initialize(pose->GetTransform());
        const double start = Time::TimeSinceStart();
        float hittableFrom = -1, hittableUntil = -1;
        const RoutineHandle attack = t.tentacle->StartRoutine(t.tentacle->Attack(Ref<KrakenHead>(head)));
        while (attack.IsRunning() && Since(start) < 20) {
            Frames(1);
            if (t.tentacle->Hittable() && hittableFrom < 0) hittableFrom = Since(start);
            // Overwritten while the tentacle can be hit, so it ends as the last such moment: about
            // 3 s with the kill, 7 s without.
            if (t.tentacle->Hittable()) hittableUntil = Since(start);
            // The health stays shown until the routine next resumes, so the check on its value
            // keeps a dead tentacle from being struck again.
            if (c.kill && hittableFrom >= 0 && Since(start) > hittableFrom + 1.0f && t.health->Value() > 0)
                t.health->TakeDamage(nullptr, 1000);
        }
        EXPECT_NEAR(hittableFrom, 2.0f, 0.05f);
        EXPECT_NEAR(hittableUntil, c.kill ? 3.0f : 7.0f, 0.05f);
        EXPECT_EQ(t.tentacle->WasKilled, c.wasKilled);
        EXPECT_NEAR(Since(start), c.duration, 0.1f);
        Animator* headAnimator = head->gameObject()->GetComponent<Animator>();
        // The head's animator shows which message Attack sent: the fall after a kill, the return
        // otherwise.
        EXPECT_TRUE(headAnimator->IsTriggerSet(Animator::StringToHash(c.headTrigger)));
    }
}

TEST_F(KrakenTest, EyesBreakAtTheThresholdsAndAnExposureEndsWhenOneBreaks) {
    // The two counts are running totals after the hit, not what that hit alone changed.
    struct Hit {
        float damage;
        int whole;
        int broken;
    };
    CharacterHealth* health = nullptr;
    KrakenHead* head = MakeHead(4, health, 100);
    int heard = 0;
    EventConnection breaks = head->EyeBroken.Connect([&](int) { ++heard; });
    // An eye stays whole while the health is above its share, which comes to health × eyes / full,
    // rounded up. For four eyes and 100 health, 45 gives 1.8, so 2 whole eyes; 25 gives exactly 1;
    // 0 gives none.
    EXPECT_EQ(head->HealthCondition(), 4);
    // 80: all above 3/4; 45: from above 3/4 to below 1/2, two at once; 25 is exactly 1/4 (not above it).
    for (const Hit hit : {Hit{20, 4, 0}, Hit{35, 2, 2}, Hit{20, 1, 3}, Hit{25, 0, 4}}) {
        health->TakeDamage(nullptr, hit.damage);
        EXPECT_EQ(head->HealthCondition(), hit.whole) << "health " << health->Value();
        // One event is due for each eye, so the blow of 35 that breaks two must raise the count by
        // two.
        EXPECT_EQ(heard, hit.broken);
        int whole = 0;
        // Counts the eyes themselves as well, so that the head's number and the eyes' own state
        // cannot drift apart.
        for (const Ref<KrakenBossEye>& eye : head->Eyes()) whole += eye->Whole() ? 1 : 0;
        EXPECT_EQ(whole, hit.whole);
    }

    CharacterHealth* exposed = nullptr;
    // Two eyes and 24 health put the upper eye's threshold at 12.
    KrakenHead* second = MakeHead(2, exposed, 24);
    const RoutineHandle exposure = second->StartRoutine(second->ShowHead(true));
    // Four seconds pass without damage, which shows that the exposure does not end in that time by
    // itself.
    Frames(60 * 4);
    EXPECT_TRUE(exposure.IsRunning()) << "no eye broke";
    exposed->TakeDamage(nullptr, 6);
    Frames(2);
    EXPECT_TRUE(exposure.IsRunning()) << "still above 1/2";
    // 24 − 6 − 6 = 12 is exactly half and no longer above it, so one eye breaks and the exposure
    // must end within two frames.
    exposed->TakeDamage(nullptr, 6);
    Frames(2);
    EXPECT_FALSE(exposure.IsRunning());
    EXPECT_TRUE(second->gameObject()->GetComponent<Animator>()->IsTriggerSet(
        Animator::StringToHash(KrakenHead::kNormal)));
}

TEST_F(KrakenTest, TheEscapeStoryIsFiveBubblesAlternatingPrincessAndHero) {
    const missions::StartWrenScreenParameters story = KrakenBoss::Story();
    EXPECT_EQ(story.Delay, 0);
    ASSERT_EQ(story.Messages.size(), 5u);
    for (std::size_t i = 0; i < story.Messages.size(); ++i) {
        const auto& message = story.Messages[i];
        // The text keys count from 1 while the index counts from 0: message 0 uses
        // "kraken_boss_story_1_key".
        EXPECT_EQ(message.TextKey(), "kraken_boss_story_" + std::to_string(i + 1) + "_key");
        // Even indexes are the princess, so she both opens and closes the five bubbles.
        const bool princess = i % 2 == 0;
        EXPECT_EQ(message.NPCType(), princess ? settings::AINPCType::Princess : settings::AINPCType::Player);
        EXPECT_EQ(message.Orientation(),
                  princess ? ui::ChatMessage::Orientation::Right : ui::ChatMessage::Orientation::Left);
    }
}

// The fight from its start to the princess's release: every wave brings three enemies, no tentacle rises
// where the last one did, each killed tentacle drops the head until an eye breaks, and the two-eyed head
// falls on its second exposure. The princess has escaped in the save before the story; the kraken's defeat
// waits for the story to close.
// A lair without tentacle points could never expose the head: the fight does not begin, says why, and the
// HUD the lair hid comes back so that the player can leave.
TEST_F(KrakenTest, ALairWithoutTentaclePointsGivesUpAndShowsTheHudAgain) {
    GameObject* hudObject = GameObject::Create("Hud");
    hudObject->SetActive(false);
    auto* group = GameObject::Create("GameGroup", &hudObject->GetTransform())->AddComponent<CanvasGroup>();
    // The group's alpha is how this test sees the HUD hidden and shown, so it is handed over
    // before the HUD is activated.
    hudObject->AddComponent<session::GameHudManager>()->SetupGameHud(nullptr, group, nullptr, nullptr);
    hudObject->SetActive(true);
    CharacterHealth* headHealth = nullptr;
    KrakenHead* head = MakeHead(1, headHealth, 1);
    GameObject* lair = GameObject::Create("Kraken");
    lair->SetActive(false);
    auto* boss = lair->AddComponent<KrakenBoss>();
    // Both point lists are empty; the missing tentacle points are what the test is about.
    boss->SetFight({}, headHealth, {settings::AIEnemyType::Orc}, {}, head);
    lair->SetActive(true);
    Frames(1);
    // Must hold first, or the alpha of 1 at the end could simply mean that the HUD was never
    // hidden.
    ASSERT_EQ(group->Alpha(), 0) << "the lair hides the HUD";

    // Opened before the battle starts, so that a message written in its first step is caught.
    LogCapture log;
    boss->StartRoutine(boss->StartBattle());
    Frames(2);
    EXPECT_TRUE(log.Contains("KrakenBoss 'Kraken' has no tentacle point to rise at."));
    EXPECT_EQ(group->Alpha(), 1);
    // Giving up leaves the phase where it was before the start.
    EXPECT_EQ(boss->CurrentPhase(), KrakenBoss::Phase::Waiting);
}

// The fight with the lair's tentacle points: three as designed, and one, which the designers should not
// leave but which must not lock the fight (its only point is used again).
class KrakenFightTest : public KrakenTest, public ::testing::WithParamInterface<int> {};

// Plays the whole fight by polling once a frame and doing the hero's part: it kills each full
// wave, each hittable tentacle and half of the head's health per exposure. The parameter is the
// number of tentacle points.
TEST_P(KrakenFightTest, TheFightLoopsWavesAndTentaclesUntilTheHeadFallsThenFreesThePrincessBeforeTheStory) {
    const int pointCount = GetParam();
    LogCapture log;
    auto* enemies = GameObject::Create("Enemies")->AddComponent<AddressableEnemyFactory>();
    std::vector<AIEnemy*> made;
    for (int i = 0; i < 3; ++i) made.push_back(MakeEnemy({30.0f + 3 * i, 0, 30}));
    Frames(2);
    // The enemies are handed back to the factory, so it has three at hand for a wave before the
    // fight starts.
    for (AIEnemy* enemy : made) enemies->Return(*enemy);
    // Inactive, so the template itself takes no part; the fight's tentacles come from the factory.
    Tentacle templateTentacle = MakeTentacle("TentacleTemplate", false);
    GameObject::Create("Tentacles")
        ->AddComponent<KrakenTentacleFactory>()
        ->SetTemplate(templateTentacle.tentacle);
    CharacterHealth* headHealth = nullptr;
    KrakenHead* head = MakeHead(2, headHealth, 1);

    GameObject* lair = GameObject::Create("Kraken");
    lair->SetActive(false);
    auto* boss = lair->AddComponent<KrakenBoss>();
    std::vector<Ref<Transform>> tentaclePoints, wavePoints;
    for (int i = 0; i < pointCount; ++i) {
        GameObject* point = GameObject::Create("TentaclePoint" + std::to_string(i), &lair->GetTransform());
        // The points lie at x = −20, −16 and −12, away from the wave point. A slam that caught a
        // hero there would never make its tentacle hittable, and this loop could not kill it.
        point->GetTransform().SetPosition({-20.0f + 4 * i, 0, -20});
        tentaclePoints.emplace_back(&point->GetTransform());
    }
    GameObject* wave = GameObject::Create("WavePoint", &lair->GetTransform());
    wave->GetTransform().SetPosition({5, 0, 5});
    wavePoints.emplace_back(&wave->GetTransform());
    boss->SetFight(tentaclePoints, headHealth, {settings::AIEnemyType::Orc}, wavePoints, head);
    lair->SetActive(true);
    Frames(1);
    // The head was made with 1 health; the lair replaces that with the designers' value when it
    // becomes active.
    EXPECT_FLOAT_EQ(headHealth->Value(), settings::GameSettings::Instance()->KrakenBossHealth());
    auto& farm = SaveOf<storage::SaveFarmMembers>();

    std::vector<KrakenBoss::Phase> phases;
    // Phases are recorded by event, since the frame polling below could miss one that comes and
    // goes within a frame. Connected before the start so that the intro is in the list.
    EventConnection heard =
        boss->PhaseChanged.Connect([&](KrakenBoss::Phase phase) { phases.push_back(phase); });
    boss->StartRoutine(boss->StartBattle());
    std::vector<std::size_t> waveSizes;
    std::vector<Transform*> risen;
    KrakenTentacle* current = nullptr;
    // The start values are the failing ones: if the loop never sees the release phase, both checks
    // on these flags fail instead of passing unnoticed.
    bool escapedBeforeStory = false, defeatedBeforeStory = true;
    std::ptrdiff_t hitExposures = 0;
    // 12,000 frames bound the fight at 200 s of 60 frames each, so a locked fight ends in the
    // assertion below.
    for (int frame = 0; frame < 60 * 200 && boss->CurrentPhase() != KrakenBoss::Phase::StoryChat; ++frame) {
        Frames(1);
        if (boss->CurrentPhase() == KrakenBoss::Phase::Wave) {
            // The whole wave is listed before the first falls: it is killed once all three came.
            if (boss->Enemies().size() == KrakenBoss::kWaveSize) {
                // Recorded in the frame of the kill, so the expected {3, 3} also requires that a
                // killed wave is not seen full again in a later frame.
                waveSizes.push_back(boss->Enemies().size());
                // A copy, so that deaths which change the boss's list do not disturb the loop.
                std::vector<Ref<AIEnemy>> wave = boss->Enemies();
                for (const Ref<AIEnemy>& enemy : wave)
                    if (enemy) enemy->Health()->TakeDamage(nullptr, 10000);
            }
        }
        // A rise is noticed as a change of pointer. Should the pool hand out the same tentacle
        // twice, the second rise counts only if the pointer was null in between.
        if (boss->CurrentTentacle() != current) {
            current = boss->CurrentTentacle();
            if (current) risen.push_back(boss->PreviousSpawnPoint());
        }
        if (current && current->Hittable() && current->Health()->Value() > 0)
            current->Health()->TakeDamage(nullptr, 1000);
        // Each exposure takes half of the health: one eye of two breaks each time.
        const auto exposures = std::count(phases.begin(), phases.end(), KrakenBoss::Phase::HeadExposed);
        // An exposure spans many frames; comparing the counts gives it one blow. Two blows of half
        // the full health bring the head to zero at the second exposure.
        if (boss->CurrentPhase() == KrakenBoss::Phase::HeadExposed && exposures > hitExposures) {
            hitExposures = exposures;
            headHealth->TakeDamage(nullptr, headHealth->InitialValue() / 2);
        }
        if (boss->CurrentPhase() == KrakenBoss::Phase::Release) {
            escapedBeforeStory = escapedBeforeStory || farm.PrincessWasEscaped();
            defeatedBeforeStory = farm.KrackenWasDefeated();
        }
    }
    ASSERT_EQ(boss->CurrentPhase(), KrakenBoss::Phase::StoryChat);
    EXPECT_EQ(waveSizes, (std::vector<std::size_t>{3, 3})) << "one wave before each tentacle";
    ASSERT_EQ(risen.size(), 2u);
    if (pointCount > 1) {
        // Only neighbours are compared: a point may be used again later, but not twice in a row.
        for (std::size_t i = 1; i < risen.size(); ++i) EXPECT_NE(risen[i], risen[i - 1]);
        EXPECT_FALSE(log.Contains("tentacle point"));
    } else {
        EXPECT_EQ(risen[0], risen[1]) << "the only point rises again";
        EXPECT_TRUE(log.Contains("KrakenBoss 'Kraken' has one tentacle point"));
    }
    EXPECT_FALSE(boss->Alive());
    EXPECT_TRUE(farm.PrincessWasEscaped());
    EXPECT_FALSE(farm.KrackenWasDefeated()) << "only when the story closes";
    EXPECT_FALSE(defeatedBeforeStory);
    EXPECT_TRUE(escapedBeforeStory) << "set before the story opens";
    // Two rounds of wave, tentacle and exposure, one for each eye, and then the ending. A repeated
    // or skipped phase breaks the equality.
    const std::vector<KrakenBoss::Phase> expected = {
        KrakenBoss::Phase::Intro,       KrakenBoss::Phase::Wave,  KrakenBoss::Phase::Tentacle,
        KrakenBoss::Phase::HeadExposed, KrakenBoss::Phase::Wave,  KrakenBoss::Phase::Tentacle,
        KrakenBoss::Phase::HeadExposed, KrakenBoss::Phase::Dying, KrakenBoss::Phase::Release,
        KrakenBoss::Phase::StoryChat};
    EXPECT_EQ(phases, expected);
}

// Three points cover the rule against repeating a point, a single point the exception to it.
INSTANTIATE_TEST_SUITE_P(TentaclePoints, KrakenFightTest, ::testing::Values(3, 1));

}  // namespace
}  // namespace wf::creatures
