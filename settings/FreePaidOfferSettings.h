#pragma once
// The free-or-paid offer chain (section "_freePaidOfferSettings" of GameSettings): a list of offers, each a
// row of cards taken one after another, a free card with a tap and a paid card as an in-app product.
// Only what the player save's offer records read is here: the switch, the pause between two offers, and
// per offer its id, its unlock and expiry missions, its duration, how many cards it shows and the cards
// with their product ids and rewards. The look of the cards and the popup belongs to the offer screens.

#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "storage/save/Rewards.h"

namespace wf::settings {

// One card of an offer: how it is paid for (an in-app product id; blank for a free card) and what it gives.
class FreePaidCardData {
public:
    const std::string& PaymentKey() const { return _paymentKey; }
    const std::vector<storage::Rewards>& Rewards() const { return _rewards; }

private:
    std::string _paymentKey;
    std::vector<storage::Rewards> _rewards;

    WF_SERIALIZABLE(FreePaidCardData, WF_MEMBER("_paymentKey", _paymentKey), WF_MEMBER("_rewards", _rewards))
};

// One offer of the chain.
class FreePaidOfferEntry {
public:
    class CardsSettings {
    public:
        const std::vector<FreePaidCardData>& CardsContent() const { return _cardsContent; }

    private:
        std::vector<FreePaidCardData> _cardsContent;

        WF_SERIALIZABLE(CardsSettings, WF_MEMBER("_cardsContent", _cardsContent))
    };

    const std::string& OfferId() const { return _offerId; }
    // The mission that must be completed before the offer starts.
    const std::string& MissionLock() const { return _missionLock; }
    // Once this mission is completed the offer is no longer chosen as a first offer.
    const std::string& MissionExpiration() const { return _missionExpiration; }
    int DurationMinutes() const { return _durationMinutes; }
    int MaxCardsVisible() const { return _maxCardsVisible; }
    const CardsSettings& OfferProducts() const { return _offerProducts; }
    const std::vector<FreePaidCardData>& Cards() const { return _offerProducts.CardsContent(); }

private:
    std::string _offerId = "free_paid_offer";
    std::string _missionLock;
    std::string _missionExpiration;
    int _durationMinutes = 2880;
    int _maxCardsVisible = 3;
    CardsSettings _offerProducts;

    WF_SERIALIZABLE(FreePaidOfferEntry, WF_MEMBER("_offerId", _offerId),
                    WF_MEMBER("_missionLock", _missionLock),
                    WF_MEMBER("_missionExpiration", _missionExpiration),
                    WF_MEMBER("_durationMinutes", _durationMinutes),
                    WF_MEMBER("_maxCardsVisible", _maxCardsVisible),
                    WF_MEMBER("_offerProducts", _offerProducts))
};

class FreePaidOfferSettingsData {
public:
    using CardData = FreePaidCardData;

    bool IsEnabled() const { return _isEnabled; }
    // Minutes between the end of one offer and the start of the next.
    float OfferCooldownMinutes() const { return _offerCooldownMinutes; }
    const std::vector<FreePaidOfferEntry>& Offers() const { return _offers; }

    // The first offer with exactly that id, or null.
    const FreePaidOfferEntry* FindOfferSettings(std::string_view id) const;

private:
    bool _isEnabled = true;
    float _offerCooldownMinutes = 30.0f;
    std::vector<FreePaidOfferEntry> _offers;

    WF_SERIALIZABLE(FreePaidOfferSettingsData, WF_MEMBER("_isEnabled", _isEnabled),
                    WF_MEMBER("_offerCooldownMinutes", _offerCooldownMinutes), WF_MEMBER("_offers", _offers))
};

}  // namespace wf::settings
