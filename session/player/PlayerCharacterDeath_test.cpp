// The hero's fall, the revive offer, the revival, the defeat's restart and the hard-attack knock-down.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/BootstrapLogger.h"
#include "app/core/RemoteConfigUtils.h"
#include "creatures/core/CharacterHealth.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"
#include "scene/animation/CharacterAction.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "session/manager/SessionTestSupport.h"
#include "session/player/PlayerAttackTestSupport.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "settings/GameSettingsData.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::session {
namespace {

// Answers that the intro is over without looking at the save, and ignores being told so.
class PassedIntro : public IIntroProgress {
public:
    bool IntroWasPassed() const override { return true; }
    void SetIntroWasPassed() override {}
};

// Records each opening and answers when the test says so.
class FakeReviveScreen : public IReviveScreen {
public:
    // Keeps the callback without calling it, which leaves HandleDeath waiting for as long as a
    // test wants the screen open.
    void Show(BattleAreaType area, std::function<void(bool)> done) override {
        areas.push_back(area);
        pending = std::move(done);
    }
    // The callback is taken out before it is called, so each opening can be answered once; a
    // second Answer without a new Show fails the assertion.
    void Answer(bool offerTaken) {
        auto done = std::move(pending);
        pending = nullptr;
        ASSERT_TRUE(done) << "the screen was not opened";
        done(offerTaken);
    }
    // One entry per opening, so the size counts the offers and the values tell which area each was
    // made for.
    std::vector<BattleAreaType> areas;
    std::function<void(bool)> pending;
};

// A 40 × 40 ground, the gameplay camera and the level controller with its spawn point at the origin, the
// hero factory and two respawn points, at (8, 0, 0) and (-12, 0, 0). The hero keeps its object active in
// death, as the game's does, and has a body collider and a body.
std::string LevelDocument(bool arena) {
    // The text goes through Format, so literal braces are doubled and {0} is the arena flag. Parts
    // are joined by id: each "$ref" must match an "id" in this document, or the hero would lack
    // that part.
    return Format(CultureInfo::Invariant(), R"({{"objects": [
  {{"name": "Ground", "position": [0, -0.5, 0],
    "components": [{{"type": "BoxCollider", "fields": {{"m_Size": {{"x": 40, "y": 1, "z": 40}}}}}}]}},
  {{"name": "NavMesh", "components": [{{"type": "NavMeshSurface", "id": "surface"}}]}},
  {{"name": "GameplayCamera",
    "components": [{{"type": "GameplayCamera", "fields": {{"_camera": {{"$ref": "view"}}}}}}],
    "children": [{{"name": "Camera", "rotation": [45, 0, 0], "components": [{{"type": "Camera", "id": "view"}}]}}]}},
  {{"name": "RespawnEast", "position": [8, 0, 0], "components": [{{"type": "PlayerCharacterRespawnPoint"}}]}},
  {{"name": "RespawnWest", "position": [-12, 0, 0], "components": [{{"type": "PlayerCharacterRespawnPoint"}}]}},
  {{"name": "Location",
    "components": [{{"type": "Location", "fields": {{"_navMeshSurfaces": [{{"$ref": "surface"}}],
                                                  "_playerCharacterSpawnPoint": {{"$ref": "spawn"}},
                                                  "_battleZone": true, "_isArena": {0}}}}}],
    "children": [
      {{"name": "PlayerSpawnPoint", "components": [{{"type": "PlayerCharacterSpawnPoint", "id": "spawn"}}]}},
      {{"name": "PlayerCharacterFactory",
        "components": [{{"type": "PlayerCharacterFactory", "fields": {{"template": {{"$ref": "hero"}}}}}}],
        "children": [{{"name": "Hero", "active": false, "components": [
          {{"type": "Rigidbody", "id": "body", "fields": {{"m_IsKinematic": true, "m_UseGravity": false}}}},
          {{"type": "CapsuleCollider", "id": "collider", "fields": {{"m_Radius": 0.4, "m_Height": 1.8}}}},
          {{"type": "NavMeshAgent", "id": "agent", "fields": {{"m_Acceleration": 40}}}},
          {{"type": "Animator", "id": "animator"}},
          {{"type": "CharacterAnimator", "id": "character-animator",
            "fields": {{"_animator": {{"$ref": "animator"}}, "_disableDirectionUpdate": true}}}},
          {{"type": "CharacterHealth", "id": "health", "fields": {{"_id": "Player", "_activeInDeath": true}}}},
          {{"type": "PlayerCharacter", "id": "hero",
            "fields": {{"_agent": {{"$ref": "agent"}}, "_rigidbody": {{"$ref": "body"}},
                       "_characterCollider": {{"$ref": "collider"}}, "_animator": {{"$ref": "character-animator"}},
                       "_characterHealth": {{"$ref": "health"}}, "_characterAttackTrigger": {{"$ref": "range"}}}}}}],
          "children": [{{"name": "AttackRange", "components": [{{"type": "DamageSource", "id": "range"}}]}}]}}]}}]}}
]}})",
                  arena ? "true" : "false");
}

