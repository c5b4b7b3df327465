/*
 * Runs CharacterHealth and its regeneration component in the engine fixture and checks health,
 * events, flash and counters together. MakeFighter builds a fighter and subscribes the fixture's
 * recorders, so a test deals hits, lets frames pass and compares what was recorded. The recorders
 * are shared by the fighters of a test: totals add up across them unless the test clears them.
 * Time moves only with frames, so debuff ticks, flashes and shakes need Frames or RunUntil, while
 * the hit itself has settled when TakeDamage returns.
 */
#include "creatures/core/CharacterHealth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "creatures/core/HealthBar.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "scene/effects/CustomVfx.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"

namespace wf::session {
namespace {

const Color kWhite(1, 1, 1, 1);
const Color kRed(1, 0, 0, 1);
// Must match the Poison colour that SetUp puts into the settings as bytes: 0, 255, 0, 255 there is
// 0, 1, 0, 1 here.
const Color kPoison(0, 1, 0, 1);

// What the presenter was asked to show. The equality lets whole lists be compared, so a test fixes
// the order and number of counters as well as their values.
struct Counter {
    int value;
    Color color;
    bool operator==(const Counter& other) const { return value == other.value && color == other.color; }
};
// Lets a failed comparison print the value and colour. GoogleTest finds it because it sits in the
// same namespace as Counter.
std::ostream& operator<<(std::ostream& out, const Counter& c) {
    return out << c.value << " " << c.color.ToString();
}

class CharacterHealthTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Fixes the random sequence so that runs repeat. The tests also keep chances at 0 or 1, so
        // no expected result hangs on a particular roll.
        Random::InitState(1234);
        _previousRoot = Resources::Root();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        // Drops settings left from before, so the poison colour is laid over an instance obtained
        // after the resource root has changed.
        settings::GameSettings::DestroyInstance();
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_playerCharacterSettings":
            {"_damageTypeDescriptors": [{"_damageType": "Poison", "_color": {"r": 0, "g": 255, "b": 0, "a": 255}}]}})");
        CharacterHealth::PlayerGodMode = CharacterHealth::EnemyGodMode = false;
        // The presenter is static and outlives the test, yet it captures this fixture. It must be
        // cleared in TearDown, or a later hit would call into a destroyed object.
        CharacterHealth::SetCounterPresenter([this](Vector3 position, int value, Color color) {
            counters.push_back({value, color});
            counterPositions.push_back(position);
            counterTimes.push_back(float(Time::TimeSinceStart()));
        });
    }
    // Undoes the static state set by SetUp, which would otherwise leak into the next test:
    // presenter, god modes, settings and resource root. The base class goes last, after everything
    // laid on top of it.
    void TearDown() override {
        CharacterHealth::SetCounterPresenter(nullptr);
        CharacterHealth::PlayerGodMode = CharacterHealth::EnemyGodMode = false;
        settings::GameSettings::DestroyInstance();
        Resources::SetRoot(_previousRoot);
        EngineTest::TearDown();
    }

    // A fighter with one rendered child; its events are recorded.
    CharacterHealth* MakeFighter(const std::string& id, float health, bool activeInDeath = false) {
        GameObject* go = GameObject::Create(id);
        // The object stays inactive while it is put together, so that when it becomes active the
        // body, id and death flag are already in place.
        go->SetActive(false);
        auto* body = GameObject::Create("Body", &go->GetTransform())->AddComponent<Renderer>();
        // Each fighter gets a material of its own. The flash strength and colour are read back
        // from it, so a shared one would let one fighter's flash show up on another.
        body->SetSharedMaterial(std::make_shared<Material>());
        auto* fighter = go->AddComponent<CharacterHealth>();
        // The id decides whether the hero's or the enemies' rules apply. It has to be set for
        // enemies, since a damage source left alone carries the Player id, as the last test shows.
        fighter->SetId(id);
        fighter->SetActiveInDeath(activeInDeath);
        go->SetActive(true);
        fighter->SetParameters(health);
        // Subscribed after SetParameters, so the recorders see only what happens once the new life
        // has begun.
        fighter->Attacked.Subscribe([this](DamageSource*) { ++attacked; });
        fighter->Killed.Subscribe([this](DamageSource* by, bool) {
            ++killed;
            killer = by;
        });
        fighter->DebufStarted.Subscribe([this](DamageSource*, DamageType type) { started.push_back(type); });
        fighter->DebufCompleted.Subscribe([this](DamageType type) {
            completed.push_back(type);
            completedTimes.push_back(float(Time::TimeSinceStart()));
        });
        return fighter;
    }
    // Reads the shared material, which is where the flash is written with the per-material mode
    // on, the default that these tests keep. No renderer list is handed over by the test; front()
    // is the body the fighter holds itself.
    static float FlashStrength(const CharacterHealth& fighter) {
        return fighter.Renderers().front()->SharedMaterial()->GetFloat(CharacterHealth::LerpValue);
    }
    static Color FlashColor(const CharacterHealth& fighter) {
        return fighter.Renderers().front()->SharedMaterial()->GetColor(CharacterHealth::ColorToLerp);
    }
    // Runs frames until the time passes t.
    static void RunUntil(float t) {
        while (float(Time::TimeSinceStart()) < t) Frames(1);
    }

    std::vector<Counter> counters;
    std::vector<Vector3> counterPositions;
    std::vector<float> counterTimes;
    int attacked = 0;
    int killed = 0;
    // Compared by address only. It is the attacker passed to the last Killed event, and for
    // FakeKill that is the fighter itself.
    DamageSource* killer = nullptr;
    std::vector<DamageType> started;
    std::vector<DamageType> completed;
    std::vector<float> completedTimes;

