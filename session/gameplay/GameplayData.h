#pragma once
// The live gameplay numbers that depend on the player's progress: the hero's health and attack power, the
// tool levels, bag and container capacities, worker power and bags, production-building capacities,
// chances from equipment and boosts, and per-resource harvesting and production bonuses.
//
// Each number is a value container computed from an upgrade descriptor, the boosts of one stat, and (for
// health and attack) the player's level. A container recomputes itself when a source announces a change
// and raises ValueChanged; Subscribe calls the new handler at once with the current value, so consumers
// never poll. Containers are made once, in the constructor (or on first request for storages and
// dedicated upgrades), and every Initialize() re-subscribes them: each subscription is dropped before it
// is made again, so initialising any number of times leaves one subscription per source. Nothing here is
// saved. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "session/gameplay/GameplayStats.h"
#include "session/gameplay/IGameplaySources.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {
class IUpgradeDescriptor;
}

namespace wf::session {

class GameplayData final : public app::Singleton<GameplayData> {
public:
    // ---- containers ----

    class BaseValueContainer {
    public:
        using Handler = std::function<void(float)>;

        virtual ~BaseValueContainer() = default;
        BaseValueContainer(const BaseValueContainer&) = delete;
        BaseValueContainer& operator=(const BaseValueContainer&) = delete;

        // (Re)subscribes to the container's sources and computes the value.
        virtual void Initialize() = 0;

        // 0 until the first Initialize.
        float Value() const { return _value; }
        // Stores the value and raises ValueChanged, also when it did not change. A throwing handler is
        // logged.
        void SetValue(float value);
        // Adds the handler to ValueChanged and calls it at once with the current value; a throw from it is
        // logged and the other handlers are still called.
        SubscriptionId Subscribe(Handler handler);
        void Unsubscribe(SubscriptionId id) { ValueChanged.Unsubscribe(id); }

        Event<float> ValueChanged;

        // The sources the next Initialize reads (GameplayData binds them before initialising).
        void Bind(std::shared_ptr<IGameplaySources> sources) { _sources = std::move(sources); }

    protected:
        BaseValueContainer() = default;
        IGameplaySources* Sources() const { return _sources.get(); }
        // The descriptor's value at its current level, 0 without a descriptor.
        static float CurrentLevelValue(const settings::IUpgradeDescriptor* descriptor);

    private:
        float _value = 0;
        std::shared_ptr<IGameplaySources> _sources;
    };

    class BaseBoostValueContainer : public BaseValueContainer {
    public:
        virtual float InitialValue() const = 0;
        virtual float DecrementValue() const { return 0; }
        StatType BoostType() const { return _boostType; }

    protected:
        // ApplyBoostStats(boost type, InitialValue, DecrementValue); InitialValue - DecrementValue without
        // sources.
        void Recalculate();
        // Remembers the stat and (re)subscribes to its boost recalculations.
        void SubscribeBoost(StatType statType);

        StatType _boostType = StatType::None;

    private:
        EventConnection _boostConnection;
    };

    class BaseBoostAndUpgradeValueContainer : public BaseBoostValueContainer {
    public:
        // max(MinValue, the descriptor's current-level value).
        float InitialValue() const override;
        virtual float MinValue() const { return 0; }
        virtual void Initialize(settings::UpgradeType upgradeType, StatType statType);
        using BaseBoostValueContainer::Initialize;

        settings::UpgradeType UpgradeType() const { return _upgradeType; }
        void SetUpgradeType(settings::UpgradeType value) { _upgradeType = value; }

    protected:
        settings::UpgradeType _upgradeType = settings::UpgradeType::None;
        settings::IUpgradeDescriptor* _upgradeDescriptor = nullptr;

    private:
        EventConnection _upgradeConnection;
    };

