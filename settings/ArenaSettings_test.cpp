/*
 * Checks the reward draws, bonus loot and lookups of ArenaSettings against a small JSON
 * configuration. A fake save with a predictable sphere sequence stands in for the real progress,
 * and the random generator is reseeded so that draws can be replayed and compared. Log captures
 * count the errors expected from oversized or empty configuration.
 */
#include "settings/ArenaSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"

namespace wf::settings {
namespace {

// The save's side of the arena draws: spheres handed out in turn, the bonus-loot flag.
class ArenaSave final : public IArenaRewardProgress {
public:
    // The counter rises before the test of parity, so the sequence starts with OrbRare and then
    // alternates with OrbEpic. It never returns None, so GenerateReward does not stop early on
    // this save.
    ResourceType GetNextSphereDrop() override {
        ++draws;
        return draws % 2 ? ResourceType::OrbRare : ResourceType::OrbEpic;
    }
    bool IsBonusLootCollected() const override { return collected; }
    void SetBonusLootCollected() override { collected = true; }

    int draws = 0;
    bool collected = false;
};

// The values are picked to tell the paths apart. OrbLegend is the sole drop chance and the fake
// save never hands it out, so it marks a reward drawn without a save. The first lucky entry has
// chance 0 and the next two have chance 1, which separates the guaranteed first loot from the
// rolled one.
constexpr const char* kArena = R"({
    "_defaultArenaReward": {"_sphereCount": {"Min": 0, "Max": 2}, "_dustCount": {"Min": 1, "Max": 9},
                            "_runeCount": {"Min": 0, "Max": 3}},
    "_baseGlyphArenaReward": {"_sphereCount": {"Min": 1, "Max": 1}, "_dustCount": {"Min": 10, "Max": 90},
                              "_runeCount": {"Min": 5, "Max": 6}},
    "_specialGlyphArenaReward": {"_sphereCount": {"Min": 2, "Max": 3}, "_dustCount": {"Min": 100, "Max": 900}},
    "_sphereDropData": [{"weight": 1, "resourceType": "OrbLegend"}],
    "_bonusLootSetup": {"_resources": [{"_resource": "Money", "_count": {"Min": 5, "Max": 5}}],
                        "_resourcesQueue": [{"_resource": "OrbRare", "_chance": 0},
                                            {"_resource": "OrbEpic", "_chance": 1},
                                            {"_resource": "Gold", "_chance": 1}]},
    "_spheresMergeData": [{"Type": "OrbRare", "Value": 3}],
    "_enemyClassArenaScore": [{"_enemyClass": "Boss", "_value": 50}],
    "_ememySets": [{"_name": "Cave G_Simple", "_enemyClasses": [{"Class": "Archer", "Type": "SkeletonArcher"}]},
                   {"_name": "Desert"}],
    "_chunkDifficulties": [{"_type": "Room4x4", "_difficulties": [1, 2, 3]},
                           {"_type": "Room6x6", "_difficulties": []}],
    "_abilityDemoList": ["FireRing", "Quake", "Doom"]
})";

ArenaSettings Arena() {
    ArenaSettings arena;
    ser::FromJsonText(kArena, arena);
    return arena;
}