// Each test gets a fresh save folder, fresh settings and its own revive screen. Spawn must come
// before Kill and the other helpers, which use the hero and health it fills in.
class PlayerCharacterDeathTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameplayCamera::SetFirstStart(false);
        _data = std::make_unique<wf::testing::TempDir>();
        _save.Install(_data->Path());
        // The settings are a shared instance, and one test changes them through the remote config;
        // a new instance keeps that change from reaching the next test.
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        PlayerCharacter::SetIntroProgress(std::make_shared<PassedIntro>());
        screen = std::make_shared<FakeReviveScreen>();
        PlayerCharacter::SetReviveScreen(screen);
    }
    void TearDown() override {
        // The screen and the intro progress are held in class-wide slots that outlive the fixture,
        // so they are emptied by hand.
        PlayerCharacter::SetReviveScreen(nullptr);
        PlayerCharacter::SetIntroProgress(nullptr);
        app::BootstrapLogger::ResetForTests();
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        _data.reset();
        EngineTest::TearDown();
    }

    // Loads the level and runs its start until the hero stands at the origin, with a recording attack.
    PlayerCharacter* Spawn(bool arena = false) {
        Scene* level = SceneManager::CreateScene("Level");
        SceneManager::SetActiveScene(level);
        EXPECT_NE(GameSession::Create(), nullptr);
        SceneDocument::BuildScene(SceneDocument::Parse(LevelDocument(arena), "death level"), *level,
                                  "death level");
        Frames(3);
        Location* location = Location::Instance();
        hero = location ? location->GetPlayerCharacter() : nullptr;
        EXPECT_NE(hero, nullptr);
        if (!hero) return nullptr;
        health = hero->GetCharacterHealth();
        // The gameplay values would give the maximum; a test has none.
        if (health) health->SetParameters(100);
        attack = hero->GetGameObject().AddComponent<testing::RecordingAttack>();
        // The counters start again with each hero, because a table test spawns several within one
        // fixture object.
        kills = 0;
        revivals = 0;
        killed = hero->Killed.Connect([this] { ++kills; });
        revived = hero->Revived.Connect([this] { ++revivals; });
        return hero;
    }
    void Kill(bool respawnAtNearestPoint = false) {
        // One point more than the health left is enough to kill: at 100 the blow is 101. The null
        // attacker also takes OnKilled through its unknown-killer branch.
        health->TakeDamage(nullptr, health->Value() + 1, false, nullptr, respawnAtNearestPoint);
    }
    // The tests count 60 frames to the second. Rounding matters because a product such as 1.55 ×
    // 60 may land just under 93, and truncation would then lose a frame.
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    // Reads the trigger that DoCharacterAction leaves set on the animator; the name is hashed the
    // same way in ResetTrigger.
    bool TriggerSet(settings::CharacterAction action) const {
        return hero->CharacterAnimator()->GetAnimator()->IsTriggerSet(
            Animator::StringToHash(scene::CharacterActionTrigger(action)));
    }
    // Clears a trigger set earlier, so that a later check sees only what happened since.
    void ResetTrigger(settings::CharacterAction action) {
        hero->CharacterAnimator()->GetAnimator()->ResetTrigger(
            Animator::StringToHash(scene::CharacterActionTrigger(action)));
    }
    // Relies on AttackRange being the hero's first child in LevelDocument; a child placed before
    // it would be taken instead.
    GameObject* Range() const { return &hero->GetTransform().GetChild(0)->GetGameObject(); }
    std::shared_ptr<storage::GameSaveData> Save() const { return _save.Save(); }

    std::shared_ptr<FakeReviveScreen> screen;
    PlayerCharacter* hero = nullptr;
    CharacterHealth* health = nullptr;
    testing::RecordingAttack* attack = nullptr;
    // The connections are members so that the counting goes on after Spawn returns.
    EventConnection killed;
    EventConnection revived;
    int kills = 0;
    int revivals = 0;

private:
    testing::TestSave _save;
    std::unique_ptr<wf::testing::TempDir> _data;
};