    class ProgressBoostAndUpgradeValueContainer : public BaseBoostAndUpgradeValueContainer {
    public:
        // max(MinValue, current-level value) + ProgressValue.
        float InitialValue() const override;
        void Initialize(settings::UpgradeType upgradeType, StatType statType) override;
        using BaseBoostAndUpgradeValueContainer::Initialize;
        virtual float ProgressValue() const = 0;

    private:
        EventConnection _xpConnection;
    };

    class BoostValueContainer final : public BaseBoostValueContainer {
    public:
        BoostValueContainer(float initialValue, StatType boostType, float decrementValue);
        void Initialize() override;
        float InitialValue() const override { return _initialValue; }
        float DecrementValue() const override { return _decrementValue; }

    private:
        float _initialValue;
        StatType _givenBoostType;
        float _decrementValue;
    };

    class UpgradeValueContainer final : public BaseValueContainer {
    public:
        explicit UpgradeValueContainer(settings::UpgradeType upgradeType) : _upgradeType(upgradeType) {}
        void Initialize() override;
        settings::UpgradeType UpgradeType() const { return _upgradeType; }

    private:
        void Recalculate();

        settings::UpgradeType _upgradeType;
        settings::IUpgradeDescriptor* _upgradeDescriptor = nullptr;
        EventConnection _upgradeConnection;
    };

    class BoostAndUpgradeValueContainer final : public BaseBoostAndUpgradeValueContainer {
    public:
        BoostAndUpgradeValueContainer(settings::UpgradeType upgradeType, StatType statType);
        void Initialize() override;
        using BaseBoostAndUpgradeValueContainer::Initialize;

    private:
        StatType _statType;
    };

    class HealthValueContainer final : public ProgressBoostAndUpgradeValueContainer {
    public:
        void Initialize() override;
        using ProgressBoostAndUpgradeValueContainer::Initialize;
        // The PlayerHealth descriptor's value at level 1.
        float MinValue() const override;
        // The level boost set's health increment for (player level - 1).
        float ProgressValue() const override;
    };

    class AttackPowerValueContainer final : public ProgressBoostAndUpgradeValueContainer {
    public:
        void Initialize() override;
        using ProgressBoostAndUpgradeValueContainer::Initialize;
        // The level boost set's damage increment for (player level - 1).
        float ProgressValue() const override;
    };

    class DedicatedUpgradeValueContainer final : public BaseValueContainer {
    public:
        DedicatedUpgradeValueContainer(std::string id, settings::UpgradeType upgradeType);
        void Initialize() override;
        const std::string& Id() const { return _id; }
        settings::UpgradeType UpgradeType() const { return _upgradeType; }

    private:
        void Recalculate(std::int32_t levelIndex);

        std::string _id;
        settings::UpgradeType _upgradeType;
        settings::IUpgradeDescriptor* _upgradeDescriptor = nullptr;
        EventConnection _levelConnection;
    };

    // ---- the component ----

    GameplayData();
    ~GameplayData() override;

    // The sources every container reads; the running game's (settings and save) unless replaced. A
    // replacement takes effect at the next Initialize.
    void SetSources(std::shared_ptr<IGameplaySources> sources);
    const std::shared_ptr<IGameplaySources>& GetSources() const { return _sources; }

    // Rebuilds the save's boost tables, (re)initialises every container, then validates the save's
    // derived state. May run any number of times.
    void Initialize();

