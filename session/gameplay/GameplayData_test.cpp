/*
 * Tests GameplayData's containers against in-memory sources. Each test sets levels, boosts or
 * player XP in FakeSources, runs Initialize or requests a container, then fires the sources'
 * events and compares the recomputed values with numbers worked out by hand. FakeSources stands
 * for both settings and save, and hands its FakeDescriptor objects and events to the containers by
 * pointer or connection, so a later change reaches them. Some setters only store data while others
 * also announce it, and many tests depend on that difference. Watch counts how often a container
 * raises ValueChanged.
 */
#include "session/gameplay/GameplayData.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "settings/KitConfiguration.h"
#include "settings/UpgradeSettings.h"

namespace wf::session {
namespace {

using settings::ResourceType;
using settings::UpgradeType;
using Container = GameplayData::BaseValueContainer;

// An upgrade with a value per level (entry 0 is level 1) and a current level.
class FakeDescriptor final : public settings::IUpgradeDescriptor {
public:
    explicit FakeDescriptor(settings::UpgradeType type) : _type(type) {}

    // Changes the data silently: UpgradeApplied is not raised, so a container already initialised
    // keeps its old value until Apply or another Initialize. Tests use this to tell a
    // recomputation on an event from one made by Initialize.
    void Set(std::vector<float> values, int level) {
        _values = std::move(values);
        _level = level;
    }
    // Buys a level: what the upgrade screen does.
    void Apply(int level) {
        // The level is stored before the event goes out, because the handlers read
        // GetCurrentLevelValue while it is being raised. Invoking first would make them recompute
        // with the old level.
        _level = level;
        _applied.Invoke();
    }

    Event<>& UpgradeApplied() override { return _applied; }
    settings::UpgradeType UpgradeType() const override { return _type; }
    // The name and icon getters return references, so they need a string that outlives the call.
    // One member serves them all, where a temporary would dangle.
    const std::string& Icon() const override { return _empty; }
    const std::string& BoostIcon() const override { return _empty; }
    const std::string& NameKey() const override { return _empty; }
    int InitialLevel() const override { return 0; }
    int CurrentLevel() const override { return _level; }
    int MaxLevel() const override { return static_cast<int>(_values.size()); }
    settings::ResourceSet GetNextLevelPrice() const override { return {}; }
    float GetCurrentLevelValue() const override { return GetValue(_level); }
    // Levels count from 1 and the vector from 0, so with values {10, 20} level 2 reads index 1 and
    // gives 20. Level 0, a negative level or one past the end gives 0, which is how an upgrade
    // that is not bought yet reads.
    float GetValue(int level) const override {
        return level >= 1 && level <= static_cast<int>(_values.size()) ? _values[level - 1] : 0.f;
    }
    bool IsLockedByMission() const override { return false; }
    void UpdateDescriptors() override {}
    // Announces without touching the level, so listeners recompute from the same numbers.
    void ApplyDescriptors() override { _applied.Invoke(); }
    settings::ResourceSet GetPrice(int) const override { return {}; }

private:
    settings::UpgradeType _type;
    std::vector<float> _values;
    int _level = 0;
    Event<> _applied;
    std::string _empty;
};

// Settings and save in one: descriptors made on first request (as the settings' cache does), boosts
// per stat, dedicated level records, the player's level and its increments.
class FakeSources final : public IGameplaySources {
public:
    // The defaults are neutral in ApplyBoostStats: (value + 0) x (1 + 0) leaves the value as it
    // was, before the decrement.
    struct Boost {
        float bonus = 0;
        float multiplier = 0;
    };

    // The key is the type and the id together, so an object's own descriptor is separate from the
    // one requested by type alone. A descriptor nobody has Set has no values and level 0, so its
    // container reads 0 instead of failing on a null pointer.
    FakeDescriptor& Descriptor(UpgradeType type, const std::string& id = "") {
        auto& slot = _descriptors[{type, id}];
        if (!slot) slot = std::make_unique<FakeDescriptor>(type);
        return *slot;
    }
    // Changes the stat's boosts and announces it, as equipping an item does.
    void SetBoost(StatType stat, float bonus, float multiplier) {
        // Stored before the event is raised, since the containers call ApplyBoostStats from inside
        // their handlers. Both numbers replace the earlier ones and do not add to them, so
        // SetBoost(stat, 0, 0) brings the stat back to neutral.
        boosts[stat] = {bonus, multiplier};
        RecalculationEvent(stat).Invoke();
    }
    // Each stat has an event of its own, made when first asked for by a test or a subscriber,
    // whichever comes first. This lets a test check that a container listens to its own stat and
    // to no other.
    Event<>& RecalculationEvent(StatType stat) {
        auto& slot = _recalculation[stat];
        if (!slot) slot = std::make_unique<Event<>>();
        return *slot;
    }
    // The index counts from 0 while descriptor levels count from 1: index 1 stands for level 2.
    struct LevelRecord {
        std::int32_t levelIndex = 0;
        Event<std::int32_t> changed;
    };
    LevelRecord& Dedicated(const std::string& id, UpgradeType type) {
        auto& slot = _dedicated[{type, id}];
        if (!slot) slot = std::make_unique<LevelRecord>();
        return *slot;
    }
    void SetDedicatedLevel(const std::string& id, UpgradeType type, std::int32_t levelIndex) {
        // The record is updated before the event, so a handler that subscribes afresh or reads the
        // record during the raise sees the same index it is passed.
        Dedicated(id, type).levelIndex = levelIndex;
        Dedicated(id, type).changed.Invoke(levelIndex);
    }
    // The level field is set first because the event only tells the containers that something
    // changed; they ask PlayerXPLevel for the level to compute with. Passing the same level twice
    // announces XP gained without a level-up.
    void ReportXP(int previousLevel, int newLevel) {
        level = newLevel;
        xpUpdated.Invoke(100, previousLevel, newLevel, std::nullopt);
    }

