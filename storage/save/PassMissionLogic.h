#pragma once
// The progress logics of the farm pass missions: each listens to one event of the player save while its
// mission is incomplete and reports how far the event moves the mission (ActivePassMission in
// PassRecords.h binds one). Main thread only, as the save raises its events there.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "settings/MissionTypes.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/PassRecords.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::settings {
class GameSettings;
}

namespace wf::storage {

class GameSaveData;

// Resources sold on the resources screen and shells exchanged for gems carry these placements.
inline constexpr const char* ShopScreenConvertPlacement = "shop_screen_convert";
inline constexpr const char* GemsExchangeShellScreenPlacement = "gems_exchange_shell_screen";

// A logic about some resource types.
class ResourcePassMissionLogic : public PassMissionLogic {
public:
    const std::vector<settings::ResourceType>& Resources() const { return _resources; }
    void BindResources(const std::vector<settings::ResourceType>& resources);
    bool IsResourceMatch(settings::ResourceType type) const;

protected:
    explicit ResourcePassMissionLogic(std::vector<settings::ResourceType> resources)
        : _resources(std::move(resources)) {}

private:
    std::vector<settings::ResourceType> _resources;
};

// A logic about one upgrade.
class UpgradeMissionLogic : public PassMissionLogic {
public:
    settings::UpgradeType Upgrade() const { return _upgrade; }
    void BindUpgrade(settings::UpgradeType upgrade) { _upgrade = upgrade; }

protected:
    explicit UpgradeMissionLogic(settings::UpgradeType upgrade) : _upgrade(upgrade) {}

private:
    settings::UpgradeType _upgrade;
};

// Listens to the changes of "PlayerStorage" while subscribed.
class PlayerStorageListener {
protected:
    explicit PlayerStorageListener(GameSaveData& save) : _save(save) {}
    ~PlayerStorageListener();
    void Listen(SaveStorageMembers::ResourceUpdatedHandler handler);
    void StopListening();