private:
    std::filesystem::path _previousRoot;
};

// Each row hits a new fighter of 100 health once and lists the remaining health, the counters, the
// number of Attacked events and whether a flash starts.
TEST_F(CharacterHealthTest, TheDamageTable) {
    struct Case {
        const char* name;
        float damage;
        bool critical;
        float dodge;
        bool alreadyDead;
        float health;
        std::vector<Counter> counters;
        int attacked;
        bool flashes;
    };
    // Counter values are negated and cut toward zero: 2.9 damage shows -2, where rounding down
    // would give -3, while health still loses the full 2.9. A hit of 1 shows nothing but otherwise
    // counts in full. A dodge shows 0 in spite of that limit, in the colour the hit would have
    // had, and raises no Attacked.
    const Case cases[] = {
        {"plain hit", 30, false, 0, false, 70, {{-30, kWhite}}, 1, true},
        {"critical hit: red counter, white flash", 30, true, 0, false, 70, {{-30, kRed}}, 1, true},
        {"a hit of exactly 1 shows no counter", 1, false, 0, false, 99, {}, 1, true},
        {"the counter is truncated", 2.9f, false, 0, false, 97.1f, {{-2, kWhite}}, 1, true},
        {"dodged", 30, false, 1, false, 100, {{0, kWhite}}, 0, false},
        {"dodged critical", 30, true, 1, false, 100, {{0, kRed}}, 0, false},
        {"a hit on 0 health", 30, true, 0, true, 0, {}, 0, false},
    };
    for (const Case& c : cases) {
        // The recorders outlive a row, so they are emptied here. The killed count is left alone,
        // because it must stay 0 through the whole table.
        counters.clear();
        attacked = 0;
        CharacterHealth* fighter = MakeFighter("Enemy", 100);
        fighter->DodgeChance = c.dodge;
        // SetValue writes the number without going through death: no Killed is raised, and the hit
        // that follows finds a fighter already at 0.
        if (c.alreadyDead) fighter->SetValue(0);
        fighter->TakeDamage(nullptr, c.damage, c.critical);
        EXPECT_NEAR(fighter->Value(), c.health, 1e-4f) << c.name;
        EXPECT_EQ(counters, c.counters) << c.name;
        EXPECT_EQ(attacked, c.attacked) << c.name;
        EXPECT_EQ(fighter->IsFlashing(), c.flashes) << c.name;
        if (c.flashes) {
            // The flash runs as a routine, so its strength is read after a frame has passed. The
            // colour stays white for critical hits too; only the counter turns red.
            Frames(1);
            EXPECT_GT(FlashStrength(*fighter), 0) << c.name;
            EXPECT_EQ(FlashColor(*fighter), kWhite) << c.name;
        }
        EXPECT_EQ(killed, 0) << c.name;
    }
}

