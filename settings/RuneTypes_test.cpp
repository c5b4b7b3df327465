/*
 * Pins the rune list and both mappings value by value, then checks the random set by properties
 * that hold for any draw: its size, its keys and its sum.
 */
#include "settings/RuneTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace wf::settings {
namespace {

using enum ResourceType;

TEST(RuneTypes, TheEightRunesAndTheRunesOfWeaponsAndSlots) {
    // Compares whole vectors, so a changed order fails as well as a missing rune.
    EXPECT_EQ(RuneTypes::RunesList,
              (std::vector<ResourceType>{RuneHelmet, RuneArmor, RuneShield, RuneCape, RuneArtifact,
                                         RuneWeaponAxe, RuneWeaponSword, RuneWeaponArrow}));

    // The last row casts a number outside the named kinds, which must give None just as Default
    // does.
    const std::pair<WeaponType, ResourceType> weapons[] = {
        {WeaponType::Default, None},
        {WeaponType::Sword, RuneWeaponSword},
        {WeaponType::Axe, RuneWeaponAxe},
        {WeaponType::Hammer, RuneWeaponAxe},
        {WeaponType::Bow, RuneWeaponArrow},
        {WeaponType::Katana, RuneWeaponSword},
        {WeaponType::Throwing, RuneWeaponArrow},
        {static_cast<WeaponType>(7), None},
    };
    for (auto [weapon, rune] : weapons)
        EXPECT_EQ(RuneTypes::ToRuneType(weapon), rune) << static_cast<int>(weapon);

    const std::pair<EquipmentItemType, ResourceType> slots[] = {
        {EquipmentItemType::Helmet, RuneHelmet}, {EquipmentItemType::Armor, RuneArmor},
        {EquipmentItemType::Shield, RuneShield}, {EquipmentItemType::Weapon, None},
        {EquipmentItemType::Cape, RuneCape},     {EquipmentItemType::Artifact, RuneArtifact},
        {EquipmentItemType::Bag, None},          {EquipmentItemType::Pet, None},
        {EquipmentItemType::None, None},         {static_cast<EquipmentItemType>(9), None},
    };
    for (auto [slot, rune] : slots) EXPECT_EQ(RuneTypes::ToRuneType(slot), rune) << static_cast<int>(slot);
}

TEST(RuneTypes, RandomRunesSetHasEveryRuneAndAddsUpToTheCount) {
    // A fixed seed repeats the same draws on each run, so a failure can be reproduced.
    Random::InitState(7);
    for (int count : {0, -3, 1, 40}) {
        auto runes = RuneTypes::GetRandomRunesSet(count);
        // Each rune has an entry even when nothing is drawn, so the size is 8 for the counts 0 and
        // -3 too.
        ASSERT_EQ(runes.size(), 8u) << count;
        for (ResourceType rune : RuneTypes::RunesList) EXPECT_TRUE(runes.contains(rune));
        int sum =
            std::accumulate(runes.begin(), runes.end(), 0, [](int s, const auto& e) { return s + e.second; });
        // Each draw adds exactly 1, so 40 draws sum to 40, while -3 draws nothing and sums to 0.
        EXPECT_EQ(sum, std::max(count, 0)) << count;
    }
    // Every rune can be drawn.
    auto many = RuneTypes::GetRandomRunesSet(800);
    // 800 draws over eight runes average 100 each, so a 0 here points to a rune the draw cannot
    // reach.
    for (const auto& [rune, n] : many) EXPECT_GT(n, 0) << static_cast<int>(rune);
}

}  // namespace
}  // namespace wf::settings
