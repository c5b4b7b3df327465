#pragma once
// The stat kinds that equipment and boost products raise, and the weapon kinds with an attack bonus of
// their own. The numbers are those of the designer data and the save; read by number or by name.

#include <cstdint>

#include "engine/serialization/Enum.h"
#include "settings/SettingsEnums.h"

namespace wf::session {

enum class StatType : std::int32_t {
    None = -1,
    HealthBonus = 0,
    AttackCriticalChance = 1,
    HealthRestoreBonus = 2,
    ToolBonus = 3,
    PlayerStorageBonus = 4,
    WorkerBonus = 5,
    FarmerBonus = 6,
    FisherBonus = 7,
    DropChance = 8,
    TurrelAttackBonus = 9,
    StoneMineBonus = 10,
    IronMineBonus = 11,
    SawmillBonus = 12,
    FishingMineBonus = 13,
    FruitBonus = 14,
    PlayerBagBonus = 15,
    ArtifactDropChance = 16,
    DiamondDropChance = 17,
    AttackPowerBonus = 18,
    VegetableBonus = 19,
    FishingHutBonus = 20,
    PetBonus = 21,
    BagBonus = 22,
    DodgeChance = 23,
    ReviveChance = 24,
    AbilityChargeBonus = 25,
    VampirismChance = 26,
    AbilityAttackPowerBonus = 27,
    AbilityAttackTimeBonus = 28,
    AbilityAttackLightningCountBonus = 29,
    AbilityDebufTimeBonus = 30,
    AbilityAttackDeathTurnCountBonus = 31,
    StoneBonus = 32,
    IronBonus = 33,
    LotusBonus = 34,
    GrainBonus = 35,
    WoodBonus = 36,
    CactusBonus = 37,
    WinterTreeBonus = 38,
    BambooTreeBonus = 39,
    EggBonus = 40,
    WoolBonus = 41,
    CornBonus = 42,
    FishingRodBonus = 43,
    SwimmingToolBonus = 44,
    WaterWellBonus = 45,
    EnergyFactoryBonus = 46,
    MilkFactoryBonus = 47,
    SwordAttackBonus = 48,
    AxeAttackBonus = 49,
    ArrowAttackBonus = 50,
    RareItemDropChanceBonus = 51,
    KtulhuCoinDropChance = 52,
    WoolGrowBonus = 53,
    TradePortDeliveryTimeBonus = 54,
    CaneBonus = 55,
    CoffeeBonus = 56,
    WoodPinkBonus = 57,
    Count = 58,
};
WF_ENUM_NAMES(StatType, None, HealthBonus, AttackCriticalChance, HealthRestoreBonus, ToolBonus,
              PlayerStorageBonus, WorkerBonus, FarmerBonus, FisherBonus, DropChance, TurrelAttackBonus,
              StoneMineBonus, IronMineBonus, SawmillBonus, FishingMineBonus, FruitBonus, PlayerBagBonus,
              ArtifactDropChance, DiamondDropChance, AttackPowerBonus, VegetableBonus, FishingHutBonus,
              PetBonus, BagBonus, DodgeChance, ReviveChance, AbilityChargeBonus, VampirismChance,
              AbilityAttackPowerBonus, AbilityAttackTimeBonus, AbilityAttackLightningCountBonus,
              AbilityDebufTimeBonus, AbilityAttackDeathTurnCountBonus, StoneBonus, IronBonus, LotusBonus,
              GrainBonus, WoodBonus, CactusBonus, WinterTreeBonus, BambooTreeBonus, EggBonus, WoolBonus,
              CornBonus, FishingRodBonus, SwimmingToolBonus, WaterWellBonus, EnergyFactoryBonus,
              MilkFactoryBonus, SwordAttackBonus, AxeAttackBonus, ArrowAttackBonus, RareItemDropChanceBonus,
              KtulhuCoinDropChance, WoolGrowBonus, TradePortDeliveryTimeBonus, CaneBonus, CoffeeBonus,
              WoodPinkBonus, Count)

using WeaponType = settings::WeaponType;

}  // namespace wf::session