TEST_F(CharacterHealthTest, TheFlashShowsDuringItsFirstTenthOfASecondThenClears) {
    CharacterHealth* fighter = MakeFighter("Enemy", 100);
    fighter->TakeDamage(nullptr, 10);
    fighter->TakeDamage(nullptr, 10);  // a second request while one runs is ignored
    Frames(3);
    EXPECT_GT(FlashStrength(*fighter), 0);
    Frames(4);  // past 0.1 s the strength is clamped to 0
    EXPECT_FLOAT_EQ(FlashStrength(*fighter), 0);
    EXPECT_TRUE(fighter->IsFlashing());
    for (int i = 0; i < 7; ++i) {  // nor does it come back on the last step before the end
        Frames(1);
        EXPECT_NEAR(FlashStrength(*fighter), 0, 1e-5f) << "frame " << i;
    }
    EXPECT_FALSE(fighter->IsFlashing());
}

TEST_F(CharacterHealthTest, ACriticalHitShakesTheCameraOnceAndAPlainOneDoesNot) {
    GameplayCamera::SetFirstStart(false);
    GameObject* cameraObject = GameObject::Create("GameplayCamera");
    // The camera is kept inactive until its anchor and shakes are set, then given one frame before
    // its idle routine count is taken.
    cameraObject->SetActive(false);
    cameraObject->AddComponent<Camera>();
    auto* camera = cameraObject->AddComponent<GameplayCamera>();
    Transform* anchor = &GameObject::Create("Shake", &cameraObject->GetTransform())->GetTransform();
    camera->SetAnchors(nullptr, anchor);
    camera->SetShakes({GameplayCamera::Shake(GameplayCamera::ShakeType::Default, 1, 0.3f, 3,
                                             AnimationCurve::Constant(0, 1, 1))});
    cameraObject->SetActive(true);
    Frames(1);
    const int idle = camera->RunningRoutineCount();

    CharacterHealth* fighter = MakeFighter("Enemy", 100);
    fighter->TakeDamage(nullptr, 30, false);
    EXPECT_EQ(camera->RunningRoutineCount(), idle);
    fighter->TakeDamage(nullptr, 30, true);
    // One more routine than at idle means exactly one shake was started. The count must fall back
    // to idle within the 30 frames below, so the shake also has to end by itself.
    EXPECT_EQ(camera->RunningRoutineCount(), idle + 1);
    float furthest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        furthest = std::max(furthest, anchor->LocalPosition().Magnitude());
    }
    EXPECT_GT(furthest, 0.1f);
    EXPECT_LE(furthest, 1.0f + 1e-3f);  // power 1 of an amplitude-1 shake
    EXPECT_EQ(camera->RunningRoutineCount(), idle);
}

TEST_F(CharacterHealthTest, TheHeroIsUntouchedInAnIntroLevelAndOnlyFlashesInGodMode) {
    CharacterHealth* hero = MakeFighter("Player", 100);
    GameObject* level = GameObject::Create("Location");
    level->SetActive(false);
    level->AddComponent<Location>()->SetIntroScene(true);
    level->SetActive(true);
    // Intro protection is stricter than god mode: even a critical hit gives no flash, no counter
    // and no Attacked, whereas god mode still flashes.
    hero->TakeDamage(nullptr, 30, true);
    EXPECT_FLOAT_EQ(hero->Value(), 100);
    EXPECT_FALSE(hero->IsFlashing());
    EXPECT_TRUE(counters.empty());
    EXPECT_EQ(attacked, 0);
    // Destroyed at once rather than at the end of the frame, since the next hit must already find
    // no intro level.
    Object::DestroyImmediate(level);

    hero->TakeDamage(nullptr, 30);  // an ordinary level
    EXPECT_FLOAT_EQ(hero->Value(), 70);
    // Long enough for the flash of the ordinary hit to run out. Otherwise IsFlashing below would
    // be true because of the old flash and prove nothing about god mode.
    Frames(20);

    CharacterHealth::PlayerGodMode = true;
    hero->TakeDamage(nullptr, 30, false);
    EXPECT_FLOAT_EQ(hero->Value(), 70);
    EXPECT_TRUE(hero->IsFlashing());
    // The 1 comes from the ordinary hit; the one taken in god mode adds nothing.
    EXPECT_EQ(attacked, 1);

    CharacterHealth* enemy = MakeFighter("Enemy", 100);
    enemy->TakeDamage(nullptr, 30);  // the hero's god mode does not protect enemies
    EXPECT_FLOAT_EQ(enemy->Value(), 70);
    Frames(20);
    CharacterHealth::EnemyGodMode = true;
    enemy->TakeDamage(nullptr, 30);
    EXPECT_FLOAT_EQ(enemy->Value(), 70);
    EXPECT_TRUE(enemy->IsFlashing());
}