    // The returned pointer stays valid as long as these sources live, since the descriptor sits in
    // its own heap slot and is never removed. Containers hold on to that raw pointer between
    // Initialize calls.
    settings::IUpgradeDescriptor* GetUpgradeDescriptor(UpgradeType type, std::string_view id) override {
        return &Descriptor(type, std::string(id));
    }
    // The bonus is added before multiplying and the decrement is taken off last, unmultiplied. For
    // value 20, bonus 5, multiplier 0.5 and decrement 0 this gives 25 x 1.5 = 37.5. The contains
    // check keeps a mere read from adding an entry to the map.
    float ApplyBoostStats(StatType stat, float value, float decrement) override {
        const Boost boost = boosts.contains(stat) ? boosts[stat] : Boost{};
        return (value + boost.bonus) * (1 + boost.multiplier) - decrement;
    }
    EventConnection SubscribeBoostRecalculationEvent(StatType stat, std::function<void()> callback) override {
        return RecalculationEvent(stat).Connect(std::move(callback));
    }
    EventConnection SubscribeDedicatedUpgradeLevel(const std::string& id, UpgradeType type,
                                                   std::function<void(std::int32_t)> callback) override {
        // Connects a copy of the callback, then calls the original at once with the current index.
        // A dedicated container thus gets its first value while it is still subscribing, before
        // the connection has been returned to it.
        LevelRecord& record = Dedicated(id, type);
        EventConnection connection = record.changed.Connect(callback);
        callback(record.levelIndex);
        return connection;
    }
    int PlayerXPLevel() override { return level; }
    storage::XPUpdateEvent* PlayerXPUpdated() override { return &xpUpdated; }
    // Linear in the index, which is the player's level minus 1: at level 3 with 10 per level the
    // increment is 20, and at level 1 it is 0.
    float GetHealthIncrement(int levelIndex) override {
        return healthPerLevel * static_cast<float>(levelIndex);
    }
    float GetDamageIncrement(int levelIndex) override {
        return damagePerLevel * static_cast<float>(levelIndex);
    }
    // This and ValidateAfterInitialize only leave a mark in calls, which is how tests see where
    // the two steps fall within Initialize.
    void RecalculateBoosts() override { calls.push_back("recalculate"); }
    void ValidateAfterInitialize() override { calls.push_back("validate"); }

    // Public so that a test can set a boost without announcing it, for a container that does not
    // exist yet.
    std::map<StatType, Boost> boosts;
    storage::XPUpdateEvent xpUpdated;
    int level = 1;
    float healthPerLevel = 0;
    float damagePerLevel = 0;
    std::vector<std::string> calls;

private:
    // The unique_ptr keeps each descriptor at a fixed address, which the containers' raw pointers
    // and the references held by tests rely on.
    std::map<std::pair<UpgradeType, std::string>, std::unique_ptr<FakeDescriptor>> _descriptors;
    std::map<StatType, std::unique_ptr<Event<>>> _recalculation;
    std::map<std::pair<UpgradeType, std::string>, std::unique_ptr<LevelRecord>> _dedicated;
};

// Counts the ValueChanged raises of a container and keeps the last value.
struct Watch {
    // Subscribe calls the handler straight away, so last already holds the container's current
    // value when the constructor ends, and only the count starts again from 0.
    explicit Watch(Container& container) {
        container.Subscribe([this](float value) {
            ++raises;
            last = value;
        });
        raises = 0;  // the call at once is not a change
    }
    int raises = 0;
    float last = -1;
};

// Gives each test a GameplayData on a fresh scene object with fake sources bound, but does not
// call Initialize. Tests first fill the sources and then choose when the containers read them.
class GameplayDataTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _data = GameObject::Create("Gameplay")->AddComponent<GameplayData>();
        _sources = std::make_shared<FakeSources>();
        // The replacement is picked up at the next Initialize, so it has to come before any value
        // is computed. The fixture keeps its own share of the sources, so a test can go on
        // changing them, even after the component is destroyed.
        _data->SetSources(_sources);
    }

