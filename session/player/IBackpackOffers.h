#pragma once
// The level's timed backpack offers as the hero follows them. The offers live with the backpack screens
// above the session, so the hero finds them only through this: while an offer runs the hero wears the
// offered backpack, and when it runs out the last backpack the player owns again.

#include "engine/core/Event.h"
#include "storage/save/OfferRecords.h"

namespace wf::session {

class IBackpackOffers {
public:
    virtual ~IBackpackOffers() = default;
    // (the offered backpack, seconds of the offer)
    virtual Event<storage::BackpackOfferId, float>& BackpackOfferCreated() = 0;
    virtual Event<storage::BackpackOfferId>& BackpackOfferExpired() = 0;
};

}  // namespace wf::session
