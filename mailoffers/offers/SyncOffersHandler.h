#pragma once
// Holds back the offers service's sync results while a screen that shows offers must not be disturbed:
// while not allowed, syncs are counted; allowing again delivers one combined diff between the offers of
// the moment it was held back and now (nothing when they are back as they were). The snapshot is the
// service's collection itself: providers replace their collection after a change instead of editing it.

#include <functional>
#include <optional>
#include <vector>

#include "mailoffers/offers/OffersService.h"

namespace wf::mailoffers {

class SyncOffersHandler {
public:
    using Action = std::function<void(const SyncResultPtr&)>;
    // Taking a snapshot reads the service's offers: the service must be ready.
    explicit SyncOffersHandler(Action action, bool syncAllowed = true);
    ~SyncOffersHandler() { Dispose(); }
    SyncOffersHandler(const SyncOffersHandler&) = delete;
    SyncOffersHandler& operator=(const SyncOffersHandler&) = delete;

    bool SyncAllowed() const { return _syncAllowed; }
    void SetSyncAllowed(bool allowed);
    // Drops the callback and leaves the service's event.
    void Dispose();
    int SkippedSyncCount() const { return _skippedSyncCount; }

private:
    void OnSyncCompleted(const SyncResultPtr& result);

    Action _action;
    std::vector<OfferPtr> _baseOffers;
    int _skippedSyncCount = 0;
    bool _syncAllowed;
    std::optional<SubscriptionId> _subscription;
};

}  // namespace wf::mailoffers
