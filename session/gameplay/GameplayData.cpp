/*
 * Keeps the hero's, workers' and buildings' gameplay numbers as containers, each of which computes
 * one float and pushes it to its subscribers. The GameplayData constructor only builds them;
 * Initialize then hands each one the shared sources and calls its own Initialize, which subscribes
 * to upgrade, boost or XP events and computes the first value. From then on an event runs
 * Recalculate, which asks the sources again and passes the result through SetValue to the
 * handlers. The getters at the end look a container up by resource or weapon and give a neutral
 * number when there is none. Initialize may run again at any time, so the containers drop their
 * old connections before making new ones.
 */
#include "session/gameplay/GameplayData.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "settings/KitConfiguration.h"
#include "settings/UpgradeSettings.h"
#include "storage/save/AnalyticsContexts.h"

namespace wf::session {

using settings::ResourceType;

namespace {

// The value truncated toward zero, held within the int range (NaN counts as 0).
int Truncate(float value) {
    // NaN has to go first: it compares false with both limits below and would reach the cast,
    // which is undefined for it.
    if (std::isnan(value)) return 0;
    // Done in double because the largest int, 2147483647, has no exact float; in double both
    // limits are exact. The fraction is cut, not rounded: 2.9 gives 2 and -2.9 gives -2.
    const double truncated = std::trunc(static_cast<double>(value));
    // Infinities end up here and in the check below as well, so the final cast only sees values
    // that fit.
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}

}  // namespace

// ---- BaseValueContainer ----

void GameplayData::BaseValueContainer::SetValue(float value) {
    // Stored before the event is raised, so a handler that comes back to this container finds the
    // new value, and the value stays even if a handler throws. There is no comparison with the old
    // value: every recomputation raises the event, also when the number is the same.
    _value = value;
    // A failing consumer must not stop the recomputation (nor the initialisation) that raised it.
    try {
        ValueChanged.Invoke(value);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

// A new subscriber is called once straight away with the current value, so it needs no separate
// first read. If it subscribes before the container is initialised, it gets whatever the container
// holds then and is called again when Initialize computes the real value.
SubscriptionId GameplayData::BaseValueContainer::Subscribe(Handler handler) {
    // Each handler is guarded on its own, so one failing consumer does not keep the value from the others.
    auto guarded = [handler = std::move(handler)](float value) {
        try {
            handler(value);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    };
    // Subscribed first and called second, so if the handler's first call leads to another
    // SetValue, the handler already hears of it. The guarded handler is passed without being moved
    // from, because the next line still calls it.
    SubscriptionId id = ValueChanged.Subscribe(guarded);
    guarded(_value);
    return id;
}

// A missing descriptor counts as 0, so containers can be computed before, or without, any upgrade
// data.
float GameplayData::BaseValueContainer::CurrentLevelValue(const settings::IUpgradeDescriptor* descriptor) {
    return descriptor ? descriptor->GetCurrentLevelValue() : 0.f;
}

// ---- boost containers ----

void GameplayData::BaseBoostValueContainer::Recalculate() {
    // The sources combine the three numbers with the boosts of this stat. Without sources there
    // are no boosts, and what remains is initial minus decrement: a container built with 1 and 1
    // gives 0, one built with 1 and 0 gives 1.
    IGameplaySources* sources = Sources();
    SetValue(sources ? sources->ApplyBoostStats(_boostType, InitialValue(), DecrementValue())
                     : InitialValue() - DecrementValue());
}

// Only records the stat and listens for its boosts; it computes nothing, so callers must run
// Recalculate afterwards.
void GameplayData::BaseBoostValueContainer::SubscribeBoost(StatType statType) {
    // Set even when there are no sources, since Recalculate reads it to know which stat to ask
    // for.
    _boostType = statType;
    // Drops the connection from an earlier Initialize; otherwise each repeat would add one more
    // recalculation per boost change, perhaps from sources no longer in use.
    _boostConnection.Disconnect();
    if (IGameplaySources* sources = Sources())
        _boostConnection = sources->SubscribeBoostRecalculationEvent(statType, [this] { Recalculate(); });
}

// The upgrade's value at its current level, but never below the container's minimum. With no
// descriptor the upgrade part is 0, so the minimum decides.
float GameplayData::BaseBoostAndUpgradeValueContainer::InitialValue() const {
    return std::max(MinValue(), CurrentLevelValue(_upgradeDescriptor));
}

// Shared set-up of the containers that have both an upgrade and a boost. Recalculate comes last
// because it needs the boost type and the descriptor that the lines before it set.
void GameplayData::BaseBoostAndUpgradeValueContainer::Initialize(settings::UpgradeType upgradeType,
                                                                 StatType statType) {
    _upgradeType = upgradeType;
    SubscribeBoost(statType);
    _upgradeConnection.Disconnect();
    // Looked up afresh each time, as the sources may have been replaced since the last run. The
    // old upgrade connection is already gone by now, so an upgrade applied to the former
    // descriptor no longer reaches this container.
    _upgradeDescriptor = Sources() ? Sources()->GetUpgradeDescriptor(upgradeType, "") : nullptr;
    // A purchased level changes only the upgrade part; the subscriptions stay as they are.
    if (_upgradeDescriptor)
        _upgradeConnection = _upgradeDescriptor->UpgradeApplied().Connect([this] { Recalculate(); });
    Recalculate();
}

// Progress is added after the minimum is applied and before boosts are. With a level value of 100,
// a minimum of 120 and progress of 15, the boosts start from 135.
float GameplayData::ProgressBoostAndUpgradeValueContainer::InitialValue() const {
    return BaseBoostAndUpgradeValueContainer::InitialValue() + ProgressValue();
}

// Adds the hero's XP level to the things that trigger a recalculation, then leaves the rest,
// including the first computation, to the base version.
void GameplayData::ProgressBoostAndUpgradeValueContainer::Initialize(settings::UpgradeType upgradeType,
                                                                     StatType statType) {
    _xpConnection.Disconnect();
    if (IGameplaySources* sources = Sources()) {
        // The sources may have no XP event to offer; the value is then still computed, but does
        // not follow level changes.
        if (storage::XPUpdateEvent* xpUpdated = sources->PlayerXPUpdated()) {
            _xpConnection = xpUpdated->Connect([this](std::int32_t, std::int32_t previousLevel,
                                                      std::int32_t currentLevel, std::optional<Vector3>) {
                // XP gained within a level changes nothing here, because the progress part depends
                // on the level alone. Going from level 3 to 3 is skipped, from 3 to 4 recomputes.
                if (previousLevel != currentLevel) Recalculate();
            });
        }
    }
    BaseBoostAndUpgradeValueContainer::Initialize(upgradeType, statType);
}

// Keeps the three numbers only. The stat waits in _givenBoostType and becomes the active one when
// Initialize calls SubscribeBoost.
GameplayData::BoostValueContainer::BoostValueContainer(float initialValue, StatType boostType,
                                                       float decrementValue)
    : _initialValue(initialValue), _givenBoostType(boostType), _decrementValue(decrementValue) {}

void GameplayData::BoostValueContainer::Initialize() {
    // Must come before Recalculate, which reads the boost type set here.
    SubscribeBoost(_givenBoostType);
    Recalculate();
}

GameplayData::BoostAndUpgradeValueContainer::BoostAndUpgradeValueContainer(settings::UpgradeType upgradeType,
                                                                           StatType statType)
    : _statType(statType) {
    // These two belong to a base class, so they are assigned in the body and not in the
    // initialiser list. Nothing is looked up until Initialize.
    _upgradeType = upgradeType;
    _boostType = statType;
}

void GameplayData::BoostAndUpgradeValueContainer::Initialize() {
    Initialize(_upgradeType, _statType);
}

void GameplayData::HealthValueContainer::Initialize() {
    Initialize(settings::UpgradeType::PlayerHealth, StatType::HealthBonus);
}

// The value of upgrade level 1 is the floor for health, so the hero never starts from less than
// the first level gives, whatever the current level's value is. Boosts and XP progress come on
// top.
float GameplayData::HealthValueContainer::MinValue() const {
    return _upgradeDescriptor ? _upgradeDescriptor->GetValue(1) : 0.f;
}

// The increment is asked for by levels gained, not by the level itself: XP level 1 asks for 0,
// level 5 asks for 4.
float GameplayData::HealthValueContainer::ProgressValue() const {
    IGameplaySources* sources = Sources();
    return sources ? sources->GetHealthIncrement(sources->PlayerXPLevel() - 1) : 0.f;
}

void GameplayData::AttackPowerValueContainer::Initialize() {
    Initialize(settings::UpgradeType::PlayerAttackPower, StatType::AttackPowerBonus);
}

// Same shift by one as for health: the hero's first XP level asks for increment 0.
float GameplayData::AttackPowerValueContainer::ProgressValue() const {
    IGameplaySources* sources = Sources();
    return sources ? sources->GetDamageIncrement(sources->PlayerXPLevel() - 1) : 0.f;
}

// ---- upgrade containers ----

void GameplayData::UpgradeValueContainer::Initialize() {
    // Cut before the descriptor is replaced, so a repeated Initialize leaves exactly one
    // connection, to the descriptor now in use.
    _upgradeConnection.Disconnect();
    _upgradeDescriptor = Sources() ? Sources()->GetUpgradeDescriptor(_upgradeType, "") : nullptr;
    if (_upgradeDescriptor)
        _upgradeConnection = _upgradeDescriptor->UpgradeApplied().Connect([this] { Recalculate(); });
    Recalculate();
}

// No boosts and no minimum: the value is the current level's, or 0 without a descriptor.
void GameplayData::UpgradeValueContainer::Recalculate() {
    SetValue(CurrentLevelValue(_upgradeDescriptor));
}

GameplayData::DedicatedUpgradeValueContainer::DedicatedUpgradeValueContainer(
    std::string id, settings::UpgradeType upgradeType)
    : _id(std::move(id)), _upgradeType(upgradeType) {}

// Unlike the other upgrade containers, this one follows the level kept in a record for its id, not
// the descriptor's own current level.
void GameplayData::DedicatedUpgradeValueContainer::Initialize() {
    _levelConnection.Disconnect();
    IGameplaySources* sources = Sources();
    // Has to be fetched before the subscription below, which calls Recalculate at once and would
    // otherwise compute from an old or null descriptor.
    _upgradeDescriptor = sources ? sources->GetUpgradeDescriptor(_upgradeType, _id) : nullptr;
    // Without sources no record will call back, so the value is set here; the descriptor is null
    // in this case and the result is 0.
    if (!sources) {
        Recalculate(0);
        return;
    }
    // The record calls back at once with its level, which computes the value.
    _levelConnection = sources->SubscribeDedicatedUpgradeLevel(
        _id, _upgradeType, [this](std::int32_t levelIndex) { Recalculate(levelIndex); });
}

// The record counts levels from 0 and the descriptor from 1, so index 0 reads GetValue(1) and
// index 3 reads GetValue(4).
void GameplayData::DedicatedUpgradeValueContainer::Recalculate(std::int32_t levelIndex) {
    SetValue(_upgradeDescriptor ? _upgradeDescriptor->GetValue(levelIndex + 1) : 0.f);
}

// ---- GameplayData ----

GameplayData::GameplayData() : _sources(std::make_shared<GameplaySaveSources>()) {
    // The three helpers build containers that are not yet bound to any sources; their values mean
    // nothing until Initialize has run.
    auto boost = [](StatType stat, float initial, float decrement) {
        return std::make_unique<BoostValueContainer>(initial, stat, decrement);
    };
    auto upgrade = [](settings::UpgradeType type) { return std::make_unique<UpgradeValueContainer>(type); };
    auto boostAndUpgrade = [](settings::UpgradeType type, StatType stat) {
        return std::make_unique<BoostAndUpgradeValueContainer>(type, stat);
    };

    struct Capacity {
        ResourceType resource;
        settings::UpgradeType upgrade;
    };
    // The production buildings whose capacity is a plain upgrade.
    static constexpr Capacity kPlainCapacities[] = {
        {ResourceType::Water, settings::UpgradeType::WaterWellCapacity},
        {ResourceType::WoodenPlank, settings::UpgradeType::WoodFactoryCapacity},
        {ResourceType::StoneBrick, settings::UpgradeType::StoneFactoryCapacity},
        {ResourceType::IronBrick, settings::UpgradeType::IronFactoryCapacity},
        {ResourceType::SakuraPlank, settings::UpgradeType::SakuraFactoryCapacity},
        {ResourceType::DeadPlank, settings::UpgradeType::DeadFactoryCapacity},
        {ResourceType::Cone, settings::UpgradeType::ConeFactoryCapacity},
        {ResourceType::BambooTissue, settings::UpgradeType::BambooTissueFactoryCapacity},
        {ResourceType::CactusPotion, settings::UpgradeType::CactusPotionFactoryCapacity},
        {ResourceType::FishSoup, settings::UpgradeType::FishSoupFactoryCapacity},
        {ResourceType::GoldBar, settings::UpgradeType::GoldFactoryCapacity},
        {ResourceType::Bread, settings::UpgradeType::BreadFactoryCapacity},
        {ResourceType::Pearl, settings::UpgradeType::ShellFactoryCapacity},
        {ResourceType::MalachiteRod, settings::UpgradeType::MalachiteFactoryCapacity},
        {ResourceType::MagicDust, settings::UpgradeType::StalagmiteFactoryCapacity},
        {ResourceType::Poison, settings::UpgradeType::MushroomFactoryCapacity},
        {ResourceType::Syrup, settings::UpgradeType::AlienFruitFactoryCapacity},
        {ResourceType::PotionRed, settings::UpgradeType::PotionRedFactoryCapacity},
        {ResourceType::PotionBlue, settings::UpgradeType::PotionBlueFactoryCapacity},
        {ResourceType::BasketChicken, settings::UpgradeType::BasketChickenFactoryCapacity},
        {ResourceType::Burger, settings::UpgradeType::BurgerFactoryCapacity},
        {ResourceType::Milk, settings::UpgradeType::MilkFactoryCapacity},
        {ResourceType::Honey, settings::UpgradeType::HoneyFactoryCapacity},
        {ResourceType::Energy, settings::UpgradeType::EnergyFactoryCapacity},
        {ResourceType::OliveOil, settings::UpgradeType::OliveOilFactoryCapacity},
        {ResourceType::RoastedCoffee, settings::UpgradeType::RoastedCoffeeFactoryCapacity},
        {ResourceType::Chocolate, settings::UpgradeType::ChocolateFactoryCapacity},
        {ResourceType::Cookie, settings::UpgradeType::CookieFactoryCapacity},
        {ResourceType::Cappuccino, settings::UpgradeType::CappuccinoFactoryCapacity},
        {ResourceType::SugarSyrup, settings::UpgradeType::SugarSyrupFactoryCapacity},
        {ResourceType::Pizza, settings::UpgradeType::PizzaFactoryCapacity},
        {ResourceType::Cheese, settings::UpgradeType::CheeseFactoryCapacity},
        {ResourceType::Pie, settings::UpgradeType::PieFactoryCapacity},
        {ResourceType::Juice, settings::UpgradeType::JuiceFactoryCapacity},
        {ResourceType::Sushi, settings::UpgradeType::SushiFactoryCapacity},
        {ResourceType::Jam, settings::UpgradeType::JamFactoryCapacity},
        {ResourceType::Chips, settings::UpgradeType::ChipsFactoryCapacity},
        {ResourceType::Sugar, settings::UpgradeType::SugarFactoryCapacity},
        {ResourceType::Medicine, settings::UpgradeType::MedicineFactoryCapacity},
        {ResourceType::Ketchup, settings::UpgradeType::KetchupFactoryCapacity},
        {ResourceType::Sauce, settings::UpgradeType::SauceFactoryCapacity},
        {ResourceType::Seeds, settings::UpgradeType::SeedsFactoryCapacity},
        {ResourceType::Popcorn, settings::UpgradeType::PopcornFactoryCapacity},
        {ResourceType::Perfume, settings::UpgradeType::PerfumeFactoryCapacity},
        {ResourceType::Mustard, settings::UpgradeType::MustardFactoryCapacity},
        {ResourceType::Candy, settings::UpgradeType::CandyFactoryCapacity},
        {ResourceType::Fresh, settings::UpgradeType::FreshFactoryCapacity},
        {ResourceType::Ratatouille, settings::UpgradeType::RatatouilleFactoryCapacity},
        {ResourceType::Ink, settings::UpgradeType::InkFactoryCapacity},
        {ResourceType::Plate, settings::UpgradeType::PlateFactoryCapacity},
        {ResourceType::Horseshoe, settings::UpgradeType::HorseshoeFactoryCapacity},
        {ResourceType::Anvil, settings::UpgradeType::AnvilFactoryCapacity},
        {ResourceType::Paint, settings::UpgradeType::PaintFactoryCapacity},
        {ResourceType::Rubber, settings::UpgradeType::RubberFactoryCapacity},
        {ResourceType::Paper, settings::UpgradeType::PaperFactoryCapacity},
        {ResourceType::Book, settings::UpgradeType::BookFactoryCapacity},
        {ResourceType::TreatedRubber, settings::UpgradeType::TreatedRubberFactoryCapacity},
        {ResourceType::Cloth, settings::UpgradeType::ClothFactoryCapacity},
        {ResourceType::Comics, settings::UpgradeType::ComicsFactoryCapacity},
        {ResourceType::Marshmello, settings::UpgradeType::MarshmelloFactoryCapacity},
        {ResourceType::Shoe, settings::UpgradeType::ShoesFactoryCapacity},
        {ResourceType::Wheel, settings::UpgradeType::WheelFactoryCapacity},
        {ResourceType::Caramel, settings::UpgradeType::CaramelFactoryCapacity},
        {ResourceType::WonderBauble, settings::UpgradeType::WinterToysFactoryCapacity},
    };
    // Guards against a row lost or added by accident. Whoever changes the table on purpose must
    // change this number too.
    static_assert(std::size(kPlainCapacities) == 64);

    // The mines and the fishing hut: their capacity is also raised by boosts.
    _storageCapacityValues.emplace_back(
        ResourceType::Wood, boostAndUpgrade(settings::UpgradeType::SawmillCapacity, StatType::SawmillBonus));
    _storageCapacityValues.emplace_back(
        ResourceType::Stone,
        boostAndUpgrade(settings::UpgradeType::StoneMineCapacity, StatType::StoneMineBonus));
    _storageCapacityValues.emplace_back(
        ResourceType::IronOre,
        boostAndUpgrade(settings::UpgradeType::IronMineCapacity, StatType::IronMineBonus));
    _storageCapacityValues.emplace_back(
        ResourceType::Fish,
        boostAndUpgrade(settings::UpgradeType::FishingHutCapacity, StatType::FishingHutBonus));
    // None of the resources in the table is among the four boosted ones above, so each resource
    // has a single capacity container.
    for (const Capacity& entry : kPlainCapacities)
        _storageCapacityValues.emplace_back(entry.resource, upgrade(entry.upgrade));

    _health = std::make_unique<HealthValueContainer>();
    // Starts at 1 and takes 1 off again, so the boosts work on a base of 1 while the result
    // without sources is 0, no chance at all. The dodge, vampirism and ability charge values below
    // are built the same way.
    _attackCriticalChance = boost(StatType::AttackCriticalChance, 1, 1);
    _healthRestore = boost(StatType::HealthRestoreBonus, 0, 0);
    _axe = upgrade(settings::UpgradeType::Axe);
    _pickaxe = upgrade(settings::UpgradeType::Pickaxe);
    _newAxe = upgrade(settings::UpgradeType::NewAxe);
    _newPickaxe = upgrade(settings::UpgradeType::NewPickaxe);
    _sickle = upgrade(settings::UpgradeType::Sickle);
    _shovel = upgrade(settings::UpgradeType::Shovel);
    _fishingRod = boostAndUpgrade(settings::UpgradeType::FishingRod, StatType::FishingRodBonus);
    _huntTool = upgrade(settings::UpgradeType::HuntTool);
    _seedTool = upgrade(settings::UpgradeType::SeedTool);
    _swimmingTool = boostAndUpgrade(settings::UpgradeType::SwimmingTool, StatType::SwimmingToolBonus);
    _trident = upgrade(settings::UpgradeType::TridentTool);
    // With nothing taken off, this stays at 1 when there are no sources, as do the ability values
    // below.
    _drop = boost(StatType::DropChance, 1, 0);
    _playerBag = boostAndUpgrade(settings::UpgradeType::PlayerBagCapacity, StatType::PlayerBagBonus);
    _playerContainer = upgrade(settings::UpgradeType::PlayerContainerCapacity);
    _attackPower = std::make_unique<AttackPowerValueContainer>();
    _dodgeChance = boost(StatType::DodgeChance, 1, 1);
    _abilityChargeBonus = boost(StatType::AbilityChargeBonus, 1, 1);
    _vampirismChance = boost(StatType::VampirismChance, 1, 1);
    _abilityAttackPower = boost(StatType::AbilityAttackPowerBonus, 1, 0);
    _abilityAttackTime = boost(StatType::AbilityAttackTimeBonus, 1, 0);
    _abilityAttackLightningCount = boost(StatType::AbilityAttackLightningCountBonus, 1, 0);
    _abilityAttackDeathTurnCount = boost(StatType::AbilityAttackDeathTurnCountBonus, 1, 0);
    _abilityDebufTime = boost(StatType::AbilityDebufTimeBonus, 1, 0);
    _workerPower = upgrade(settings::UpgradeType::WorkerPower);
    _workerBagCapacity = upgrade(settings::UpgradeType::WorkerBagCapacity);
    _stoneWorkerPower = upgrade(settings::UpgradeType::StoneWorkerPower);
    _stoneWorkerBagCapacity = upgrade(settings::UpgradeType::StoneWorkerBagCapacity);
    _ironWorkerPower = upgrade(settings::UpgradeType::IronWorkerPower);
    _ironWorkerBagCapacity = upgrade(settings::UpgradeType::IronWorkerBagCapacity);

    struct PerResource {
        ResourceType resource;
        StatType stat;
    };
    // Fills one table with boost containers that share a starting value and have no decrement. The
    // starting value is also the result without sources, so it must be the neutral number for how
    // the table is used.
    auto fill = [&](Ordered<ResourceType, BoostValueContainer>& into,
                    std::initializer_list<PerResource> entries, float initial) {
        for (const PerResource& entry : entries)
            into.emplace_back(entry.resource, boost(entry.stat, initial, 0));
    };
    // Starts at 0, because the getter hands these out as whole extra amounts.
    fill(_emitterResourceCollectBonusValues,
         {{ResourceType::Fruit, StatType::FruitBonus},
          {ResourceType::Stone, StatType::StoneBonus},
          {ResourceType::IronOre, StatType::IronBonus},
          {ResourceType::Wood, StatType::WoodBonus},
          {ResourceType::Cactus, StatType::CactusBonus},
          {ResourceType::WinterTree, StatType::WinterTreeBonus},
          {ResourceType::Bamboo, StatType::BambooTreeBonus},
          {ResourceType::Grain, StatType::GrainBonus},
          {ResourceType::WoodPink, StatType::WoodPinkBonus},
          {ResourceType::Coffee, StatType::CoffeeBonus}},
         0);
    fill(_bedResourceCollectBonusValues,
         {{ResourceType::Vegetable, StatType::VegetableBonus},
          {ResourceType::Lotus, StatType::LotusBonus},
          {ResourceType::Corn, StatType::CornBonus},
          {ResourceType::Cane, StatType::CaneBonus}},
         0);
    fill(_factoryProduceBonusValues,
         {{ResourceType::Egg, StatType::EggBonus}, {ResourceType::Wool, StatType::WoolBonus}}, 0);
    // Starts at 1, not 0, because the getter divides by this value: 1 leaves the production time
    // as it is.
    fill(_resourceProduceTimeBonusValues,
         {{ResourceType::Water, StatType::WaterWellBonus},
          {ResourceType::Energy, StatType::EnergyFactoryBonus},
          {ResourceType::Milk, StatType::MilkFactoryBonus},
          {ResourceType::Sheep, StatType::WoolGrowBonus}},
         1);
    // Two weapon kinds share each stat, each with a container of its own.
    for (auto [weapon, stat] : {std::pair{WeaponType::Sword, StatType::SwordAttackBonus},
                                std::pair{WeaponType::Katana, StatType::SwordAttackBonus},
                                std::pair{WeaponType::Axe, StatType::AxeAttackBonus},
                                std::pair{WeaponType::Hammer, StatType::AxeAttackBonus},
                                std::pair{WeaponType::Bow, StatType::ArrowAttackBonus},
                                std::pair{WeaponType::Throwing, StatType::ArrowAttackBonus}})
        _attackPowerBonusValues.emplace_back(weapon, boost(stat, 1, 0));

    _rareItemDropChance = boost(StatType::RareItemDropChanceBonus, 1, 0);
    // Starts at 0, unlike its two neighbours, so without sources this chance is 0.
    _ktulhuCoinDropChance = boost(StatType::KtulhuCoinDropChance, 0, 0);
    _tradePortDeliveryTimeReduce = boost(StatType::TradePortDeliveryTimeBonus, 1, 0);
}

GameplayData::~GameplayData() = default;

void GameplayData::Awake() {
    // The save's analytics contexts read the hero's current values of whichever gameplay data is active.
    storage::SetGameplayValuesQuery([]() -> std::optional<storage::GameplayAnalyticsValues> {
        // The instance is asked for on each query and this object is not captured, so the query
        // stays valid after this object is gone and then simply answers with no values.
        GameplayData* data = Instance();
        if (!data) return std::nullopt;
        return storage::GameplayAnalyticsValues{.PlayerBag = data->PlayerBag().Value(),
                                                .Health = data->Health().Value(),
                                                .AttackPower = data->AttackPower().Value(),
                                                .HealthRestore = data->HealthRestore().Value(),
                                                .AttackCriticalChance = data->AttackCriticalChance().Value()};
    });
    // A new remote configuration may change the upgrade data, so everything is looked up and
    // computed again. Containers keep their identity through this, and their subscribers just
    // receive new values.
    _remoteConfigReapplied = settings::CorvKitApp::RemoteConfigReapplied().Connect([this] {
        // Only the active instance reacts; any other one that is still connected leaves the shared
        // state alone.
        if (Instance() != this) return;
        try {
            Initialize();
        } catch (...) {
            // The exception ends here, so a failed initialisation does not travel back into
            // whoever raised the event.
            Debug::LogException(std::current_exception());
        }
    });
}

// Null brings back the save-backed default, so _sources is never null and Initialize can use it
// unchecked. The containers are not bound again here; that happens on the next Initialize.
void GameplayData::SetSources(std::shared_ptr<IGameplaySources> sources) {
    _sources = sources ? std::move(sources) : std::make_shared<GameplaySaveSources>();
}

void GameplayData::InitializeContainer(BaseValueContainer& container) {
    // Binding comes first because the container's Initialize asks for its sources right away.
    container.Bind(_sources);
    container.Initialize();
}

void GameplayData::Initialize() {
    // Boosts are brought up to date before any container reads them; otherwise the first values
    // would be computed from old boosts.
    _sources->RecalculateBoosts();

    // Each container held in a field of its own must be listed here. One left out would be built
    // but never bound, subscribed or computed. The constructor creates all of them, so none is
    // null.
    BaseValueContainer* named[] = {
        _health.get(),
        _attackCriticalChance.get(),
        _healthRestore.get(),
        _axe.get(),
        _pickaxe.get(),
        _newAxe.get(),
        _newPickaxe.get(),
        _sickle.get(),
        _shovel.get(),
        _fishingRod.get(),
        _huntTool.get(),
        _seedTool.get(),
        _swimmingTool.get(),
        _trident.get(),
        _drop.get(),
        _playerBag.get(),
        _playerContainer.get(),
        _attackPower.get(),
        _workerPower.get(),
        _workerBagCapacity.get(),
        _stoneWorkerPower.get(),
        _stoneWorkerBagCapacity.get(),
        _ironWorkerPower.get(),
        _ironWorkerBagCapacity.get(),
        _dodgeChance.get(),
        _abilityChargeBonus.get(),
        _vampirismChance.get(),
        _abilityAttackPower.get(),
        _abilityAttackTime.get(),
        _abilityAttackLightningCount.get(),
        _abilityAttackDeathTurnCount.get(),
        _abilityDebufTime.get(),
        _rareItemDropChance.get(),
        _ktulhuCoinDropChance.get(),
        _tradePortDeliveryTimeReduce.get(),
    };
    for (BaseValueContainer* container : named) InitializeContainer(*container);

    for (auto& [type, container] : _storageCapacityValues) InitializeContainer(*container);
    // These and the storages are created on demand. Those already handed out are bound again, so
    // their holders get values from the current sources.
    for (auto& [id, container] : _dedicatedUpgradeValues) InitializeContainer(*container);
    for (auto& [type, container] : _storages) InitializeContainer(*container);
    // The four tables have the same type, so one loop over pointers covers them; the weapon table
    // has another key type and needs the loop after it.
    for (auto* dictionary : {&_emitterResourceCollectBonusValues, &_bedResourceCollectBonusValues,
                             &_factoryProduceBonusValues, &_resourceProduceTimeBonusValues})
        for (auto& [type, container] : *dictionary) InitializeContainer(*container);
    for (auto& [type, container] : _attackPowerBonusValues) InitializeContainer(*container);

    // Last on purpose: by now every container has been bound and computed.
    _sources->ValidateAfterInitialize();
}

// Returns null for a resource with no capacity container, so callers have to check.
GameplayData::BaseValueContainer* GameplayData::GetCapacityValue(ResourceType type) {
    return Find(_storageCapacityValues, type);
}

// Creates the container on the first request and returns the same one afterwards. It is
// initialised before it is returned, so the caller can read or subscribe at once. The reference
// outlives growth of the list, because the list owns the container through a pointer and only that
// pointer moves.
GameplayData::BaseValueContainer& GameplayData::GetSrorageUpgradeValue(settings::UpgradeType upgradeType) {
    if (BoostAndUpgradeValueContainer* existing = Find(_storages, upgradeType)) return *existing;
    auto& entry = _storages.emplace_back(upgradeType, std::make_unique<BoostAndUpgradeValueContainer>(
                                                          upgradeType, StatType::PlayerStorageBonus));
    InitializeContainer(*entry.second);
    return *entry.second;
}

GameplayData::BaseValueContainer& GameplayData::GetDedicatedUpgradeValue(const std::string& id,
                                                                         settings::UpgradeType upgradeType) {
    // The search goes by id alone, so the upgrade type counts only on the first call for an id.
    if (DedicatedUpgradeValueContainer* existing = Find(_dedicatedUpgradeValues, id)) return *existing;
    auto& entry = _dedicatedUpgradeValues.emplace_back(
        id, std::make_unique<DedicatedUpgradeValueContainer>(id, upgradeType));
    InitializeContainer(*entry.second);
    return *entry.second;
}

// The bonus is a whole number of items, so the fraction is dropped: 1.9 gives 1. A resource
// without a container gets no bonus.
int GameplayData::GetEmitterResourceCollectBonus(ResourceType type) const {
    const BoostValueContainer* container = Find(_emitterResourceCollectBonusValues, type);
    return container ? Truncate(container->Value()) : 0;
}

int GameplayData::GetBedResourceCollectBonus(ResourceType type) const {
    const BoostValueContainer* container = Find(_bedResourceCollectBonusValues, type);
    return container ? Truncate(container->Value()) : 0;
}

int GameplayData::GetFactoryProduceBonus(ResourceType type) const {
    const BoostValueContainer* container = Find(_factoryProduceBonusValues, type);
    return container ? Truncate(container->Value()) : 0;
}

// Turns a speed-up into a factor for the production time: 1.25 gives 0.8, 4 gives 0.25. The result
// never exceeds 1, so a boost can shorten the time but not lengthen it.
float GameplayData::GetResourceProduceTimeDeduceMultyplier(ResourceType type) const {
    const BoostValueContainer* container = Find(_resourceProduceTimeBonusValues, type);
    if (!container) return 1.f;
    float value = container->Value();
    // A broken value must never stop or reverse production: it leaves the time unchanged.
    if (std::isnan(value) || value < 1.f) return 1.f;
    // Infinity is brought down to the largest finite float, whose reciprocal is about 2.9e-39,
    // where infinity itself would give a time of exactly 0.
    value = std::min(value, std::numeric_limits<float>::max());
    return std::clamp(1.f / value, 0.f, 1.f);
}

// Handed out as it is, without truncation. A weapon kind with no container gets 1, the same value
// its boost would start from.
float GameplayData::GetAttackPowerBonus(WeaponType type) const {
    const BoostValueContainer* container = Find(_attackPowerBonusValues, type);
    return container ? container->Value() : 1.f;
}

}  // namespace wf::session

WF_COMPONENT(wf::session::GameplayData, "GameplayData");