TEST_F(CharacterHealthTest, ADeadAttackersLateHitDoesNotLand) {
    CharacterHealth* target = MakeFighter("Player", 100);
    CharacterHealth* attacker = MakeFighter("Enemy", 50, true);
    // A fighter counts as dead through its health, so 0 is enough even though its object is still
    // active. A plain damage source has no health and is switched with SetAlive, as the trap below
    // shows.
    attacker->SetValue(0);
    target->TakeDamage(attacker, 30);
    EXPECT_FLOAT_EQ(target->Value(), 100);
    EXPECT_EQ(attacked, 0);

    auto* trap = GameObject::Create("Trap")->AddComponent<DamageSource>();
    trap->SetAlive(false);
    target->TakeDamage(trap, 30);
    EXPECT_FLOAT_EQ(target->Value(), 100);
    trap->SetAlive(true);
    target->TakeDamage(trap, 30);
    EXPECT_FLOAT_EQ(target->Value(), 70);
}

TEST_F(CharacterHealthTest, DeathHidesAFighterUnlessItStaysActiveAndRaisesKilledOnce) {
    CharacterHealth* enemy = MakeFighter("Enemy", 100);
    auto* hero = MakeFighter("Player", 100);
    enemy->TakeDamage(hero, 150);
    EXPECT_FLOAT_EQ(enemy->Value(), 0);
    // The counter shows the damage of the hit, not the health it removed: 150 against 100 shows
    // -150, while the health stops at 0.
    EXPECT_EQ(counters, (std::vector<Counter>{{-150, kWhite}}));
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(killer, hero);
    EXPECT_FALSE(enemy->gameObject()->ActiveSelf());
    EXPECT_FALSE(enemy->Alive());
    enemy->TakeDamage(hero, 10);  // nothing more happens to the dead
    EXPECT_EQ(killed, 1);

    counters.clear();
    CharacterHealth* boss = MakeFighter("Enemy", 100, true);
    // The blow far exceeds the 100 health and yet shows no counter. Killed names the boss as its
    // own killer, and its object stays active because MakeFighter was given true.
    boss->FakeKill();
    EXPECT_TRUE(counters.empty());
    // Counts both deaths, the enemy's and the boss's, since the recorder is shared.
    EXPECT_EQ(killed, 2);
    EXPECT_EQ(killer, boss);
    EXPECT_TRUE(boss->gameObject()->ActiveSelf());
    EXPECT_FALSE(boss->Alive());
}

// The gain is a quarter of the health the target had before the hit: 400 gives 100, so 500 becomes
// 600. Taken after the hit it would be 97.5, from 390. At 950 the same 100 is cut off at the
// maximum of 1000.
TEST_F(CharacterHealthTest, VampirismHealsTheAttackerByAShareOfTheTargetsRemainingHealth) {
    struct Case {
        float attackerHealth;
        float expected;
    };
    for (const Case c : {Case{500, 600}, Case{950, 1000}}) {
        CharacterHealth* vampire = MakeFighter("Player", 1000);
        vampire->SetValue(c.attackerHealth);
        // A chance of 1 makes the heal certain. The plain attacker at the end keeps the default of
        // 0 and gains nothing.
        vampire->VampirismChance = 1;
        CharacterHealth* target = MakeFighter("Enemy", 1000);
        target->SetValue(400);
        target->TakeDamage(vampire, 10);  // the heal follows the 400 left, not the 10 dealt
        EXPECT_FLOAT_EQ(vampire->Value(), c.expected) << c.attackerHealth;
        EXPECT_FLOAT_EQ(target->Value(), 390);
    }
    CharacterHealth* plain = MakeFighter("Player", 1000);
    plain->SetValue(500);
    MakeFighter("Enemy", 1000)->TakeDamage(plain, 10);
    EXPECT_FLOAT_EQ(plain->Value(), 500);
}

