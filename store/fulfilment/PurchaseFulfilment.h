#pragma once
// The game's fulfilment of bought products (IPurchaseFulfilment), over the registered save and the
// designer settings:
// - a purchase made now: the selling card granted its goods; here the premium state, VIP time, the records
//   of bought packs and gems, and the cloud upload;
// - a restore: the premium state, the pack and gems records and, once per save, the no-ads rewards;
// - an unfinished transaction (paid while nobody could grant it, an earlier run killed say): its goods from
//   the designer records, per product family, credited forced to "PlayerStorage" under
//   "IAPStoreUncompleteTransaction". A transaction's id is recorded in the save with its goods and the save
//   written at once, so a transaction the store delivers again grants nothing twice.
// Main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/StoreSettings.h"
#include "store/purchase/IPurchaseFulfilment.h"

namespace wf::storage {
class GameSaveData;
}
namespace wf::settings {
class GameSettings;
}

namespace wf::store {

// The cloud-save upload a real-money purchase asks for once its content was granted.
class IPurchaseCloudSave {
public:
    virtual ~IPurchaseCloudSave() = default;
    virtual void UploadAfterPurchase() = 0;
};

// The cloud-save sign-in pop-up offered after a save's first purchase, shown after the delay (seconds).
class IFirstPurchaseLogin {
public:
    virtual ~IFirstPurchaseLogin() = default;
    virtual void ShowAfter(float delaySeconds) = 0;
};

class PurchaseFulfilment final : public IPurchaseFulfilment {
public:
    static constexpr const char* kUncompletePlacement = "IAPStoreUncompleteTransaction";
    static constexpr const char* kRestorePlacement = "IAPStoreRestorePurchase";

    // The game event running now, whose variant of a bank card was sold; none while no event runs.
    using RunningEventSource = std::function<std::optional<settings::ActiveGameEvent>()>;
    // Without a source, the running event is the game manager's game-events controller's.
    explicit PurchaseFulfilment(RunningEventSource runningEvent = {});
    // None: purchases ask no upload.
    void SetCloudSave(std::shared_ptr<IPurchaseCloudSave> cloudSave) { _cloudSave = std::move(cloudSave); }
    // None: the first purchase offers no sign-in.
    void SetFirstPurchaseLogin(std::shared_ptr<IFirstPurchaseLogin> login) {
        _firstPurchaseLogin = std::move(login);
    }

    void OpenProductContentSafety(const std::string& productId, IapOperationType operation) override;
    void OnCompleteUnfinishedTransaction(const PurchaseProductResult& result) override;
    void OnPurchaseProductComplete(const PurchaseProductResult& result) override;

    // Throws what a grant throws; OpenProductContentSafety logs it.
    void OpenProductContent(const std::string& productId, IapOperationType operation);

private:
    using BankRecordLists = std::vector<const std::vector<settings::IAPStoreCoinSettings>*>;

    // The grants of a purchase the store delivers with no purchase running, one per product family.
    void CompleteUnfinished(const std::string& productId, storage::GameSaveData& save,
                            const settings::GameSettings& settings);
    void CompleteNoAdsReward(storage::GameSaveData& save, const settings::GameSettings& settings);
    void CompleteCoinsReward(const std::string& productId, storage::GameSaveData& save,
                             const settings::GameSettings& settings);
    void CompleteBundleReward(const std::string& productId, storage::GameSaveData& save,
                              const settings::GameSettings& settings);
    void CompleteTicketsReward(const std::string& productId, storage::GameSaveData& save,
                               const settings::GameSettings& settings);
    void CompleteGoldReward(const std::string& productId, storage::GameSaveData& save,
                            const settings::GameSettings& settings);
    void CompleteScrollsReward(const std::string& productId, storage::GameSaveData& save,
                               const settings::GameSettings& settings);
    void CompleteResourcesReward(const std::string& productId, storage::GameSaveData& save,
                                 const settings::GameSettings& settings);
    void CheckBattlePassComplete(const std::string& productId, storage::GameSaveData& save);
    void CompleteDedicatedFactoryReward(const std::string& productId, storage::GameSaveData& save,
                                        const settings::GameSettings& settings);
    void CheckFarmPassComplete(const std::string& productId, storage::GameSaveData& save);
    void CompleteBackpacksPurchase(const std::string& productId, const settings::GameSettings& settings);
    void CompleteGameEventOffersPurchase(const std::string& productId);
    void CompleteFreePaidCardPurchase(const std::string& productId, storage::GameSaveData& save);
    void CompleteOfferTransaction(const std::string& productId, storage::GameSaveData& save,
                                  const settings::GameSettings& settings);
    // A restore grants only the no-ads reward.
    void RestoreNoAdsReward(storage::GameSaveData& save, const settings::GameSettings& settings);

    void GrantNoAdsReward(storage::GameSaveData& save, const settings::GameSettings& settings,
                          const char* placement);
    // The first record of the lists sold as this id; its reward of the expected type, as that resource.
    void CompleteBankReward(const std::string& productId, storage::GameSaveData& save,
                            const BankRecordLists& lists, settings::RewardType rewardType,
                            settings::ResourceType resourceType);

    RunningEventSource _runningEvent;
    std::shared_ptr<IPurchaseCloudSave> _cloudSave;
    std::shared_ptr<IFirstPurchaseLogin> _firstPurchaseLogin;
};

}  // namespace wf::store
