/*
 * Turns settings, save records and counts into the values the store's components draw or act on,
 * and remembers nothing between calls. The numeric rules set flare delays, slot counts and scroll
 * positions, the bonus and no-ads rules decide what is offered and granted, and the text rules
 * build captions with rich-text colour tags. The letter-case helpers touch ASCII only, so the
 * other bytes of a UTF-8 caption pass through unchanged.
 */
#include "store/screen/StoreRules.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "engine/system/Log.h"

#include "engine/core/Format.h"
#include "settings/GameSettings.h"
#include "settings/StoreSettings.h"

namespace wf::store::StoreRules {

float CardFlareDelay(float groupDelay, std::size_t index) {
    // The remainder spreads the cards of a row and makes the rows overlap: with no group delay,
    // indices 0 to 5 start at 0, 1, 2, 1.5, 2.5 and 3.5 seconds.
    return groupDelay + static_cast<float>(index + index % 3) * 0.5f;
}

bool CardFlareEnabled(std::size_t count, std::size_t index) {
    // Three cards all flare; of four, only the one at index 3 does.
    return count < 4 || index > 2;
}

std::size_t DailySlotCount(std::size_t products) {
    // The result can exceed the number of products, as one product gives 2 and four give 5, so the
    // caller must have something to put into the spare slots.
    return products > 3 ? 5 : 2;
}

float DailyFlipWait(float flareDelay) {
    // A flare delay of 1.5 gives 0.5 + 0.75 = 1.25 seconds; without any delay the old face still
    // stays for 0.75.
    return flareDelay / 3.0f + 0.75f;
}

StoreTabState InitialTabState(bool sectionEmpty, bool snapTarget) {
    // Emptiness is tested first: an empty section stays locked even as the snap target, in which
    // case no tab starts out selected.
    if (sectionEmpty) return StoreTabState::Locked;
    return snapTarget ? StoreTabState::Selected : StoreTabState::Normal;
}

float ClampScroll(float topPadding, float position, float contentHeight, float viewportHeight) {
    // Positions below the content's origin are negative, so subtracting gives the upward shift.
    // With a padding of 20 and a position of -500 the shift is 520; a content of 900 in a viewport
    // of 600 limits it to 300.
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
            // A section's SnapTo ignores an empty id, so an unsold resource leaves the scroll
            // position as it is.
            return std::string();
    }
}

bool IsNoAdsAvailable(const settings::GameSettings& settings, bool hasSubscription, bool premium) {
    if (!settings.StoreNoAdsAvailable() || !settings.IsNoAdsAvailable()) return false;
    // A subscription alone does not rule the pack out; it does so only when the settings lack the
    // permission for active subscribers.
    if (hasSubscription && !settings.IsNoAdsAvailableWithActiveVip()) return false;
    return !premium;
}

bool IsTicketsBlocked(const settings::GameSettings& settings, bool noAdsAvailable) {
    return settings.IsNoAdsBlockStoreTickets() && noAdsAvailable;
}

bool ShouldShowNoAdsScreen(bool enabled, bool placementHasCustomPopup, int impressionsLimit,
                           int impressions) {
    if (!enabled || !placementHasCustomPopup) return false;
    // A limit of 3 lets the screen through at 0, 1 and 2 earlier impressions, and a limit of 0
    // never does.
    return impressionsLimit < 0 || impressions < impressionsLimit;
}

CoinCardAmounts CoinCard(int stepAmount, const settings::IAPStoreEventBonus* bonus, bool hasBonusView) {
    CoinCardAmounts amounts;
    amounts.shown = stepAmount;
    amounts.granted = stepAmount;
    // Without a view the whole variant is void, its hiding included: such a card stays visible and
    // grants the plain step amount.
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
        // Any other bonus type doubles the step: 100 grants 200, with bonusText left empty. A
        // BonusAmount of 30 would grant 130 and show "+30".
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
    // The values are copied into a new descriptor, so marking it purchased does not touch the
    // record behind next.
    Descriptor first =
        Descriptor::Create(next->ResourceType(), next->ResourceAmount(), next->PriceResourceType(),
                           next->PriceResourceAmount(), next->RewardedVideoCount());
    // An amount of 5 is marked purchased. An amount of 0 with two videos stays open, while 0 with
    // no videos is marked as well.
    first.SetPurchased(next->ResourceAmount() >= 1 || next->RewardedVideoCount() < 1);
    return first;
}

// ---- bundle cards, resource offer cards and offer icons ----