TEST_F(CharacterHealthTest, PoisonTicksEverySecondWhileItLastsThenCompletes) {
    CharacterHealth* fighter = MakeFighter("Enemy", 100);
    const float start = float(Time::TimeSinceStart());
    const auto poison = DebufDescriptor::Create(DamageType::Poison, 3, 10);
    // A hit of 0 damage carries the debuff without touching health. It still raises Attacked, the
    // single one expected below, and shows no counter, so the counters recorded are the ticks
    // alone.
    fighter->TakeDamage(nullptr, 0, false, &poison);
    EXPECT_EQ(started, std::vector<DamageType>{DamageType::Poison});
    RunUntil(start + 5);

    EXPECT_EQ(counters, (std::vector<Counter>{{-10, kPoison}, {-10, kPoison}, {-10, kPoison}}));
    ASSERT_EQ(counterTimes.size(), 3u);
    // The tolerance leaves room for a tick falling on the first frame past the full second. The
    // third tick still lands although the time runs out at that same moment.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(counterTimes[i] - start, i + 1, 0.05f) << "tick " << i;
    EXPECT_FLOAT_EQ(fighter->Value(), 70);
    EXPECT_EQ(completed, std::vector<DamageType>{DamageType::Poison});
    ASSERT_EQ(completedTimes.size(), 1u);
    EXPECT_NEAR(completedTimes[0] - start, 3, 0.05f);
    EXPECT_TRUE(fighter->Debufs().empty());
    EXPECT_EQ(attacked, 1);  // ticks raise no Attacked
}

TEST_F(CharacterHealthTest, ASecondPoisonKeepsTheLongerTimeAndTheStrongerDamageWithoutStartingAgain) {
    CharacterHealth* fighter = MakeFighter("Enemy", 100);
    const float start = float(Time::TimeSinceStart());
    const auto strong = DebufDescriptor::Create(DamageType::Poison, 3, 10);
    const auto weakLong = DebufDescriptor::Create(DamageType::Poison, 5, 4);
    fighter->TakeDamage(nullptr, 0, false, &strong);
    RunUntil(start + 1.5f);
    fighter->TakeDamage(nullptr, 0, false, &weakLong);
    ASSERT_EQ(fighter->Debufs().count(DamageType::Poison), 1u);
    // Refers into the fighter's own map, so it may be read only until the debuff completes and its
    // entry is erased, which happens during the wait below.
    const CharacterHealth::DebufContainer& entry = fighter->Debufs().at(DamageType::Poison);
    // At 1.5 s the first poison has 1.5 s left, so the new 5 s win, while its 4 damage loses to
    // the 10 already there. The end moves to 1.5 + 5 = 6.5 s, and six ticks of 10 take 100 down to
    // 40.
    EXPECT_FLOAT_EQ(entry.Time, 5);
    EXPECT_FLOAT_EQ(entry.DamagePerSecond, 10);
    // Still a single entry: merging into a running debuff raises no second DebufStarted.
    EXPECT_EQ(started, std::vector<DamageType>{DamageType::Poison});

    RunUntil(start + 8);
    EXPECT_EQ(counters.size(), 6u);  // ticks at 1 … 6 s, the entry running out at 6.5 s
    EXPECT_FLOAT_EQ(fighter->Value(), 40);
    EXPECT_EQ(completed, std::vector<DamageType>{DamageType::Poison});
    ASSERT_EQ(completedTimes.size(), 1u);
    EXPECT_NEAR(completedTimes[0] - start, 6.5f, 0.05f);
}

