/*
 * Simulates arena raids on plain counters and collections, then lets a console window write the
 * totals into the save. Data flows one way: the window copies XP and arena level from the save
 * into the calculator, the raids change only the calculator, and the results are written back at
 * the end. Each raid runs through room set, boss kill and chest, and level-up rewards are worked
 * out once after the last raid. Every step that needs the game settings returns early when there
 * are none.
 */
#include "devconsole/windows/RaidCalculator.h"

#include <limits>

#include "app/lark/WeightedRandom.h"
#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "devconsole/windows/WindowParts.h"
#include "economy/resources/ResourceExtensions.h"
#include "settings/ArenaSettings.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "settings/RuneTypes.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::devconsole {

namespace {

using settings::AIEnemyClass;
using settings::ResourceType;

// May be null, so each caller tests the result before using it.
const settings::GameSettings* Settings() {
    return settings::GameSettings::NullableInstance();
}

}  // namespace

// Also zeroes the starting XP and arena level, so a caller has to set those after this call, not
// before.
void RaidCalculator::Clear() {
    PlayerXP = 0;
    ArenaEnemyLevelIndex = 0;
    InventoryDropTries = 0;
    _inventory.clear();
    _resources.clear();
}

void RaidCalculator::Recalculate(int iterations, int commonGlyphsCount, int specialGlyphsCount) {
    // Taken before the loop because the raids move PlayerXP on. With zero iterations both ends are
    // the same level and no reward is added.
    const int startXP = PlayerXP;
    for (int i = 0; i < iterations; ++i) DoDungeonIteration(commonGlyphsCount, specialGlyphsCount);
    AddLevelUpRewards(startXP);
}

void RaidCalculator::DoDungeonIteration(int commonGlyphsCount, int specialGlyphsCount) {
    // Seeded with the arena level, so a given level picks the same room set each time. The raised
    // level at the end gives the next raid another seed. The equipment chance does not use this
    // generator.
    Rng random(ArenaEnemyLevelIndex);
    if (const auto* gameSettings = Settings(); gameSettings && !gameSettings->ArenaRoomSets().empty()) {
        const auto& sets = gameSettings->ArenaRoomSets();
        const settings::ArenaRoomSet& set =
            sets[static_cast<std::size_t>(random.Next(static_cast<int>(sets.size())))];
        const int length = static_cast<int>(set._way.size());
        // Rooms 0 and 3 are passed over: a way of five rooms visits 1, 2 and 4.
        for (int room = 0; room < length; ++room)
            if (room != 0 && room != 3) DoDungeonRoomIteration(random, room);
    }
    // Boss and chest stand outside the room set check, so a raid still pays out when no sets are
    // configured.
    DoKillEnemy(AIEnemyClass::Boss);
    DoChestDrop(commonGlyphsCount, specialGlyphsCount);
    ArenaEnemyLevelIndex += 1;
}

void RaidCalculator::DoDungeonRoomIteration(Rng&, int roomIndex) {
    const auto* gameSettings = Settings();
    if (!gameSettings) return;
    // A room past the end of the list uses the last entry: with four entries, room 6 reads index
    // 3. The empty case is tested first because size() - 1 would wrap around on an unsigned zero.
    const std::vector<int>& difficulties = gameSettings->ArenaRoomDifficulty();
    // Read for the room as the arena reads it; no enemy list goes with it.
    [[maybe_unused]] const int difficulty =
        difficulties.empty()
            ? 0
            : difficulties[std::min(static_cast<std::size_t>(roomIndex), difficulties.size() - 1)];
    const std::vector<AIEnemyClass> enemies;
    for (AIEnemyClass enemy : enemies) DoKillEnemy(enemy);
}

// One boss kill alone, with no chest and no rise in arena level.
void RaidCalculator::DoDungeonBossIteration() {
    DoKillEnemy(AIEnemyClass::Boss);
}

void RaidCalculator::DoKillEnemy(AIEnemyClass enemyClass) {
    const auto* gameSettings = Settings();
    if (!gameSettings) return;
    // Added as long long and then capped at the int maximum, so a kill near the limit stops there
    // instead of overflowing.
    const long long xp = static_cast<long long>(PlayerXP) + gameSettings->GetEnemyKillXP(enemyClass);
    PlayerXP = static_cast<int>(std::min<long long>(xp, std::numeric_limits<int>::max()));
    // Counted before the roll, so this is the number of kills that could drop something, not the
    // number of drops.
    InventoryDropTries += 1;
    // At a chance of 0.25 a roll of 0.25 or more ends here with no item; a chance of 0 lets
    // nothing through.
    if (Random::Value() >= gameSettings->EquipmentDropChance()) return;
    std::vector<const settings::InventoryItemEconomyDescriptor*> droppable;
    // Items with no positive weight are left out before the weighted pick.
    for (const auto& descriptor : gameSettings->EquipmentDescriptors())
        if (descriptor.DropChance() > 0) droppable.push_back(&descriptor);
    const auto picked = lark::RandomElementByWeight(
        droppable, [](const settings::InventoryItemEconomyDescriptor* d) { return d->DropChance(); });
    // Nothing is added when the pick comes back empty. Ids may repeat, and each entry later
    // becomes an item of its own.
    if (picked) _inventory.push_back((*picked)->Id());
}

