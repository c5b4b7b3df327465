/*
 * Keeps a save's bought products, blueprints and upgrade levels in sets and maps, and tells the
 * rest of the game when they change. Forced purchases go first to the scene's receiver through
 * SceneReceiverHooks and fall back to changing the save directly. Upgrade levels are created on
 * first use from the designer settings, then raised or unlocked, with events following the stored
 * change. The settings' live descriptors read levels through one process-wide adapter, which
 * BindUpgradeDescriptors swaps when another save takes over.
 */
#include "storage/save/SaveProductMembers.h"

#include <algorithm>

#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/system/Log.h"
#include "settings/GameEventLog.h"
#include "settings/GameSettings.h"
#include "settings/ProductsSettings.h"
#include "settings/UpgradeDescriptor.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/ISaveServices.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SceneReceiverHooks.h"

namespace wf::storage {

SaveProductMembers::SaveProductMembers() = default;
SaveProductMembers::~SaveProductMembers() = default;

namespace {

constexpr const char* ForcePurchasePlacement = "force_purchase";

// What the settings' live upgrade descriptors read of the save bound to them. It holds the save weakly:
// a save that is gone reads as level 0 and raises nothing.
class UpgradeSaveDataAdapter final : public settings::IUpgradeSaveData {
public:
    explicit UpgradeSaveDataAdapter(std::weak_ptr<GameSaveData> save) : _save(std::move(save)) {}

    int GetLevel(settings::UpgradeType upgradeType) override {
        auto save = _save.lock();
        return save ? save->GetLevel(upgradeType) : 0;
    }
    // Callers need a real event even when the save is gone, so the adapter's own _none is handed
    // out; nothing here ever invokes it.
    Event<settings::UpgradeType>& UpgradeApplied() override {
        auto save = _save.lock();
        return save ? save->UpgradeApplied : _none;
    }

private:
    std::weak_ptr<GameSaveData> _save;
    Event<settings::UpgradeType> _none;
};

// SetCurrent receives only a raw pointer, so this static owns the adapter for as long as the
// descriptors may read through it.
std::unique_ptr<UpgradeSaveDataAdapter>& BoundAdapter() {
    static std::unique_ptr<UpgradeSaveDataAdapter> adapter;
    return adapter;
}

}  // namespace

// ---- products ----

void SaveProductMembers::PurchaseProduct(const std::string& id, bool permanently) {
    _purchasedProducts.insert(id);
    // A permanent purchase of an id bought earlier makes it permanent; a later non-permanent one
    // does not lift that.
    if (permanently) _permanentlyPurchasedProducts.insert(id);
}

bool SaveProductMembers::RevertProductPurchase(const std::string& id) {
    if (_permanentlyPurchasedProducts.contains(id)) return false;
    _purchasedProducts.erase(id);
    return true;
}

void SaveProductMembers::PurchaseEndlessProduct(const std::string& id) {
    // A new id is entered as -1 and then incremented, so the first purchase stores 0 and the
    // second 1. An existing count is not reset, because try_emplace leaves a present key alone.
    ++_purchasedEndlessProducts.try_emplace(id, -1).first->second;
}

std::int32_t SaveProductMembers::GetEndlessProductPurchasesCount(const std::string& id) const {
    auto it = _purchasedEndlessProducts.find(id);
    return it == _purchasedEndlessProducts.end() ? -1 : it->second;
}

void SaveProductMembers::PurchaseMultyStageProduct(const std::string& id) {
    // A missing id starts at 0 here, so the first stage stores 1, unlike the endless count above.
    ++_purchasedMultyStageProducts[id];
}

std::int32_t SaveProductMembers::GetMultyStageProductPurchasesCount(const std::string& id) const {
    auto it = _purchasedMultyStageProducts.find(id);
    return it == _purchasedMultyStageProducts.end() ? 0 : it->second;
}

bool SaveProductMembers::PrePurchasedTrees() const {
    return _prepurchasedTrees || settings::GameSettings::Instance()->ProductsSettings().PrepurchasedTrees();
}

void SaveProductMembers::ForcePurchaseProduct(const std::string& productId, const std::string& receiverId,
                                              bool permanently) {
    // The purchase is looked up by receiver, not product: two receivers of the same product are
    // bought separately.
    if (IsProductPurchased(receiverId)) return;
    // The scene's receiver of that id does the work itself (its purchase, XP and ad included).
    const SceneReceiverHooks& scene = SceneReceiverHooks::Current();
    // An unset hook, or one that answers false, leads to the save-only path below.
    if (scene.forcePurchase && scene.forcePurchase(productId, receiverId, permanently)) return;
    ForcePurchaseProductInternal(productId, receiverId, permanently);
}

void SaveProductMembers::ForcePurchaseProductInternal(const std::string& productId,
                                                      const std::string& receiverId, bool permanently) {
    const settings::ProductEconomyDescriptor* descriptor =
        settings::GameSettings::Instance()->ProductsSettings().GetProductPriceDescriptor(productId, true);
    // Checked before anything is written, so a product without a price leaves blueprint, storage
    // and purchase as they were.
    if (!descriptor) {
        Debug::LogError("Can't force purchase the product " + productId + ": it has no price descriptor.");
        return;
    }
    if (descriptor->BlueprintRequired()) PurchaseBlueprintProduct(productId);
    GameSaveData& save = Self();
    // Only the difference is added: a price of 5 with 2 stored adds 3. With 14 stored against a
    // price of 10 the count passed is -4, and the tests expect the 14 to stay.
    for (const settings::ResourceSet& set : descriptor->Price())
        save.AddResource(receiverId, set.Type(), set.Count() - save.GetResource(receiverId, set.Type()),
                         ForcePurchasePlacement, false);
    PurchaseProduct(receiverId, permanently);
}

void SaveProductMembers::RevertProductPurchaseForce(const std::string& productId,
                                                    const std::string& receiverId, bool withBlueprint) {
    // RevertProductPurchase also answers true for an id that was never bought, so the first test
    // is what keeps the storage and blueprint of an unbought receiver untouched.
    if (!IsProductPurchased(receiverId) || !RevertProductPurchase(receiverId)) return;
    if (withBlueprint) RevertBlueprintProductPurchase(productId);
    SaveGroup<SaveStorageMembers>(Self()).ClearStorage(receiverId);
    const SceneReceiverHooks& scene = SceneReceiverHooks::Current();
    // Runs last, when the save already shows the receiver as unbought and its storage as cleared.
    if (scene.unPurchase) scene.unPurchase(productId, receiverId);
}

SceneReceiverHooks& SceneReceiverHooks::Current() {
    static SceneReceiverHooks hooks;
    return hooks;
}

// ---- blueprints ----

void SaveProductMembers::PurchaseBlueprintProduct(const std::string& id) {
    if (_purchasedProductBlueprints.contains(id)) return;
    if (auto* services = SaveServices()) services->TrackItem(id + "Blueprint");
    // Stored before the event, so handlers already find the blueprint owned. After a revert the id
    // counts as new and is reported again.
    _purchasedProductBlueprints.insert(id);
    BlueprintPurchased.Invoke(id);
}

// ---- upgrade levels ----

void SaveProductMembers::CheckUpgrade(settings::UpgradeType type) {
    // The presence of an entry decides, not its value: a stored 0 or -1 is kept.
    if (_upgradeLevels.contains(type)) return;
    settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) {
        Debug::LogError("The designer settings are missing: an upgrade starts at level 0.");
        // The 0 is stored, so settings that become available later no longer change this type's
        // starting level.
        _upgradeLevels[type] = 0;
        return;
    }
    _upgradeLevels[type] = gameSettings->GetUpgradeDescriptor(type, "").InitialLevel();
}