TEST_F(CharacterHealthTest, PlainDebuffsAndDebuffsWithoutTimeDoNothing) {
    CharacterHealth* fighter = MakeFighter("Enemy", 100);
    // Two separate reasons to be refused: the Default type is no debuff whatever its time and
    // damage, and Fire is one but has no time to run.
    for (const auto debuf : {DebufDescriptor::Create(DamageType::Default, 3, 10),
                             DebufDescriptor::Create(DamageType::Fire, 0, 10)}) {
        fighter->TakeDamage(nullptr, 0, false, &debuf);
        EXPECT_TRUE(fighter->Debufs().empty());
    }
    RunUntil(float(Time::TimeSinceStart()) + 2);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(counters.empty());
    EXPECT_FLOAT_EQ(fighter->Value(), 100);
}

// The object stays active after death, so the poison goes on counting down. The ticks due at 4 and
// 5 s find 0 health: they show no counter and raise no second Killed, but completion still comes
// at 5 s.
TEST_F(CharacterHealthTest, AFighterKeptActiveInDeathDiesOnceWhilePoisonedAndThePoisonStillCompletes) {
    CharacterHealth* fighter = MakeFighter("Enemy", 25, true);
    const float start = float(Time::TimeSinceStart());
    const auto poison = DebufDescriptor::Create(DamageType::Poison, 5, 10);
    fighter->TakeDamage(nullptr, 0, false, &poison);
    RunUntil(start + 6);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(counters.size(), 3u);  // 25 -> 15 -> 5 -> 0, then nothing
    EXPECT_FLOAT_EQ(fighter->Value(), 0);
    EXPECT_EQ(completed, std::vector<DamageType>{DamageType::Poison});
    ASSERT_EQ(completedTimes.size(), 1u);
    EXPECT_NEAR(completedTimes[0] - start, 5, 0.05f);
}

TEST_F(CharacterHealthTest, ReEnablingADebuffedFighterClearsItsDebuffsWithoutCompletion) {
    CharacterHealth* fighter = MakeFighter("Enemy", 100);
    const auto poison = DebufDescriptor::Create(DamageType::Poison, 5, 10);
    fighter->TakeDamage(nullptr, 0, false, &poison);
    // Stops between the first and second tick, so exactly one counter has been shown when the
    // object is switched off.
    RunUntil(float(Time::TimeSinceStart()) + 1.5f);
    fighter->gameObject()->SetActive(false);
    fighter->gameObject()->SetActive(true);
    EXPECT_TRUE(fighter->Debufs().empty());
    RunUntil(float(Time::TimeSinceStart()) + 6);
    EXPECT_EQ(counters.size(), 1u);
    // Dropped debuffs are not completed ones: listeners get no DebufCompleted for them, so
    // whatever they began on DebufStarted needs another way to end.
    EXPECT_TRUE(completed.empty());

    // A death handler that brings the fighter straight back, from inside a tick, ends that poison too.
    counters.clear();
    // Health 15 against ticks of 10 gives 5 after the first second and death on the second, so the
    // handler below runs while the debuff routine is in the middle of its work.
    CharacterHealth* revived = MakeFighter("Enemy", 15);
    revived->Killed.Subscribe([revived](DamageSource*, bool) {
        // Death has just switched the object off, so it is activated first and then given its new
        // life.
        revived->gameObject()->SetActive(true);
        revived->SetParameters(100);
    });
    revived->TakeDamage(nullptr, 0, false, &poison);
    RunUntil(float(Time::TimeSinceStart()) + 6);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(counters.size(), 2u);
    EXPECT_TRUE(revived->Debufs().empty());
    EXPECT_TRUE(completed.empty());
    // Had the poison lived on, its ticks at 3, 4 and 5 s would have left 70.
    EXPECT_FLOAT_EQ(revived->Value(), 100);
}