    HealthValueContainer& Health() { return *_health; }
    BoostValueContainer& AttackCriticalChance() { return *_attackCriticalChance; }
    BoostValueContainer& HealthRestore() { return *_healthRestore; }
    UpgradeValueContainer& Axe() { return *_axe; }
    UpgradeValueContainer& Pickaxe() { return *_pickaxe; }
    UpgradeValueContainer& NewAxe() { return *_newAxe; }
    UpgradeValueContainer& NewPickaxe() { return *_newPickaxe; }
    UpgradeValueContainer& Sickle() { return *_sickle; }
    UpgradeValueContainer& Shovel() { return *_shovel; }
    BoostAndUpgradeValueContainer& FishingRod() { return *_fishingRod; }
    UpgradeValueContainer& HuntTool() { return *_huntTool; }
    UpgradeValueContainer& SeedTool() { return *_seedTool; }
    BoostAndUpgradeValueContainer& SwimmingTool() { return *_swimmingTool; }
    UpgradeValueContainer& Trident() { return *_trident; }
    BoostValueContainer& Drop() { return *_drop; }
    BoostAndUpgradeValueContainer& PlayerBag() { return *_playerBag; }
    UpgradeValueContainer& PlayerContainer() { return *_playerContainer; }
    AttackPowerValueContainer& AttackPower() { return *_attackPower; }
    BoostValueContainer& DodgeChance() { return *_dodgeChance; }
    BoostValueContainer& AbilityChargeBonus() { return *_abilityChargeBonus; }
    BoostValueContainer& VampirismChance() { return *_vampirismChance; }
    BoostValueContainer& AbilityAttackPower() { return *_abilityAttackPower; }
    BoostValueContainer& AbilityAttackTime() { return *_abilityAttackTime; }
    BoostValueContainer& AbilityAttackLightningCount() { return *_abilityAttackLightningCount; }
    BoostValueContainer& AbilityAttackDeathTurnCount() { return *_abilityAttackDeathTurnCount; }
    BoostValueContainer& AbilityDebufTime() { return *_abilityDebufTime; }
    UpgradeValueContainer& WorkerPower() { return *_workerPower; }
    UpgradeValueContainer& WorkerBagCapacity() { return *_workerBagCapacity; }
    UpgradeValueContainer& StoneWorkerPower() { return *_stoneWorkerPower; }
    UpgradeValueContainer& StoneWorkerBagCapacity() { return *_stoneWorkerBagCapacity; }
    UpgradeValueContainer& IronWorkerPower() { return *_ironWorkerPower; }
    UpgradeValueContainer& IronWorkerBagCapacity() { return *_ironWorkerBagCapacity; }
    BoostValueContainer& RareItemDropChance() { return *_rareItemDropChance; }
    BoostValueContainer& KtulhuCoinDropChance() { return *_ktulhuCoinDropChance; }
    BoostValueContainer& TradePortDeliveryTimeReduce() { return *_tradePortDeliveryTimeReduce; }

    // The capacity container of the building that produces the resource; null when it has none.
    BaseValueContainer* GetCapacityValue(settings::ResourceType type);
    // The capacity container of a storage with that upgrade type, made and initialised on first request
    // (stat PlayerStorageBonus).
    BaseValueContainer& GetSrorageUpgradeValue(settings::UpgradeType upgradeType);
    // The container of an object's dedicated upgrade, made and initialised on first request for the id
    // and kept under the id alone: a later request with another upgrade type gets the first container.
    BaseValueContainer& GetDedicatedUpgradeValue(const std::string& id, settings::UpgradeType upgradeType);

    // A remote-configuration re-apply (the kit's update) re-initialises the scenes' GameplayData, since
    // the values above derive from the settings and upgrades it changed. Connected when the object wakes.

    // The container's value truncated toward zero; 0 when the resource has no container.
    int GetEmitterResourceCollectBonus(settings::ResourceType type) const;
    int GetBedResourceCollectBonus(settings::ResourceType type) const;
    int GetFactoryProduceBonus(settings::ResourceType type) const;
    // The factor production times are multiplied by: 1 without a container or for a value below 1, else
    // 1 / value, within 0 to 1.
    float GetResourceProduceTimeDeduceMultyplier(settings::ResourceType type) const;
    // The weapon kind's attack multiplier, 1 without a container.
    float GetAttackPowerBonus(WeaponType type) const;

protected:
    void Awake() override;

private:
    template <class K, class T>
    using Ordered = std::vector<std::pair<K, std::unique_ptr<T>>>;

