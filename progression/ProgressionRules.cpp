/*
 * Stateless arithmetic and text building: results depend on the arguments alone, and the one side
 * effect is an error logged for an unusable text. The functions chain by value. UsesTwoButtons
 * takes the cost from UpgradeMoneyCost. For a sale, ShopOfferAmount bounds the slider in
 * ShopValueToSell, whose count goes with the rate of ShopUnitRate into ShopMoneyFor.
 * ComputeExchangerAmounts does the whole exchange step in one call, snapped slider included.
 */
#include "progression/ProgressionRules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/system/Log.h"

namespace wf::progression {

std::vector<settings::UpgradeType> UpgradeDisplayOrder(
    const std::vector<settings::UpgradeType>& upgrades,
    const std::function<bool(settings::UpgradeType)>& isLocked) {
    std::vector<settings::UpgradeType> available;
    std::vector<settings::UpgradeType> locked;
    // The conditional picks one of the two vectors itself, not a copy, so push_back lands in the
    // right list. With an empty isLocked each type counts as available. Duplicates are kept.
    for (settings::UpgradeType type : upgrades)
        (isLocked && isLocked(type) ? locked : available).push_back(type);
    available.insert(available.end(), locked.begin(), locked.end());
    return available;
}

int UpgradeMoneyCost(const settings::ResourceSet& price) {
    // The largest int can't be strictly below a limit, so UsesTwoButtons answers false for these
    // prices whatever the limit is.
    return price.Type() == settings::ResourceType::Money ? price.Count() : std::numeric_limits<int>::max();
}

bool UsesTwoButtons(bool upgradesForVideoEnable, int upgradesForVideoMax, int moneyCost) {
    return upgradesForVideoEnable && moneyCost < upgradesForVideoMax;
}

int UpgradeRewardValue(int amount, int step, int period, int uses) {
    // Must stay ahead of the division, which a period of 0 would break.
    if (period < 1) return amount;
    // The integer division drops the unfinished period: amount 100, step 10, period 10 and 25 uses
    // give 100 + 10 * 2 = 120.
    return amount + step * (uses / period);
}

std::string ValueText(float value) {
    // The invariant culture keeps the decimal point the same in all languages: 30.5 never prints
    // with a comma.
    return Format(CultureInfo::Invariant(), "{0}", value);
}

std::string MaxText(const std::string& localizedMax) {
    return std::string(kMaxTextPrefix) + localizedMax + kMaxTextSuffix;
}

std::string FormatOrRaw(const CultureInfo& culture, const std::string& text, const std::string& owner,
                        const std::vector<std::string>& arguments) {
    try {
        std::vector<FormatArg> args(arguments.begin(), arguments.end());
        std::string out;
        AppendFormat(out, culture, text, std::span<const FormatArg>(args.data(), args.size()));
        // The result is built in a local string, so when formatting throws midway the half-filled
        // text is dropped and the raw one returned. Exceptions other than FormatException pass
        // through to the caller.
        return out;
    } catch (const FormatException& error) {
        // A translation with broken holes shows as written rather than taking the screen down.
        Debug::LogError(owner + ": the text \"" + text + "\" is not a valid format: " + error.what());
        return text;
    }
}

std::string UpgradeDescription(const CultureInfo& culture, const std::string& localized, float current,
                               float next) {
    // Each number is coloured first and then passed as a finished argument, so the translation
    // decides where {0} (current) and {1} (next) stand and may swap them.
    const std::string currentText = Format(CultureInfo::Invariant(), kCurrentValueFormat, ValueText(current));
    const std::string nextText = Format(CultureInfo::Invariant(), kNextValueFormat, ValueText(next));
    return FormatOrRaw(culture, localized, "Upgrade description", {currentText, nextText});
}

int ShopOfferAmount(int stored, int count) {
    const int batch = std::max(1, count);
    // Also catches a negative stock: -15 in batches of 10 would otherwise come out as -10.
    if (stored < batch) return 0;
    // Dividing before multiplying removes the remainder: 47 in batches of 10 is 4 * 10 = 40.
    return stored / batch * batch;
}

float ShopUnitRate(int price, int count, bool isBlackMarket, float blackMarketFactor) {
    float batchPrice = static_cast<float>(price);
    // An infinite factor would turn the price into 0, so it is refused along with NaN, zero and
    // negatives. Price 30 for 10 at factor 1.5 gives 20 a batch, 2 a unit.
    if (isBlackMarket && std::isfinite(blackMarketFactor) && blackMarketFactor > 0)
        batchPrice /= blackMarketFactor;
    return batchPrice * (1.0f / static_cast<float>(std::max(1, count)));
}

int ShopValueToSell(float slider, int offered) {
    // Clamping lets NaN through, and converting NaN to int is undefined, so this comes first. An
    // infinite slider also becomes 0, not 1.
    if (!std::isfinite(slider)) slider = 0;
    const float share = std::clamp(slider, 0.0f, 1.0f);
    return static_cast<int>(share * static_cast<float>(std::max(0, offered)));
}

int ShopMoneyFor(float rate, int value) {
    const float money = rate * static_cast<float>(value);
    if (!std::isfinite(money) || money <= 0) return 0;
    // As a float the largest int rounds up to 2147483648, hence >=: whatever passes this test fits
    // the cast below.
    if (money >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(money);
}

ExchangerAmounts ComputeExchangerAmounts(int have, int send, int receive, float slider) {
    ExchangerAmounts amounts;
    if (!std::isfinite(slider)) slider = 0;
    slider = std::clamp(slider, 0.0f, 1.0f);
    // A rate that sends nothing counts as no batch at all: the quotient is 0.
    amounts.batches = (send > 0 ? have / send : 0) - 1;
    if (amounts.batches >= 1) {
        const float product = slider * static_cast<float>(amounts.batches);
        // In the default rounding mode ties go to the even number: 0.5 * 3 = 1.5 becomes 2, and
        // the slider then snaps to 2/3.
        amounts.k = static_cast<int>(std::nearbyint(product));
        amounts.slider = static_cast<float>(amounts.k) / static_cast<float>(amounts.batches);
    } else {
        // Zero extras would mean dividing by zero in the snap. With exactly one batch the slider
        // rests at 1, with none at 0.
        amounts.k = 0;
        amounts.notEnough = amounts.batches < 0;
        amounts.slider = amounts.batches == 0 ? 1.0f : 0.0f;
    }
    const int batchSend = std::max(0, send);
    // k + 1 puts the first batch back. The price of one batch is given even when notEnough is set:
    // 5 held at 10 for 3 still yields give 10 and receive 3.
    amounts.give = batchSend * (amounts.k + 1);
    if (batchSend > 0) {
        const float perUnit = static_cast<float>(receive) / static_cast<float>(batchSend);
        const float received = perUnit * static_cast<float>(amounts.give);
        amounts.receive = std::isfinite(received) ? static_cast<int>(received) : 0;
    }
    return amounts;
}

}  // namespace wf::progression
