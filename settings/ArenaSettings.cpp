/*
 * Turns the configured ranges and chances into arena rewards and bonus loot, and answers lookups
 * over the configured lists. A full reward is built by running setups one after another through
 * GenerateReward and merging the partial results with Add. The settings stay const throughout;
 * what changes during a draw is the random state and the progress object passed in, so the order
 * of draws decides the outcome for a given seed.
 */
#include "settings/ArenaSettings.h"

#include <algorithm>

#include "app/lark/NumericExtensions.h"
#include "app/lark/Random.h"
#include "app/lark/WeightedRandom.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/system/Log.h"

namespace wf::settings {

// ---- records ----

void ArenaReward::Add(const ArenaReward& other) {
    // The other reward must be a different object, because vector::insert does not accept a range
    // taken from the vector it grows.
    _spheres.insert(_spheres.end(), other._spheres.begin(), other._spheres.end());
    _dustCount = lark::SafePlus(_dustCount, other._dustCount);
    _runeCount = lark::SafePlus(_runeCount, other._runeCount);
}

ArenaReward ArenaRewardSetup::GenerateReward(const std::vector<SphereChanceData>& sphereDropData,
                                             IArenaRewardProgress* save) const {
    ArenaReward reward;
    // Reordering these draws would change what a given seed produces, and the test replays them in
    // this order.
    reward._dustCount = std::max(_dustCount.RandomBetween(), 0);
    reward._runeCount = std::max(_runeCount.RandomBetween(), 0);
    int spheres = std::max(_sphereCount.RandomBetween(), 0);
    if (spheres > MaxSpheresPerDraw) {
        Debug::LogError(
            Format("An arena reward drew {0} spheres: it gives {1}.", spheres, MaxSpheresPerDraw));
        // The cut comes before the loop, so an oversized range cannot advance the save's sphere
        // sequence more than the cap allows.
        spheres = MaxSpheresPerDraw;
    }
    for (int i = 0; i < spheres; ++i) {
        if (save) {
            // The save draws over the same chances: None means there is nothing to draw from.
            const ResourceType sphere = save->GetNextSphereDrop();
            if (sphere == ResourceType::None) break;
            reward._spheres.push_back(sphere);
            continue;
        }
        auto pick =
            lark::RandomElementByWeight(sphereDropData, [](const SphereChanceData& d) { return d.weight; });
        // No pick ends the draw early with fewer spheres than were drawn; dust and runes are kept.
        if (!pick) break;
        reward._spheres.push_back(pick->resourceType);
    }
    return reward;
}

ResourceType ArenaRewardSetup::SelectFrom(const std::vector<ResourceFloatPair>& pairs) {
    if (pairs.empty()) return ResourceType::OrbUncommon;
    float total = 0.0f;
    for (const ResourceFloatPair& pair : pairs) total += pair.Value;
    const float r = Random::Range(0.0f, total);
    float running = 0.0f;
    for (const ResourceFloatPair& pair : pairs) {
        running += pair.Value;
        if (r <= running) return pair.Type;
    }
    return pairs.back().Type;
}

std::vector<LootData> LootSetup::GetLootData(IArenaRewardProgress* save) const {
    std::vector<LootData> loot = _resources;
    // Leaving here keeps the collected flag unset, so the guaranteed entry is still due once the
    // queue has entries.
    if (_resourcesQueue.empty()) return loot;
    if (save && !save->IsBonusLootCollected()) {
        // Copying into a LootData vector keeps the resource and count range and drops the chance.
        loot.insert(loot.begin(), _resourcesQueue.front());
        save->SetBonusLootCollected();
        return loot;
    }
    for (const OddsLootData& lucky : _resourcesQueue) {
        // A hit stops the search, so list order matters: with chances 0.5 and 0.5 the second entry
        // wins only after the first misses, about one time in four.
        if (lark::Random::Range01() <= lucky.Chance()) {
            loot.insert(loot.begin(), lucky);
            break;
        }
    }
    return loot;
}

std::vector<ResourceType> LootSetup::LuckyResources() const {
    std::vector<ResourceType> types;
    for (const OddsLootData& lucky : _resourcesQueue) types.push_back(lucky.Resource());
    return types;
}

int ChunkDifficulty::GetDifficulty(int tier) const {
    // Tier 1 reads index 0. With three entries, tier 9 gives index 8, clamped to 2, and tier -2
    // gives -3, clamped to 0.
    return AtClamped(_difficulties, lark::SafeMinus(tier, 1), 0,
                     "A chunk difficulty has no tiers: its chunks have the difficulty 0.");
}

// ---- the section ----

AbilityAttackType ArenaSettings::GetAbilityDemo(int index) const {
    if (_abilityDemoList.empty()) return AbilityAttackType::None;
    const int count = static_cast<int>(_abilityDemoList.size());
    // The remainder of a negative index is negative in C++, hence the added count: with three
    // entries, -1 gives -1, then 2, and 7 gives 1, then 4, then 1.
    return _abilityDemoList[static_cast<std::size_t>(((index % count) + count) % count)];
}

float ArenaSettings::GetArenaScore(AIEnemyClass enemyClass) const {
    const EnemyClassFloatValueDescriptor* entry =
        FirstOf(_enemyClassArenaScore,
                [&](const EnemyClassFloatValueDescriptor& e) { return e._enemyClass == enemyClass; });
    return entry ? entry->_value : 0.0f;
}

ArenaReward ArenaSettings::GetArenaReward(int commonGlyphs, int specialGlyphs,
                                          IArenaRewardProgress* save) const {
    ArenaReward reward;
    reward.Add(_defaultArenaReward.GenerateReward(_sphereDropData, save));
    // A zero or negative glyph count skips its loop, leaving the default reward.
    for (int i = 0; i < commonGlyphs; ++i)
        reward.Add(_baseGlyphArenaReward.GenerateReward(_sphereDropData, save));
    for (int i = 0; i < specialGlyphs; ++i)
        reward.Add(_specialGlyphArenaReward.GenerateReward(_sphereDropData, save));
    return reward;
}

int ArenaSettings::GetSpheresMergeCountFor(ResourceType sphereType) const {
    const ResourceIntPair* pair =
        FirstOf(_spheresMergeData, [&](const ResourceIntPair& p) { return p.Type() == sphereType; });
    return pair ? pair->Value() : 0;
}

const ArenaEmemySet* ArenaSettings::GetArenaEmemySet(std::string_view name) const {
    // Null when no name matches. The pointer refers to this object's own list, so it must not
    // outlive the settings.
    return FirstOf(_ememySets, [&](const ArenaEmemySet& set) { return set.Name() == name; });
}

int ArenaSettings::GetChunkDifficulty(CaveChunkType type, int tier) const {
    if (_chunkDifficulties.empty()) {
        Debug::LogError("The arena's chunk difficulties are empty: every chunk has the difficulty 0.");
        return 0;
    }
    const ChunkDifficulty* entry =
        FirstOf(_chunkDifficulties, [&](const ChunkDifficulty& c) { return c.Type() == type; });
    // The fallback ignores the requested tier. It covers a missing type only: a type whose entry
    // has an empty array still gets 0.
    return entry ? entry->GetDifficulty(tier) : _chunkDifficulties.front().GetDifficulty(1);
}

// Apart from the member list, which is the heavier of the two to compile.
WF_DEFINE_SPECIAL_MEMBERS(ArenaSettings);

}  // namespace wf::settings