    template <class K, class T>
    static T* Find(const Ordered<K, T>& entries, K key) {
        for (const auto& [k, v] : entries)
            if (k == key) return v.get();
        return nullptr;
    }
    void InitializeContainer(BaseValueContainer& container);

    std::shared_ptr<IGameplaySources> _sources;

    Ordered<settings::ResourceType, BaseValueContainer> _storageCapacityValues;
    Ordered<std::string, DedicatedUpgradeValueContainer> _dedicatedUpgradeValues;
    std::unique_ptr<HealthValueContainer> _health;
    std::unique_ptr<BoostValueContainer> _attackCriticalChance;
    std::unique_ptr<BoostValueContainer> _healthRestore;
    std::unique_ptr<UpgradeValueContainer> _axe;
    std::unique_ptr<UpgradeValueContainer> _pickaxe;
    std::unique_ptr<UpgradeValueContainer> _newAxe;
    std::unique_ptr<UpgradeValueContainer> _newPickaxe;
    std::unique_ptr<UpgradeValueContainer> _sickle;
    std::unique_ptr<UpgradeValueContainer> _shovel;
    std::unique_ptr<BoostAndUpgradeValueContainer> _fishingRod;
    std::unique_ptr<UpgradeValueContainer> _huntTool;
    std::unique_ptr<UpgradeValueContainer> _seedTool;
    std::unique_ptr<BoostAndUpgradeValueContainer> _swimmingTool;
    std::unique_ptr<UpgradeValueContainer> _trident;
    Ordered<settings::UpgradeType, BoostAndUpgradeValueContainer> _storages;
    std::unique_ptr<BoostValueContainer> _drop;
    std::unique_ptr<BoostAndUpgradeValueContainer> _playerBag;
    std::unique_ptr<UpgradeValueContainer> _playerContainer;
    std::unique_ptr<AttackPowerValueContainer> _attackPower;
    std::unique_ptr<BoostValueContainer> _dodgeChance;
    std::unique_ptr<BoostValueContainer> _abilityChargeBonus;
    std::unique_ptr<BoostValueContainer> _vampirismChance;
    std::unique_ptr<BoostValueContainer> _abilityAttackPower;
    std::unique_ptr<BoostValueContainer> _abilityAttackTime;
    std::unique_ptr<BoostValueContainer> _abilityAttackLightningCount;
    std::unique_ptr<BoostValueContainer> _abilityAttackDeathTurnCount;
    std::unique_ptr<BoostValueContainer> _abilityDebufTime;
    std::unique_ptr<UpgradeValueContainer> _workerPower;
    std::unique_ptr<UpgradeValueContainer> _workerBagCapacity;
    std::unique_ptr<UpgradeValueContainer> _stoneWorkerPower;
    std::unique_ptr<UpgradeValueContainer> _stoneWorkerBagCapacity;
    std::unique_ptr<UpgradeValueContainer> _ironWorkerPower;
    std::unique_ptr<UpgradeValueContainer> _ironWorkerBagCapacity;
    Ordered<settings::ResourceType, BoostValueContainer> _emitterResourceCollectBonusValues;
    Ordered<settings::ResourceType, BoostValueContainer> _bedResourceCollectBonusValues;
    Ordered<settings::ResourceType, BoostValueContainer> _factoryProduceBonusValues;
    Ordered<settings::ResourceType, BoostValueContainer> _resourceProduceTimeBonusValues;
    Ordered<WeaponType, BoostValueContainer> _attackPowerBonusValues;
    std::unique_ptr<BoostValueContainer> _rareItemDropChance;
    std::unique_ptr<BoostValueContainer> _ktulhuCoinDropChance;
    std::unique_ptr<BoostValueContainer> _tradePortDeliveryTimeReduce;
    // Last, so it goes first: no re-apply reaches a half-destroyed object.
    EventConnection _remoteConfigReapplied;
};

}  // namespace wf::session
