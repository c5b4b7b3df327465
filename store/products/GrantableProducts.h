#pragma once
// The grantable products of resources, coins, tickets, chests and equipment (the backpack and outfit
// products live with their popups): plain objects a card makes, shows through Text and Amount, and grants
// through Give once its purchase, video or claim succeeded; each Give grants again. A resource credit is
// complete at once, forced past "PlayerStorage"'s capacity under the placement; with inGameSpawn the
// already-credited pickups then fly from the source to the hero, so collecting them adds nothing.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/MathTypes.h"
#include "scene/resources/ResourceBehaviourType.h"
#include "screens/backpacks/BackpackProduct.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {
class EquipmentItem;
class PurchaseJournalProductData;
}  // namespace wf::storage

namespace wf::store {

// One run of already-credited pickups for a credit.
struct PickupRequest {
    settings::ResourceType type = settings::ResourceType::Money;
    Vector3 position;
    int amount = 0;
    scene::ResourceBehaviourType flags = scene::ResourceBehaviourType::Default;
    std::string placement;
    float interval = 0.03f;
    int maxCount = 5;
};

// Where the pickups come from: the level's distributed pickup spawner, run by the level's session and
// handing each pickup to the hero's collector. Tests record the requests instead.
class IPickupSpawner {
public:
    virtual ~IPickupSpawner() = default;
    virtual void Spawn(const PickupRequest& request) = 0;
};
// The level's spawner; nothing spawns without a level session.
IPickupSpawner& LevelPickupSpawner();

namespace ProductPickups {
inline constexpr scene::ResourceBehaviourType Flags = scene::ResourceBehaviourType::DontDestroy |
                                                      scene::ResourceBehaviourType::DontWaste |
                                                      scene::ResourceBehaviourType::AlreadyCredited;
// 0.03 s divided by (amount / 20), within 0.01 to 0.03 s.
float Interval(int amount);
// amount / 1.5 within 5 to 40.
int CountTarget(int amount);
}  // namespace ProductPickups

// Credits the amount to "PlayerStorage" (forced), then with inGameSpawn asks for pickups at the source.
void CreditWithPickups(settings::ResourceType type, int amount, Transform* source,
                       const std::string& placement, bool inGameSpawn, IPickupSpawner& spawner,
                       std::optional<int> countTarget = std::nullopt);

class ResourceProduct : public screens::IProduct {
public:
    ResourceProduct(settings::ResourceType type, int amount, IPickupSpawner* spawner = nullptr);
    settings::ResourceType ResourceType() const { return _type; }
    int Amount() const override { return _amount; }
    virtual std::string Text() const { return std::to_string(_amount); }
    void Give(Transform* source, const std::string& placement, bool inGameSpawn) override;
    void AddToPurchasesJournal(storage::PurchaseJournalProductData& data) const override;

private:
    settings::ResourceType _type;
    int _amount;
    IPickupSpawner* _spawner;
};

class CoinsProduct final : public ResourceProduct {
public:
    explicit CoinsProduct(int amount, IPickupSpawner* spawner = nullptr)
        : ResourceProduct(settings::ResourceType::Money, amount, spawner) {}
    std::string Text() const override { return "+" + std::to_string(Amount()); }
};

class TicketsProduct final : public ResourceProduct {
public:
    explicit TicketsProduct(int amount, IPickupSpawner* spawner = nullptr)
        : ResourceProduct(settings::ResourceType::Ticket, amount, spawner) {}
};

// A chest of several resources: each entry credited in the map's order, with 5 pickups an entry.
class ChestProduct final : public screens::IProduct {
public:
    explicit ChestProduct(std::map<settings::ResourceType, int> resources, IPickupSpawner* spawner = nullptr)
        : _resources(std::move(resources)), _spawner(spawner) {}
    const std::map<settings::ResourceType, int>& Resources() const { return _resources; }
    int Amount() const override { return 0; }
    void Give(Transform* source, const std::string& placement, bool inGameSpawn) override;
    void AddToPurchasesJournal(storage::PurchaseJournalProductData& data) const override;

private:
    std::map<settings::ResourceType, int> _resources;
    IPickupSpawner* _spawner;
};

// An equipment item dropped as a pickup at the source; only the worn kinds (helmet to artifact) drop, and
// an id the designer settings do not know drops nothing.
class EquipmentProduct final : public screens::IProduct {
public:
    explicit EquipmentProduct(std::shared_ptr<storage::EquipmentItem> item) : _item(std::move(item)) {}
    int Amount() const override { return 0; }
    std::string Text() const { return std::to_string(Amount()); }
    // Whether the item is of a kind that drops.
    bool CanDrop() const;
    void Give(Transform* source, const std::string& placement, bool inGameSpawn) override;

private:
    std::shared_ptr<storage::EquipmentItem> _item;
};

}  // namespace wf::store