    GameplayData* _data = nullptr;
    std::shared_ptr<FakeSources> _sources;
};

TEST_F(GameplayDataTest, IsTheSceneSingletonAndHoldsNothingBeforeInitialize) {
    EXPECT_EQ(GameplayData::Instance(), _data);
    _sources->Descriptor(UpgradeType::Axe).Set({3}, 1);
    // Starts at a number the container cannot give here, so a handler that was never called would
    // not pass for one called with 0.
    float seen = -1;
    _data->Axe().Subscribe([&](float value) { seen = value; });
    EXPECT_EQ(seen, 0.f);  // called at once, with the value not computed yet
    EXPECT_EQ(_data->Drop().Value(), 0.f);
}

TEST_F(GameplayDataTest, InitializeRebuildsTheBoostsFirstAndValidatesTheSaveLast) {
    // Subscribes to the event itself and not through the container's Subscribe, which would call
    // the handler at once and put "value" ahead of "recalculate". Health computes 0 here, the
    // value it already had, and still raises because SetValue announces unchanged values too.
    _data->Health().ValueChanged.Subscribe([&](float) { _sources->calls.push_back("value"); });
    _data->Initialize();
    ASSERT_GE(_sources->calls.size(), 3u);
    // The boost tables must be rebuilt before any container reads them, or the values would come
    // from stale boosts.
    EXPECT_EQ(_sources->calls.front(), "recalculate");
    EXPECT_EQ(_sources->calls[1], "value");
    EXPECT_EQ(_sources->calls.back(), "validate");
}

// Every plain upgrade value reads its own upgrade type at the current level and follows purchases.
TEST_F(GameplayDataTest, UpgradeValuesReadTheirUpgradeAndFollowPurchases) {
    // The container is reached through a function because it belongs to the GameplayData of the
    // running test. The name only labels failures.
    struct Case {
        const char* name;
        std::function<Container&(GameplayData&)> value;
        UpgradeType upgrade;
    };
    const std::vector<Case> cases = {
        {"Axe", [](GameplayData& d) -> Container& { return d.Axe(); }, UpgradeType::Axe},
        {"Pickaxe", [](GameplayData& d) -> Container& { return d.Pickaxe(); }, UpgradeType::Pickaxe},
        {"NewAxe", [](GameplayData& d) -> Container& { return d.NewAxe(); }, UpgradeType::NewAxe},
        {"NewPickaxe", [](GameplayData& d) -> Container& { return d.NewPickaxe(); }, UpgradeType::NewPickaxe},
        {"Sickle", [](GameplayData& d) -> Container& { return d.Sickle(); }, UpgradeType::Sickle},
        {"Shovel", [](GameplayData& d) -> Container& { return d.Shovel(); }, UpgradeType::Shovel},
        {"HuntTool", [](GameplayData& d) -> Container& { return d.HuntTool(); }, UpgradeType::HuntTool},
        {"SeedTool", [](GameplayData& d) -> Container& { return d.SeedTool(); }, UpgradeType::SeedTool},
        {"Trident", [](GameplayData& d) -> Container& { return d.Trident(); }, UpgradeType::TridentTool},
        {"PlayerContainer", [](GameplayData& d) -> Container& { return d.PlayerContainer(); },
         UpgradeType::PlayerContainerCapacity},
        {"WorkerPower", [](GameplayData& d) -> Container& { return d.WorkerPower(); },
         UpgradeType::WorkerPower},
        {"WorkerBagCapacity", [](GameplayData& d) -> Container& { return d.WorkerBagCapacity(); },
         UpgradeType::WorkerBagCapacity},
        {"StoneWorkerPower", [](GameplayData& d) -> Container& { return d.StoneWorkerPower(); },
         UpgradeType::StoneWorkerPower},
        {"StoneWorkerBagCapacity", [](GameplayData& d) -> Container& { return d.StoneWorkerBagCapacity(); },
         UpgradeType::StoneWorkerBagCapacity},
        {"IronWorkerPower", [](GameplayData& d) -> Container& { return d.IronWorkerPower(); },
         UpgradeType::IronWorkerPower},
        {"IronWorkerBagCapacity", [](GameplayData& d) -> Container& { return d.IronWorkerBagCapacity(); },
         UpgradeType::IronWorkerBagCapacity},
        {"Wood factory",
         [](GameplayData& d) -> Container& { return *d.GetCapacityValue(ResourceType::WoodenPlank); },
         UpgradeType::WoodFactoryCapacity},
        {"Winter toys factory",
         [](GameplayData& d) -> Container& { return *d.GetCapacityValue(ResourceType::WonderBauble); },
         UpgradeType::WinterToysFactoryCapacity},
    };
    // Each type gets values of its own, so a container wired to another type reads a wrong number.
    for (const Case& c : cases) {
        // Ten apart, so the three values of one type never meet those of another: a type numbered
        // 4 gets 41, 42 and 43, and number 5 gets 51, 52 and 53. Set is silent, so this has to run
        // before Initialize.
        const float base = static_cast<float>(static_cast<int>(c.upgrade)) * 10;
        _sources->Descriptor(c.upgrade).Set({base + 1, base + 2, base + 3}, 2);
    }
    _data->Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float base = static_cast<float>(static_cast<int>(c.upgrade)) * 10;
        Container& value = c.value(*_data);
        EXPECT_EQ(value.Value(), base + 2);
        Watch watch(value);
        _sources->Descriptor(c.upgrade).Apply(3);
        EXPECT_EQ(value.Value(), base + 3);
        _sources->Descriptor(c.upgrade).Apply(3);  // re-applied without a change: still announced
        EXPECT_EQ(watch.raises, 2);
        EXPECT_EQ(watch.last, base + 3);
    }
}