TEST_F(CharacterHealthTest, DisablingGivesTheBarBackAndTellsTriggers) {
    GameObject* bars = GameObject::Create("HealthBars");
    auto* factory = bars->AddComponent<HealthBarFactory>();
    GameObject* templateObject = GameObject::Create("EnemyBar", &bars->GetTransform());
    // The template is a pattern for bars, not one to be shown, so it stays inactive.
    templateObject->SetActive(false);
    auto* templateBar = templateObject->AddComponent<HealthBar>();
    templateBar->SetType(HealthBarType::Enemy);
    factory->SetTemplates({Ref<BaseHealthBar>(templateBar)});

    CharacterHealth* fighter = MakeFighter("Enemy", 100);
    fighter->Controller().SetHealthBarRoot(&fighter->GetTransform());
    fighter->Controller().SetHealthBarType(HealthBarType::Enemy);
    EXPECT_EQ(fighter->Controller().Bar(), nullptr);  // a new life shows no bar
    fighter->TakeDamage(nullptr, 30);
    BaseHealthBar* bar = fighter->Controller().Bar();
    ASSERT_NE(bar, nullptr);
    // The bar holds the share of health, not the amount: 70 of 100.
    EXPECT_FLOAT_EQ(bar->Value(), 0.7f);
    int disabled = 0;
    fighter->Disabled().Subscribe([&](scene::ITriggerTarget& target) {
        // ITriggerTarget is a virtual base, so its address may differ from that of the fighter.
        // The cast brings both sides to the same base before they are compared.
        EXPECT_EQ(&target, static_cast<scene::ITriggerTarget*>(fighter));
        ++disabled;
    });
    // Disabling the component alone is enough; the object stays active. The bar must then be back
    // in the factory's pool and no longer held by the controller.
    fighter->SetEnabled(false);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(fighter->Controller().Bar(), nullptr);
    EXPECT_EQ(factory->Pool().size(), 1u);
}

TEST_F(CharacterHealthTest, RegenerationAddsHealthPerSecondOnlyWhileAlive) {
    CharacterHealth* fighter = MakeFighter("Player", 100);
    fighter->SetValue(50);
    auto* restore = fighter->gameObject()->AddComponent<CharacterHealthRestore>();
    restore->SetHealth(fighter);
    restore->SetValue(10);
    RunUntil(float(Time::TimeSinceStart()) + 1);
    // 50 plus 10 per second for one second. The tolerance covers the last frame, which may pass
    // the full second.
    EXPECT_NEAR(fighter->Value(), 60, 0.5f);
    RunUntil(float(Time::TimeSinceStart()) + 10);
    // Ten more seconds would bring about 160, so this checks that regeneration stops at the
    // maximum.
    EXPECT_FLOAT_EQ(fighter->Value(), 100);

    CharacterHealth* dead = MakeFighter("Player", 100, true);
    // The object is still active and goes on updating, so it is the Alive check, not a stopped
    // component, that keeps the health at 0.
    dead->SetValue(0);
    auto* none = dead->gameObject()->AddComponent<CharacterHealthRestore>();
    none->SetHealth(dead);
    none->SetValue(10);
    Frames(30);
    EXPECT_FLOAT_EQ(dead->Value(), 0);
}

TEST_F(CharacterHealthTest, HealsAddAShareOfTheMaximumAndAFullHealFills) {
    CharacterHealth* fighter = MakeFighter("Player", 200);
    fighter->SetValue(0);
    // The share is taken of the initial 200, not of the current 0, so 0.25 gives 50. A direct heal
    // also raises a fighter from 0, unlike regeneration. Heal(1) would then make 250 and is cut to
    // 200.
    fighter->Heal(0.25f);
    EXPECT_FLOAT_EQ(fighter->Value(), 50);
    fighter->Heal(1);
    EXPECT_FLOAT_EQ(fighter->Value(), 200);
    fighter->SetValue(10);
    fighter->FullHeal();
    EXPECT_TRUE(fighter->IsHealthFull());
}

