#pragma once
// The free-or-paid offer chain (section "_freePaidOfferSettings" of GameSettings): a list of offers, each a
// row of cards taken one after another, a free card with a tap and a paid card as an in-app product.
// The graphic styles of the cards (_cardsStyles) are designer-only data of the offer screens, never in the
// JSON; they come with those screens. Turning a card's rewards into grantable products waits for the
// store's products.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "storage/save/Rewards.h"

namespace wf::settings {

enum class ResourceFreePaidOfferStyle : std::int32_t { Default = 0 };
WF_ENUM_NAMES(ResourceFreePaidOfferStyle, Default)

// One card of an offer: how it is paid for (an in-app product id; blank for a free card) and what it gives.
class FreePaidCardData {
public:
    const std::string& PaymentKey() const { return _paymentKey; }
    const std::vector<storage::Rewards>& Rewards() const { return _rewards; }

private:
    std::string _paymentKey;
    std::vector<storage::Rewards> _rewards;

    WF_SERIALIZABLE(FreePaidCardData, WF_FIELD(_paymentKey), WF_FIELD(_rewards))
};

// One offer of the chain.
class FreePaidOfferEntry {
public:
    class CardsSettings {
    public:
        const std::vector<FreePaidCardData>& CardsContent() const { return _cardsContent; }

    private:
        std::vector<FreePaidCardData> _cardsContent;

        WF_SERIALIZABLE(CardsSettings, WF_FIELD(_cardsContent))
    };

    const std::string& OfferId() const { return _offerId; }
    // The mission that must be completed before the offer starts.
    const std::string& MissionLock() const { return _missionLock; }
    // Once this mission is completed the offer is no longer chosen as a first offer.
    const std::string& MissionExpiration() const { return _missionExpiration; }
    float AutoOpenCooldownMinutes() const { return _autoOpenCooldownMinutes; }
    int DurationMinutes() const { return _durationMinutes; }
    const std::string& TitleKey() const { return _titleKey; }
    const std::string& WidgetTitleKey() const { return _widgetTitleKey; }
    const std::string& WidgetBottomTitleKey() const { return _widgetBottomTitleKey; }
    ResourceFreePaidOfferStyle UIScheme() const { return _uiScheme; }
    const std::string& CardsColorStyle() const { return _cardsColorStyle; }
    int MaxCardsVisible() const { return _maxCardsVisible; }
    Vector2 CardSize() const { return _cardSize; }
    Vector2 Spacing() const { return _cardsSpacing; }
    const CardsSettings& OfferProducts() const { return _offerProducts; }
    const std::vector<FreePaidCardData>& Cards() const { return _offerProducts.CardsContent(); }

private:
    std::string _offerId = "free_paid_offer";
    std::string _missionLock;
    std::string _missionExpiration;
    float _autoOpenCooldownMinutes = 5;
    int _durationMinutes = 2880;
    std::string _titleKey = "free_paid_header_key";
    std::string _widgetTitleKey = "free_paid_widget_header_key";
    std::string _widgetBottomTitleKey = "free_paid_widget_header2_key";
    ResourceFreePaidOfferStyle _uiScheme = ResourceFreePaidOfferStyle::Default;
    std::string _cardsColorStyle = "Default";
    int _maxCardsVisible = 3;
    Vector2 _cardSize{850, 410};
    Vector2 _cardsSpacing{12, 12};
    CardsSettings _offerProducts;

    WF_SERIALIZABLE(FreePaidOfferEntry, WF_FIELD(_offerId), WF_FIELD(_missionLock),
                    WF_FIELD(_missionExpiration), WF_FIELD(_autoOpenCooldownMinutes),
                    WF_FIELD(_durationMinutes), WF_FIELD(_titleKey), WF_FIELD(_widgetTitleKey),
                    WF_FIELD(_widgetBottomTitleKey), WF_FIELD(_uiScheme), WF_FIELD(_cardsColorStyle),
                    WF_FIELD(_maxCardsVisible), WF_FIELD(_cardSize), WF_FIELD(_cardsSpacing),
                    WF_FIELD(_offerProducts))
};

class FreePaidOfferSettingsData {
public:
    WF_DECLARE_SPECIAL_MEMBERS(FreePaidOfferSettingsData);

    using CardData = FreePaidCardData;

    bool IsEnabled() const { return _isEnabled; }
    // Minutes between the end of one offer and the start of the next.
    float OfferCooldownMinutes() const { return _offerCooldownMinutes; }
    const std::string& TimeLeftOfferKey() const { return _timeLeftOfferKey; }
    const std::vector<FreePaidOfferEntry>& Offers() const { return _offers; }

    // The first offer with exactly that id, or null.
    const FreePaidOfferEntry* FindOfferSettings(std::string_view id) const;

private:
    bool _isEnabled = true;
    float _offerCooldownMinutes = 30.0f;
    std::string _timeLeftOfferKey = "free_paid_time_format_key";
    std::vector<FreePaidOfferEntry> _offers;

    WF_SERIALIZABLE_OUT_OF_LINE(FreePaidOfferSettingsData)
};

}  // namespace wf::settings