// Boost values: neutral without boosts, then (initial + bonus) x (1 + multipliers) - decrement of their
// own stat only.
TEST_F(GameplayDataTest, BoostValuesApplyTheirOwnStat) {
    // The expected pairs pin down how each container was built. From 0 to 2 needs initial 1 and
    // decrement 1: (1 + 0.5) x 2 - 1 = 2. From 0 to 1 needs initial 0 and no decrement, and from 1
    // to 3 needs initial 1 and no decrement.
    struct Case {
        const char* name;
        std::function<Container&(GameplayData&)> value;
        StatType stat;
        float neutral;  // with no boosts
        float boosted;  // with bonus 0.5 and multiplier 1
    };
    const std::vector<Case> cases = {
        {"AttackCriticalChance", [](GameplayData& d) -> Container& { return d.AttackCriticalChance(); },
         StatType::AttackCriticalChance, 0, 2},
        {"HealthRestore", [](GameplayData& d) -> Container& { return d.HealthRestore(); },
         StatType::HealthRestoreBonus, 0, 1},
        {"Drop", [](GameplayData& d) -> Container& { return d.Drop(); }, StatType::DropChance, 1, 3},
        {"DodgeChance", [](GameplayData& d) -> Container& { return d.DodgeChance(); }, StatType::DodgeChance,
         0, 2},
        {"AbilityChargeBonus", [](GameplayData& d) -> Container& { return d.AbilityChargeBonus(); },
         StatType::AbilityChargeBonus, 0, 2},
        {"VampirismChance", [](GameplayData& d) -> Container& { return d.VampirismChance(); },
         StatType::VampirismChance, 0, 2},
        {"AbilityAttackPower", [](GameplayData& d) -> Container& { return d.AbilityAttackPower(); },
         StatType::AbilityAttackPowerBonus, 1, 3},
        {"AbilityAttackTime", [](GameplayData& d) -> Container& { return d.AbilityAttackTime(); },
         StatType::AbilityAttackTimeBonus, 1, 3},
        {"AbilityAttackLightningCount",
         [](GameplayData& d) -> Container& { return d.AbilityAttackLightningCount(); },
         StatType::AbilityAttackLightningCountBonus, 1, 3},
        {"AbilityAttackDeathTurnCount",
         [](GameplayData& d) -> Container& { return d.AbilityAttackDeathTurnCount(); },
         StatType::AbilityAttackDeathTurnCountBonus, 1, 3},
        {"AbilityDebufTime", [](GameplayData& d) -> Container& { return d.AbilityDebufTime(); },
         StatType::AbilityDebufTimeBonus, 1, 3},
        {"RareItemDropChance", [](GameplayData& d) -> Container& { return d.RareItemDropChance(); },
         StatType::RareItemDropChanceBonus, 1, 3},
        {"KtulhuCoinDropChance", [](GameplayData& d) -> Container& { return d.KtulhuCoinDropChance(); },
         StatType::KtulhuCoinDropChance, 0, 1},
        {"TradePortDeliveryTimeReduce",
         [](GameplayData& d) -> Container& { return d.TradePortDeliveryTimeReduce(); },
         StatType::TradePortDeliveryTimeBonus, 1, 3},
    };
    _data->Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.value(*_data).Value(), c.neutral);
    }
    // One stat at a time: every other value must stay neutral.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Watch watch(c.value(*_data));
        _sources->SetBoost(c.stat, 0.5f, 1);
        EXPECT_EQ(watch.raises, 1);
        for (const Case& other : cases)
            EXPECT_FLOAT_EQ(other.value(*_data).Value(), &other == &c ? c.boosted : other.neutral)
                << other.name;
        // Back to neutral before the next stat is tried, since the inner loop expects every other
        // value to be unboosted.
        _sources->SetBoost(c.stat, 0, 0);
    }
}