TEST_F(CharacterHealthTest, AHitShowsItsEffectOneUnitAboveTheFighterAndAHealAtIt) {
    auto* effects = GameObject::Create("Effects")->AddComponent<scene::CustomVfxFactory>();
    std::vector<Ref<scene::CustomVfx>> templates;
    for (scene::CustomVfxType type : {scene::CustomVfxType::FxHit, scene::CustomVfxType::FxHeal}) {
        // The effects are found by type, not by name; the object is named after the type for
        // readability only.
        GameObject* object = GameObject::Create(ser::NameOrNumber(type), &effects->GetTransform());
        object->SetActive(false);
        auto* effect = object->AddComponent<scene::CustomVfx>();
        effect->SetType(type);
        templates.emplace_back(effect);
    }
    effects->SetTemplates(templates);
    CharacterHealth* fighter = MakeFighter("Enemy", 100);
    fighter->GetTransform().SetPosition({3, 0, 4});
    // Gives the position of the first active effect of a type, or nothing when none is active. No
    // frames run between a hit or heal and this lookup, so the effect is still where it was
    // placed.
    const auto shown = [&](scene::CustomVfxType type) -> std::optional<Vector3> {
        for (const Ref<scene::CustomVfx>& effect : effects->ActiveProducts())
            if (effect && effect->Type() == type) return effect->GetTransform().Position();
        return std::nullopt;
    };
    fighter->TakeDamage(nullptr, 10);
    ASSERT_TRUE(shown(scene::CustomVfxType::FxHit).has_value());
    EXPECT_EQ(*shown(scene::CustomVfxType::FxHit), Vector3(3, 1, 4));
    EXPECT_FALSE(shown(scene::CustomVfxType::FxHeal).has_value());
    fighter->Heal(0.1f);
    ASSERT_TRUE(shown(scene::CustomVfxType::FxHeal).has_value());
    EXPECT_EQ(*shown(scene::CustomVfxType::FxHeal), Vector3(3, 0, 4));
}

// A fighter whose effects are None is hit and healed without asking the effects for anything: no effect
// shows, and nothing is logged as a missing effect.
TEST_F(CharacterHealthTest, AFighterWithoutEffectsIsHitAndHealedWithoutOne) {
    auto* effects = GameObject::Create("Effects")->AddComponent<scene::CustomVfxFactory>();
    CharacterHealth* fighter = MakeFighter("Enemy", 100);
    // The effect types have no setters, so they are set through the serialized fields, as loaded
    // data would do it.
    ser::FromJsonText(R"({"_hitVfx": "None", "_healVfx": "None"})", *fighter);
    std::vector<std::string> errors;
    // The sink writes into a local list, so it has to be removed before that list goes out of
    // scope. The factory has no templates here, so a request for an effect could not be met.
    const int sink = Debug::AddSink([&errors](const LogRecord& record) {
        if (record.type == LogType::Error) errors.push_back(record.message);
    });
    fighter->TakeDamage(nullptr, 10);
    fighter->Heal(0.1f);
    Debug::RemoveSink(sink);
    // 100 - 10 + 0.1 x 100 = 100: both the hit and the heal took place, so the empty effect list
    // is not due to skipped calls.
    EXPECT_FLOAT_EQ(fighter->Value(), 100);
    EXPECT_TRUE(effects->ActiveProducts().empty());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(CharacterHealthTest, AttackersAimOneUnitShortOfTheFighterOnTheirSide) {
    CharacterHealth* fighter = MakeFighter("Enemy", 100);
    fighter->GetTransform().SetPosition(Vector3(0, 0, 0));
    auto* attacker = GameObject::Create("Archer")->AddComponent<DamageSource>();
    attacker->GetTransform().SetPosition(Vector3(10, 0, 0));
    // One unit from the fighter at 0 toward the attacker at 10 is x = 1. With both on the same
    // spot there is no direction to follow, and the fighter's own position comes back.
    EXPECT_EQ(fighter->GetTargetPoint(attacker->GetTransform()), Vector3(1, 0, 0));
    attacker->GetTransform().SetPosition(Vector3(0, 0, 0));
    EXPECT_EQ(fighter->GetTargetPoint(attacker->GetTransform()), Vector3(0, 0, 0));
}

// The attacker's name and its id are separate: the name falls back to UnknownKiller while unset,
// and setting it leaves the id at its default, Player.
TEST_F(CharacterHealthTest, AnAttackerWithoutANameIsReportedAsUnknown) {
    auto* source = GameObject::Create("Trap")->AddComponent<DamageSource>();
    EXPECT_EQ(source->AttackerId(), DamageSource::UnknownKiller);
    source->SetAttackerId("spike_trap");
    EXPECT_EQ(source->AttackerId(), "spike_trap");
    EXPECT_EQ(source->Id(), DamageSource::Player);
}

}  // namespace
}  // namespace wf::session