// Follows one death from the blow to the revival. The hero is moved off the spawn point first, so
// its final place can come only from the respawn point.
TEST_F(PlayerCharacterDeathTest, AFallenHeroIsOfferedTheRevivalAndGetsUpHealedAtTheNearestRespawnPoint) {
    ASSERT_NE(Spawn(), nullptr);
    hero->GetTransform().SetPosition({3, 0, 0});
    std::vector<CharacterHealth*> hits;
    // The connection is held until the test ends; the handler stores addresses, so the check below
    // proves that it was this hero's health.
    EventConnection attacked =
        PlayerCharacter::Attacked().Connect([&](CharacterHealth& hit) { hits.push_back(&hit); });
    // The flag asks for the nearest respawn point, which Revive looks up only after the offer is
    // taken.
    Kill(true);
    EXPECT_EQ(hits, std::vector<CharacterHealth*>{health}) << "every hit is told class-wide";

    // Down at once: no agent, no body, no health, no attack, its range hidden.
    EXPECT_TRUE(hero->IsDead());
    EXPECT_TRUE(hero->IsFakeDeath());
    EXPECT_TRUE(TriggerSet(settings::CharacterAction::Death));
    EXPECT_FALSE(hero->Agent()->IsEnabled());
    EXPECT_FALSE(hero->GetComponent<Collider>()->IsEnabled());
    EXPECT_FALSE(health->IsEnabled());
    EXPECT_TRUE(attack->disabled);
    EXPECT_FALSE(Range()->ActiveSelf());

    // 87 frames, just short of the 90 that make 1.5 s. The next six bring it to 93, and the offer
    // must have appeared between.
    Seconds(1.45f);
    EXPECT_TRUE(screen->areas.empty()) << "the offer waits 1.5 s";
    Seconds(0.1f);
    ASSERT_EQ(screen->areas, std::vector<BattleAreaType>{BattleAreaType::Dungeon});
    Seconds(2);
    EXPECT_EQ(revivals, 0) << "the hero lies while the screen is open";

    // Answering only stores the value; the waiting routine picks it up in the following frame,
    // hence the single frame before the checks.
    screen->Answer(true);
    Frames(1);
    EXPECT_EQ(revivals, 1);
    // Killed belongs to the defeat, so a revived hero has not raised it.
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(hero->IsDead());
    EXPECT_FALSE(hero->IsFakeDeath());
    EXPECT_FLOAT_EQ(health->Value(), health->InitialValue());
    EXPECT_TRUE(health->IsEnabled());
    EXPECT_TRUE(hero->Agent()->IsEnabled());
    EXPECT_FALSE(attack->disabled);
    EXPECT_TRUE(Range()->ActiveSelf());
    // The east point is 5 away, the west one 15.
    EXPECT_NEAR(hero->GetTransform().Position().x, 8, 0.05f);
    EXPECT_NEAR(hero->GetTransform().Position().z, 0, 0.05f);
}

TEST_F(PlayerCharacterDeathTest, ASecondKillWhileDownIsIgnored) {
    ASSERT_NE(Spawn(), nullptr);
    Kill();
    // Health switched back on by somebody else: its next kill still finds the hero dead.
    health->SetEnabled(true);
    // The first blow left the health empty; ten fresh points let the second one kill again and so
    // reach the guard in OnKilled.
    health->SetParameters(10);
    Kill();
    Seconds(1.6f);
    EXPECT_EQ(screen->areas.size(), 1u) << "one death routine, one offer";
}

// The revival chooses the movement action from the hero's state at that moment, not from the one
// before its last step on land.
TEST_F(PlayerCharacterDeathTest, ReviveWhileSwimmingPlaysSwimmingNotWalking) {
    ASSERT_NE(Spawn(), nullptr);
    hero->SetFisherState(true);
    Kill();
    Seconds(1.6f);
    // Entering the water may already have set a trigger, so both are cleared just before the
    // answer; whatever is set afterwards comes from FakeRevive.
    ResetTrigger(settings::CharacterAction::Swimming);
    ResetTrigger(settings::CharacterAction::Walking);
    screen->Answer(true);
    Frames(1);
    EXPECT_FALSE(hero->IsFakeDeath());
    EXPECT_TRUE(TriggerSet(settings::CharacterAction::Swimming));
    EXPECT_FALSE(TriggerSet(settings::CharacterAction::Walking));
}