// Covers values that have both sources, where the boost applies to the upgrade's value after it
// has been raised to the minimum of 0.
TEST_F(GameplayDataTest, BoostAndUpgradeValuesAddBoostsToTheUpgradeNeverBelowZero) {
    struct Case {
        const char* name;
        std::function<Container&(GameplayData&)> value;
        UpgradeType upgrade;
        StatType stat;
    };
    const std::vector<Case> cases = {
        {"PlayerBag", [](GameplayData& d) -> Container& { return d.PlayerBag(); },
         UpgradeType::PlayerBagCapacity, StatType::PlayerBagBonus},
        {"FishingRod", [](GameplayData& d) -> Container& { return d.FishingRod(); }, UpgradeType::FishingRod,
         StatType::FishingRodBonus},
        {"SwimmingTool", [](GameplayData& d) -> Container& { return d.SwimmingTool(); },
         UpgradeType::SwimmingTool, StatType::SwimmingToolBonus},
        {"Sawmill", [](GameplayData& d) -> Container& { return *d.GetCapacityValue(ResourceType::Wood); },
         UpgradeType::SawmillCapacity, StatType::SawmillBonus},
        {"Stone mine", [](GameplayData& d) -> Container& { return *d.GetCapacityValue(ResourceType::Stone); },
         UpgradeType::StoneMineCapacity, StatType::StoneMineBonus},
        {"Iron mine",
         [](GameplayData& d) -> Container& { return *d.GetCapacityValue(ResourceType::IronOre); },
         UpgradeType::IronMineCapacity, StatType::IronMineBonus},
        {"Fishing hut", [](GameplayData& d) -> Container& { return *d.GetCapacityValue(ResourceType::Fish); },
         UpgradeType::FishingHutCapacity, StatType::FishingHutBonus},
    };
    for (const Case& c : cases) _sources->Descriptor(c.upgrade).Set({10, 20}, 2);
    _data->Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Container& value = c.value(*_data);
        EXPECT_EQ(value.Value(), 20);
        _sources->SetBoost(c.stat, 5, 0.5f);
        EXPECT_FLOAT_EQ(value.Value(), 37.5f);  // (20 + 5) x 1.5
        // Set alone would go unnoticed, so Apply follows to announce it. The boost of 5 and 0.5 is
        // still in force, which is why the result is 7.5 and not 0.
        _sources->Descriptor(c.upgrade).Set({-30}, 1);
        _sources->Descriptor(c.upgrade).Apply(1);
        EXPECT_FLOAT_EQ(value.Value(), 7.5f);  // a negative upgrade counts as 0: (0 + 5) x 1.5
    }
}

TEST_F(GameplayDataTest, HealthAndAttackAddTheLevelIncrementsAndFollowLevelUpsOnly) {
    // At level 0 the descriptor reads 0, so the 100 of level 1 can only come from the container's
    // minimum.
    _sources->Descriptor(UpgradeType::PlayerHealth).Set({100, 150}, 0);  // not bought yet
    _sources->Descriptor(UpgradeType::PlayerAttackPower).Set({8, 12}, 2);
    _sources->healthPerLevel = 10;
    _sources->damagePerLevel = 2;
    _sources->level = 3;
    _data->Initialize();
    // Health never goes below its first level: max(100, 0) + 10 x (3 - 1).
    EXPECT_FLOAT_EQ(_data->Health().Value(), 120);
    EXPECT_FLOAT_EQ(_data->AttackPower().Value(), 16);  // 12 + 2 x 2

    Watch health(_data->Health());
    Watch attack(_data->AttackPower());
    // XP that does not change the level must not recompute or raise anything, although the event
    // itself is sent.
    _sources->ReportXP(3, 3);
    EXPECT_EQ(health.raises, 0);
    EXPECT_EQ(attack.raises, 0);
    // One more level adds one more increment: 100 + 10 x 3 = 130 for health and 12 + 2 x 3 = 18
    // for attack.
    _sources->ReportXP(3, 4);
    EXPECT_EQ(health.raises, 1);
    EXPECT_EQ(attack.raises, 1);
    EXPECT_FLOAT_EQ(health.last, 130);
    EXPECT_FLOAT_EQ(attack.last, 18);

    _sources->SetBoost(StatType::HealthBonus, 10, 1);
    EXPECT_FLOAT_EQ(_data->Health().Value(), 280);  // (130 + 10) x 2
    // A multiplier alone works on the sum of upgrade and level increment: 18 x 1.5 = 27.
    _sources->SetBoost(StatType::AttackPowerBonus, 0, 0.5f);
    EXPECT_FLOAT_EQ(_data->AttackPower().Value(), 27);
}