void RaidCalculator::DoChestDrop(int commonGlyphsCount, int specialGlyphsCount) {
    const auto* gameSettings = Settings();
    if (!gameSettings) return;
    const settings::ArenaReward reward = gameSettings->GetArenaReward(commonGlyphsCount, specialGlyphsCount);
    for (ResourceType sphere : reward.Spheres())
        AddResource(
            economy::ResourceExtensions::IsAscensionSphere(sphere) ? sphere : ResourceType::OrbUncommon, 1);
    for (const auto& [rune, count] : settings::RuneTypes::GetRandomRunesSet(reward.RuneCount()))
        AddResource(rune, count);
    // Adds the shards entry even when the amount is zero, so the resource map is not empty after a
    // chest.
    AddResource(ResourceType::OrbsShards, reward.DustCount());
}

void RaidCalculator::AddLevelUpRewards(int startXP) {
    const auto* gameSettings = Settings();
    if (!gameSettings) return;
    // Going from level 4 to level 7 gives first = 5 and last = 7, so levels 5 and 6 are rewarded.
    // Gaining a single level adds nothing.
    const int first = gameSettings->GetPlayerLevelForXP(startXP) + 1;
    const int last = gameSettings->GetPlayerLevelForXP(PlayerXP);
    for (int level = first; level < last; ++level)
        for (const settings::ResourcePrice& price : gameSettings->GetLevelUpRewards(level))
            AddResource(price.Type(), price.Amount());
}

ResourceType RaidCalculator::ChestSphere(ResourceType drawn) {
    return economy::ResourceExtensions::IsAscensionSphere(drawn) ? drawn : ResourceType::OrbUncommon;
}

// A type not seen before starts at zero, so repeated grants add up under one key.
void RaidCalculator::AddResource(ResourceType type, int value) {
    _resources[type] += value;
}

RaidCalculatorConsoleWindow::RaidCalculatorConsoleWindow() {
    SetCaption(WindowCaption);
    _iterations = &windowparts::Named(IntInputFieldExtensions::AddIntProperty(*this, "Iterations"),
                                      "RaidCalculatorIterationsField");
    _commonGlyphsCount = &IntInputFieldExtensions::AddIntProperty(*this, "Common Glyphs Count");
    _specialGlyphsCount = &IntInputFieldExtensions::AddIntProperty(*this, "Special Glyphs Count");
    auto& row = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*this);
    windowparts::NamedButton(row, "Recalculate", "RaidCalculatorRecalculateButton")
        .AddClickHandler([this](ConsoleButton&) { Recalculate(); });
}

// Returns before touching anything when there is no save or no settings. Otherwise each click
// starts from the values now in the save, so raids build on the previous click's level and XP.
void RaidCalculatorConsoleWindow::Recalculate() {
    const auto save = storage::RegisteredSave();
    const auto* gameSettings = Settings();
    if (!save || !gameSettings) return;
    auto& world = storage::SaveGroup<storage::SaveWorldMembers>(*save);
    auto& experience = storage::SaveGroup<storage::SaveExperienceMembers>(*save);
    auto& resources = storage::SaveGroup<storage::SaveStorageMembers>(*save);
    auto& inventory = storage::SaveGroup<storage::SaveInventoryMembers>(*save);
    // Has to come before the two assignments below, which it would otherwise wipe.
    raidCalculator.Clear();
    raidCalculator.ArenaEnemyLevelIndex = world.ArenaLevelIndex();
    raidCalculator.PlayerXP = experience.PlayerXP();
    raidCalculator.Recalculate(_iterations->Value(), _commonGlyphsCount->Value(),
                               _specialGlyphsCount->Value());
    experience.SetPlayerXP(raidCalculator.PlayerXP);
    world.SetArenaLevelIndex(raidCalculator.ArenaEnemyLevelIndex);
    // Two constants share the name Placement: this one names the storage that receives the
    // resources, the unqualified one below is the window's own label for where they came from.
    const std::string storage(storage::ResourceStorageContainer::Placement);
    for (const auto& [type, amount] : raidCalculator.Resources())
        resources.AddResource(storage, type, amount, Placement);
    for (const std::string& id : raidCalculator.Inventory()) {
        const auto* descriptor = gameSettings->GetEquipmentDescriptor(id);
        // An id without a descriptor is still granted, as a common item.
        const settings::ItemRarity rarity =
            descriptor ? descriptor->MinRarity() : settings::ItemRarity::Common;
        inventory.CollectItem(std::make_shared<storage::EquipmentItem>(id, rarity, 1), Placement, false);
    }
}

}  // namespace wf::devconsole