std::int32_t SaveProductMembers::GetLevel(settings::UpgradeType type) {
    CheckUpgrade(type);
    return _upgradeLevels[type];
}

std::int32_t SaveProductMembers::GetLevelInternal(settings::UpgradeType type) const {
    auto it = _upgradeLevels.find(type);
    return it == _upgradeLevels.end() ? 0 : it->second;
}

std::int32_t SaveProductMembers::AddLevel(settings::UpgradeType type) {
    settings::GameEventLog::Log(settings::GameEventType::Upgrade, ser::NameOrNumber(type), "");
    CheckUpgrade(type);
    // The new level is copied, so the analytics report and the return value keep this call's
    // number even if an UpgradeApplied handler raises the type again.
    const std::int32_t level = ++_upgradeLevels[type];
    UpgradeApplied.Invoke(type);
    const auto& skills = GameSaveData::SkillUpgradesTypes;
    // Without services only the analytics report is skipped; the level and the event have already
    // taken effect.
    if (auto* services = SaveServices()) {
        if (std::find(skills.begin(), skills.end(), type) != skills.end())
            services->SkillUpgrade(type, level);
        else
            services->ConstructionUpgrade(type, level);
    }
    return level;
}

void SaveProductMembers::UnlockUpgrade(settings::UpgradeType type) {
    CheckUpgrade(type);
    std::int32_t& level = _upgradeLevels[type];
    const std::int32_t previous = level;
    if (previous >= 1) return;
    level = 1;
    // A negative initial level, such as -1, jumps to 1 without either event.
    if (previous != 0) return;
    UpgradeApplied.Invoke(type);
    UpgradeUnlocked.Invoke(type);
}

void SaveProductMembers::ValidateTools() {
    // Can be repeated freely: a tool at level 1 or above is left alone by UnlockUpgrade.
    const GameSaveData& save = Self();
    if (IsProductPurchased("FishingRodPurchase") || save.IsMissionCompleted("PurchaseFishingRod"))
        UnlockUpgrade(settings::UpgradeType::FishingRod);
    if (save.IsMissionCompleted("DI_46_CollectTridentTool"))
        UnlockUpgrade(settings::UpgradeType::TridentTool);
    if (IsProductPurchased("SwimmingToolPurchase") || save.IsMissionCompleted("PurchaseSwimmingTool"))
        UnlockUpgrade(settings::UpgradeType::SwimmingTool);
}

void SaveProductMembers::BindUpgradeDescriptors(const std::shared_ptr<GameSaveData>& save) {
    auto& adapter = BoundAdapter();
    auto next = save ? std::make_unique<UpgradeSaveDataAdapter>(save) : nullptr;
    // The new adapter is published while the old one is still alive; a null save publishes null.
    settings::IUpgradeSaveData::SetCurrent(next.get());
    // The old adapter goes only once nothing can reach it any more.
    adapter = std::move(next);
    // Re-applied after the swap, so descriptors that already exist pick up the new adapter.
    if (auto* gameSettings = settings::GameSettings::NullableInstance())
        gameSettings->_ReapplyUpgradeDescriptorInstances();
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(SaveProductMembers, WF_FIELD(_purchasedProducts),
                       WF_FIELD(_permanentlyPurchasedProducts), WF_FIELD(_productSpecialTransactions),
                       WF_FIELD(_purchasedEndlessProducts), WF_FIELD(_purchasedProductBlueprints),
                       WF_FIELD(_usedProductBlueprints), WF_FIELD(_prepurchasedTrees),
                       WF_FIELD(_purchasedMultyStageProducts), WF_FIELD(_upgradeScreenMoneyRewardUseCount),
                       WF_FIELD(_lastUpgradeScreenMoneyTime), WF_FIELD(_upgradeLevels))

}  // namespace wf::storage