TEST_F(GameplayDataTest, InitializingTwiceLeavesOneSubscriptionPerSource) {
    _sources->Descriptor(UpgradeType::Axe).Set({1, 2}, 1);
    // Both containers are requested before Initialize, so they are initialised once on request and
    // twice more below. A subscription added without dropping the last one would show up as a
    // count of 3.
    Container& storage = _data->GetSrorageUpgradeValue(UpgradeType::PlayerStorageCapacity);
    Container& dedicated = _data->GetDedicatedUpgradeValue("mine_1", UpgradeType::CrystalMines);
    _data->Initialize();
    _data->Initialize();

    EXPECT_EQ(_sources->Descriptor(UpgradeType::Axe).UpgradeApplied().HandlerCount(), 1u);
    EXPECT_EQ(_sources->Descriptor(UpgradeType::PlayerBagCapacity).UpgradeApplied().HandlerCount(), 1u);
    EXPECT_EQ(_sources->Descriptor(UpgradeType::PlayerHealth).UpgradeApplied().HandlerCount(), 1u);
    EXPECT_EQ(_sources->Descriptor(UpgradeType::PlayerStorageCapacity).UpgradeApplied().HandlerCount(), 1u);
    EXPECT_EQ(_sources->RecalculationEvent(StatType::PlayerBagBonus).HandlerCount(), 1u);
    EXPECT_EQ(_sources->RecalculationEvent(StatType::HealthBonus).HandlerCount(), 1u);
    EXPECT_EQ(_sources->RecalculationEvent(StatType::PlayerStorageBonus).HandlerCount(), 1u);
    // Both weapon kinds of a stat listen, once each.
    EXPECT_EQ(_sources->RecalculationEvent(StatType::SwordAttackBonus).HandlerCount(), 2u);
    EXPECT_EQ(_sources->xpUpdated.HandlerCount(), 2u);  // health and attack
    EXPECT_EQ(_sources->Dedicated("mine_1", UpgradeType::CrystalMines).changed.HandlerCount(), 1u);

    // And a change reaches each consumer once.
    Watch axe(_data->Axe());
    Watch bag(_data->PlayerBag());
    Watch storageWatch(storage);
    Watch dedicatedWatch(dedicated);
    _sources->Descriptor(UpgradeType::Axe).Apply(2);
    _sources->SetBoost(StatType::PlayerBagBonus, 1, 0);
    _sources->SetBoost(StatType::PlayerStorageBonus, 1, 0);
    _sources->SetDedicatedLevel("mine_1", UpgradeType::CrystalMines, 1);
    EXPECT_EQ(axe.raises, 1);
    EXPECT_EQ(bag.raises, 1);
    EXPECT_EQ(storageWatch.raises, 1);
    EXPECT_EQ(dedicatedWatch.raises, 1);
}

TEST_F(GameplayDataTest, ConsumersKeepTheirSubscriptionsAcrossReinitialisation) {
    _sources->Descriptor(UpgradeType::PlayerBagCapacity).Set({10, 20}, 1);
    _data->Initialize();
    Watch bag(_data->PlayerBag());
    // A cloud save applied: another level in the save, then a new Initialize.
    _sources->Descriptor(UpgradeType::PlayerBagCapacity).Set({10, 20}, 2);
    // The silent Set above leaves the bag at 10, so only this call can bring the 20. It reaches
    // the watcher only if re-initialising leaves the container and its consumers in place.
    _data->Initialize();
    EXPECT_EQ(bag.last, 20);
    EXPECT_GE(bag.raises, 1);
}

TEST_F(GameplayDataTest, StorageCapacitiesAreMadeOnceWithTheStorageBoost) {
    _sources->Descriptor(UpgradeType::UndergroundStorageCapacity).Set({50, 80}, 2);
    // Written straight into the map, with no event: the container made below must read the boost
    // when it is initialised.
    _sources->boosts[StatType::PlayerStorageBonus] = {20, 0};
    Container& first = _data->GetSrorageUpgradeValue(UpgradeType::UndergroundStorageCapacity);
    EXPECT_EQ(first.Value(), 100);  // initialised at once: 80 + 20
    EXPECT_EQ(&_data->GetSrorageUpgradeValue(UpgradeType::UndergroundStorageCapacity), &first);
    EXPECT_NE(&_data->GetSrorageUpgradeValue(UpgradeType::BigDivingStorageCapacity), &first);
}

TEST_F(GameplayDataTest, DedicatedUpgradesReadTheObjectsOwnLevelAndKeepTheFirstType) {
    // The descriptor's own level stays 0, which would read as 0. The 7 expected below shows that
    // the level comes from the object's record and the descriptor only supplies the value for it.
    _sources->Descriptor(UpgradeType::CrystalMines, "mine_1").Set({5, 7, 9}, 0);
    _sources->Descriptor(UpgradeType::CrystalMines).Set({100, 200, 300}, 3);  // the type-wide one is not read
    _sources->Dedicated("mine_1", UpgradeType::CrystalMines).levelIndex = 1;
    Container& mine = _data->GetDedicatedUpgradeValue("mine_1", UpgradeType::CrystalMines);
    EXPECT_EQ(mine.Value(), 7);  // level index 1 is level 2
    _sources->SetDedicatedLevel("mine_1", UpgradeType::CrystalMines, 2);
    EXPECT_EQ(mine.Value(), 9);

    Container& again = _data->GetDedicatedUpgradeValue("mine_1", UpgradeType::RubyMines);
    EXPECT_EQ(&again, &mine);
    // The getter returns the base type, and only the dedicated container knows its upgrade type,
    // hence the cast. The type still being the first one shows that the second request changed
    // nothing.
    EXPECT_EQ(static_cast<GameplayData::DedicatedUpgradeValueContainer&>(again).UpgradeType(),
              UpgradeType::CrystalMines);
    EXPECT_NE(&_data->GetDedicatedUpgradeValue("mine_2", UpgradeType::CrystalMines), &mine);
}