    GameSaveData& _save;

private:
    SubscriptionId _subscription = 0;
};

// Gains (or, spending, losses) of its resources in the player's storage count by the amount.
class PlayerResourcePassMissionLogic final : public ResourcePassMissionLogic, PlayerStorageListener {
public:
    PlayerResourcePassMissionLogic(GameSaveData& save, std::vector<settings::ResourceType> resources,
                                   bool isSpendDetection);
    ~PlayerResourcePassMissionLogic() override { StopListening(); }
    void Subscribe() override;
    void Unsubscribe() override { StopListening(); }

private:
    bool _isSpendDetection;
};

// Its resources sold on the resources screen count by the amount sold.
class SellResourcePassMissionLogic final : public ResourcePassMissionLogic, PlayerStorageListener {
public:
    SellResourcePassMissionLogic(GameSaveData& save, std::vector<settings::ResourceType> resources);
    ~SellResourcePassMissionLogic() override { StopListening(); }
    void Subscribe() override;
    void Unsubscribe() override { StopListening(); }
};

// Every rise of Gold from the shell exchange counts 1, whatever the amount.
class ExchangeShellsPassMissionLogic final : public PassMissionLogic, PlayerStorageListener {
public:
    explicit ExchangeShellsPassMissionLogic(GameSaveData& save) : PlayerStorageListener(save) {}
    ~ExchangeShellsPassMissionLogic() override { StopListening(); }
    void Subscribe() override;
    void Unsubscribe() override { StopListening(); }
};

// Income of a currency (with the placement, unless the logic's is blank) counts by the difference.
class CurrencyPassMissionLogic final : public PassMissionLogic {
public:
    CurrencyPassMissionLogic(GameSaveData& save, storage::Currency currency, bool isIncome,
                             std::string placement);
    ~CurrencyPassMissionLogic() override { Unsubscribe(); }
    void Subscribe() override;
    void Unsubscribe() override;

private:
    GameSaveData& _save;
    storage::Currency _currency;
    bool _isIncome;
    std::string _placement;
    SubscriptionId _subscription = 0;
};

// A save event with no arguments, or whose arguments pass a test, counts 1.
class CountingPassMissionLogic : public PassMissionLogic {
public:
    ~CountingPassMissionLogic() override { Unsubscribe(); }
    void Subscribe() override;
    void Unsubscribe() override { _connection.Disconnect(); }

protected:
    explicit CountingPassMissionLogic(GameSaveData& save) : _save(save) {}
    virtual EventConnection Connect(GameSaveData& save) = 0;
    void Count() { InvokeProgressChanged(1); }

private:
    GameSaveData& _save;
    EventConnection _connection;
};

// Its upgrade applied (bought, or unlocked) counts 1.
class ApplyUpgradeMissionLogic final : public UpgradeMissionLogic {
public:
    ApplyUpgradeMissionLogic(GameSaveData& save, settings::UpgradeType upgrade)
        : UpgradeMissionLogic(upgrade), _save(save) {}
    ~ApplyUpgradeMissionLogic() override { Unsubscribe(); }
    void Subscribe() override;
    void Unsubscribe() override { _connection.Disconnect(); }

private:
    GameSaveData& _save;
    EventConnection _connection;
};

// Its upgrade unlocked counts 1.
class UnlockUpgradeMissionLogic final : public UpgradeMissionLogic {
public:
    UnlockUpgradeMissionLogic(GameSaveData& save, settings::UpgradeType upgrade)
        : UpgradeMissionLogic(upgrade), _save(save) {}
    ~UnlockUpgradeMissionLogic() override { Unsubscribe(); }
    void Subscribe() override;
    void Unsubscribe() override { _connection.Disconnect(); }

private:
    GameSaveData& _save;
    EventConnection _connection;
};

// A farm's animal count set counts 1 when the farm's designer descriptor keeps one of its animals.
class BuyAnimalsPassMissionLogic final : public PassMissionLogic {
public:
    BuyAnimalsPassMissionLogic(GameSaveData& save, const settings::GameSettings& settings,
                               std::vector<settings::AIAnimalType> animals)
        : _save(save), _settings(settings), _animals(std::move(animals)) {}
    ~BuyAnimalsPassMissionLogic() override { Unsubscribe(); }
    void BindAnimals(const std::vector<settings::AIAnimalType>& animals);
    void Subscribe() override;
    void Unsubscribe() override { _connection.Disconnect(); }

private:
    GameSaveData& _save;
    const settings::GameSettings& _settings;
    std::vector<settings::AIAnimalType> _animals;
    EventConnection _connection;
};

// A resource-pack offer taken (the ad cart) counts 1.
class AdCartPassMissionLogic final : public CountingPassMissionLogic {
public:
    explicit AdCartPassMissionLogic(GameSaveData& save) : CountingPassMissionLogic(save) {}

private:
    EventConnection Connect(GameSaveData& save) override;
};

class DigHolePassMissionLogic final : public CountingPassMissionLogic {
public:
    explicit DigHolePassMissionLogic(GameSaveData& save) : CountingPassMissionLogic(save) {}

private:
    EventConnection Connect(GameSaveData& save) override;
};

class FastTravelPassMissionLogic final : public CountingPassMissionLogic {
public:
    explicit FastTravelPassMissionLogic(GameSaveData& save) : CountingPassMissionLogic(save) {}

private:
    EventConnection Connect(GameSaveData& save) override;
};

class TravelToIslandPassMissionLogic final : public CountingPassMissionLogic {
public:
    explicit TravelToIslandPassMissionLogic(GameSaveData& save) : CountingPassMissionLogic(save) {}

private:
    EventConnection Connect(GameSaveData& save) override;
};

class UseMountPassMissionLogic final : public CountingPassMissionLogic {
public:
    explicit UseMountPassMissionLogic(GameSaveData& save) : CountingPassMissionLogic(save) {}

private:
    EventConnection Connect(GameSaveData& save) override;
};

}  // namespace wf::storage