TEST(ArenaSettings, ArenaRewardDrawsEachSetupInTurn) {
    const ArenaSettings arena = Arena();
    for (int seed : {1, 7, 42}) {
        SCOPED_TRACE(seed);
        ArenaSave save;
        Random::InitState(seed);
        const ArenaReward reward = arena.GetArenaReward(2, 1, &save);

        // The same draws replayed by hand: default, base, base, special; dust, runes, then spheres.
        ArenaSave replaySave;
        // The same seed again puts the generator back to where GetArenaReward started; the second
        // save likewise starts its sphere sequence from the beginning.
        Random::InitState(seed);
        ArenaReward expected;
        for (const ArenaRewardSetup* setup :
             {&arena.DefaultArenaReward(), &arena.BaseGlyphArenaReward(), &arena.BaseGlyphArenaReward(),
              &arena.SpecialGlyphArenaReward()}) {
            // Plain sums are enough here, since the configured ranges are small and not negative,
            // so neither the clamp to 0 nor saturation comes into play.
            expected._dustCount += setup->DustCount().RandomBetween();
            expected._runeCount += setup->RuneCount().RandomBetween();
            // The count is drawn once before the loop; calling RandomBetween in the loop condition
            // would use up extra draws and shift everything after it.
            const int spheres = setup->SphereCount().RandomBetween();
            for (int i = 0; i < spheres; ++i) expected._spheres.push_back(replaySave.GetNextSphereDrop());
        }
        EXPECT_EQ(reward._dustCount, expected._dustCount);
        EXPECT_EQ(reward._runeCount, expected._runeCount);
        EXPECT_EQ(reward.Spheres(), expected.Spheres());
        // Equal counts show that the save was asked exactly once per sphere.
        EXPECT_EQ(save.draws, replaySave.draws);
        // The lowest possible dust: 1 from the default setup, 10 from each of two common glyphs
        // and 100 from the special one, 121 in all.
        EXPECT_GE(reward.DustCount(), 1 + 20 + 100);
    }
    // No save: weighted picks of the sphere drop chances.
    const ArenaReward unsaved = arena.GetArenaReward(1, 0, nullptr);
    // The default setup may give no sphere, but the one common glyph gives exactly one, so the
    // loop below has something to check.
    ASSERT_FALSE(unsaved.Spheres().empty());
    for (ResourceType sphere : unsaved.Spheres()) EXPECT_EQ(sphere, ResourceType::OrbLegend);
}

TEST(ArenaSettings, ASetupWithoutSpheresLeavesTheSaveAlone) {
    ArenaRewardSetup none;
    ArenaSave save;
    // An empty drop list is fine with a save, because the list is read only when the save pointer
    // is null.
    const ArenaReward reward = none.GenerateReward({}, &save);
    EXPECT_TRUE(reward.IsEmpty());
    EXPECT_EQ(save.draws, 0);

    // A hostile range gives no negative counts and at most the cap of spheres.
    ArenaRewardSetup hostile;
    ser::FromJsonText(R"({"_sphereCount": {"Min": 5000, "Max": 5000}, "_dustCount": {"Min": -9, "Max": -9}})",
                      hostile);
    // Set up before the draw so that the error logged during it is captured.
    LogCapture capture;
    const ArenaReward capped = hostile.GenerateReward({}, &save);
    // The save keeps supplying spheres, so the loop runs to the cap: 5000 drawn, 1000 given.
    EXPECT_EQ(capped.Spheres().size(), static_cast<std::size_t>(ArenaRewardSetup::MaxSpheresPerDraw));
    EXPECT_EQ(capped.DustCount(), 0);
    // One error for the whole draw, not one per sphere cut.
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);
}

TEST(ArenaSettings, BonusLootPutsOneLuckyEntryInFront) {
    const ArenaSettings arena = Arena();
    ArenaSave save;
    Random::InitState(5);
    // The first bonus loot ever: the first lucky entry at the front, whatever its chance.
    std::vector<LootData> first = arena.BonusLootSetup().GetLootData(&save);
    ASSERT_EQ(first.size(), 2u);
    // OrbRare has chance 0, so only the guaranteed path explains it here.
    EXPECT_EQ(first[0].Resource(), ResourceType::OrbRare);
    EXPECT_EQ(first[1].Resource(), ResourceType::Money);
    EXPECT_TRUE(save.collected);
    // Later: the first entry whose draw falls within its chance, only one.
    std::vector<LootData> later = arena.BonusLootSetup().GetLootData(&save);
    ASSERT_EQ(later.size(), 2u);
    // The flag is now set, so the entries are rolled in order: OrbRare at chance 0 misses, OrbEpic
    // at chance 1 hits, and Gold is not reached although its chance is 1 too.
    EXPECT_EQ(later[0].Resource(), ResourceType::OrbEpic);
    EXPECT_EQ(arena.BonusLootSetup().LuckyResources(),
              (std::vector<ResourceType>{ResourceType::OrbRare, ResourceType::OrbEpic, ResourceType::Gold}));
    EXPECT_TRUE(arena.BonusLootSetup().IsLootExists());
    EXPECT_FALSE(LootSetup().IsLootExists());
    // With neither fixed nor lucky loot the result is empty.
    EXPECT_TRUE(LootSetup().GetLootData(&save).empty());
}