TEST_F(GameplayDataTest, ResourceBonusGettersConvertTheirValues) {
    _data->Initialize();
    // read returns float for all getters, so the whole-number bonuses are cast and one table can
    // hold both kinds.
    struct Case {
        const char* name;
        StatType stat;
        float bonus;
        std::function<float(GameplayData&)> read;
        float expected;
    };
    // Time and attack values start at 1 before the bonus. Milk with bonus 3 gives 4, so production
    // takes 1 / 4 of the time; water with -0.5 gives 0.5, which is below 1 and so leaves the time
    // unchanged. Throwing weapons with bonus 2 attack at 3 times the power.
    const std::vector<Case> cases = {
        {"collect bonus truncated", StatType::WoodBonus, 2.9f,
         [](GameplayData& d) {
             return static_cast<float>(d.GetEmitterResourceCollectBonus(ResourceType::Wood));
         },
         2},
        {"coffee collect bonus", StatType::CoffeeBonus, 1.2f,
         [](GameplayData& d) {
             return static_cast<float>(d.GetEmitterResourceCollectBonus(ResourceType::Coffee));
         },
         1},
        {"bed bonus", StatType::LotusBonus, 3.5f,
         [](GameplayData& d) {
             return static_cast<float>(d.GetBedResourceCollectBonus(ResourceType::Lotus));
         },
         3},
        {"factory bonus", StatType::WoolBonus, 1.99f,
         [](GameplayData& d) { return static_cast<float>(d.GetFactoryProduceBonus(ResourceType::Wool)); }, 1},
        // The production-time value starts at 1; the bonus is added to it.
        {"time value 0.5", StatType::WaterWellBonus, -0.5f,
         [](GameplayData& d) { return d.GetResourceProduceTimeDeduceMultyplier(ResourceType::Water); }, 1},
        {"time value 4", StatType::MilkFactoryBonus, 3,
         [](GameplayData& d) { return d.GetResourceProduceTimeDeduceMultyplier(ResourceType::Milk); }, 0.25f},
        {"time value 1", StatType::EnergyFactoryBonus, 0,
         [](GameplayData& d) { return d.GetResourceProduceTimeDeduceMultyplier(ResourceType::Energy); }, 1},
        {"wool growth", StatType::WoolGrowBonus, 1,
         [](GameplayData& d) { return d.GetResourceProduceTimeDeduceMultyplier(ResourceType::Sheep); }, 0.5f},
        {"sword", StatType::SwordAttackBonus, 0.5f,
         [](GameplayData& d) { return d.GetAttackPowerBonus(WeaponType::Sword); }, 1.5f},
        {"katana shares the sword stat", StatType::SwordAttackBonus, 0.5f,
         [](GameplayData& d) { return d.GetAttackPowerBonus(WeaponType::Katana); }, 1.5f},
        {"hammer", StatType::AxeAttackBonus, 1,
         [](GameplayData& d) { return d.GetAttackPowerBonus(WeaponType::Hammer); }, 2},
        {"throwing", StatType::ArrowAttackBonus, 2,
         [](GameplayData& d) { return d.GetAttackPowerBonus(WeaponType::Throwing); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _sources->SetBoost(c.stat, c.bonus, 0);
        EXPECT_FLOAT_EQ(c.read(*_data), c.expected);
        _sources->SetBoost(c.stat, 0, 0);
    }
}

// Each kind of bonus has its own table, so a resource known to one may be missing from another:
// wood has a collect bonus but no bed bonus, and milk has a production time but no factory bonus.
// Missing additions read as 0 and missing factors as 1, so neither changes the result.
TEST_F(GameplayDataTest, RequestsWithoutAContainerGiveTheNeutralValue) {
    _data->Initialize();
    EXPECT_EQ(_data->GetCapacityValue(ResourceType::Vegetable), nullptr);
    EXPECT_EQ(_data->GetEmitterResourceCollectBonus(ResourceType::Vegetable), 0);
    EXPECT_EQ(_data->GetBedResourceCollectBonus(ResourceType::Wood), 0);
    EXPECT_EQ(_data->GetFactoryProduceBonus(ResourceType::Milk), 0);
    EXPECT_EQ(_data->GetResourceProduceTimeDeduceMultyplier(ResourceType::Wood), 1.f);
    EXPECT_EQ(_data->GetAttackPowerBonus(WeaponType::Default), 1.f);
}

TEST_F(GameplayDataTest, BrokenProductionTimeValuesNeverStopProduction) {
    _data->Initialize();
    // An infinite value gives 1 / infinity = 0, the lowest factor allowed, and -5 gives 1 - 5 =
    // -4, which counts as below 1. The range checks below also catch a NaN result, since every
    // comparison with NaN is false.
    for (float bonus :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -5.f}) {
        SCOPED_TRACE(bonus);
        _sources->SetBoost(StatType::WaterWellBonus, bonus, 0);
        const float multiplier = _data->GetResourceProduceTimeDeduceMultyplier(ResourceType::Water);
        EXPECT_GE(multiplier, 0.f);
        EXPECT_LE(multiplier, 1.f);
    }
}

TEST_F(GameplayDataTest, AFailingConsumerIsLoggedAndTheOthersStillGetTheValue) {
    _sources->Descriptor(UpgradeType::Axe).Set({4}, 1);
    _data->Initialize();
    // Capturing starts before the subscription, because the axe is already at 4 and the handler
    // throws as soon as it is added.
    LogCapture log;
    _data->Axe().Subscribe([](float value) {
        if (value > 0) throw std::runtime_error("hero not spawned yet");
    });
    Watch after(_data->Axe());
    _data->Initialize();
    EXPECT_EQ(after.last, 4);
    EXPECT_TRUE(log.Contains("hero not spawned yet"));
    // Initialize begins by recording "recalculate", so an exception escaping from a container
    // would leave that entry last.
    EXPECT_EQ(_sources->calls.back(), "validate");  // the initialisation ran to its end
}

// A kit whose remote configuration changes nothing: only the re-apply's own steps run.
class EmptyRemoteConfigKit final : public settings::ICorvKit {
public:
    void Start(const settings::CorvKitConfiguration&) override {}
    const settings::CorvKitGameConfig& GameConfig() const override { return _config; }

private:
    settings::CorvKitGameConfig _config{"{}", ""};
};

// The live values derive from settings a remote configuration may change (the level increments here):
// its re-apply recomputes them, and only for the scenes' instance.
TEST_F(GameplayDataTest, ARemoteConfigurationReapplyRecomputesTheLiveValues) {
    // The re-apply works on the process-wide settings, so they are loaded from a temporary
    // directory holding an empty JSON object, and earlier state is dropped before the kit is
    // installed.
    testing::TempDir resources;
    testing::WriteFile(resources / "GameSettings.json", "{}");
    Resources::SetRoot(resources.Path());
    app::NimboGameSettings<>::ResetForTests();
    settings::CorvKitApp::ResetForTests();
    EmptyRemoteConfigKit kit;
    settings::CorvKitApp::SetKit(&kit);

    _sources->level = 3;
    _sources->healthPerLevel = 10;
    _data->Initialize();
    const float before = _data->Health().Value();
    // A second component with sources of its own, whose calls list shows whether it was touched.
    // The first one remains Instance().
    GameplayData* second = GameObject::Create("SecondGameplay")->AddComponent<GameplayData>();
    auto secondSources = std::make_shared<FakeSources>();
    second->SetSources(secondSources);

    _sources->healthPerLevel = 50;  // what the new settings say
    // Drops the entries of the Initialize above, so the list compared below holds just what the
    // re-apply did.
    _sources->calls.clear();
    settings::CorvKitApp::OnRemoteConfigUpdated();
    // Level 3 means two increments: 2 x 10 = 20 before and 2 x 50 = 100 after, a difference of 80.
    // Nothing announced the new increment, so only a full Initialize can pick it up.
    EXPECT_EQ(_data->Health().Value(), before + 80);
    // Comparing the whole list also shows that Initialize ran exactly once.
    EXPECT_EQ(_sources->calls, (std::vector<std::string>{"recalculate", "validate"}));
    EXPECT_TRUE(secondSources->calls.empty()) << "only GameplayData::Instance() is re-initialised";

    // The kit, the settings and the resource root were set through static calls and refer to this
    // test's own kit and directory, so they are reset for the tests that follow.
    settings::CorvKitApp::ResetForTests();
    app::NimboGameSettings<>::ResetForTests();
    Resources::Reset();
}

TEST_F(GameplayDataTest, ADestroyedGameplayDataNoLongerListens) {
    _data->Initialize();
    FakeDescriptor& axe = _sources->Descriptor(UpgradeType::Axe);
    Object::DestroyImmediate(&_data->GetGameObject());
    // The sources outlive the component here, so the handlers can only be gone because the
    // containers' connections dropped them on destruction.
    EXPECT_EQ(axe.UpgradeApplied().HandlerCount(), 0u);
    EXPECT_EQ(_sources->xpUpdated.HandlerCount(), 0u);
    // Raises events the destroyed containers used to follow. A handler left behind would run on a
    // container that no longer exists.
    axe.Apply(1);
    _sources->SetBoost(StatType::DropChance, 1, 0);
}

}  // namespace
}  // namespace wf::session