namespace {

std::string Upper(std::string_view text) {
    std::string result(text);
    // The cast to unsigned char matters: std::toupper is undefined for negative values, which
    // bytes from 0x80 up become where char is signed.
    for (char& c : result)
        if (static_cast<unsigned char>(c) < 0x80)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::string Lower(std::string_view text) {
    std::string result(text);
    // Lowering both sides of a search therefore matches non-ASCII letters only when their case
    // already agrees.
    for (char& c : result)
        if (static_cast<unsigned char>(c) < 0x80)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string Colored(std::string_view text, std::string_view hex) {
    return "<color=" + std::string(hex) + ">" + std::string(text) + "</color>";
}

// A localized word as a literal pattern: every character that means something to the pattern is escaped.
std::string EscapeForPattern(std::string_view word) {
    static constexpr std::string_view kSpecial = R"(\^$.|?*+()[]{}-/)";
    std::string escaped;
    for (char c : word) {
        // A dot in a word becomes "\." and matches just a dot, not any character.
        if (kSpecial.find(c) != std::string_view::npos) escaped.push_back('\\');
        escaped.push_back(c);
    }
    return escaped;
}

}  // namespace

bool BundleShowsSpacer(std::size_t rewardLines) {
    return rewardLines > 4;
}

std::optional<std::string> TwoColourCaption(std::string_view up, std::string_view down,
                                            std::string_view hex) {
    if (!up.empty() && !down.empty()) return Upper(up) + " " + Colored(Upper(down), hex);
    if (!up.empty()) return Colored(Upper(up), hex);
    if (!down.empty()) return Colored(Upper(down), hex);
    return std::nullopt;
}

std::string BagCapacityInfo(int capacityBonus) {
    return Format(CultureInfo::Invariant(), "+<color=#ffffff>{0}</color>", capacityBonus);
}

float OfferLinesScale(std::size_t rewards, float defaultScale, float threeElementsScale) {
    return rewards == 3 ? threeElementsScale : defaultScale;
}

bool UsesSingleRewardLayout(bool hasSingleLayout, std::size_t rewards, std::string_view source) {
    // A source of nothing but white space counts as no source and keeps the normal layout.
    bool blank = true;
    for (char c : source)
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
    return hasSingleLayout && rewards == 1 && !blank && source != "StoreScreen";
}

std::string HighlightCaption(const std::string& caption, const std::vector<std::string>& words,
                             std::string_view hex) {
    const std::string lowered = Lower(caption);
    for (const std::string& word : words) {
        // The list order decides: the first word found in the caption is the one used, and later
        // words are not tried. This plain search also spares building a pattern for words that do
        // not occur.
        if (word.empty() || lowered.find(Lower(word)) == std::string::npos) continue;
        try {
            const std::regex pattern("\\b" + EscapeForPattern(word) + "\\b", std::regex::icase);
            std::string result;
            auto last = caption.cbegin();
            for (std::sregex_iterator it(caption.begin(), caption.end(), pattern), end; it != end; ++it) {
                // The text between matches is copied from the caption, and the match keeps the
                // caption's own letter case: "Big gold pack" with the word "GOLD" colours "gold".
                result.append(last, caption.cbegin() + it->position());
                result += Colored(it->str(), hex);
                last = caption.cbegin() + it->position() + it->length();
            }
            result.append(last, caption.cend());
            return result;
        } catch (const std::regex_error& e) {
            Debug::LogError("The caption's highlight word \"" + word + "\" cannot be matched: " + e.what());
            return caption;
        }
    }
    return Colored(caption, hex);
}

std::vector<std::string> PacksOffersOrder(const std::vector<std::string>& shown,
                                          const std::string& defaultOffer) {
    std::vector<std::string> order;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        bool blank = true;
        for (char c : *it)
            if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
        if (!blank) order.push_back(*it);
    }
    // For shown offers a and b with default d the order is b, a, d. When d was shown it keeps its
    // place among the others, and when nothing was shown the result is empty, default or not.
    if (!shown.empty() && std::find(shown.begin(), shown.end(), defaultOffer) == shown.end() &&
        !defaultOffer.empty())
        order.push_back(defaultOffer);
    return order;
}

bool IsRemoteOfferID(std::string_view id) {
    return id.starts_with("offer");
}

std::string GetIconIdFromIndex(int index) {
    if (index == 1) return "offer2";
    if (index == 2) return "offer3";
    return "offer1";
}

std::string OfferIconKey(std::string_view productId, bool small, int iconIndex) {
    std::string id = IsRemoteOfferID(productId) ? GetIconIdFromIndex(iconIndex) : std::string(productId);
    if (small) {
        // A small remote offer with icon index 2 goes from "offer3" to "offer1" and ends as
        // "offer1small"; an id outside the remote ones only gets the suffix.
        if (id == "offer2" || id == "offer3") id = "offer1";
        id += "small";
    }
    return id;
}

bool IsSpecialSectionEmpty(const SpecialSectionContent& content) {
    return !(content.noAdsPack || content.passButton || content.vipButton || content.gemsCards ||
             content.offersGroup || content.raidCards);
}

}  // namespace wf::store::StoreRules
