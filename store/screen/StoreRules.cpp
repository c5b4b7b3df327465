#include "store/screen/StoreRules.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "settings/GameSettings.h"
#include "settings/StoreSettings.h"

namespace wf::store::StoreRules {

float CardFlareDelay(float groupDelay, std::size_t index) {
    return groupDelay + static_cast<float>(index + index % 3) * 0.5f;
}

bool CardFlareEnabled(std::size_t count, std::size_t index) {
    return count < 4 || index > 2;
}

std::size_t DailySlotCount(std::size_t products) {
    return products > 3 ? 5 : 2;
}

float DailyFlipWait(float flareDelay) {
    return flareDelay / 3.0f + 0.75f;
}

StoreTabState InitialTabState(bool sectionEmpty, bool snapTarget) {
    if (sectionEmpty) return StoreTabState::Locked;
    return snapTarget ? StoreTabState::Selected : StoreTabState::Normal;
}

float ClampScroll(float topPadding, float position, float contentHeight, float viewportHeight) {
    const float y = topPadding - position;
    if (y < 0) return 0;
    const float range = contentHeight - viewportHeight;
    // A content shorter than its viewport does not scroll at all.
    return y > range ? std::max(0.0f, range) : y;
}

std::string BankContainerFor(settings::ResourceType priceResource) {
    switch (priceResource) {
        case settings::ResourceType::Money:
            return "coins";
        case settings::ResourceType::Gold:
            return "gems";
        case settings::ResourceType::Ticket:
            return "tickets";
        default:
            return std::string();
    }
}

bool IsNoAdsAvailable(const settings::GameSettings& settings, bool hasSubscription, bool premium) {
    if (!settings.StoreNoAdsAvailable() || !settings.IsNoAdsAvailable()) return false;
    if (hasSubscription && !settings.IsNoAdsAvailableWithActiveVip()) return false;
    return !premium;
}

bool IsTicketsBlocked(const settings::GameSettings& settings, bool noAdsAvailable) {
    return settings.IsNoAdsBlockStoreTickets() && noAdsAvailable;
}

bool ShouldShowNoAdsScreen(bool enabled, bool placementHasCustomPopup, int impressionsLimit,
                           int impressions) {
    if (!enabled || !placementHasCustomPopup) return false;
    return impressionsLimit < 0 || impressions < impressionsLimit;
}

CoinCardAmounts CoinCard(int stepAmount, const settings::IAPStoreEventBonus* bonus, bool hasBonusView) {
    CoinCardAmounts amounts;
    amounts.shown = stepAmount;
    amounts.granted = stepAmount;
    if (!bonus || !hasBonusView) return amounts;
    if (bonus->HideProduct()) {
        amounts.hidden = true;
        return amounts;
    }
    amounts.bonusShown = true;
    if (bonus->Type() == settings::IAPStoreEventBonus::BonusType::BonusAmount) {
        amounts.bonus = bonus->BonusAmount();
        amounts.bonusText = Format(CultureInfo::Invariant(), "+{0}", bonus->BonusAmount());
    } else {
        amounts.bonus = stepAmount;
    }
    amounts.granted = stepAmount + amounts.bonus;
    return amounts;
}

storage::StoreScreenDailyProductDescriptor FirstDailyFace(
    const storage::StoreScreenDailyProductDescriptor* current,
    const storage::StoreScreenDailyProductDescriptor* next) {
    using Descriptor = storage::StoreScreenDailyProductDescriptor;
    if (current) return *current;
    if (!next) return Descriptor::CreatePurchased();
    Descriptor first =
        Descriptor::Create(next->ResourceType(), next->ResourceAmount(), next->PriceResourceType(),
                           next->PriceResourceAmount(), next->RewardedVideoCount());
    first.SetPurchased(next->ResourceAmount() >= 1 || next->RewardedVideoCount() < 1);
    return first;
}

}  // namespace wf::store::StoreRules
