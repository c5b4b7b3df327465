#pragma once
// The store screen's rules that need no scene: the cards' flare delays, the daily slots, the tab states,
// the scroll limits, the bank's coin card amounts with the running event's bonus, the no-ads
// availability and the no-ads screen's impression gate. The screen's components apply them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// ---- bundle cards, resource offer cards and offer icons ----

// A bundle card shows its spacer below the reward lines when it has more than four of them.
bool BundleShowsSpacer(std::size_t rewardLines);
// The two-colour caption of a bundle card: the upper-cased plain word, a blank and the upper-cased coloured
// word in a colour tag of hex ("#RRGGBBAA"); only one word: that word coloured alone; none: no text.
std::optional<std::string> TwoColourCaption(std::string_view up, std::string_view down, std::string_view hex);
// The info line of a bag reward: its capacity bonus in white after a plus.
std::string BagCapacityInfo(int capacityBonus);
// The scale of a resource offer card's reward lines: three lines are drawn smaller.
float OfferLinesScale(std::size_t rewards, float defaultScale, float threeElementsScale);
// A popup card with a single-reward layout uses it for one reward, outside the store.
bool UsesSingleRewardLayout(bool hasSingleLayout, std::size_t rewards, std::string_view source);
// The caption with its first highlight word found (case ignored) coloured wherever it stands as a whole
// word; without one the whole caption is coloured. The words are localized texts, taken literally.
std::string HighlightCaption(const std::string& caption, const std::vector<std::string>& words,
                             std::string_view hex);
// The offer cards of the packs section: the offers shown, the latest first, then the default offer when
// others were shown and it was not among them. Blank ids are left out.
std::vector<std::string> PacksOffersOrder(const std::vector<std::string>& shown,
                                          const std::string& defaultOffer);

// Remote offers' product ids begin with "offer"; they share universal icons.
bool IsRemoteOfferID(std::string_view id);
// The universal icon of a remote offer's icon index: 1 "offer2", 2 "offer3", else "offer1".
std::string GetIconIdFromIndex(int index);
// The icon factory's key of a product's 3D icon: a remote offer takes its universal icon, and the small
// variant has one universal icon only ("offer1") and the suffix "small".
std::string OfferIconKey(std::string_view productId, bool small, int iconIndex);

// What keeps the special section from being empty; its outfit cards do not count.
struct SpecialSectionContent {
    bool noAdsPack = false;
    bool passButton = false;
    bool vipButton = false;
    bool gemsCards = false;
    bool offersGroup = false;
    bool raidCards = false;
};
bool IsSpecialSectionEmpty(const SpecialSectionContent& content);

}  // namespace StoreRules
}  // namespace wf::store