// Three ways to a defeat must all end in the same restart. The restart is seen in the save: the
// current location changes from the cave to the last island.
TEST_F(PlayerCharacterDeathTest, WithoutARevivalTheLevelRestartsTwoSecondsAfterTheDefeat) {
    struct Case {
        const char* name;
        bool reviveAllowed;
        bool arena;
        // In the row without a revival nothing is offered; the area there only serves the check of
        // the splash style.
        BattleAreaType offeredArea;
        ui::SplashTransition::ViewStyle style;
    };
    const Case cases[] = {
        {"declined in a dungeon", true, false, BattleAreaType::Dungeon,
         ui::SplashTransition::ViewStyle::Normal},
        {"not allowed in a dungeon", false, false, BattleAreaType::Dungeon,
         ui::SplashTransition::ViewStyle::Normal},
        {"declined in an arena", true, true, BattleAreaType::Raid, ui::SplashTransition::ViewStyle::Raid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs its own level, settings and screen. The fixture's first SetUp has already
        // run, so the row tears that down before building anew, and the framework's final TearDown
        // matches the last SetUp.
        TearDown();
        SetUp();
        if (!c.reviveAllowed) {
            // The list is read by the area's number. Its first entry, false, is the dungeon's, so
            // HandleDeath skips the screen and goes to Defeat.
            app::RemoteConfigUtils::ApplyRemoteConfig(
                static_cast<settings::GameSettingsData&>(*settings::GameSettings::Instance()),
                R"({"_playerCharacterSettings": {"_allowRevive": [false, true, true]}})");
        }
        ASSERT_NE(Spawn(c.arena), nullptr);
        // After the intro the restart goes back to the last island.
        auto& locations = storage::testing::Locations(*Save());
        storage::testing::Home(*Save()).SetIntroWasPassed(true);
        locations.SetLastIslandLocation("Level");
        // Set to something other than the last island, so the later change to "Level" can be told
        // from the starting state.
        locations.SetCurrentLocation("Cave_1");

        Kill();
        // 93 frames, past the 90 of the delay. Where no revival is allowed the defeat has then
        // already begun; in the other rows it waits for the answer.
        Seconds(1.55f);
        if (c.reviveAllowed) {
            ASSERT_EQ(screen->areas, std::vector<BattleAreaType>{c.offeredArea});
            EXPECT_EQ(kills, 0);
            screen->Answer(false);
            Frames(1);
        } else {
            EXPECT_TRUE(screen->areas.empty());
        }
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(revivals, 0);
        EXPECT_TRUE(hero->IsDead());
        EXPECT_EQ(PlayerCharacter::RestartStyle(c.offeredArea), c.style);
        // Declined, the defeat starts at frame 94 and the restart is due 120 frames on, at 214:
        // the checks fall at 208 and 220. Not allowed, it starts at 90 and is due at 210, with
        // checks at 207 and 219.
        Seconds(1.9f);
        EXPECT_EQ(locations.CurrentLocation(), "Cave_1");
        Seconds(0.2f);
        EXPECT_EQ(locations.CurrentLocation(), "Level");
    }
}

// Takes a hard attack through its three stages: the push while lying, the rise when the debuff
// ends, and the return of the attack once the rise is over.
TEST_F(PlayerCharacterDeathTest, AHardAttackKnocksTheHeroFiveUnitsAwayAndItGetsUpWhenTheDebuffEnds) {
    ASSERT_NE(Spawn(), nullptr);
    GameObject* brute = GameObject::Create("Brute");
    // Behind the hero along x, so the push runs towards positive x and leaves z alone.
    brute->GetTransform().SetPosition({-2, 0, 0});
    DamageSource* source = brute->AddComponent<DamageSource>();
    const settings::DebufDescriptor hard =
        settings::DebufDescriptor::Create(settings::DamageType::HardAttack, 1, 0);
    health->AddDebuf(source, &hard, false);

    EXPECT_TRUE(hero->IsFakeDeath());
    EXPECT_FALSE(hero->IsDead());
    EXPECT_TRUE(TriggerSet(settings::CharacterAction::QuickDeath));
    EXPECT_TRUE(hero->Agent()->IsEnabled()) << "a knock-down keeps the agent and the health";
    EXPECT_TRUE(health->IsEnabled());
    // Long enough for the push to end. The tolerance on x is wider than on z because the push
    // moves in whole frames and may overshoot slightly.
    Seconds(0.6f);
    EXPECT_NEAR(hero->GetTransform().Position().x, 5, 0.25f);
    EXPECT_NEAR(hero->GetTransform().Position().z, 0, 0.05f);

    Seconds(0.5f);  // the debuff has ended
    EXPECT_TRUE(TriggerSet(settings::CharacterAction::QuickRiseUp));
    // The rise has begun but the hero still counts as down until FakeAliveRoutine has waited it
    // out.
    EXPECT_TRUE(hero->IsFakeDeath());
    Seconds(0.55f);
    EXPECT_FALSE(hero->IsFakeDeath());
    EXPECT_FALSE(attack->disabled);
}

}  // namespace
}  // namespace wf::session
