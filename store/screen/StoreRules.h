#pragma once
// The store screen's rules that need no scene: the cards' flare delays, the daily slots, the tab states,
// the scroll limits, the bank's coin card amounts with the running event's bonus, the no-ads
// availability and the no-ads screen's impression gate. The screen's components apply them.

#include <cstddef>
#include <string>

#include "settings/SettingsEnums.h"
#include "storage/save/StoreRecords.h"

namespace wf::settings {
class GameSettings;
class IAPStoreCoinSettings;
class IAPStoreEventBonus;
}  // namespace wf::settings

namespace wf::store {

enum class StoreTabState : std::int32_t { None = 0, Normal = 1, Selected = 2, Locked = 3 };

namespace StoreRules {

// The i-th card of a group: the group's delay plus (i + i mod 3) halves of a second.
float CardFlareDelay(float groupDelay, std::size_t index);
// Small groups flare every card; larger ones only the cards past the first row of three.
bool CardFlareEnabled(std::size_t count, std::size_t index);
// How many daily cards a list of daily products fills: 5 for more than three products, else 2.
std::size_t DailySlotCount(std::size_t products);
// The seconds a daily card shows the old face before it flips to the new product.
float DailyFlipWait(float flareDelay);
// An empty section's tab is locked; the snap target's is selected; the others are normal.
StoreTabState InitialTabState(bool sectionEmpty, bool snapTarget);
// The content position that brings a container (its top at position) under the top padding, kept within
// the content's scroll range.
float ClampScroll(float topPadding, float position, float contentHeight, float viewportHeight);
// The bank container a daily card's short price resource snaps to; empty for a resource the bank does not
// sell.
std::string BankContainerFor(settings::ResourceType priceResource);

// The no-ads pack is for sale: the store and the settings offer it, no subscription blocks it, and the
// player is not premium.
bool IsNoAdsAvailable(const settings::GameSettings& settings, bool hasSubscription, bool premium);
// The bank's tickets group is hidden while the no-ads pack is still for sale and the settings say so.
bool IsTicketsBlocked(const settings::GameSettings& settings, bool noAdsAvailable);

// Whether the no-ads screen replaces an interstitial (the caller then counts the impression). A negative
// limit is no limit.
bool ShouldShowNoAdsScreen(bool enabled, bool placementHasCustomPopup, int impressionsLimit, int impressions);

// What a coins card shows and grants: the amount of the player's reward step, and the event bonus.
struct CoinCardAmounts {
    int shown = 0;        // the amount text, without the bonus
    int granted = 0;      // what a purchase grants
    int bonus = 0;        // the bonus part of granted
    bool hidden = false;  // the event hides the card
    bool bonusShown = false;
    // The bonus text ("+30") of a BonusAmount bonus; empty otherwise.
    std::string bonusText;
};
// bonus: the running event's variant of the product (null without an event); hasBonusView: the card has
// a view for the variant's type (without one the variant changes nothing).
CoinCardAmounts CoinCard(int stepAmount, const settings::IAPStoreEventBonus* bonus, bool hasBonusView);

// The descriptor a daily card shows first: current, or, without it, next's values (completed when it is a
// real product) or a completed placeholder.
storage::StoreScreenDailyProductDescriptor FirstDailyFace(
    const storage::StoreScreenDailyProductDescriptor* current,
    const storage::StoreScreenDailyProductDescriptor* next);

}  // namespace StoreRules
}  // namespace wf::store
