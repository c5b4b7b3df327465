#pragma once
// The save's product purchases, blueprints and upgrade levels. "Products" are the buildings, tools and
// other things the player pays for with resources poured into a resource receiver; a product counts as
// bought while its id is in the purchased set. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"

namespace wf::storage {

class GameSaveData;

class SaveProductMembers {
    // The data-version migrations rewrite obsolete and current members in place.
    friend class GameSaveData;

public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveProductMembers();
    ~SaveProductMembers();

    // ---- products ----
    bool IsProductPurchased(const std::string& id) const { return _purchasedProducts.contains(id); }
    const std::set<std::string>& PurchasedProducts() const { return _purchasedProducts; }
    // Adds the id to the bought products and, when permanently, to those that can never be reverted.
    void PurchaseProduct(const std::string& id, bool permanently);
    // False, with nothing changed, for a permanent purchase; otherwise the id is no longer bought (also
    // when it never was) and the answer is true.
    bool RevertProductPurchase(const std::string& id);
    bool HasProductSpecialPurchaseTransaction(const std::string& id) const {
        return _productSpecialTransactions.contains(id);
    }
    void AddProductSpecialPurchaseTransaction(const std::string& id) {
        _productSpecialTransactions.insert(id);
    }

    // Endless receivers store the number of purchases minus 1: the first purchase stores 0.
    void PurchaseEndlessProduct(const std::string& id);
    // -1 for a product never bought.
    std::int32_t GetEndlessProductPurchasesCount(const std::string& id) const;
    void PurchaseMultyStageProduct(const std::string& id);
    // The stages bought, 0 for a product never bought.
    std::int32_t GetMultyStageProductPurchasesCount(const std::string& id) const;

    // The save's own flag (set by a migration) or the designer products setting.
    bool PrePurchasedTrees() const;
    void SetPrePurchasedTrees(bool value) { _prepurchasedTrees = value; }

    // Completes a purchase without the player paying (VIP dedicated factories, farm-house upgrades, bought
    // in-app products): nothing when the receiver is already bought; otherwise the receiver's storage is
    // filled up to the product's price and the receiver is bought.
    void ForcePurchaseProduct(const std::string& productId, const std::string& receiverId, bool permanently);
    // The work of ForcePurchaseProduct without a scene receiver: the blueprint when the product needs one,
    // the storage "receiverId" topped up to each price amount (placement "force_purchase"), then the
    // purchase. A product without a price descriptor is logged and nothing changes.
    void ForcePurchaseProductInternal(const std::string& productId, const std::string& receiverId,
                                      bool permanently);
    // Undoes a forced purchase: nothing when the receiver is not bought or its purchase is permanent;
    // otherwise (with withBlueprint) the blueprint goes too and the receiver's storage is emptied.
    void RevertProductPurchaseForce(const std::string& productId, const std::string& receiverId,
                                    bool withBlueprint);

    // ---- blueprints ----
    bool IsProductBlueprintPurchased(const std::string& id) const {
        return _purchasedProductBlueprints.contains(id);
    }
    std::int32_t GetPurchasedBlueprintsCount() const {
        return static_cast<std::int32_t>(_purchasedProductBlueprints.size());
    }
    // The first time for an id: reports the item "<id>Blueprint" to analytics, stores the blueprint and
    // raises BlueprintPurchased; later calls do nothing.
    void PurchaseBlueprintProduct(const std::string& id);
    // True when the blueprint was owned.
    bool RevertBlueprintProductPurchase(const std::string& id) {
        return _purchasedProductBlueprints.erase(id) > 0;
    }
    bool IsProductBlueprintUsed(const std::string& id) const { return _usedProductBlueprints.contains(id); }
    void UseBlueprintProduct(const std::string& id) { _usedProductBlueprints.insert(id); }

    // ---- upgrade levels ----
    // A type without a level gets the initial level of its designer upgrade descriptor.
    void CheckUpgrade(settings::UpgradeType type);
    std::int32_t GetLevel(settings::UpgradeType type);
    // The stored level, 0 when the type has none; creates nothing.
    std::int32_t GetLevelInternal(settings::UpgradeType type) const;
    // Raises the level by 1, raises UpgradeApplied and reports the upgrade to analytics (as a skill
    // upgrade for the save's skill types, else as a construction upgrade); returns the new level.
    std::int32_t AddLevel(settings::UpgradeType type);
    // The level becomes at least 1; only an unlock from exactly 0 raises UpgradeApplied, then
    // UpgradeUnlocked.
    void UnlockUpgrade(settings::UpgradeType type);
    // Unlocks the tools the player already earned (fishing rod, trident, swimming tool).
    void ValidateTools();
    const std::map<settings::UpgradeType, std::int32_t>& UpgradeLevels() const { return _upgradeLevels; }

    // The upgrade screen's rewarded money: uses so far and the UTC time of the last use.
    std::int32_t UpgradeScreenMoneyRewardUseCount() const { return _upgradeScreenMoneyRewardUseCount; }
    void SetUpgradeScreenMoneyRewardUseCount(std::int32_t value) {
        _upgradeScreenMoneyRewardUseCount = value;
    }
    DateTime LastUpgradeScreenMoneyTime() const { return _lastUpgradeScreenMoneyTime; }
    void SetLastUpgradeScreenMoneyTime(DateTime value) { _lastUpgradeScreenMoneyTime = value; }

    // Makes the save the one the settings' live upgrade descriptors read (levels and UpgradeApplied), and
    // re-binds the descriptors made so far to it. Called when a save becomes the instance (start-up, a
    // cloud save applied); null makes the descriptors read no save.
    static void BindUpgradeDescriptors(const std::shared_ptr<GameSaveData>& save);

    // ---- events ----
    Event<const std::string&> BlueprintPurchased;
    Event<settings::UpgradeType> UpgradeApplied;
    Event<settings::UpgradeType> UpgradeUnlocked;

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    std::set<std::string> _purchasedProducts;
    std::set<std::string> _permanentlyPurchasedProducts;
    std::set<std::string> _productSpecialTransactions;
    std::map<std::string, std::int32_t> _purchasedEndlessProducts;
    std::set<std::string> _purchasedProductBlueprints;
    std::set<std::string> _usedProductBlueprints;
    bool _prepurchasedTrees = false;
    std::map<std::string, std::int32_t> _purchasedMultyStageProducts;
    std::int32_t _upgradeScreenMoneyRewardUseCount = 0;
    DateTime _lastUpgradeScreenMoneyTime = DateTime::MinValue();
    std::map<settings::UpgradeType, std::int32_t> _upgradeLevels;

    WF_SERIALIZABLE_OUT_OF_LINE(SaveProductMembers)
};

}  // namespace wf::storage
