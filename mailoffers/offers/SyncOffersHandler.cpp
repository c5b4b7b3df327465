/*
 * Forwards the service's sync results to one callback, or counts them while held back and later
 * compares the offer snapshot from that moment with the current offers.
 */
#include "mailoffers/offers/SyncOffersHandler.h"

namespace wf::mailoffers {

SyncOffersHandler::SyncOffersHandler(Action action, bool syncAllowed)
    : _action(std::move(action)), _syncAllowed(syncAllowed) {
    if (!syncAllowed) _baseOffers = OffersService::Instance().Offers()->Items();
    _subscription = OffersService::Instance().SyncOffersCompleted.Subscribe(
        [this](const SyncResultPtr& result) { OnSyncCompleted(result); });
}

// Can run more than once, as the destructor calls it too: the reset subscription makes a repeat do
// nothing.
void SyncOffersHandler::Dispose() {
    _action = nullptr;
    if (_subscription) OffersService::Instance().SyncOffersCompleted.Unsubscribe(*_subscription);
    _subscription.reset();
}

void SyncOffersHandler::OnSyncCompleted(const SyncResultPtr& result) {
    if (!_syncAllowed) {
        ++_skippedSyncCount;
        return;
    }
    if (_action) _action(result);
}

void SyncOffersHandler::SetSyncAllowed(bool allowed) {
    // Without this return a repeated false would replace the snapshot and lose the changes since
    // the first one.
    if (allowed == _syncAllowed) return;
    _syncAllowed = allowed;
    if (!allowed) {
        _baseOffers = OffersService::Instance().Offers()->Items();
        return;
    }
    if (_skippedSyncCount == 0) return;
    _skippedSyncCount = 0;
    std::vector<OfferPtr> current = OffersService::Instance().Offers()->Items();
    auto diff = OffersServiceUtils::MergeOffers(_baseOffers, current);
    _baseOffers = std::move(current);
    if (diff->HasChanges() && _action) _action(diff);
}

}  // namespace wf::mailoffers