TEST(ArenaSettings, LookupsByCase) {
    const ArenaSettings arena = Arena();
    EXPECT_EQ(arena.GetSpheresMergeCountFor(ResourceType::OrbRare), 3);
    EXPECT_EQ(arena.GetSpheresMergeCountFor(ResourceType::OrbEpic), 0);
    EXPECT_FLOAT_EQ(arena.GetArenaScore(AIEnemyClass::Boss), 50.0f);
    EXPECT_FLOAT_EQ(arena.GetArenaScore(AIEnemyClass::Tank), 0.0f);
    ASSERT_NE(arena.GetDefaultArenaEnemySet(), nullptr);
    EXPECT_EQ(arena.GetDefaultArenaEnemySet()->GetEnemyType(AIEnemyClass::Archer),
              AIEnemyType::SkeletonArcher);
    EXPECT_NE(arena.GetArenaEmemySet("Desert"), nullptr);
    // Set names are compared exactly, including case.
    EXPECT_EQ(arena.GetArenaEmemySet("desert"), nullptr);

    const std::map<int, AbilityAttackType> demos{
        {0, AbilityAttackType::FireRing}, {7, AbilityAttackType::Quake}, {-1, AbilityAttackType::Doom}};
    for (const auto& [index, demo] : demos) EXPECT_EQ(arena.GetAbilityDemo(index), demo) << index;
    EXPECT_EQ(ArenaSettings().GetAbilityDemo(3), AbilityAttackType::None);

    struct Chunk {
        CaveChunkType type;
        int tier;
        int difficulty;
    };
    LogCapture capture;
    // Room4x4 holds 1, 2, 3: tiers -2 and 0 clamp to the first entry, tier 2 reads the second and
    // tier 9 clamps to the last. Dealer has no entry, so it takes the first entry's tier 1 value
    // whatever its tier.
    for (const Chunk& c : {Chunk{CaveChunkType::Room4x4, -2, 1}, Chunk{CaveChunkType::Room4x4, 0, 1},
                           Chunk{CaveChunkType::Room4x4, 2, 2}, Chunk{CaveChunkType::Room4x4, 9, 3},
                           Chunk{CaveChunkType::Dealer, 3, 1}})
        EXPECT_EQ(arena.GetChunkDifficulty(c.type, c.tier), c.difficulty)
            << static_cast<int>(c.type) << c.tier;
    // Clamping a tier and falling back for a missing type are both silent.
    EXPECT_TRUE(capture.Records().empty());
    EXPECT_EQ(arena.GetChunkDifficulty(CaveChunkType::Room6x6, 1), 0) << "an emptied difficulty array";
    EXPECT_EQ(ArenaSettings().GetChunkDifficulty(CaveChunkType::Room4x4, 1), 0);
    // One error comes from the empty array of Room6x6, the other from settings without any chunk
    // difficulties.
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 2u);

    // The JSON does not set the wave count, so 3 is the member's default.
    EXPECT_EQ(arena.GetChunkWaveCount(EnemyLevelMode::SpecialRaid), 3);
    EXPECT_EQ(arena.GetChunkWaveCount(EnemyLevelMode::Default), 1);

    Random::InitState(3);
    EXPECT_EQ(ArenaRewardSetup::SelectFrom({}), ResourceType::OrbUncommon);
    // The values sum to 2.0. The running sum is 0.0 after OrbEpic and 2.0 after OrbRare, so any
    // draw above 0 selects OrbRare; the fixed seed keeps the draw repeatable.
    EXPECT_EQ(ArenaRewardSetup::SelectFrom({{ResourceType::OrbEpic, 0.0f}, {ResourceType::OrbRare, 2.0f}}),
              ResourceType::OrbRare);
}

}  // namespace
}  // namespace wf::settings
