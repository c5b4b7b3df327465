#pragma once
// What the game does for a product id once the purchase service reports it bought. The purchase service
// sits below the save's grants, the economy and the equipment, so the game's fulfilment implements this
// above them (store/fulfilment) and the composition root hands it to the service.

#include <cstdint>
#include <string>

namespace wf::store {

struct PurchaseProductResult;

enum class IapOperationType : std::int32_t { Purchase = 0, Restore = 1, UncompletedTransaction = 2 };

class IPurchaseFulfilment {
public:
    virtual ~IPurchaseFulfilment() = default;
    // Adds what the id implies beyond a card's own grant (premium, VIP time, pack and gems records, the
    // cloud upload; for an unfinished transaction its goods); an exception is logged, never thrown.
    virtual void OpenProductContentSafety(const std::string& productId, IapOperationType operation) = 0;
    // The handlers of IapService::PurchaseProductComplete: an unfinished transaction's goods, and the
    // counting of a succeeded purchase.
    virtual void OnCompleteUnfinishedTransaction(const PurchaseProductResult& result) = 0;
    virtual void OnPurchaseProductComplete(const PurchaseProductResult& result) = 0;
};

}  // namespace wf::store
