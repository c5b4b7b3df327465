/*
 * These tests build small scenes of traps, zones, a hero and a location, step the engine by frames
 * and check what the traps have done. Trap objects are created inactive, set up and only then
 * switched on, so that their waking already sees the source, settings or tile. From there the
 * interval trap is followed through its recorded switches, the damage trap through its child zones
 * and the falling floor through the hero's health and the tile's position.
 */
#include "caves/DungeonTraps.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "creatures/combat/DamageZone.h"
#include "creatures/combat/HitDamageZone.h"
#include "engine/scene/GameObject.h"
#include "session/location/Location.h"
#include "settings/GameSettingsData.h"
#include "storage/save/ResourceStorageTestSupport.h"

namespace wf::caves {
namespace {

// A source that records its switches.
class RecordingSource : public DungeonTrapIntervalSource {
public:
    // Holds each call in order, repeats included, so a redundant switch would show up as well as a
    // missing one.
    std::vector<bool> calls;
    void Activate(bool value) override { calls.push_back(value); }
};

class DungeonTrapsTest : public storage::testing::RegisteredSaveTest {};

// With interval 1 and shift 0.5 the first switch on comes around 0.5 s instead of 1 s, and the
// following ones stay a second apart.
TEST_F(DungeonTrapsTest, AnIntervalRunsOutOfPhaseByItsShiftAndSwitchesOncePerFrame) {
    struct Case {
        float interval, shift;
        // The seconds (whole frames of 1/60 s) at which it was on, sampled every 0.25 s.
        std::vector<bool> onAt;
    };
    // Samples at 0.25, 0.5, ... 3.0 s.
    const Case cases[] = {
        {1, 0, {false, false, false, false, true, true, true, true, false, false, false, false}},
        {1, 0.5f, {false, true, true, true, true, false, false, false, false, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        GameObject* go = GameObject::Create("Trap");
        go->SetActive(false);
        auto* source = go->AddComponent<RecordingSource>();
        auto* interval = go->AddComponent<DungeonTrapInterval>();
        interval->Setup(source, c.interval, c.shift);
        go->SetActive(true);
        // Exactly one entry is expected: Setup itself must not touch the source, and waking must
        // switch it off once.
        EXPECT_EQ(source->calls, std::vector<bool>{false}) << "off when it wakes";
        std::vector<bool> sampled;
        for (int i = 0; i < 12; ++i) {
            // 15 frames of 1/60 s make 0.25 s, so the twelve samples end at 3.0 s.
            Frames(15);
            sampled.push_back(interval->IsActive());
        }
        // A sample on a switch's very frame may fall either way; compare away from the edges.
        for (std::size_t i = 0; i < sampled.size(); ++i) {
            if (i > 0 && c.onAt[i] != c.onAt[i - 1]) continue;
            EXPECT_EQ(sampled[i], c.onAt[i]) << "sample " << i;
        }
    }

    // Frames of 0.3 s on an interval of 0.1 s: one switch per frame, the remainder carried.
    GameObject* go = GameObject::Create("Fast");
    go->SetActive(false);
    auto* source = go->AddComponent<RecordingSource>();
    go->AddComponent<DungeonTrapInterval>()->Setup(source, 0.1f, 0);
    go->SetActive(true);
    Frames(3, 0.3f);
    // The first false is the call on waking. The other three come one per frame, although each 0.3
    // s frame spans three intervals of 0.1 s.
    EXPECT_EQ(source->calls, (std::vector<bool>{false, true, false, true}));
}

TEST_F(DungeonTrapsTest, ATrapSetsItsZonesDamageFromItsDescriptorAtTheHerosLevel) {
    settings::GameSettingsData settings;
    // Spikes is the only trap listed, which leaves Saw without a descriptor for the second half of
    // the test.
    app::RemoteConfigUtils::ApplyRemoteConfig(settings, R"({"_enemySettings": {
        "_traps": [{"_type": "Spikes", "_damage": 2, "_difficultyMultiplier": 3}],
        "_levelBoostSet": {"_levelSequence": [{"_healthBonus": 4, "_damageBonus": 1}]}}})");
    const settings::DungeonTrapDescriptor* descriptor =
        settings.GetDangeonTrapDescriptor(DungeonTrapType::Spikes);
    ASSERT_NE(descriptor, nullptr);
    // A new save's hero is at level 1, which reads the first entry of the boost table.
    const float expected = 2 + settings.EnemyLevelBoostSet().GetDamageIncrement(0) * 3;

    GameObject* go = GameObject::Create("Spikes");
    go->SetActive(false);
    auto* trap = go->AddComponent<DungeonTrap>();
    trap->Setup(DungeonTrapType::Spikes, &settings);
    // Neither zone is handed to the trap, so it has to find both kinds among its children when it
    // wakes.
    auto* hit = GameObject::Create("Hit", &go->GetTransform())->AddComponent<creatures::HitDamageZone>();
    auto* burn = GameObject::Create("Burn", &go->GetTransform())->AddComponent<creatures::DamageZone>();
    go->SetActive(true);
    EXPECT_FLOAT_EQ(hit->Damage(), expected);
    EXPECT_FLOAT_EQ(burn->Damage(), expected);

    GameObject* other = GameObject::Create("Saw");
    other->SetActive(false);
    other->AddComponent<DungeonTrap>()->Setup(DungeonTrapType::Saw, &settings);
    auto* untouched =
        GameObject::Create("Hit", &other->GetTransform())->AddComponent<creatures::HitDamageZone>();
    // The value is set before the trap wakes, so an overwrite on waking would be caught.
    untouched->SetDamage(9);
    other->SetActive(true);
    EXPECT_FLOAT_EQ(untouched->Damage(), 9) << "no descriptor: the zone keeps its damage";
}

TEST_F(DungeonTrapsTest, AFallingTileShakesDropsAndKillsTheHeroStillOnItUntilTheRevival) {
    GameObject* heroObject = GameObject::Create("Hero");
    // Kinematic, so gravity does not move the hero during the test.
    heroObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* health = heroObject->AddComponent<session::CharacterHealth>();
    health->SetId("Player");
    auto* hero = heroObject->AddComponent<session::PlayerCharacter>();
    hero->SetCharacterHealth(health);
    health->SetParameters(100);
    Frames(1);
    // The later checks compare with the value read here, not with the 100 passed in.
    const float before = health->Value();
    ASSERT_GT(before, 0);

    GameObject* level = GameObject::Create("Level");
    auto* location = level->AddComponent<session::Location>();
    GameObject* floorObject = GameObject::Create("Floor");
    floorObject->SetActive(false);
    GameObject* tileObject = GameObject::Create("Tile", &floorObject->GetTransform());
    auto* tile = tileObject->AddComponent<Rigidbody>();
    tile->SetIsKinematic(true);
    auto* floor = floorObject->AddComponent<DungeonFallingFloor>();
    // The 0.5 is the shaking time in seconds: 15 frames (0.25 s) fall inside it, 35 frames (about
    // 0.58 s) lie past it.
    floor->Setup(nullptr, tile, 0.5f);
    floorObject->SetActive(true);

    // The interaction is begun by a direct call and never ended, so the hero counts as still on
    // the tile when it drops.
    floor->OnBeginInteraction(*hero);
    Frames(15);
    EXPECT_FALSE(floor->Fell()) << "still shaking";
    EXPECT_GE(tileObject->GetTransform().Position().y, 0);
    EXPECT_LE(tileObject->GetTransform().Position().y, DungeonFallingFloor::kShakeHeight);
    Frames(20);
    EXPECT_TRUE(floor->Fell());
    EXPECT_FALSE(tile->IsKinematic()) << "the tile drops";
    EXPECT_TRUE(hero->IsFakeDeath());
    EXPECT_FLOAT_EQ(health->Value(), before) << "the blow comes a second later";
    // The tile fell about frame 30, so the blow is due about frame 90; this wait runs to frame
    // 100.
    Frames(65);
    EXPECT_FLOAT_EQ(health->Value(), 0);

    // No frame runs between the event and the checks, so the floor must reset within the event
    // itself.
    location->PlayerCharacterRevived.Invoke();
    EXPECT_FALSE(floor->Fell()) << "the revival puts the tile back";
    EXPECT_TRUE(tile->IsKinematic());
    EXPECT_FLOAT_EQ(tileObject->GetTransform().Position().y, 0) << "back in place";
}

}  // namespace
}  // namespace wf::caves
