/*
 * Looks up product entries in the journal's map: the mutable lookup inserts a missing one, the
 * const lookup returns null.
 */
#include "storage/save/PurchasesJournal.h"

namespace wf::storage {

void PurchaseJournalProductData::ForceSetCount(int count) {
    _count = count;
    _lastPurchaseDate.reset();
}

// The remote-offer flag is set from the id at insertion. Adding other products leaves the returned
// reference valid.
PurchaseJournalProductData& PurchasesJournal::GetProductData(const std::string& id) {
    auto it = _products.find(id);
    if (it == _products.end())
        it = _products.emplace(id, PurchaseJournalProductData(id.starts_with(RemoteOfferPrefix))).first;
    return it->second;
}

const PurchaseJournalProductData* PurchasesJournal::FindProductData(const std::string& id) const {
    auto it = _products.find(id);
    return it == _products.end() ? nullptr : &it->second;
}

}  // namespace wf::storage
